// Command targets: message-map lookup along the base-class chain, command dispatch and update
// requests (CCmdUI).
#include "afx/win/afxwin.h"

#include "afx/core/afxhost.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (e->nID != 0 || e->nLastID != 0) continue;  // command entries
      if (e->nMessage == AFX_REGISTERED_MESSAGE_MARK) {
        if (e->pRegistered && *e->pRegistered == message && message != 0) return e;
      } else if (e->nMessage == message && e->nCode == code) {
        return e;
      }
    }
  }
  return nullptr;
}

namespace {

// Command entries match on message, code (16 bits, or CN_UPDATE_COMMAND_UI whole) and id range.
bool MatchesCommand(const AFX_MSGMAP_ENTRY& e, UINT message, int code, UINT id) {
  if (e.nMessage != message || e.nMessage == AFX_REGISTERED_MESSAGE_MARK) return false;
  if (code == CN_UPDATE_COMMAND_UI) {
    if (e.nCode != static_cast<UINT>(CN_UPDATE_COMMAND_UI)) return false;
  } else if (e.nCode == static_cast<UINT>(CN_UPDATE_COMMAND_UI) ||
             (e.nCode & 0xFFFF) != (static_cast<UINT>(code) & 0xFFFF)) {
    return false;
  }
  return id >= e.nID && id <= e.nLastID;
}

}  // namespace

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  // Packing as the Windows originals: the high word names the message (0: WM_COMMAND), except for the
  // update request, whose code is -1 as a whole.
  UINT message = WM_COMMAND;
  if (code != CN_UPDATE_COMMAND_UI) {
    const UINT packed = static_cast<UINT>(code);
    if (HIWORD(packed) != 0) message = HIWORD(packed);
    code = static_cast<int>(static_cast<short>(LOWORD(packed)));
  }
  // Reflected messages have no id: their entries store 0.
  if (message >= WM_REFLECT_BASE) id = 0;
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (!MatchesCommand(*e, message, code, id)) continue;
      if (handlerInfo) {
        handlerInfo->pTarget = this;
        return TRUE;
      }
      AFX_MSGCALL call;
      call.message = message;
      call.nID = id;
      call.nCode = code;
      call.pExtra = extra;
      return e->pfn(this, call);
    }
  }
  return FALSE;
}

DWORD CCmdTarget::InternalAddRef() { return static_cast<DWORD>(++m_dwRef); }

DWORD CCmdTarget::InternalRelease() {
  const long left = --m_dwRef;
  if (left == 0) OnFinalRelease();
  return static_cast<DWORD>(left);
}

void CCmdTarget::OnFinalRelease() { delete this; }

void CCmdTarget::BeginWaitCursor() { AfxBeginWaitCursor(); }
void CCmdTarget::EndWaitCursor() { AfxEndWaitCursor(); }
void CCmdTarget::RestoreWaitCursor() { AfxRestoreWaitCursor(); }

// --- CCmdUI.

CCmdUI::CCmdUI() = default;
CCmdUI::~CCmdUI() = default;

void CCmdUI::Enable(BOOL on) {
  m_bEnableChanged = TRUE;
  if (m_pOther) m_pOther->EnableWindow(on);
}

void CCmdUI::SetCheck(int check) {
  if (m_pOther) m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

void CCmdUI::SetRadio(BOOL on) { SetCheck(on ? 1 : 0); }

void CCmdUI::SetText(PCXSTR text) {
  if (m_pOther) m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
  if (target == nullptr) return FALSE;
  m_bEnableChanged = FALSE;
  m_bContinueRouting = FALSE;
  const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (disableIfNoHandler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info{nullptr};
    if (!target->OnCmdMsg(m_nID, CN_COMMAND, this, &info)) Enable(FALSE);
  }
  return handled;
}

namespace afx::msg {

BOOL UpdateRouted(CCmdUI* ui) {
  const BOOL routed = !ui->m_bContinueRouting;
  ui->m_bContinueRouting = FALSE;
  return routed;
}

}  // namespace afx::msg
