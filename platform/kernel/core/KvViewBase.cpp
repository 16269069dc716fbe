// The portable part of the view.
#include "kernel/core/KvViewBase.h"

#include "kernel/core/KvDocBase.h"

KvViewBase::KvViewBase() = default;

KvViewBase::~KvViewBase() {
  DestroyViewWindow();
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
