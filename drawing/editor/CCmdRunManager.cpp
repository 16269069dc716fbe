// CCmdRunManager: the pending command, the argument feed and the sudden exit.
#include "drawing/editor/CCmdRunManager.h"

#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvMessageCycle.h"

CCmdRunManager::~CCmdRunManager() {
  Kv::kcutRelRb(m_pPendingArgs);
  Kv::kcutRelRb(m_pFeed);
  m_pPendingArgs = nullptr;
  m_pFeed = nullptr;
  m_pFeedCursor = nullptr;
}

void CCmdRunManager::SystemSuddenExitInMessageCycle() {
  m_bSuddenExit = true;
  m_pPending = nullptr;
  if (KvMessageCycleManager* cycles = Kv::MessageCycleManager()) {
    cycles->SetExitMessageCycleFlag();
  }
}

void CCmdRunManager::setPending(const CString& command, bool echo, resbuf* arguments) {
  if (arguments != m_pPendingArgs) {
    Kv::kcutRelRb(m_pPendingArgs);
  }
  m_pendingCommand = command;
  m_bPendingEcho = echo;
  m_pPendingArgs = arguments;
}

void CCmdRunManager::setCommandFeed(resbuf* feed) {
  if (feed != m_pFeed) {
    Kv::kcutRelRb(m_pFeed);
  }
  m_pFeed = feed;
  m_pFeedCursor = feed;
}

resbuf* CCmdRunManager::takeFeedItem() {
  resbuf* item = m_pFeedCursor;
  if (item) {
    m_pFeedCursor = item->rbnext;
  }
  return item;
}
