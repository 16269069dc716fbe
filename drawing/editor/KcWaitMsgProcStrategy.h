// KcWaitMsgProcStrategy: the message strategy of a document while no command runs: the idle command
// line waits for a command name. Enter or Space runs the typed text or repeats the previous command,
// Escape echoes the cancel text, and Up and Down walk the command history.
//
// KcRuningMsgProcStrategy: the strategy while a command runs; it adds nothing of its own.
//
// The library's document makes one of each and hands them to the kernel's document, which owns them.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "kernel/core/IMessage.h"

class KVARX52_API KcWaitMsgProcStrategy : public IMessagePorc {
 public:
  KcWaitMsgProcStrategy() = default;
  ~KcWaitMsgProcStrategy() override;

  long OnViewMsg(MSG* msg) override;
  //! Non-zero when the key was taken (a history entry shown, a command line sent).
  long OnCmdEditMsg(MSG* msg) override;

 private:
  //! Shows the history entry at the runner's position; 1 when there is one.
  long ShowHistoryEntry();
  //! Sends the command line's text (or the previous command) to the document; 1.
  long RunCommandLine();
};

class KVARX52_API KcRuningMsgProcStrategy : public IMessagePorc {
 public:
  KcRuningMsgProcStrategy() = default;
  ~KcRuningMsgProcStrategy() override;

  long OnViewMsg(MSG* msg) override;
  long OnCmdEditMsg(MSG* msg) override;
};
