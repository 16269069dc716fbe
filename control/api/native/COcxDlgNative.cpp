// COcxDlg natively: there is no window layer, so a control never gets a window, its timers do not
// run by themselves and nothing is placed (its timer jobs and layout rules can still be called).
#include "control/api/COcxDlg.h"
#include "control/api/KvGis.h"

#include "control/window/CKvDwgBackGround.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvBackGrounds.h"
#include "control/window/KvControlManagers.h"
#include "control/window/KvControlShell.h"

struct COcxDlg::Window {};

COcxDlg::COcxDlg() : m_pWindow(std::make_unique<Window>()) { InitMembers(); }

COcxDlg::~COcxDlg() {
  DestroyControlWindow();
  DeleteDocument();
}

void COcxDlg::EnterFullScreen() {}

void COcxDlg::RestoreFromFullScreen() { m_fullScreenParent = nullptr; }

bool COcxDlg::CreateDocument(int /*value*/) { return false; }

void COcxDlg::RecalcLayout() {}

void COcxDlg::CreateManagedParts(const RECT& /*client*/) {}

KvCommandBars* COcxDlg::GetCommandBars() const { return nullptr; }

void COcxDlg::RedrawCommandBars() {}

bool COcxDlg::CreateChild(unsigned long flags, int value, CWnd* /*parent*/, const RECT& rect) {
  m_flags = flags;
  m_value = value;
  m_bFullScreen = false;
  m_fullScreenParent = nullptr;
  FitPanelsTo(rect);
  m_uiFlags = WithDefaultUiBits(flags);
  return false;
}

RECT COcxDlg::GetClientRect() const { return RECT{0, 0, 0, 0}; }

CWnd* COcxDlg::GetParentWindow() const { return nullptr; }

RECT COcxDlg::GetRectInParent() const { return RECT{0, 0, 0, 0}; }

RECT COcxDlg::GetViewClientRect() const { return RECT{0, 0, 0, 0}; }

void COcxDlg::MoveTo(const RECT& /*rect*/) {}

void COcxDlg::MoveViewWindow(const RECT& /*rect*/) {}

RECT COcxDlg::GetViewScreenRect() const { return RECT{0, 0, 0, 0}; }

void COcxDlg::RedrawWindowAndChildren() {}

void COcxDlg::UpdateDescendantCommandUi() {}

void COcxDlg::OpenWebPage(const CString& /*url*/) {}

HWND COcxDlg::GetSafeHwnd() const { return nullptr; }

bool COcxDlg::HasValidWindow() const { return false; }

void COcxDlg::DestroyControlWindow() {}

void COcxDlg::PlaceAndShow(const RECT& /*rect*/) {}

void COcxDlg::StartWindowTimer(unsigned /*id*/, unsigned /*elapse*/) {}

void COcxDlg::StopWindowTimer(unsigned /*id*/) {}
