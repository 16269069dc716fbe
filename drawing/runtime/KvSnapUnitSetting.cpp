// The snap-unit drafting setting, kept in the application profile as two "%lf" texts.
#include "drawing/runtime/KvDraftingSettings.h"

#include "drawing/runtime/KvDraftingProfile_p.h"

#include "geometry/KcGePoint2d.h"

namespace Kv {

KcGePoint2d GetSnapUnit() {
  return KcGePoint2d(KvDraftingProfile::getReal(u"KvSnapUnitSetX", u"10"),
                     KvDraftingProfile::getReal(u"KvSnapUnitSetY", u"10"));
}

void SetSnapUnit(const KcGePoint2d& unit) {
  KvDraftingProfile::writeReal(u"KvSnapUnitSetX", unit.x);
  KvDraftingProfile::writeReal(u"KvSnapUnitSetY", unit.y);
}

}  // namespace Kv
