// CCmdRun: the per-document command runner: the queue step, the command step and the history.
#include "drawing/editor/CCmdRun.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvQuickCommand.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/CCmdRunManager.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/editor/KvEditorPlatform_p.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvException.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvSystemEventManager.h"

#include "afx/core/afxhost.h"

namespace {

CString upper(const CString& text) {
  CString out = text;
  out.MakeUpper();
  return out;
}

KcEdCommandStack* commandStack() { return Kv::kcedRegCmds(); }

const KcEdCommand* lookupGlobal(const CString& name) {
  KcEdCommandStack* stack = commandStack();
  return stack ? stack->lookupGlobalCmd(name.GetString()) : nullptr;
}

KcEditorImp* editor() { return KcEditorImp::cast(Kv::kcedEditor()); }

CString commandPrompt() { return Kv::GetLanguageString("ID_COMLINE_COMTIP", u"命令"); }

CString cancelText() { return Kv::GetLanguageString("ID_CANCLE_COMMANDTIP", u"%s *取消*\n"); }

//! The command's start step on the stack: the id lists roll, a fresh status record, no result list.
void startOnStack() {
  if (KcEdCommandStack* stack = commandStack()) {
    stack->imp()->rollObjectLists();
    stack->imp()->renewStatus();
    stack->imp()->releaseResult();
  }
}

//! The handler, unless the start-command callback vetoes it.
void callHandler(const CString& text, const KcEdCommand& entry) {
  const KvStartCommandFunction veto = ArxData::current()->switches().m_pfnStartCommand;
  const CString extra = entry.exData() ? *entry.exData() : CString();
  if ((!veto || veto(text, extra)) && entry.functionAddr()) {
    entry.functionAddr()();
  }
}

}  // namespace

CCmdRun::CCmdRun(KvDocArx* document) : m_pDocument(document) {}

CCmdRun::~CCmdRun() {
  for (Queued& q : m_queue) {
    Kv::kcutRelRb(q.arguments);
  }
}

void CCmdRun::RunCmd(const CString& text, bool echo, resbuf* arguments, bool direct) {
  CCmdRunManager* manager = ArxData::current()->cmdRunManager();
  if (!manager || !m_pDocument) {
    Kv::kcutRelRb(arguments);
    return;
  }
  auto run = [&] {
    if (!direct) {
      m_pDocument->GetTempMessageCommandManager()->EndCmd();
    }
    manager->Dispatch(this, text, echo, arguments, direct);
  };
  if (Kv::IsEnablePermanentTrySeh()) {
    if (!KvSehGuard::Run(run, u"CCmdRun::RunCmd")) {
      // The command faulted and left through the guard: no runner may stay named as running or
      // pending (its document can be gone before the next command is dispatched).
      manager->setRunningRunner(nullptr);
      manager->setPendingRunner(nullptr);
    }
  } else {
    run();
  }
}

void CCmdRun::ExitAllCmd() {
  if (!m_pDocument) {
    return;
  }
  if (m_pDocument->IsRuningCommand()) {
    m_pDocument->SetIsMustEndCommand(true);
  }
  if (KvMessageCycleManager* cycles = Kv::MessageCycleManager()) {
    cycles->SetExitMessageCycleFlag();
  }
  m_pDocument->GetTempMessageCommandManager()->EndCmd();
}

void CCmdRun::ImpRunOpt(const CString& text, bool echo, resbuf* arguments) {
  if (m_pDocument->IsMustEndCommand()) {
    Kv::kcutRelRb(arguments);
    return;
  }
  KvMessageCycleManager* cycles = Kv::MessageCycleManager();
  KvMessageCycle* cycle = cycles ? cycles->GetCurMessageCycle() : nullptr;
  if (!m_pDocument->IsRuningCommand() && cycle && cycle->GetFlag() == 0) {
    // A cycle that takes no command strings is running: it is left, the string dropped.
    cycles->SetExitMessageCycleFlag();
    Kv::kcutRelRb(arguments);
    return;
  }
  Kv::SetActiveDoc(m_pDocument);
  if (text.IsEmpty()) {
    m_pDocument->GetCmdFace()->AcutPrintf(u"\n%s:", commandPrompt().GetString());
    Kv::kcutRelRb(arguments);
    return;
  }
  if (echo) {
    const KcEdCommand* entry = lookupGlobal(upper(text));
    if (entry && (entry->commandFlags() & kKcEdCmdNoEcho) != 0) {
      echo = false;
    }
  }
  m_queue.push_back({text, echo, arguments});
  if (!m_pDocument->IsRuningCommand()) {
    RunQueue();
  }
  m_pDocument->SetIsMustEndCommand(false);
}

void CCmdRun::RunQueue() {
  KvCommandRunLock running(m_pDocument);
  while (!m_queue.empty() && !m_pDocument->IsMustEndCommand()) {
    const Queued q = m_queue.front();
    m_queue.pop_front();
    if (q.echo) {
      m_pDocument->GetCmdFace()->AcutPrintf(u"%s\n", q.text.GetString());
    }
    ImpRunOptHelper(q.text, q.arguments);
    if (m_pDocument->IsMustEndCommand()) {
      CancelQueue(q.text);
    }
  }
}

void CCmdRun::CancelQueue(const CString& ended) {
  CCmdFace* face = m_pDocument->GetCmdFace();
  const CString cancel = cancelText();
  face->AcutPrintf(cancel.GetString(), ended.GetString());
  while (!m_queue.empty()) {
    const Queued dropped = m_queue.front();
    m_queue.pop_front();
    face->AcutPrintf(cancel.GetString(), dropped.text.GetString());
    Kv::kcutRelRb(dropped.arguments);
  }
  face->AcutPrintf(u"\n%s:", commandPrompt().GetString());
}

void CCmdRun::Record(const CString& text) {
  m_prvCmd = upper(text);
  m_nHistoryIndex = 0;
  m_bBrowsing = false;
  // One entry per name whatever its letters: an entry found again keeps its letters and moves up.
  CString kept = text;
  for (auto it = m_history.begin(); it != m_history.end(); ++it) {
    if (it->CompareNoCase(text) == 0) {
      kept = *it;
      m_history.erase(it);
      break;
    }
  }
  m_history.insert(m_history.begin(), kept);
}

int CCmdRun::ImpRunOptHelper(const CString& text, resbuf* arguments) {
  const CString name = upper(text);
  const KcEdCommand* entry = lookupGlobal(name);
  if (!entry) {
    const CString aliased = Kv::QuickCommand().lookup(name);
    if (!aliased.IsEmpty() && (entry = lookupGlobal(aliased)) != nullptr) {
      m_pDocument->GetCmdFace()->AcutPrintf(u"%s \n", aliased.GetString());
    }
  }
  if (!entry) {
    if (KcEditorImp* events = editor()) {
      events->FireUnknownCommand(text.GetString(), nullptr);
    }
    const CString unknown = Kv::GetLanguageString("ID_NOFIND_COMMANDTIP", u"未知命令\"%s\"。\n命令:");
    m_pDocument->GetCmdFace()->AcutPrintf(unknown.GetString(), name.GetString());
    Kv::kcutRelRb(arguments);
    return 0;
  }
  m_bAutoRestore = true;
  const std::int32_t flags = entry->commandFlags();
  KcDbDatabase* db = m_pDocument->DataBase();
  KvUndo* undo = db && db->GetImp() ? db->GetImp()->UndoController() : nullptr;
  if ((flags & kKcEdCmdNoUndoMarker) == 0 && undo) {
    undo->InCmdFlag(text, 0);
  }
  if ((flags & kKcEdCmdNoEcho) != 0 || (!arguments && (flags & kKcEdCmdNoHistory) == 0)) {
    Record(text);
  }
  KcEdCommandStack* stack = commandStack();
  {
    KcEdCommandStackImpSetCommandParam context(stack ? stack->imp() : nullptr, arguments, text);
    RunHandler(text, *entry);
  }
  if (m_bAutoRestore) {
    Kv::RestoreCmdStatus(m_pDocument);
  }
  KvDisplay::UpdateDisplay(m_pDocument, m_pDocument->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false, false,
                           false);
  return 1;
}

void CCmdRun::RunHandler(const CString& text, const KcEdCommand& entry) {
  KvSystemEventManager* system = Kv::SystemEventManager();
  KcEditorImp* events = editor();
  void* command = const_cast<KcEdCommand*>(&entry);
  system->FireStartRunCommand(m_pDocument, text.GetString(), command);
  if (events) {
    events->FireCommandWillStart(text.GetString());
  }
  startOnStack();
  if (KcDbDatabase* db = m_pDocument->DataBase(); db && db->GetImp()) {
    db->GetImp()->SetCommandModifyed(false);
  }
  KvViewArx* view = dynamic_cast<KvViewArx*>(m_pDocument->GetView());
  if (Kv::isDynamicHighlight() && view) {
    view->clearDynamicHighlight();
  }
  IKvArx* control = Kv::GetIKvArx();
  const bool autoWindow = ArxData::current()->switches().m_bAutoShowCommandWindows && control;
  const bool windowVisible = autoWindow && control->IsCommandLineShown(m_pDocument);
  {
    KvCommandRunNameLock running(m_pDocument, text.GetString());
    Kv::SetMainWnd(KvEditorPlatform::ThreadMainWindow());
    callHandler(text, entry);
    Kv::SetMainWnd(nullptr);
    if (autoWindow) {
      control->ShowCommandLine(m_pDocument, windowVisible);
    }
    if (events) {
      events->FireCommandEnded(text.GetString());
    }
    if (system->IsSuddenExitApping() || system->IsSystemDestroying()) {
      AfxOutputDebugString(u"KVError: No FireEndRunCommand");
    } else {
      system->FireEndRunCommand(m_pDocument, text.GetString(), command);
    }
  }
}

bool CCmdRun::MoveUpKey() {
  if (!m_bBrowsing) {
    m_bBrowsing = true;
    return true;
  }
  ++m_nHistoryIndex;
  if (m_nHistoryIndex >= static_cast<std::int32_t>(m_history.size())) {
    m_nHistoryIndex = 0;
  }
  return true;
}

bool CCmdRun::MoveDownKey() {
  if (!m_bBrowsing) {
    return false;
  }
  --m_nHistoryIndex;
  if (m_nHistoryIndex < 0) {
    m_nHistoryIndex = static_cast<std::int32_t>(m_history.size()) - 1;
  }
  return true;
}

CString CCmdRun::GetListCommad() const {
  if (m_nHistoryIndex < 0 || m_nHistoryIndex >= static_cast<std::int32_t>(m_history.size())) {
    return CString();
  }
  return m_history[static_cast<std::size_t>(m_nHistoryIndex)];
}
