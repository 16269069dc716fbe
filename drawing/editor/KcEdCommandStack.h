// KcEdCommandStack: the process-wide registry of commands and custom functions, entered in the
// system registry under "KCAD_REGISTERED_COMMANDS" at library start-up (Kv::kcedRegCmds finds it
// there). Commands are keyed by their upper-cased global name, so lookup by global name ignores
// case; custom functions are keyed by their name as given (case-sensitive). The stack also carries
// the context of the running command: its argument list, the arguments of a direct call, its name,
// a result list, the ids of the entities the current and the previous command appended, and a
// status record. Kv::kcedGetArgs and its companions (KvCommandContext.h) read that context.
//
// KcEdCommandStausData: the status record of the running command, replaced at every command start;
// it carries an optional extended-capture record that nothing in the library interprets.
#pragma once

#include "drawing/editor/KcEdCommand.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint3d.h"

#include "afx/core/afxstr.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class KvResbuf;
struct resbuf;

//! The registry key of the command stack.
inline constexpr char16_t kKcEdCommandStackKey[] = u"KCAD_REGISTERED_COMMANDS";

//! A custom function: the argument list (read) and the result list (filled); its answer.
using KvCustomFunction = bool (*)(KvResbuf* arguments, KvResbuf* result);

struct stuExtendedCapture {
  std::int32_t value = 0;
  KcGePoint3d point;
  KcDbObjectId id;
};

class KVARX52_API KcEdCommandStausData {
 public:
  KcEdCommandStausData() = default;
  virtual ~KcEdCommandStausData();
  KcEdCommandStausData(const KcEdCommandStausData&) = delete;
  KcEdCommandStausData& operator=(const KcEdCommandStausData&) = delete;

  //! Null clears the present flag (the held record stays allocated); otherwise the flag is set and
  //! every field is copied into the held record, made on the first set.
  void setExtendedCapture(const stuExtendedCapture* capture);
  //! The held record while its present flag is set; null otherwise.
  stuExtendedCapture* getExtendedCaptuer() const;

 private:
  bool m_bPresent = false;
  stuExtendedCapture* m_pCapture = nullptr;
};

//! A registered custom function.
struct KcEdCustomFunction {
  KvCustomFunction callback = nullptr;
  CString group;
  CString name;
  std::int32_t data = 0;
};

class KVARX52_API KcEdCommandStackImp {
 public:
  //! The most ids the new-object list takes (one more is still recorded; then ids are dropped).
  static constexpr std::size_t kNewObjectLimit = 200000;

  //! No commands, no functions, empty lists and a fresh status record.
  KcEdCommandStackImp();
  //! Releases the argument and result lists and deletes every entry and the status record.
  virtual ~KcEdCommandStackImp();
  KcEdCommandStackImp(const KcEdCommandStackImp&) = delete;
  KcEdCommandStackImp& operator=(const KcEdCommandStackImp&) = delete;

  //! Upper-cased global name -> owned entry.
  std::map<CString, KcEdCommand*>& commands() { return m_commands; }
  std::map<CString, KcEdCustomFunction>& functions() { return m_functions; }
  KcEdCommandStausData* status() const { return m_pStatus; }
  //! Replaces the status record by a fresh one (at a command start).
  void renewStatus();

  // The running command's context.
  resbuf*& commandArguments() { return m_pCommandArgs; }
  resbuf*& directArguments() { return m_pDirectArgs; }
  resbuf*& resultList() { return m_pResult; }
  CString& commandName() { return m_commandName; }
  //! Releases the result list and clears it.
  void releaseResult();

  // The ids appended by the current and the previous command.
  const std::vector<KcDbObjectId>& newObjects() const { return m_newObjects; }
  const std::vector<KcDbObjectId>& lastCommandObjects() const { return m_lastCommand; }
  //! Records an appended entity; beyond the limit the id is dropped with a debugger line.
  void recordNewObject(const KcDbObjectId& id);
  //! At a command start: a non-empty new-object list becomes the last-command list and is emptied;
  //! an empty one leaves both as they are.
  void rollObjectLists();

 private:
  std::map<CString, KcEdCommand*> m_commands;
  resbuf* m_pCommandArgs = nullptr;
  resbuf* m_pDirectArgs = nullptr;
  std::map<CString, KcEdCustomFunction> m_functions;
  CString m_commandName;
  std::vector<KcDbObjectId> m_newObjects;
  std::vector<KcDbObjectId> m_lastCommand;
  resbuf* m_pResult = nullptr;
  KcEdCommandStausData* m_pStatus;
};

//! Walks the commands in key order (upper-cased global names, ascending code order).
class KcEdCommandIteratorImp;

class KVARX52_API KcEdCommandIterator {
 public:
  explicit KcEdCommandIterator(const std::map<CString, KcEdCommand*>& commands);
  virtual ~KcEdCommandIterator();
  KcEdCommandIterator(const KcEdCommandIterator&) = delete;
  KcEdCommandIterator& operator=(const KcEdCommandIterator&) = delete;

  bool done() const;
  //! Advances; whether the new position is an entry (false, without moving, at the end).
  bool next();
  //! The entry, or null at the end.
  const KcEdCommand* command() const;
  //! The entry's group name, or an empty text at the end.
  PCXSTR commandGroup() const;

 private:
  KcEdCommandIteratorImp* m_pImp;
};

class KVARX52_API KcEdCommandStack : public KcRxObject {
  KCRX_DECLARE_MEMBERS(KcEdCommandStack);

 public:
  //! Holds a new, empty KcEdCommandStackImp.
  KcEdCommandStack();
  ~KcEdCommandStack() override;
  KcEdCommandStack(const KcEdCommandStack&) = delete;
  KcEdCommandStack& operator=(const KcEdCommandStack&) = delete;

  KcEdCommandStackImp* imp() const { return m_pImp; }

  //! Registers a command under its upper-cased global name; a name already registered is updated in
  //! place (all fields but the command-undefined flag), so entries handed out earlier stay valid.
  //! `entry` (optional) receives the entry. Always 0.
  Kcad::ErrorStatus addCommand(PCXSTR group, PCXSTR globalName, PCXSTR localName, std::int32_t flags,
                               KcEdCommandFunc handler, KcEdCommand** entry = nullptr, CString* exData = nullptr);
  //! The entry whose global name equals `name` in any case, or null.
  const KcEdCommand* lookupGlobalCmd(PCXSTR name) const;
  //! The first entry in key order whose local name equals `name` exactly, or null.
  const KcEdCommand* lookupLocalCmd(PCXSTR name) const;
  //! Removes the command of `globalName` whatever its group; an empty global name removes every
  //! command of `group`. Always 0.
  Kcad::ErrorStatus removeCmd(PCXSTR group, PCXSTR globalName);
  //! removeCmd with an empty global name.
  Kcad::ErrorStatus removeGroup(PCXSTR group);
  //! A new iterator on the first entry; the caller deletes it.
  KcEdCommandIterator* iterator() const;
  //! The status record of the running command (owned by the stack; valid until the next start).
  KcEdCommandStausData* getCommandStaus() const { return m_pImp->status(); }

 private:
  KcEdCommandStackImp* m_pImp;
};

//! Scoped: the stack's command arguments and current command name for one command. Its destructor
//! releases the arguments (the stack owns them meanwhile) and puts back what was there before (no
//! arguments and an empty name outside a command).
class KVARX52_API KcEdCommandStackImpSetCommandParam {
 public:
  //! `stack` may be null (then nothing is set and `arguments` is released at once).
  KcEdCommandStackImpSetCommandParam(KcEdCommandStackImp* stack, resbuf* arguments, const CString& name);
  ~KcEdCommandStackImpSetCommandParam();
  KcEdCommandStackImpSetCommandParam(const KcEdCommandStackImpSetCommandParam&) = delete;
  KcEdCommandStackImpSetCommandParam& operator=(const KcEdCommandStackImpSetCommandParam&) = delete;

 private:
  KcEdCommandStackImp* m_pStack;
  resbuf* m_pSavedArgs = nullptr;
  CString m_savedName;
};

//! Scoped: the stack's direct-call arguments for one direct call; released by the destructor, which
//! puts back the arguments of an enclosing direct call.
class KVARX52_API KcEdCommandStackImpSetCommandFunParam {
 public:
  //! `stack` may be null (then `arguments` is released at once).
  KcEdCommandStackImpSetCommandFunParam(KcEdCommandStackImp* stack, resbuf* arguments);
  ~KcEdCommandStackImpSetCommandFunParam();
  KcEdCommandStackImpSetCommandFunParam(const KcEdCommandStackImpSetCommandFunParam&) = delete;
  KcEdCommandStackImpSetCommandFunParam& operator=(const KcEdCommandStackImpSetCommandFunParam&) = delete;

 private:
  KcEdCommandStackImp* m_pStack;
  resbuf* m_pSavedArgs = nullptr;
};
