// OverlayFunctions: the definitions of what OverlayFunctions.h declares (described there).
#include "plugins/showcase/OverlayFunctions.h"

#include "plugins/showcase/DrawerContainers.h"

#include "control/api/Tarvo.h"

#include "drawing/document/KvResbuf.h"

namespace Showcase {

// Reads the caller's arguments, then passes them to the drawer object of the current document's
// overlay container. Each function checks both the container and its docData for null before
// drawing, and answers false when either is missing.
bool DrawFixRect(KvResbuf* arguments, KvResbuf* /*result*/) {
  if (Tarvo::GetCurOcxHandle() == nullptr) {
    return false;
  }
  // All four reals are read before the drawer is touched, so a bad item leaves the present
  // rectangle as it was.
  double corners[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (!arguments->AtDouble(i, corners[i])) {
      return false;
    }
  }
  CDrawFixRectContainer* container = FixRectContainer();
  CDrawFixRect* drawer = container != nullptr ? container->docData() : nullptr;
  if (drawer == nullptr) {
    return false;
  }
  drawer->SetRect(corners[0], corners[1], 0.0, corners[2], corners[3], 0.0);
  return true;
}

bool AddFlag(KvResbuf* arguments, KvResbuf* result) {
  KcGePoint3d point;
  if (!arguments->AtPoint(0, point)) {
    return false;
  }
  CDrawFlagContainer* container = FlagContainer();
  CDrawFlag* drawer = container != nullptr ? container->docData() : nullptr;
  if (drawer == nullptr) {
    return false;
  }
  // The number goes into the result only once the flag exists; ShowFlag takes that number as its
  // item 0.
  result->AddLong(drawer->AddFlag(point.x, point.y, point.z));
  return true;
}

bool ShowFlag(KvResbuf* arguments, KvResbuf* /*result*/) {
  std::int32_t number = 0;
  if (!arguments->AtLong(0, number)) {
    return false;
  }
  std::int32_t show = 0;
  if (!arguments->AtLong(1, show)) {
    // An unreadable switch is no error: item 0 alone, say 3, hides flag 3.
    show = 0;
  }
  CDrawFlagContainer* container = FlagContainer();
  CDrawFlag* drawer = container != nullptr ? container->docData() : nullptr;
  return drawer != nullptr && drawer->ShowFlag(number, show != 0);
}

}  // namespace Showcase
