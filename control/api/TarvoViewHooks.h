// Where the window and view members of the facade call into parts of the control that are plugged
// in later (the command bars, the aerial view, the grid drawer): each is a hook those parts install
// when they start; without one the facade skips the step.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxtypes.h"

class COcxDlg;
class CWnd;

struct TARVO52_API TarvoViewHooks {
  //! Redraws the command bars (toolbars and menu bar) of a control whose window exists.
  void (*redrawCommandBars)(COcxDlg* control) = nullptr;
  //! The aerial view of a control: made in `rect` under `parent` (the control core's resources
  //! current), hidden or shown, its client area invalidated unless it is drawing, moved to `rect`
  //! and repainted. The hooks check the aerial window themselves.
  void (*createAerialView)(COcxDlg* control, const RECT& rect, CWnd* parent) = nullptr;
  void (*hideAerialView)(COcxDlg* control, bool hide) = nullptr;
  void (*updateAerialView)(COcxDlg* control) = nullptr;
  void (*moveAerialView)(COcxDlg* control, const RECT& rect) = nullptr;
  //! The grid drawer of the control's document regenerates its grid.
  void (*regenerateGrid)(COcxDlg* control) = nullptr;

  //! The hooks in force (one set for the process).
  static TarvoViewHooks& Installed();
};
