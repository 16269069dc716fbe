// The anchor rule of resizing dialogs: how a control's rectangle follows a change of the dialog's
// client size, and the profile section a dialog remembers its size under.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

namespace KvResizing {

enum : unsigned {
  kMoveRight = 1,     //!< moves the control right by the width change
  kMoveDown = 2,      //!< moves it down by the height change
  kStretchRight = 4,  //!< stretches its right edge instead of moving it
  kStretchDown = 8,   //!< stretches its bottom edge instead of moving it
};

//! `rect` after the client grew by (dx, dy) under `anchor`.
TARVO52_API RECT Apply(RECT rect, unsigned anchor, int dx, int dy);
//! Whether a size message of `type` with the client (cx, cy) moves controls: not a minimise and both
//! sides at least 20.
TARVO52_API bool Counts(unsigned type, int cx, int cy);
//! The profile section of a dialog made from `templateId`: the id in lower-case hexadecimal.
TARVO52_API CString ProfileSection(unsigned templateId);

}  // namespace KvResizing
