// The drawing-file background's host dialog, and its calls for CKvDwgBackGround on Windows.
#include "control/window/win/CDrawBackgroundDialog.h"

#include "control/api/CLocalResource.h"
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/window/CCustomStatusBarDlg.h"
#include "control/window/COcxDoc.h"
#include "control/window/CTarvoStatusBar.h"
#include "control/window/KvControlShell.h"
#include "control/window/KvDwgBackGroundHost_p.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"

#include "kernel/core/KvFaces.h"

#include <memory>

namespace {

//! The owner's status pane that shows the second control's status texts: the custom status bar
//! while it is a shown window, else the status bar; null when the owner has neither.
CInformationObserver* OwnerStatus(COcxDlg* owner) {
  KvControlShell* shell = owner != nullptr ? owner->GetShell() : nullptr;
  if (shell == nullptr) {
    return nullptr;
  }
  CCustomStatusBarDlg* custom = shell->GetCustomStatusBar();
  if (custom != nullptr && custom->HasWindow() && custom->IsShown()) {
    return custom;
  }
  return shell->GetStatusBar();
}

}  // namespace

CDrawBackgroundDialog::CDrawBackgroundDialog(COcxDlg* owner) : m_pOwner(owner) {}

CDrawBackgroundDialog::~CDrawBackgroundDialog() {
  DropControl();
  if (::IsWindow(GetSafeHwnd())) {
    DestroyWindow();
  }
}

bool CDrawBackgroundDialog::HasLiveControl() const { return m_pControl != nullptr && m_pControl->HasValidWindow(); }

BOOL CDrawBackgroundDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  MakeControl();
  return TRUE;
}

void CDrawBackgroundDialog::MakeControl() {
  RECT client{};
  ::GetClientRect(GetSafeHwnd(), &client);
  // The second control never becomes the active document.
  auto control = std::make_unique<COcxDlg>();
  control->SetActivateOnCreate(false);
  if (!control->CreateChild(0, 0, this, client)) {
    return;
  }
  control->ShowCommandWindow(false);
  Tarvo::ShowToolBars(control.get(), 0);
  control->ShowStatusBar(false);
  control->ShowModelBar(false);
  Tarvo::SetDrawCoord(control.get(), false);
  COcxDoc* doc = control->GetOcxDoc();
  if (doc != nullptr && doc->DataBase() != nullptr) {
    doc->DataBase()->GetImp()->initBackGroundDatabase();
  }
  m_pStatus = OwnerStatus(m_pOwner);
  if (doc != nullptr && m_pStatus != nullptr) {
    doc->GetInformationFace()->Attach(m_pStatus);
  }
  m_pControl = control.release();
}

void CDrawBackgroundDialog::DropControl() {
  if (m_pControl == nullptr) {
    return;
  }
  if (COcxDoc* doc = m_pControl->GetOcxDoc(); doc != nullptr && m_pStatus != nullptr) {
    doc->GetInformationFace()->Detach(m_pStatus);
  }
  m_pControl->KillAllTimers();
  m_pControl->DestroyControlWindow();
  delete m_pControl;
  m_pControl = nullptr;
}

LRESULT CDrawBackgroundDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE && HasLiveControl()) {
    m_pControl->MoveTo(RECT{0, 0, LOWORD(lParam), HIWORD(lParam)});
  }
  return result;
}

namespace KvDwgBackGroundHost {

CDrawBackgroundDialog* MakeDialog(COcxDlg* owner) {
  CWnd* parent = owner != nullptr ? owner->GetParentWindow() : nullptr;
  if (parent == nullptr) {
    return nullptr;
  }
  auto dialog = std::make_unique<CDrawBackgroundDialog>(owner);
  {
    const CLocalResource resources;
    if (!dialog->Create(CDrawBackgroundDialog::IDD, parent)) {
      return nullptr;
    }
  }
  const RECT rect = owner->GetRectInParent();
  dialog->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
  if (!dialog->HasLiveControl()) {
    return nullptr;
  }
  dialog->Control()->MoveViewWindow(owner->GetViewClientRect());
  return dialog.release();
}

void DeleteDialog(CDrawBackgroundDialog* dialog) { delete dialog; }

bool HasLiveControl(const CDrawBackgroundDialog* dialog) { return dialog != nullptr && dialog->HasLiveControl(); }

COcxDlg* ControlOf(const CDrawBackgroundDialog* dialog) { return dialog != nullptr ? dialog->Control() : nullptr; }

void MoveDialog(CDrawBackgroundDialog* dialog, const RECT& rect) {
  if (dialog != nullptr && ::IsWindow(dialog->GetSafeHwnd())) {
    dialog->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
  }
}

}  // namespace KvDwgBackGroundHost
