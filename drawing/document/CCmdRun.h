// CCmdRun: the command runner of one document. A command string is queued; while no command runs in
// the document the queue is worked off, each string resolved against the registered commands (names
// compared upper-cased) and its handler called with the string's argument chain. A string sent while
// a command runs is only queued and taken by the running loop. The previous command and the history
// (most recent first) serve the command line's Enter, Up and Down keys.
//
// The runner owns every argument chain handed to it: it is released after the command, when the
// string is dropped, and with the runner for strings still queued.
//
// KvThreadTaskTable keeps the threaded tasks that a view hands to the command "KVOCXSYS_ThreadTask":
// the task function and its argument stay in this process-wide table and only a token travels in
// the command's argument chain, so an argument chain (which may come from outside: a script, a
// host's sendStringToExecute) can never name a function or object to call. An unknown or spent
// token is refused.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <deque>
#include <vector>

class KvDocArx;
struct resbuf;

//! A command's handler: the document it runs in and its argument chain (not owned; may be null).
using KvCmdFunction = void (*)(KvDocArx* document, const resbuf* arguments);

class KVARX52_API CCmdRun {
 public:
  explicit CCmdRun(KvDocArx* document);
  //! Releases the argument chains of the strings still queued.
  ~CCmdRun();
  CCmdRun(const CCmdRun&) = delete;
  CCmdRun& operator=(const CCmdRun&) = delete;

  //! Runs `text` in the document (queued while a command runs there). `direct`: the handler is
  //! called at once, bypassing queue, history and echo. `arguments` is taken over in every case.
  void RunCmd(const CString& text, bool echo, resbuf* arguments, bool direct);
  //! Asks the running command to end (the document's must-end flag).
  void ExitAllCmd();

  CString GetPrvCmd() const { return m_prvCmd; }
  void SetPrvCmd(const CString& text) { m_prvCmd = text; }
  void ClearPrvCmd() { m_prvCmd.Empty(); }
  //! History browsing: the first Up shows the most recent entry, each further Up an older one.
  bool MoveUpKey();
  bool MoveDownKey();
  //! The history entry at the browsing position; empty outside the history.
  CString GetListCommad() const;
  void SetIsAutoRestoreCmdStatus(bool on) { m_bAutoRestore = on; }
  KvDocArx* GetDoc() const { return m_pDocument; }
  //! Strings waiting in the queue.
  std::size_t QueuedCount() const { return m_queue.size(); }

  //! The process-wide command table: true when `name` (upper-cased) was free.
  static bool RegisterCommand(const CString& name, KvCmdFunction function);
  static void RemoveCommand(const CString& name);
  //! The handler of `name` (any case), or null.
  static KvCmdFunction LookupCommand(const CString& name);

 private:
  struct Queued {
    CString text;
    bool echo;
    resbuf* arguments;
  };
  //! Runs one string; false when it names no command.
  bool RunOne(const CString& text, const resbuf* arguments);

  CString m_prvCmd;
  std::deque<Queued> m_queue;
  KvDocArx* m_pDocument;
  bool m_bAutoRestore = true;
  std::vector<CString> m_history;
  std::int32_t m_nHistoryIndex = 0;
  bool m_bBrowsing = false;
};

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

  //! The command's name, and the handler that the runner's command table holds under it: it reads
  //! the token (the first -8000 item's low word), refuses any token the table does not hold, and runs
  //! phases 1, 0 and 2 on the calling thread.
  static const XCHAR* const kCommandName;
  static void RunCommand(KvDocArx* document, const resbuf* arguments);
  //! The argument chain carrying `token` and the task name; the caller owns it.
  static resbuf* BuildArguments(std::int32_t token, const CString& name);
};
