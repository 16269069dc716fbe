// Message cycles and the cycle manager's pump.
#include "kernel/core/KvMessageCycle.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelPlatform_p.h"
#include "kernel/core/KvSystemEventManager.h"

namespace {

// Runs modal message loops on a stack. DoMessageCycle pushes a cycle, pumps messages from the
// source past the reactors into translation and dispatch, and pops the entry when the loop stops.
// Enter and Escape reach the cycle through CmdEditMsg and OnPrvMsg, and by default just raise its
// end flag, which the pump reads before it takes the next message. Breaking off works from outside
// by a mark on the stack entry. The stack is shared by all documents, so lookups by document walk
// it.
bool IsKeyDown(const MSG* msg, WPARAM key) {
  return msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == key;
}

}  // namespace

// --- Cycles.

KvMessageCycle::KvMessageCycle(KvDocBase* doc) : m_pDoc(doc) {}

KvMessageCycle::~KvMessageCycle() = default;

long KvMessageCycle::CmdEditMsg(MSG* msg) {
  if (msg == nullptr) {
    return 0;
  }
  // The derived cycle's own handler goes first: a non-zero answer keeps even Enter and Escape from
  // OnPrvMsg.
  if (const long handled = OnCmdEditMsg(msg)) {
    return handled;
  }
  if (IsKeyDown(msg, VK_RETURN) || IsKeyDown(msg, VK_ESCAPE)) {
    return OnPrvMsg(msg);
  }
  return 0;
}

long KvMessageCycle::OnViewRButtonUp(unsigned, KcGePoint2d) { return Kv::IsMouseRButtonEnter() ? OnEnter(2) : 0; }

long KvMessageCycle::OnViewRButtonDown(unsigned, KcGePoint2d) { return 0; }

void KvMessageCycle::SetExitStatus(int status) { m_nExitStatus = status; }

void KvMessageCycle::UpDisplay(bool) {
  // The cycle holds a plain pointer that can outlive the document, so it is checked before it is
  // followed.
  if (KvDocBase::IsLiveDoc(m_pDoc)) {
    if (KvDisplay* display = m_pDoc->DisplayHandle()) {
      KvDisplay::InvalidateTempObjectBufer(display);
    }
  }
}

int KvMessageCycle::IsCanInput() { return 0; }

long KvMessageCycle::OnPrvMsg(MSG* msg) {
  if (IsKeyDown(msg, VK_RETURN)) {
    OnEnter(2);
    return 1;
  }
  if (IsKeyDown(msg, VK_ESCAPE)) {
    if (Kv::MessageCycleManager()->IsAllowEscExit() != 0) {
      OnCancel();
    }
    // Escape counts as handled even when it may not cancel, so a caller does not treat it as left
    // over.
    return 1;
  }
  return 0;
}

int KvMessageCycle::BeginMsgCyc() { return 1; }

int KvMessageCycle::EndMsgCyc() { return 1; }

int KvMessageCycle::OnCancel() {
  m_nEndFlag = 1;
  return 1;
}

int KvMessageCycle::OnEnter(int) {
  m_nEndFlag = 1;
  return 1;
}

KvCmdMessageCycle::KvCmdMessageCycle(KvDocBase* doc) : KvMessageCycle(doc) {
  m_nFlag = 1;
  m_bCommandInput = true;
}

int KvCmdMessageCycle::IsCanInput() { return 1; }

KvTmpMessageCycle::KvTmpMessageCycle(KvDocBase* doc) : KvMessageCycle(doc ? doc : Kv::ActiveDoc()) {}

int KvTmpMessageCycle::IsCanInput() { return 0; }

IKvMessageSource::~IKvMessageSource() = default;

// --- The manager.

KvMessageCycleManager::KvMessageCycleManager() = default;

KvMessageCycleManager::~KvMessageCycleManager() = default;

int KvMessageCycleManager::DoMessageCycle(KvMessageCycle* cycle) {
  if (cycle == nullptr) {
    return 0;
  }
  KvDocBase* const doc = cycle->GetDoc();
  // Index of this cycle's own entry: 0 for an outermost cycle, 1 for one nested in it. An index
  // stays good when a nested push reallocates the vector; a reference would not.
  const size_t depth = m_stack.size();
  m_stack.push_back({cycle, false});
  // Decided once, so that the state is cleared below only if it was set here.
  const bool commandInput = cycle->IsCommandInputCycle() && KvDocBase::IsLiveDoc(doc);
  if (commandInput) {
    doc->SetCommandInput(true);
  }
  KvSystemEventManager* events = Kv::SystemEventManager();
  events->FireInMessageCycle(cycle);
  // A cycle object may be run again: its end flag from the last run must not end this one at once.
  cycle->m_nEndFlag = 0;
  // Runs after the flag is cleared: a BeginMsgCyc that sets the flag ends the cycle with result 1
  // before any message is taken.
  cycle->BeginMsgCyc();

  int result = 0;
  for (;;) {
    // Tested before the break-off conditions, so a cycle that was both ended and broken off still
    // returns 1.
    if (cycle->m_nEndFlag == 1) {
      result = 1;
      break;
    }
    // A nested cycle may have grown or shrunk the stack; this cycle's entry stays at `depth`.
    if (m_stack[depth].brokenOff || events->IsSystemDestroying() || events->IsSuddenExitApping()) {
      break;
    }
    // The last message may have destroyed the document. IsLiveDoc comes first, so the other two
    // calls are not made on a dead pointer. A cycle without a document skips the test.
    if (doc != nullptr && (!KvDocBase::IsLiveDoc(doc) || doc->IsFastExit() || doc->IsReleasing())) {
      break;
    }
    MSG msg{};
    // Fetched anew for each message: a source installed while the cycle runs serves from the next
    // message on.
    IKvMessageSource* source = GetMessageSource();
    if (source == nullptr || !source->GetMessage(msg)) {
      // The message starts zeroed, so a missing or exhausted source is not taken for a quit.
      if (msg.message == WM_QUIT) {
        events->FireSystemSuddenExitInMessageCycle();
      }
      break;
    }
    bool dispatch = true;
    bool handled = false;
    events->FireMessageCycleGetGetMessage(KvDocBase::IsLiveDoc(doc) ? doc : nullptr, msg, dispatch, handled);
    if (handled || !dispatch) {
      continue;  // held by a reactor (it posts the message again later) or dropped
    }
    if (source->Translate(msg)) {
      continue;
    }
    source->Dispatch(msg);
  }

  // Reached on every break out of the loop. The entry is still on the stack here, so EndMsgCyc and
  // the reactors find this cycle through GetCurMessageCycle.
  cycle->EndMsgCyc();
  events->FireOutMessageCycle(cycle);
  m_stack.resize(depth);
  if (commandInput && KvDocBase::IsLiveDoc(doc)) {
    doc->SetCommandInput(false);
  }
  return result;
}

void KvMessageCycleManager::SetExitMessageCycleFlag() {
  if (!m_stack.empty()) {
    m_stack.back().brokenOff = true;
  }
}

KvMessageCycle* KvMessageCycleManager::GetCurMessageCycle() const {
  return m_stack.empty() ? nullptr : m_stack.back().cycle;
}

KvMessageCycle* KvMessageCycleManager::GetDocMessageCycle(const KvDocBase* doc) const {
  for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
    // A cycle broken off but not yet unwound is passed over: the document's messages then go to
    // its next outer cycle, or are routed as if none ran.
    if (it->cycle->GetDoc() == doc && !it->brokenOff) {
      return it->cycle;
    }
  }
  return nullptr;
}

void KvMessageCycleManager::BreakOffDocCycles(const KvDocBase* doc) {
  // This only marks entries. With another document's cycle nested on top, that one goes on, and
  // the marked one stops when control returns to its loop.
  for (Running& running : m_stack) {
    if (running.cycle->GetDoc() == doc) {
      running.brokenOff = true;
    }
  }
}

int KvMessageCycleManager::IsCanInput() const { return m_stack.empty() ? 1 : m_stack.back().cycle->IsCanInput(); }

IKvMessageSource* KvMessageCycleManager::SetMessageSource(IKvMessageSource* source) {
  IKvMessageSource* previous = m_pSource;
  m_pSource = source;
  return previous;
}

IKvMessageSource* KvMessageCycleManager::GetMessageSource() const {
  return m_pSource ? m_pSource : kvkernel::platform::DefaultMessageSource();
}

void KvMessageCycleManager::Reset() {
  // The stack is left alone, so cycles that are running go on.
  m_nAllowEscExit = 1;
  m_pSource = nullptr;
}

namespace Kv {

// Never destroyed: a document destroyed at exit after this library's statics still breaks off its cycles.
KvMessageCycleManager* MessageCycleManager() {
  static auto* manager = new KvMessageCycleManager();
  return manager;
}

}  // namespace Kv
