// CCmdRunManager: the one process-wide arbiter of the documents' command runners: only one runner
// works off its queue at a time, and a command string for another document waits until it ends. It
// listens to the display kernel's system events; after a sudden exit from a message cycle no runner
// may start again. The library start-up makes it and registers it with the kernel's system-event
// manager; the runners themselves come with the command runner.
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

  //! Sets the sudden-exit flag for good, drops the pending runner and asks the kernel's message-cycle
  //! manager to leave its cycle.
  void SystemSuddenExitInMessageCycle() override;

  CCmdRun* runningRunner() const { return m_pRunning; }
  void setRunningRunner(CCmdRun* runner) { m_pRunning = runner; }
  CCmdRun* pendingRunner() const { return m_pPending; }
  void setPendingRunner(CCmdRun* runner) { m_pPending = runner; }
  const CString& pendingCommand() const { return m_pendingCommand; }
  bool pendingEcho() const { return m_bPendingEcho; }
  //! Takes over `arguments` (the previous pending list is released) with the command and echo flag.
  void setPending(const CString& command, bool echo, resbuf* arguments);
  resbuf* pendingArguments() const { return m_pPendingArgs; }
  bool isSuddenExit() const { return m_bSuddenExit; }
  //! Takes over the argument feed of a scripted command and puts the cursor at its first item; the
  //! previous feed is released.
  void setCommandFeed(resbuf* feed);
  resbuf* commandFeed() const { return m_pFeed; }
  //! The next unread item of the feed (null when none is left) and the cursor moved past it.
  resbuf* takeFeedItem();

 private:
  CCmdRun* m_pRunning = nullptr;
  CCmdRun* m_pPending = nullptr;
  CString m_pendingCommand;
  bool m_bPendingEcho = true;
  resbuf* m_pPendingArgs = nullptr;
  bool m_bSuddenExit = false;
  resbuf* m_pFeed = nullptr;
  resbuf* m_pFeedCursor = nullptr;
};
