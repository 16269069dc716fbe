// The Text page's controls against the style's variables, without a window: the frame box as the
// sign of DIMGAP, and the three alignments over DIMTOH and DIMTIH.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

class KcDbDimStyleTableRecord;

namespace KvDimTextValues {

enum Alignment { kHorizontal = 0, kAligned = 1, kIso = 2 };

//! Horizontal when both are on, aligned when both are off, ISO in the two other cases.
KVEDIT52_API int AlignmentOf(bool dimtoh, bool dimtih);
//! Writes DIMTOH, then DIMTIH: horizontal on/on, aligned off/off, ISO on/off.
KVEDIT52_API void WriteAlignment(KcDbDimStyleTableRecord& record, int alignment);
//! The gap's magnitude, negated when the text is framed.
KVEDIT52_API double GapValue(double value, bool framed);

}  // namespace KvDimTextValues
