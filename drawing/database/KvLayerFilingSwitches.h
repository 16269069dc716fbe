// The process-wide switches that decide how much of a layer record a filer carries: undo images
// that keep only the name, and the layer's own extended data in filers other than the file filer.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

namespace Kv {

//! Undo images of layers keep only the name while on. Refused (false, nothing changed) once a
//! layer has gone through an undo filer in this process; true otherwise.
KVARX52_API bool SetDisableLayerUndo(bool on);
KVARX52_API bool IsDisableLayerUndo();
//! Layers file their own extended data in filers other than the file filer while on. Taken only
//! while no database has been constructed in the process; later calls change nothing.
KVARX52_API void SetSupportLayerxData(bool on);
KVARX52_API bool IsSupportLayerxData();

}  // namespace Kv
