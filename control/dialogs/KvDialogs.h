// The entries through which the control's commands open the layer and linetype dialogs.
#pragma once

#include "control/api/Tarvo52Export.h"

//! Runs the layer manager on the working database with the active document's control window as
//! parent; false where there are no windows (natively), true once it ran.
TARVO52_API bool KvShowLayerManager();
