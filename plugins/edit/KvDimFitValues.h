// The Fit page's controls against the style's variables, without a window: the five fit choices over
// DIMATFIT and DIMTIX, and the scale choice over DIMSCALE (0 scales to the layout).
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include <cstdint>

class KcDbDimStyleTableRecord;

namespace KvDimFitValues {

struct FitVariables {
  std::int32_t dimatfit;
  bool dimtix;
};

//! 4 when DIMTIX is on; otherwise 3 for DIMATFIT 0, 0 for DIMATFIT 3 and DIMATFIT itself (so a value
//! outside 0 to 3 names no radio).
KVEDIT52_API int FitChoice(std::int32_t dimatfit, bool dimtix);
//! The variables of fit choice 0 to 4 (3/off, 1/off, 2/off, 0/off, 0/on); any other choice gives
//! DIMATFIT 3 and DIMTIX off, as choice 0.
KVEDIT52_API FitVariables FitChoiceVariables(int choice);
//! Writes DIMATFIT, then DIMTIX.
KVEDIT52_API void WriteFitChoice(KcDbDimStyleTableRecord& record, int choice);
//! 0 (layout) when DIMSCALE is within 1e-10 of zero, else 1.
KVEDIT52_API int ScaleChoice(double dimscale);

}  // namespace KvDimFitValues
