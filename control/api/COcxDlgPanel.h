// What the control window needs of the panels it lays out around its view and of the managers that
// own command ids. The panels themselves (command line, status bars, layout tabs, side panels,
// rulers, scroll bar) and the bar managers plug in through these.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <cstdint>

class CCmdUI;

enum COcxDlgPanelSlot {
  kPropertyHostPanel,  //!< the property window host, a strip at its side (the right by default)
  kDockBarPanel,       //!< the dock-bar manager's panel, a strip at its side (the left by default)
  kCommandLinePanel,   //!< the command line, a strip at the bottom
  kCustomStatusPanel,  //!< the custom status bar, at the bottom of what is left
  kLayoutTabPanel,     //!< the model/layout tab bar, above the custom status bar
  kRulerPanel,         //!< the rulers: they take their own strips
  kScrollBarPanel,     //!< the vertical scroll bar: it takes its own strip
  kStatusBarPanel,     //!< the status bar: placed with the command bars, not by the layout
  kDeskCommandPanel,   //!< the separate text window: placed over the view's bottom, not by the layout
  kPanelSlotCount
};

class TARVO52_API COcxDlgPanel {
 public:
  virtual ~COcxDlgPanel();
  //! The panel's shown flag.
  virtual bool IsPanelShown() const = 0;
  //! Whether its window exists: only a shown panel with a window is laid out.
  virtual bool HasPanelWindow() const = 0;
  //! Shows or hides the window and keeps the flag.
  virtual void ShowPanel(bool show) = 0;
  //! Whether its window is the active window (the text window's toggle asks).
  virtual bool IsPanelActive() const;
  //! Makes it the active window with the keyboard focus in it.
  virtual void ActivatePanel();
  //! Its window's rectangle in screen coordinates.
  virtual RECT GetPanelWindowRect() const = 0;
  //! Its stored width (side panels) or height (bottom panels) in pixels.
  virtual int GetPanelExtent() const = 0;
  virtual void SetPanelExtent(int extent) = 0;
  //! Moves the panel's window into `rect` (the control's client coordinates).
  virtual void PlacePanel(const RECT& rect) = 0;
  //! Rulers and scroll bar: take their strips of `rest` and shrink it. The others do nothing here.
  virtual void TakeStrips(RECT& rest);
  //! Side panels: whether the strip is taken from the right; `slotDefault` is its slot's usual side.
  virtual bool IsPanelDockedRight(bool slotDefault) const;
};

//! Where RecalcLayout puts the panels and the view; an empty rectangle for a panel not laid out.
struct COcxDlgLayout {
  RECT panels[kPanelSlotCount]{};
  RECT view{};
};

//! The smallest and largest size a splitter may drag a window to.
struct COcxDlgTrackSize {
  SIZE minTrack{0, 0};
  SIZE maxTrack{0, 0};
};

//! An owner of command ids of the control window (toolbars, menu bar, context menus).
class TARVO52_API ICOcxDlgCommandIds {
 public:
  virtual ~ICOcxDlgCommandIds();
  //! Runs the id: 291 when the id is not its own, 3002 when the control was freed while it ran.
  virtual int ExecuteCommandId(unsigned id) = 0;
  //! Non-zero when it set the state of the id's user interface.
  virtual int UpdateCommandUI(CCmdUI* ui) = 0;
};

//! Deferred jobs of the control window whose work belongs to parts plugged in later (the text
//! window, the popup-menu manager, the animation, the status bar, the layout tabs); each does
//! nothing by default.
class TARVO52_API COcxDlgHooks {
 public:
  virtual ~COcxDlgHooks();
  //! Whether the popup-menu manager tracks a popup bar that is still open.
  virtual bool IsTrackingOpenPopup();
  //! The popup-menu manager forgets the popup it tracks.
  virtual void ForgetTrackedPopup();
  //! Timer 55533: the popup-menu manager forgets its popup and every open popup bar closes.
  virtual void ClosePopups();
  //! The command bars save / load their options, customised controls and keyboard shortcuts under
  //! the UI profile name; false when there are no command bars.
  virtual bool SaveBarState(const CString& profileName);
  virtual bool LoadBarState(const CString& profileName);
  //! Timer 74567: one blink tick of the document's animation.
  virtual void BlinkTick();
  //! Message 0x8523: the online tile loader's state and error for the status bar.
  virtual void OnlineLoadState(std::uintptr_t state, std::intptr_t error);
  //! The layout tabs' selection changed: the layout control switches to the selected layout.
  virtual void LayoutTabSelChanged();
  //! A status-bar pane's command (150, 153-158): the status bar toggles its setting.
  virtual void ToggleStatusPane(unsigned id);
};
