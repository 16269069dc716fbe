// The Text page's frame and alignment.
#include "plugins/edit/KvDimTextValues.h"

#include "drawing/database/KcDbDimStyleTableRecord.h"

#include <cmath>

namespace KvDimTextValues {

// Two mixed states read as ISO, but WriteAlignment stores just one of them, so off/on comes back
// as on/off once it is written.
int AlignmentOf(bool dimtoh, bool dimtih) {
  if (dimtoh && dimtih) {
    return kHorizontal;
  }
  if (!dimtoh && !dimtih) {
    return kAligned;
  }
  return kIso;
}

void WriteAlignment(KcDbDimStyleTableRecord& record, int alignment) {
  record.setDimtoh(alignment != kAligned);
  record.setDimtih(alignment == kHorizontal);
}

// The incoming sign is dropped first, so an already negative gap is not flipped: -0.6 framed stays
// -0.6.
double GapValue(double value, bool framed) { return framed ? -std::fabs(value) : std::fabs(value); }

}  // namespace KvDimTextValues
