// The facade's members for the bars of a control: toolbars, the menu bar and context menus. They
// find the control's managers and lay the frame out again after a change of the bars.
#include "control/api/COcxDlg.h"
#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoShellApi.h"
#include "control/api/TarvoText_p.h"
#include "control/window/CKvMenuBarManager.h"
#include "control/window/CToolBarManager.h"
#include "control/window/KvBarCommands.h"
#include "control/window/KvPopMenuBarManager.h"
#include "control/window/KvShellPanels.h"
#include "control/window/KvWebFiles.h"

#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

namespace {

using TarvoApiDocs::ControlOrActive;
using TarvoText::FromWide;

CToolBarManager* ToolBarsOf(const COcxDlg* control) { return KvShellPanels::Of(control).toolBars; }
CKvMenuBarManager* MenuBarOf(const COcxDlg* control) { return KvShellPanels::Of(control).menuBar; }
KvPopMenuBarManager* PopupMenusOf(const COcxDlg* control) { return KvShellPanels::Of(control).popupMenus; }

//! The command bars lay the control's frame out again.
void RecalcFrame(const COcxDlg* control) {
  if (CToolBarManager* toolBars = ToolBarsOf(control)) {
    toolBars->RecalcFrameLayout();
  }
}

//! The buttons of a named toolbar marked by `mark` (hide or separator); 0 for a missing control, name
//! or toolbar.
template <typename Mark>
int MarkToolBarControls(COcxDlg* control, const wchar_t* toolBar, const wchar_t* commands, int relayout, Mark mark) {
  const CString name = FromWide(toolBar);
  CToolBarManager* toolBars = ToolBarsOf(control);
  if (name.IsEmpty() || toolBars == nullptr || mark(*toolBars, FromWide(commands), name) == 0) {
    return 0;
  }
  if (relayout != 0) {
    toolBars->RecalcFrameLayout();
  }
  return 1;
}

//! The view pixel of drawing point (x, y) in screen coordinates; false without a view.
bool DrawingPointOnScreen(const COcxDlg& control, double x, double y, int& screenX, int& screenY) {
  KvDocArx* doc = TarvoApiDocs::DocumentOf(&control);
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  KvViewData* view = display != nullptr ? KvDisplay::GetViewData(display) : nullptr;
  if (view == nullptr) {
    return false;
  }
  const RECT viewOnScreen = control.GetViewScreenRect();
  screenX = view->Display_DxToVVx(x, y) + viewOnScreen.left;
  screenY = view->Display_DyToVVy(x, y) + viewOnScreen.top;
  return true;
}

}  // namespace

int TarvoShellApi::LoadToolBar(COcxDlg* control, CString file, int show) {
  CToolBarManager* toolBars = ToolBarsOf(control);
  // The manager fetches a web file into a temporary file (removed after the load) and lays the
  // frame out again after a load.
  return toolBars != nullptr && toolBars->LoadToolBarFromPath(file, show) ? 1 : 0;
}

int TarvoShellApi::ShowToolBar(COcxDlg* control, CString name, int show) {
  control = ControlOrActive(control);
  CToolBarManager* toolBars = ToolBarsOf(control);
  if (toolBars == nullptr || toolBars->ShowToolBar(name, show) == 0) {
    return 0;
  }
  toolBars->RecalcFrameLayout();
  return 1;
}

void TarvoShellApi::ShowToolBars(COcxDlg* control, int show) {
  if (control == nullptr) {
    Tarvo52::Data().m_showToolBars = show != 0 ? 1 : 0;
    return;
  }
  if (CToolBarManager* toolBars = ToolBarsOf(control)) {
    toolBars->ShowAllToolBars(show);
    toolBars->RecalcFrameLayout();
  }
}

int TarvoShellApi::UnLoadToolBar(COcxDlg* control, CString name) {
  control = ControlOrActive(control);
  CToolBarManager* toolBars = ToolBarsOf(control);
  if (toolBars == nullptr || toolBars->UnLoadToolBar(name) == 0) {
    return 0;
  }
  toolBars->RecalcFrameLayout();
  return 1;
}

int TarvoShellApi::ReLoadToolBars(COcxDlg* control, const wchar_t* files, int show) {
  control = ControlOrActive(control);
  CToolBarManager* toolBars = ToolBarsOf(control);
  if (toolBars == nullptr) {
    return 0;
  }
  const CString list = FromWide(files);
  if (toolBars->ReLoadToolBars(files != nullptr ? list.GetString() : nullptr, show) == 0) {
    return 0;
  }
  toolBars->RecalcFrameLayout();
  return 1;
}

void TarvoShellApi::RemoveAllToolBars(COcxDlg* control) {
  control = ControlOrActive(control);
  if (CToolBarManager* toolBars = ToolBarsOf(control)) {
    toolBars->RemoveAllToolBars();
    toolBars->RecalcFrameLayout();
  }
}

void TarvoShellApi::EnableToolBarControl(COcxDlg* control, const wchar_t* command, int enable) {
  control = ControlOrActive(control);
  if (CToolBarManager* toolBars = ToolBarsOf(control)) {
    toolBars->EnableToolBarControl(FromWide(command), enable);
  }
}

int TarvoShellApi::HideToolBarControl(COcxDlg* control, const wchar_t* toolBar, const wchar_t* commands, int hide,
                                      int relayout) {
  return MarkToolBarControls(control, toolBar, commands, relayout,
                             [hide](CToolBarManager& bars, const CString& captions, const CString& name) {
                               return bars.HideToolBarControl(captions, name, hide);
                             });
}

int TarvoShellApi::SetToolBarControlSeparator(COcxDlg* control, const wchar_t* toolBar, const wchar_t* commands, int on,
                                              int relayout) {
  return MarkToolBarControls(control, toolBar, commands, relayout,
                             [on](CToolBarManager& bars, const CString& captions, const CString& name) {
                               return bars.SetToolBarControlSeparator(captions, name, on);
                             });
}

void TarvoShellApi::ShowToolBarContextMenu(bool on) { Tarvo52::Data().m_toolBarContextMenu = on; }

void TarvoShellApi::SetLargeIcons(bool on) { Tarvo52::Data().m_largeIcons = on; }

void TarvoShellApi::ShowMenuBar(COcxDlg* control, int show) {
  if (control == nullptr) {
    Tarvo52::Data().m_showMenuBar = show != 0 ? 1 : 0;
    return;
  }
  CKvMenuBarManager* menuBar = MenuBarOf(control);
  if (menuBar != nullptr && menuBar->HasMenuBar()) {
    menuBar->ShowMenuBar(show != 0);
    RecalcFrame(control);
  }
}

int TarvoShellApi::ReLoadMenu(COcxDlg* control, CString file) {
  CKvMenuBarManager* menuBar = MenuBarOf(control);
  if (menuBar == nullptr || file.IsEmpty()) {
    return 0;
  }
  return menuBar->ReLoadMenu(file.GetString());
}

void TarvoShellApi::EnableMenuBarControl(COcxDlg* control, const wchar_t* command, int enable) {
  CKvMenuBarManager* menuBar = MenuBarOf(control);
  if (menuBar != nullptr && menuBar->HasMenuBar()) {
    menuBar->EnableMenuBarControl(FromWide(command), enable);
  }
}

int TarvoShellApi::HideMenuBarControl(COcxDlg* control, const wchar_t* commands, int hide) {
  CKvMenuBarManager* menuBar = MenuBarOf(control);
  if (menuBar == nullptr || menuBar->HideMenuBarControl(FromWide(commands), hide) == 0) {
    return 0;
  }
  RecalcFrame(control);
  return 1;
}

int TarvoShellApi::TrackPopupMenu(COcxDlg* control, double x, double y, CString file) {
  KvPopMenuBarManager* popupMenus = PopupMenusOf(control);
  int screenX = 0;
  int screenY = 0;
  if (popupMenus == nullptr || !DrawingPointOnScreen(*control, x, y, screenX, screenY)) {
    return 0;
  }
  // A web file's icons are fetched from beside it.
  const CString webFolder = KvBarCommands::WebFolderOf(file);
  CDownLoadToTempFile local(file, false);
  if (local.GetFileName().IsEmpty()) {
    return 0;
  }
  return popupMenus->TrackPopupMenu(screenX, screenY, x, y, 0.0, local.GetFileName(), webFolder);
}

KcDbObjectId TarvoShellApi::GetPopupMenuPosEntity(COcxDlg* control, resbuf* filter) {
  KvPopMenuBarManager* popupMenus = PopupMenusOf(control);
  if (popupMenus == nullptr || !popupMenus->IsPointPending()) {
    return KcDbObjectId();
  }
  return popupMenus->GetPopupMenuPosEntity(filter);
}
