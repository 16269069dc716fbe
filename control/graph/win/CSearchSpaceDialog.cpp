// The rectangle index's host dialog, and the host calls of KvSearchSpace on Windows.
#include "control/graph/win/CSearchSpaceDialog.h"

#include "control/api/CLocalResource.h"
#include "control/api/Tarvo.h"
#include "control/graph/KvSearchSpaceImp.h"

#include "kernel/core/KvDocBase.h"

#include <windows.h>

// The control is freed while its parent window still exists, and the window is destroyed
// afterwards. Either may be absent if the window was never made.
CSearchSpaceDialog::~CSearchSpaceDialog() {
  if (m_pControl != nullptr) {
    Tarvo::FreeTarvoMem(m_pControl);
    m_pControl = nullptr;
  }
  if (::IsWindow(GetSafeHwnd())) {
    DestroyWindow();
  }
}

BOOL CSearchSpaceDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect place(0, 0, 0, 0);
  // The box is measured in screen coordinates, but a child is placed in client coordinates, hence
  // the conversion. Without the box the rectangle stays empty at the origin.
  if (CWnd* box = GetDlgItem(kPlaceId)) {
    box->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  // The index's drawing is not the user's: the document that was active stays active.
  KvDocBase* active = Kv::ActiveDoc();
  m_pControl = Tarvo::CreateTarvo(this, place, 0, nullptr, nullptr, 0, 0);
  if (active != nullptr) {
    Kv::SetActiveDoc(active);
  }
  return TRUE;
}

void CSearchSpaceDialog::OnOK() { ShowWindow(SW_HIDE); }

void CSearchSpaceDialog::OnCancel() { ShowWindow(SW_HIDE); }

namespace KvSearchSpaceHost {

CSearchSpaceDialog* NewDialog() { return new CSearchSpaceDialog(); }

void DeleteDialog(CSearchSpaceDialog* dialog) { delete dialog; }

// Accepts null, which lets Show and ControlOf pass their argument on unchecked.
bool HasWindow(const CSearchSpaceDialog* dialog) { return dialog != nullptr && ::IsWindow(dialog->GetSafeHwnd()); }

bool MakeWindow(CSearchSpaceDialog* dialog) {
  if (dialog == nullptr) {
    return false;
  }
  const CLocalResource resources;
  // Create runs OnInitDialog before it returns, so the control is made during this call. The
  // result reports the window alone; ControlOf may still give null.
  return dialog->Create(CSearchSpaceDialog::IDD, CWnd::FromHandle(::GetDesktopWindow())) != FALSE;
}

void Show(CSearchSpaceDialog* dialog, bool show) {
  if (HasWindow(dialog)) {
    dialog->ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
}

COcxDlg* ControlOf(const CSearchSpaceDialog* dialog) { return HasWindow(dialog) ? dialog->Control() : nullptr; }

}  // namespace KvSearchSpaceHost
