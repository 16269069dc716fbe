// CCmdRunManager: the pending command, the argument feed and the sudden exit.
#include "drawing/editor/CCmdRunManager.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvQuickCommand.h"
#include "drawing/editor/CCmdRun.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvSystemEventManager.h"

#include "base/KvDebug.h"

namespace {

//! The run status of a control inside a web browser, where another document's string is dropped.
constexpr int kRuningAtIE = 2;

//! The command of `command` (any case) or, failing that, of the command text its alias stands for.
const KcEdCommand* resolve(KcEdCommandStack* stack, const CString& command) {
  if (!stack) {
    return nullptr;
  }
  CString name = command;
  name.MakeUpper();
  if (const KcEdCommand* entry = stack->lookupGlobalCmd(name.GetString())) {
    return entry;
  }
  const CString aliased = Kv::QuickCommand().lookup(name);
  return aliased.IsEmpty() ? nullptr : stack->lookupGlobalCmd(aliased.GetString());
}

}  // namespace

CCmdRunManager::~CCmdRunManager() {
  Kv::kcutRelRb(m_pPendingArgs);
  Kv::kcutRelRb(m_pFeed);
  m_pPendingArgs = nullptr;
  m_pFeed = nullptr;
  m_pFeedCursor = nullptr;
}

void CCmdRunManager::SystemSuddenExitInMessageCycle() {
  m_bSuddenExit = true;
  KvMessageCycleManager* cycles = Kv::MessageCycleManager();
  if (m_pRunning && m_pRunning->GetDoc()) {
    KvDocArx* doc = m_pRunning->GetDoc();
    if (doc->IsRuningCommand()) {
      doc->SetIsMustEndCommand(true);
    }
    if (cycles) {
      cycles->SetExitMessageCycleFlag();
    }
    doc->GetTempMessageCommandManager()->EndCmd();
  }
  m_pPending = nullptr;
  if (cycles) {
    cycles->SetExitMessageCycleFlag();
  }
}

bool CCmdRunManager::isSuddenExit() const {
  const KvSystemEventManager* events = Kv::SystemEventManager();
  return m_bSuddenExit && events != nullptr && events->IsSuddenExitApping();
}

void CCmdRunManager::Dispatch(CCmdRun* runner, const CString& command, bool echo, resbuf* arguments, bool direct) {
  if (isSuddenExit() || !runner) {
    Kv::kcutRelRb(arguments);
    return;
  }
  if (direct) {
    RunDirect(command, arguments);
    return;
  }
  if (!m_pRunning) {
    setPending(runner, command, echo, arguments);
    WorkPending();
    return;
  }
  if (runner == m_pRunning) {
    runner->ImpRunOpt(command, echo, arguments);
    return;
  }
  m_pRunning->ExitAllCmd();
  if (Kv::GetRunStatus() == kRuningAtIE) {
    KvDebug& debug = Kv::BugObj();
    debug.OutInfoBegin(u"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(), __LINE__);
    debug.OutInfoEndNoFormat(u"Kv::GetRunStatus() == Kv::kRuningAtIE No Imp");
    Kv::kcutRelRb(arguments);
    return;
  }
  // The loop of the running runner's dispatch takes it once the running commands have ended.
  setPending(runner, command, echo, arguments);
}

void CCmdRunManager::RunDirect(const CString& command, resbuf* arguments) {
  KcEdCommandStack* stack = Kv::kcedRegCmds();
  const KcEdCommand* entry = resolve(stack, command);
  if (!entry) {
    Kv::kcutRelRb(arguments);
    return;
  }
  KcEdCommandStackImpSetCommandFunParam context(stack->imp(), arguments);
  stack->imp()->rollObjectLists();
  stack->imp()->releaseResult();
  if (KcEdCommandFunc handler = entry->functionAddr()) {
    handler();
  }
}

void CCmdRunManager::WorkPending() {
  while (m_pPending) {
    m_pRunning = m_pPending;
    m_pPending = nullptr;
    const CString command = m_pendingCommand;
    resbuf* arguments = m_pPendingArgs;
    m_pendingCommand.Empty();
    m_pPendingArgs = nullptr;
    m_pRunning->ImpRunOpt(command, m_bPendingEcho, arguments);
    if (m_pRunning->GetDoc()->IsFastExit()) {
      break;
    }
  }
  m_pendingCommand.Empty();
  Kv::kcutRelRb(m_pPendingArgs);
  m_pPendingArgs = nullptr;
  m_bPendingEcho = false;
  m_pPending = nullptr;
  m_pRunning = nullptr;
}

int CCmdRunManager::RunningCommandFlag() const {
  return m_pRunning && m_pRunning->GetDoc() && m_pRunning->GetDoc()->IsRuningCommand() ? 1 : 0;
}

void CCmdRunManager::setPending(const CString& command, bool echo, resbuf* arguments) {
  if (arguments != m_pPendingArgs) {
    Kv::kcutRelRb(m_pPendingArgs);
  }
  m_pendingCommand = command;
  m_bPendingEcho = echo;
  m_pPendingArgs = arguments;
}

void CCmdRunManager::setPending(CCmdRun* runner, const CString& command, bool echo, resbuf* arguments) {
  m_pPending = runner;
  setPending(command, echo, arguments);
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
