// The message routing of one document: the interactive commands registered on it (the view cursor
// manager, the real-time zoom, the pan and selection tools, ...), the temporary message command that
// runs without a command (a real-time zoom started from the idle state), and the order in which a
// view or command-line message is offered to the running cycle, the temporary command, the registered
// commands and the document's current strategy.
#pragma once

#include "kernel/core/IMessage.h"
#include "kernel/core/KvKernelExport.h"

#include <cstdint>
#include <vector>

class KvDocBase;

//! A message command that runs on its own until its exit flag is set. Slot order after IMessage's
//! destructor is part of the interface.
class KVKERNEL52_API CTempMessageCommand : public IMessage {
 public:
  explicit CTempMessageCommand(KvDocBase* doc);
  ~CTempMessageCommand() override;
  //! Called when the manager starts the command.
  virtual void OnBeginCommand();
  //! Called before the manager deletes the command; forced when the document is closing.
  virtual void OnEndCommand(bool forced);

  void SetExitFlag(bool on) { m_bExit = on; }
  bool IsExitFlag() const { return m_bExit; }
  KvDocBase* GetDoc() const { return m_pDoc; }

 protected:
  KvDocBase* m_pDoc;
  bool m_bExit = false;
};

//! The document's running temporary message command (one at most, owned).
class KVKERNEL52_API CTempMessageCommandManager {
 public:
  explicit CTempMessageCommandManager(KvDocBase* doc);
  //! Ends a running command as if the document closed (OnEndCommand (true)).
  ~CTempMessageCommandManager();
  CTempMessageCommandManager(const CTempMessageCommandManager&) = delete;
  CTempMessageCommandManager& operator=(const CTempMessageCommandManager&) = delete;

  //! Takes ownership of `cmd`: a running command is ended (OnEndCommand (false)) and deleted first,
  //! then `cmd` begins. Null only ends the running one.
  void RunCmd(CTempMessageCommand* cmd);
  //! Ends and deletes the running command (OnEndCommand (false)); nothing when none runs.
  void EndCmd();
  //! The same with OnEndCommand (forced).
  void EndCmd(bool forced);
  CTempMessageCommand* GetCurCmd() const { return m_pCmd; }

 private:
  KvDocBase* m_pDoc;
  CTempMessageCommand* m_pCmd = nullptr;
};

//! The document's view and command-line routing and its registered interactive commands.
class KVKERNEL52_API KvMessageManager {
 public:
  explicit KvMessageManager(KvDocBase* doc);
  KvMessageManager(const KvMessageManager&) = delete;
  KvMessageManager& operator=(const KvMessageManager&) = delete;

  //! Appends a command (not owned; null and repeats ignored). Commands registered here and on the
  //! idle strategy (GetProcessor) hear messages in one list, in the order of registration.
  void RegistIntelliCmd(IIntelliCmd* cmd);
  void RemoveIntelliCmd(IIntelliCmd* cmd);
  //! The idle (waiting) strategy, the inner processor commands may also register on.
  IMessagePorc* GetProcessor() const;
  //! The registered commands that hear a message now, in order: those of the idle strategy are left
  //! out while a command or a cycle of the document runs.
  std::vector<IIntelliCmd*> GetListeningCmds() const;

  //! A message of the document's view: the running cycle, the temporary command, the registered
  //! commands, then the current strategy; the first non-zero answer ends the routing and is returned.
  long ViewMsg(MSG* msg);
  //! A message of the command line, routed the same way with CmdEditMsg.
  long CmdEditMsg(MSG* msg);

 private:
  struct Entry {
    IIntelliCmd* cmd;
    std::uint64_t stamp;
  };
  bool IsRegistered(IIntelliCmd* cmd) const;
  //! Offers the message to the temporary command and ends it when its exit flag is set.
  long OfferTempCmd(MSG* msg, bool commandLine);

  KvDocBase* m_pDoc;
  std::vector<Entry> m_cmds;
};
