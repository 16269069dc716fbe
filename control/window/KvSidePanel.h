// The layout rule of the side panels (the dock-bar panel and the property window): a strip of
// remembered width at one side of the view with a splitter bar on its inner edge. KvSidePanel holds
// the rule and the panel's state; its owner supplies the panel window and the limits of the drag.
#pragma once

#include "control/window/KvSplitterWnd.h"

#include <functional>

class COcxDlg;

//! Where a side panel goes in the room left for the view.
struct KvSidePanelLayout {
  RECT strip{0, 0, 0, 0};  //!< the panel's strip (panel window and bar)
  RECT panel{0, 0, 0, 0};  //!< the panel window
  int barX = 0;            //!< the bar's centre
  int barY = 0;
  int barLength = 0;
};

namespace KvSidePanels {

//! The strip of `width` (half the room when it does not fit) at the right or left of `rect`, and
//! `rect` without it.
TARVO52_API KvSidePanelLayout Layout(RECT& rect, int width, bool dockedRight, int thickness);
//! The panel window and the bar inside a strip already taken from the view's room.
TARVO52_API KvSidePanelLayout InStrip(const RECT& strip, bool dockedRight, int thickness);
//! The panel's width after its bar was dropped at screen x: from the panel's outer edge, at least 10.
TARVO52_API int WidthAfterMove(int x, const RECT& panelScreen, bool dockedRight);

}  // namespace KvSidePanels

class TARVO52_API KvSidePanel : public IKvSplitterOwner {
 public:
  //! The control window's response to a changed panel: lay out again and redraw.
  using Relayout = std::function<void()>;

  //! The remembered width and the drag limits: minimum widths of the first (left) and second (right)
  //! pane, and the maximum width of both.
  KvSidePanel(int width, int firstMinWidth, int secondMinWidth, int maxWidth);
  ~KvSidePanel() override;

  //! Control window layout: places the panel and its bar in `rect` and takes their room from it;
  //! 0 when the panel is hidden, 1 otherwise.
  int LayoutSidePanel(RECT& rect);
  //! Places the panel window and its bar in `strip`, which the control window's layout took for it.
  void PlaceInStrip(const RECT& strip);
  //! Whether the panel window exists.
  bool HasPanelWindow() const;
  //! Shows or hides the panel and its bar (nothing when the state does not change), then relays out.
  void ShowSidePanel(bool show);
  bool GetSplitPanes(RECT& first, RECT& second, KvPaneLimits& firstLimits, KvPaneLimits& secondLimits) override;
  void OnSplitterMoved(int x, int y) override;

  bool IsShown() const { return m_bShown; }
  int GetWidth() const { return m_nWidth; }
  void SetWidth(int width) { m_nWidth = width; }
  bool IsDockedRight() const { return m_bDockedRight; }
  void SetDockedRight(bool right) { m_bDockedRight = right; }
  KvSplitterWnd& Splitter() { return m_splitter; }
  //! The control window whose view the panel sits beside; its layout runs after a change unless a
  //! relayout function was set.
  void SetControl(COcxDlg* control) { m_pControl = control; }
  COcxDlg* GetControl() const { return m_pControl; }
  void SetRelayout(Relayout relayout) { m_relayout = std::move(relayout); }

 protected:
  //! The panel window (null before it exists).
  virtual HWND PanelWindow() const = 0;
  //! The minimum widths of the left and the right pane for a drag.
  virtual void PaneMinWidths(int& first, int& second) const {
    first = m_nFirstMinWidth;
    second = m_nSecondMinWidth;
  }
  void SetShown(bool shown) { m_bShown = shown; }
  void RunRelayout();

 private:
  //! The view's rectangle on screen: the control's view window, else the control window.
  bool ViewScreenRect(RECT& rect) const;

  bool m_bShown = false;
  int m_nWidth;
  int m_nFirstMinWidth;
  int m_nSecondMinWidth;
  int m_nMaxWidth;
  bool m_bDockedRight = true;
  COcxDlg* m_pControl = nullptr;
  Relayout m_relayout;
  KvSplitterWnd m_splitter{*this, false, false};
};
