// What the UI-shell members of the facade ask of parts plugged in later (private to the control
// core and its tests).
#pragma once

#include "control/api/Tarvo52Export.h"

class COcxDlg;

namespace TarvoShellSeams {

//! The parent control of a control: a child control opens its dock panels in its parent's dock
//! area. The default answers the parent stored for the control (`Tarvo::InitParentTarvo`).
using ParentOf = COcxDlg* (*)(COcxDlg* control);
//! Replaces the function (null: the default); returns the one before.
TARVO52_API ParentOf SetParentOf(ParentOf parentOf);

}  // namespace TarvoShellSeams
