// CCmdRunManager: the one process-wide arbiter of the documents' command runners: only one runner
// works off its queue at a time, and a command string for another document ends the running
// commands and waits in the single pending slot until they have ended (a newer one replaces it). It
// listens to the display kernel's system events; after a sudden exit from a message cycle no runner
// may start while the kernel still reports that exit (once its states are reset, or the system
// starts again, the runners work as before). It also holds the argument feed of scripted commands.
// The library start-up makes it and registers it with the kernel's system-event manager.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "kernel/core/KvSystemEventReactor.h"

#include "afx/core/afxstr.h"

class CCmdRun;
struct resbuf;

class KVARX52_API CCmdRunManager : public KvSystemEventReactor {
 public:
  //! No runners, an empty pending command with its echo flag set, no argument lists.
  CCmdRunManager() = default;
  //! Releases the pending argument list and the command-argument feed.
  ~CCmdRunManager() override;
  CCmdRunManager(const CCmdRunManager&) = delete;
  CCmdRunManager& operator=(const CCmdRunManager&) = delete;

  //! Sets the sudden-exit flag, drops the pending runner and asks the kernel's message-cycle manager
  //! to leave its cycle.
  void SystemSuddenExitInMessageCycle() override;

  //! Runs a string of `runner` (its document's CCmdRun::RunCmd after the temporary message command
  //! ended): a direct call at once; otherwise through the pending slot and the runner's queue step.
  //! `arguments` is taken over on every path.
  void Dispatch(CCmdRun* runner, const CString& command, bool echo, resbuf* arguments, bool direct);
  //! The running-command flag of the running runner's document; 0 without a running runner.
  int RunningCommandFlag() const;

  CCmdRun* runningRunner() const { return m_pRunning; }
  void setRunningRunner(CCmdRun* runner) { m_pRunning = runner; }
  CCmdRun* pendingRunner() const { return m_pPending; }
  void setPendingRunner(CCmdRun* runner) { m_pPending = runner; }
  const CString& pendingCommand() const { return m_pendingCommand; }
  bool pendingEcho() const { return m_bPendingEcho; }
  //! Takes over `arguments` (the previous pending list is released) with the command and echo flag.
  void setPending(const CString& command, bool echo, resbuf* arguments);
  //! Sets the pending slot (runner, command, echo, arguments taken over).
  void setPending(CCmdRun* runner, const CString& command, bool echo, resbuf* arguments);
  resbuf* pendingArguments() const { return m_pPendingArgs; }
  //! The sudden-exit flag, while the kernel still reports the sudden exit: a broken-off command
  //! leaves the next one to run once the kernel's exit state is cleared.
  bool isSuddenExit() const;
  //! Takes over the argument feed of a scripted command and puts the cursor at its first item; the
  //! previous feed is released.
  void setCommandFeed(resbuf* feed);
  resbuf* commandFeed() const { return m_pFeed; }
  //! The next unread item of the feed (null when none is left) and the cursor moved past it.
  resbuf* takeFeedItem();

 private:
  //! The direct call: the handler with the direct-call arguments, nothing else.
  void RunDirect(const CString& command, resbuf* arguments);
  //! Works off the pending slot, runner after runner, until it stays empty.
  void WorkPending();

  CCmdRun* m_pRunning = nullptr;
  CCmdRun* m_pPending = nullptr;
  CString m_pendingCommand;
  bool m_bPendingEcho = true;
  resbuf* m_pPendingArgs = nullptr;
  bool m_bSuddenExit = false;
  resbuf* m_pFeed = nullptr;
  resbuf* m_pFeedCursor = nullptr;
};
