// Where the window and view members of the facade, the callback objects and start-up call into parts
// of the control that are plugged in later (the aerial view, the view's message filters, the grid
// drawer, the blink managers, the grips; the command bars' redraw can be replaced): each is a hook
// those parts install when they start; without one the caller skips the step.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxtypes.h"

class CDC;
class COcxDlg;
class CWnd;
class KcDbObjectId;
class KcEditorReactor;
class KvDisplay;
class KvDocArx;
class KvDocBase;
class KvSystemEventReactor;

struct TARVO52_API TarvoViewHooks {
  //! Redraws the command bars (toolbars and menu bar) of a control whose window exists; null: the
  //! control's own command bars.
  void (*redrawCommandBars)(COcxDlg* control) = nullptr;
  //! The aerial view of a control: made in `rect` under `parent` (the control core's resources
  //! current), hidden or shown, its client area invalidated unless it is drawing, moved to `rect`
  //! and repainted. The hooks check the aerial window themselves.
  void (*createAerialView)(COcxDlg* control, const RECT& rect, CWnd* parent) = nullptr;
  void (*hideAerialView)(COcxDlg* control, bool hide) = nullptr;
  void (*updateAerialView)(COcxDlg* control) = nullptr;
  void (*moveAerialView)(COcxDlg* control, const RECT& rect) = nullptr;
  //! The current view record of the control's document was closed with changes: the aerial view's
  //! marker follows the view.
  void (*aerialViewFollowsView)(COcxDlg* control) = nullptr;
  //! The current view of `doc` changed (centre, width and height in drawing units): its message
  //! filters hear of it.
  void (*viewModified)(KvDocBase* doc, double x, double y, double width, double height) = nullptr;
  //! The grid drawer of the control's document regenerates its grid.
  void (*regenerateGrid)(COcxDlg* control) = nullptr;
  //! Shows the drawing-settings dialog on `page` (0 object snap, 1 polar tracking, 2 grid) for a
  //! control's document (its status bar's settings items).
  void (*showDrawSettings)(KvDocArx* doc, COcxDlg* control, int page) = nullptr;
  //! Registers the control core's custom functions of the group "Tarvo" in their order (the view's
  //! and the cipher); without it start-up registers the cipher only.
  void (*registerCustomFunctions)() = nullptr;

  //! The listeners start-up hooks in (not owned): the aerial views' editor listener (none natively,
  //! where there are no aerial views), and the system-event listeners of the grips and of the
  //! extended grips, which rebuild them after commands.
  KcEditorReactor* aerialViewReactor = nullptr;
  KvSystemEventReactor* gripReactor = nullptr;
  KvSystemEventReactor* exGripReactor = nullptr;

  //! After the kernel drew a display of a control document: its running animation copies over `dc`.
  void (*drawAnimation)(KvDocBase* doc, KvDisplay* display, CDC* dc) = nullptr;
  //! Timer 74567 of a control window: one blink tick of its document's animation entities.
  void (*animationBlinkTick)(COcxDlg* control) = nullptr;
  //! The ways of the kernel and the drawing library into the blink managers: the document's
  //! always-blinking entities drawn after a display update, whether an entity blinks in the document.
  void (*drawTwinkle)(KvDocBase* doc, CDC* dc) = nullptr;
  bool (*isTwinkleEntity)(const KcDbObjectId& id, KvDocBase* doc) = nullptr;

  //! The hooks in force (one set for the process).
  static TarvoViewHooks& Installed();
};
