// The pattern work of the hatch dialog that needs no window: the definition of a pattern looked up in
// its file, the pattern laid onto a boundary hatch at an angle and a scale, and a pattern shrunk or
// grown to fit a preview picture.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "afx/core/afxstr.h"

class KcDbHatch;

namespace KvHatchDialogPattern {

//! A free hatch (owned by the caller) with the lines of pattern `name` of `file`, or null for "SOLID"
//! and for a name the file lacks. The name is matched as the dialog's pattern list matches it,
//! without regard to case.
KVEDIT52_API KcDbHatch* LoadDefinition(const CString& file, const CString& name);
//! Gives `boundary` the pattern `name` at `angle` (radians) and `scale`: each line of `definition`
//! (which may be null: no lines) turned by the angle about the origin, then everything scaled.
KVEDIT52_API void ApplyPattern(KcDbHatch& boundary, const KcDbHatch* definition, const CString& name, double angle,
                               double scale);
//! Scales the pattern so that its largest base, offset or dash value becomes `target`; a pattern
//! without lines, or one whose values are all below 1e-5, stays.
KVEDIT52_API void normalizePatternForPreview(KcDbHatch& hatch, double target);

}  // namespace KvHatchDialogPattern
