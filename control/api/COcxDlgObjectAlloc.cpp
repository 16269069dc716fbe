// The control-instance list.
#include "control/api/COcxDlgObjectAlloc.h"

#include "control/api/COcxDlg.h"

#include "kernel/core/KvDocBase.h"

#include <algorithm>

COcxDlgObjectAlloc::COcxDlgObjectAlloc() = default;

COcxDlgObjectAlloc::~COcxDlgObjectAlloc() { DeleteAll(false); }

COcxDlg* COcxDlgObjectAlloc::Alloc() {
  auto* control = new COcxDlg();
  m_controls.push_back(control);
  return control;
}

bool COcxDlgObjectAlloc::Free_ctl(COcxDlg* control) {
  const auto it = std::find(m_controls.begin(), m_controls.end(), control);
  if (it == m_controls.end()) {
    return false;
  }
  m_controls.erase(it);
  control->DestroyControlWindow();
  delete control;
  return true;
}

void COcxDlgObjectAlloc::DeleteAll(bool skip) {
  // A control's destruction may reach the list again (its document going away): take them off first.
  std::list<COcxDlg*> controls;
  controls.swap(m_controls);
  if (skip) {
    return;
  }
  for (COcxDlg* control : controls) {
    control->DestroyControlWindow();
    delete control;
  }
}

void COcxDlgObjectAlloc::ClosePopupsLater() {
  for (COcxDlg* control : m_controls) {
    COcxDlgHooks* hooks = control->GetHooks();
    if (hooks == nullptr || !hooks->IsTrackingOpenPopup()) {
      continue;
    }
    const KvDocBase* doc = control->GetDocument();
    if ((doc == nullptr || !doc->IsFastExit()) && control->HasValidWindow()) {
      control->StartWindowTimer(COcxDlg::kClosePopupTimer, 100);
    } else {
      hooks->ForgetTrackedPopup();
    }
  }
}

bool COcxDlgObjectAlloc::Contains(const COcxDlg* control) const {
  return std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end();
}

COcxDlg* COcxDlgObjectAlloc::FindByDocument(const KvDocBase* doc) const {
  if (doc == nullptr) {
    return nullptr;
  }
  for (COcxDlg* control : m_controls) {
    if (control->GetDocument() == doc) {
      return control;
    }
  }
  return nullptr;
}

COcxDlg* COcxDlgObjectAlloc::FirstOther(const COcxDlg* control) const {
  for (COcxDlg* other : m_controls) {
    if (other != control) {
      return other;
    }
  }
  return nullptr;
}
