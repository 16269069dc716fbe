// The portable part of the view.
#include "kernel/core/KvViewBase.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvMessageManager.h"

KvViewBase::KvViewBase() = default;

KvViewBase::~KvViewBase() {
  DestroyViewWindow();
  // The stored pointer is checked against the live documents before it is followed, here and in
  // the methods below.
  if (KvDocBase::IsLiveDoc(m_pDoc)) {
    m_pDoc->DetachView(this);
  }
}

void KvViewBase::onWindowSize(int cx, int cy) {
  m_cx = cx;
  m_cy = cy;
  if (KvDocBase::IsLiveDoc(m_pDoc)) {
    m_pDoc->FireIntelliRealZoomedEvent();
  }
}

BOOL KvViewBase::PreTranslateMessage(MSG* msg) {
  if (msg == nullptr || !KvDocBase::IsLiveDoc(m_pDoc)) {
    return FALSE;
  }
  // Only these keyboard messages may be consumed here; any other returns FALSE.
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      break;
    default:
      return FALSE;
  }
  // Without a valid command window or a message manager, the key is left unconsumed.
  if (!m_pDoc->GetCmdFace()->IsValidCmdWindow() || m_pDoc->GetMessageManager() == nullptr) {
    return FALSE;
  }
  return m_pDoc->GetMessageManager()->CmdEditMsg(msg) != 0 ? TRUE : FALSE;
}
