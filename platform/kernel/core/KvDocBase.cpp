// Documents, the live-document list, the active document and the run locks.
#include "kernel/core/KvDocBase.h"

#include "kernel/core/IMessage.h"
#include "kernel/core/KvCursorPosPrecisionMag.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvViewBase.h"

#include "base/KV_CHILDCLASSINIT.h"
#include "base/KV_CLASSINIT.h"

#include <algorithm>

KvDynCreate KvDocBase::classKvDocBase = {"KvDocBase", sizeof(KvDocBase), nullptr, &KvObj::classKvObj,
                                         nullptr,     nullptr,           nullptr, nullptr};
static KV_CLASSINIT gInitDocBase(&KvDocBase::classKvDocBase);
static KV_CHILDCLASSINIT gChildDocBase(&KvDocBase::classKvDocBase, &KvObj::classKvObj);

namespace {

struct DocRegistry {
  std::vector<KvDocBase*> live;
  KvDocBase* active = nullptr;
};

//! Never destroyed: a document kept in a static of its own is destroyed at exit after this would be.
DocRegistry& Registry() {
  static auto* registry = new DocRegistry();
  return *registry;
}

}  // namespace

KvDocBase::KvDocBase(IMessagePorc* waiting, IMessagePorc* running, KvViewBase* view)
    : m_pWaiting(waiting),
      m_pRunning(running),
      m_pView(view),
      m_pDisplays(std::make_unique<KvDispalyTable>()),
      m_pMessages(std::make_unique<KvMessageManager>(this)),
      m_pTempCmds(std::make_unique<CTempMessageCommandManager>(this)),
      m_pCursorPos(std::make_unique<KvCursorPosPrecisionMag>(this)) {
  if (m_pWaiting) {
    m_pWaiting->SetDoc(this);
  }
  if (m_pRunning) {
    m_pRunning->SetDoc(this);
  }
  if (m_pView) {
    m_pView->SetDocBase(this);
  }
  Registry().live.push_back(this);
}

KvDocBase::~KvDocBase() {
  // A cycle still running on this document (it is destroyed from inside one) stops at its next turn.
  Kv::MessageCycleManager()->BreakOffDocCycles(this);
  // The temporary command ends while the document is still whole.
  m_pTempCmds->EndCmd(true);
  DocRegistry& registry = Registry();
  if (registry.active == this) {
    registry.active = nullptr;
  }
  registry.live.erase(std::remove(registry.live.begin(), registry.live.end(), this), registry.live.end());
  // The displays go first: their release events may still ask the document for its view.
  m_pDisplays->RemoveAll();
  if (m_pView && m_pView->GetDocBase() == this) {
    m_pView->SetDocBase(nullptr);
  }
}

KvDynCreate* KvDocBase::GetRuntimeClass() const { return &classKvDocBase; }

HWND KvDocBase::GetControlWnd() { return nullptr; }

void KvDocBase::DrawTarvoAnimation(KvDisplay*, CDC*) {}

KvDisplay* KvDocBase::DisplayHandle() const { return m_pDisplays->GetCurDisplayData(); }

void KvDocBase::DetachView(KvViewBase* view) {
  if (view != nullptr && m_pView == view) {
    m_pView = nullptr;
  }
}

IMessagePorc* KvDocBase::GetCurrentProcessor() const {
  return m_nRunCount > 0 && m_pRunning ? m_pRunning.get() : m_pWaiting.get();
}

CString KvDocBase::GetRuningCommandName() const { return m_runNames.empty() ? CString() : m_runNames.back(); }

void KvDocBase::SetCommandInput(bool on) {
  if (on) {
    ++m_nCommandInput;
  } else if (m_nCommandInput > 0) {
    --m_nCommandInput;
  }
}

int KvDocBase::GetPickBox() const { return m_nPickBox > 0 ? m_nPickBox : Kv::CursorRectWidth(); }

int KvDocBase::GetCrossLong() const { return m_nCrossLong >= 0 ? m_nCrossLong : Kv::GetCrossLong(); }

void KvDocBase::FirstRelease() {
  m_bReleasing = true;
  m_pTempCmds->EndCmd(true);
  Kv::MessageCycleManager()->BreakOffDocCycles(this);
  m_pDisplays->RemoveAll();
}

void KvDocBase::FireIntelliRealZoomedEvent() {
  m_interior.ForEachReactor([](KvDocInteriorEvent* reactor) { reactor->IntelliRealZoomedEvent(); });
}

bool KvDocBase::IsLiveDoc(const KvDocBase* doc) {
  if (doc == nullptr) {
    return false;
  }
  const std::vector<KvDocBase*>& live = Registry().live;
  return std::find(live.begin(), live.end(), doc) != live.end();
}

void KvDocBase::GetAllDocs(std::vector<KvDocBase*>& out) { out = Registry().live; }

// --- Run locks. A lock may outlive its document (a command that closes it); it then does nothing.

KvCommandRunLock::KvCommandRunLock(KvDocBase* doc) : m_pDoc(KvDocBase::IsLiveDoc(doc) ? doc : nullptr) {
  if (m_pDoc) {
    ++m_pDoc->m_nRunCount;
  }
}

KvCommandRunLock::~KvCommandRunLock() {
  if (KvDocBase::IsLiveDoc(m_pDoc) && m_pDoc->m_nRunCount > 0) {
    --m_pDoc->m_nRunCount;
  }
}

KvCommandRunNameLock::KvCommandRunNameLock(KvDocBase* doc, PCXSTR name)
    : m_pDoc(KvDocBase::IsLiveDoc(doc) ? doc : nullptr), m_depth(0) {
  if (m_pDoc) {
    m_depth = m_pDoc->m_runNames.size();
    m_pDoc->m_runNames.push_back(name ? CString(name) : CString());
  }
}

KvCommandRunNameLock::~KvCommandRunNameLock() {
  if (KvDocBase::IsLiveDoc(m_pDoc) && m_pDoc->m_runNames.size() > m_depth) {
    m_pDoc->m_runNames.resize(m_depth);
  }
}

// --- The active document.

namespace Kv {

KvDocBase* ActiveDoc() { return Registry().active; }

void SetActiveDoc(KvDocBase* doc) {
  if (doc == nullptr || KvDocBase::IsLiveDoc(doc)) {
    Registry().active = doc;
  }
}

void RestoreCmdStatus(KvDocBase* doc) {
  if (!KvDocBase::IsLiveDoc(doc)) {
    return;
  }
  CCmdFace* face = doc->GetCmdFace();
  const CString idle = Kv::GetLanguageString("ID_COMLINE_COMTIP", u"\n命令:");
  const CString idleTip = idle.Mid(idle.ReverseFind(u'\n') + 1);
  if (face->GetCmdTip() != idleTip) {
    face->AcutPrintfNoFormat(idle, 0);
  }
  face->SetCmdText(CString());
  face->Notify();
}

}  // namespace Kv
