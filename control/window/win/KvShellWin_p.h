// Helpers of the control window's panels on Windows: the control core's module and registered
// window classes in it.
#pragma once

#include "control/api/CLocalResource.h"

#include "afx/core/afxexcept.h"
#include "afx/core/afxstate.h"
#include "afx/win/afxwin.h"

namespace KvShellWin {

//! The module of the control core (its resources and window classes).
HINSTANCE ControlModule();
//! Registers the class `name` in the control core's module unless it is registered; false when
//! registration fails.
bool RegisterClassOnce(PCXSTR name, UINT style, HCURSOR cursor, HBRUSH background);

//! Makes the control core's resources current for the life of the object.
using ControlResources = CLocalResource;

}  // namespace KvShellWin
