// KvThreadTaskTable keeps the threaded tasks that a view hands to the command "KVOCXSYS_ThreadTask":
// the task function and its argument stay in this process-wide table and only a token travels in
// the command's argument list, so an argument list (which may come from outside: a script, a host's
// sendStringToExecute) can never name a function or object to call. An unknown or spent token is
// refused. The library start-up registers the command on the command stack.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

#include <cstddef>
#include <cstdint>

class KcEdCommandStack;
struct resbuf;

//! A threaded task's function: (argument, phase) -> result. Phases: 1 before the work, 0 the work,
//! 2 after it.
using KvThreadTaskFunction = unsigned long (*)(void* argument, int phase);

class KVARX52_API KvThreadTaskTable {
 public:
  //! Keeps the task and gives its token (never 0). Null functions get 0.
  static std::int32_t Add(KvThreadTaskFunction function, void* argument, const CString& name);
  //! Takes the task of `token` out of the table; false for a token the table does not hold.
  static bool Take(std::int32_t token, KvThreadTaskFunction& function, void*& argument, CString& name);
  //! Drops the task of `token` (a request that was replaced before it ran).
  static void Drop(std::int32_t token);
  static std::size_t Count();

  //! The command's name.
  static const XCHAR* const kCommandName;
  //! Registers the command on `stack`: no undo marker, no history.
  static void RegisterCommand(KcEdCommandStack* stack);
  //! The command's handler: reads the token from the running command's arguments (the first -8000
  //! item's low word), refuses any token the table does not hold, and runs phases 1, 0 and 2 on the
  //! calling thread.
  static void RunCommand();
  //! The argument list carrying `token` and the task name; the caller owns it.
  static resbuf* BuildArguments(std::int32_t token, const CString& name);
};
