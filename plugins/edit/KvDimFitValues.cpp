// The Fit page's fit and scale choices.
#include "plugins/edit/KvDimFitValues.h"

#include "drawing/database/KcDbDimStyleTableRecord.h"

#include "base/KvMath.h"

namespace KvDimFitValues {

// DIMTIX is tested first and hides DIMATFIT, so 3 with DIMTIX on gives 4, not 0. Values 1 and 2
// pass through unchanged, and so does a stray 7.
int FitChoice(std::int32_t dimatfit, bool dimtix) {
  if (dimtix) {
    return 4;
  }
  if (dimatfit == 0) {
    return 3;
  }
  if (dimatfit == 3) {
    return 0;
  }
  return dimatfit;
}

// The inverse of FitChoice for choices 0 to 4: choice 3 gives 0/off, which FitChoice reads back as
// 3. Choice 0 is served by the default branch.
FitVariables FitChoiceVariables(int choice) {
  switch (choice) {
    case 1:
      return {1, false};
    case 2:
      return {2, false};
    case 3:
      return {0, false};
    case 4:
      return {0, true};
    default:
      return {3, false};
  }
}

void WriteFitChoice(KcDbDimStyleTableRecord& record, int choice) {
  const FitVariables variables = FitChoiceVariables(choice);
  record.setDimatfit(variables.dimatfit);
  record.setDimtix(variables.dimtix);
}

int ScaleChoice(double dimscale) { return KvT::IsZero(dimscale, 1e-10) ? 0 : 1; }

}  // namespace KvDimFitValues
