// The scroll bars of a control window: a vertical one at the right of the view (a dialog of this
// manager) and a horizontal one in the layout tab bar (handed over by its owner). Their positions,
// 0 to 100, show where the visible area's centre lies inside the drawing's bounds; dragging a thumb
// moves the view there. The position arithmetic is portable; natively there are no bars.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <functional>
#include <memory>

class COcxDlg;
class CWnd;
class KcDbAbstractViewTableRecord;
class KvViewData;

namespace KvScrollBars {

//! The drawing's bounds as the view knows them.
struct Bounds {
  double minX = 0.0;
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;
};
//! The bar positions for a view centred on (cx, cy): horizontal 100 - px and vertical py, where px
//! and py are the centre's hundredths of the bounds' width and height (0 for empty bounds).
TARVO52_API void Positions(double cx, double cy, const Bounds& bounds, int& horizontal, int& vertical);
//! The centre a vertical position p aims at, kept half a view height `h` inside the bounds.
TARVO52_API double VerticalTarget(int p, double h, const Bounds& bounds);
//! The centre a horizontal position p aims at (100 - p hundredths), kept half a width `w` inside.
TARVO52_API double HorizontalTarget(int p, double w, const Bounds& bounds);

}  // namespace KvScrollBars

class TARVO52_API KvScrollManager {
 public:
  enum : int { kWidth = 18, kRange = 100 };
  enum : unsigned { kDialogId = 4150, kScrollBarId = 4059 };
  //! Moves the view of `control` so that its centre is (x, y); the default centres the control's
  //! document's view there.
  using PanFunction = std::function<void(COcxDlg* control, double x, double y)>;

  explicit KvScrollManager(COcxDlg* control);
  virtual ~KvScrollManager();
  KvScrollManager(const KvScrollManager&) = delete;
  KvScrollManager& operator=(const KvScrollManager&) = delete;

  //! Control window initialisation: creates the vertical bar's dialog at the right edge of `parent`'s
  //! client area and shows it when the process-wide scroll-bar switch is on.
  void CreateScrollBars(CWnd* parent);
  //! Control window layout: places the shown dialog at `rect`'s right edge and narrows `rect`; 1.
  int LayoutScrollBars(RECT& rect);
  //! Shows or hides the vertical bar and follows the view.
  void ShowScrollBars(bool show);
  //! The layout tab bar's scroll bar (null when it has none); its positions are set with redraw.
  void SetHorizontalScrollBar(HWND bar) { m_hHorizontalBar = bar; }

  //! Follows the active viewport record of the control's drawing.
  void UpdateScrollBars();
  //! Follows `record` (the view-record close notification calls this too).
  void SyncScrollBars(const KcDbAbstractViewTableRecord* record);
  void SyncScrollBars(double cx, double cy, double w, double h, const KvViewData& view);
  //! Moves the view to the scroll position p (0 to 100) of the vertical or the horizontal bar.
  void OnVerticalScroll(int p);
  void OnHorizontalScroll(int p);

  bool IsShown() const { return m_bShown; }
  //! The vertical bar's dialog and its scroll bar; null when they do not exist.
  HWND GetDialog() const;
  HWND GetVerticalBar() const;
  //! Replaces how a scroll moves the view (empty: the default); returns the previous function.
  static PanFunction SetPanFunction(PanFunction pan);

 private:
  struct Windows;
  bool DialogExists() const;
  void SetPositions(int horizontal, int vertical);
  //! The active viewport record's centre and size, the view and the drawing's bounds; false when
  //! the view is not shown or any of them is missing or degenerate.
  bool ActiveView(double& cx, double& cy, double& w, double& h, KvScrollBars::Bounds& bounds) const;
  void Pan(double x, double y);

  bool m_bShown = false;
  COcxDlg* m_pControl;
  std::unique_ptr<Windows> m_pWindows;
  int m_nWidth = kWidth;
  bool m_bSyncEnabled = true;
  HWND m_hHorizontalBar = nullptr;
};
