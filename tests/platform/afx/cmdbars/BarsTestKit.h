// Shared pieces of the command-bars tests: a control window with command bars that lays them out
// around a view and records the commands, notifications and update requests it sees; clicks and
// drawing through the bars' real message handlers; actions run from inside popup tracking loops.
#pragma once

#include "afx/cmdbars/KvDialogBase.h"
#include "afx/cmdbars/KvDockBar.h"
#include "afx/cmdbars/KvImageManager.h"
#include "afx/cmdbars/KvPopupBar.h"

#include "data/ids.h"

#include <functional>
#include <set>
#include <vector>

namespace barstest {

constexpr UINT kViewId = 99998;
constexpr UINT kTabId = 99999;

//! The control window: bars above, below and beside a view child, range handlers for 3024-18054.
class ControlWnd : public KvDialog {
 public:
  ControlWnd() : KvDialog(IDD_CONTROL) {}

  //! Creates the window under `parent` with command bars, docking and the view.
  bool Open(CWnd* parent);
  CRect ViewRect() const;

  std::vector<UINT> commands;   //!< WM_COMMAND ids in order
  std::vector<int> tabNotices;  //!< TCN_SELCHANGE codes from the tab control
  std::set<UINT> disabled;      //!< ids the range handler disables
  bool ortho = false;           //!< the check of pane 157
  int sizeMessages = 0;
  int customizeRequests = 0;

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnToolbarCommand(UINT id);
  afx_msg void OnUpdateToolbar(CCmdUI* ui);
  afx_msg void OnUpdateOrtho(CCmdUI* ui);
  afx_msg void OnTabChange(NMHDR* nm, LRESULT* result);
  afx_msg void OnCustomize();
  DECLARE_MESSAGE_MAP()

 private:
  CWnd m_view;
};

//! A window rectangle in its parent's client coordinates.
CRect ChildRect(const CWnd& wnd);
//! Presses and releases the left button at `pt` (client) through the window's message handlers.
void Click(CWnd& wnd, CPoint pt);
//! The centre of a control in its bar's client coordinates.
CPoint Centre(const KvControl* control);
//! Draws `wnd` (WM_PRINTCLIENT) into a 32-bit bitmap and returns the colour at client point `pt`.
COLORREF PixelAt(CWnd& wnd, CPoint pt);
//! A 16 x 16 icon of one colour (the caller destroys it).
HICON SolidIcon(COLORREF colour);
//! Runs `action` once from a thread timer, i.e. from inside whatever message loop is running then.
void RunSoon(std::function<void()> action);

}  // namespace barstest
