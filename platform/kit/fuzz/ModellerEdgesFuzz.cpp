// Fuzz entry: a modeller entity's data in the modeller's text form, as a drawing file carries it,
// exploded into its edges. The explode answers eOk or refuses the data, never crashes, and every part
// it gives is a line, arc, circle or elliptical arc whose numbers are finite.
#include "kit/OdDbCircle.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct Kit {
  Kit() { odrxInitialize(&system); }
  OdStaticRxObject<ExSystemServices> system;
};

bool finite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool partIsSound(const OdRxObjectPtr& part) {
  if (OdDbLinePtr line = OdDbLine::cast(part); !line.isNull()) {
    return finite(line->startPoint()) && finite(line->endPoint());
  }
  if (OdDbCirclePtr circle = OdDbCircle::cast(part); !circle.isNull()) {  // arcs are circles too
    return finite(circle->center()) && std::isfinite(circle->radius());
  }
  if (OdDbEllipsePtr ellipse = OdDbEllipse::cast(part); !ellipse.isNull()) {
    return finite(ellipse->center()) && std::isfinite(ellipse->radiusRatio());
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Kit kit;
  if (size > 1u << 20) return 0;
  OdDbRegionPtr region = OdDbRegion::createObject();
  OdBinaryData bytes;
  bytes.resize(static_cast<unsigned>(size));
  if (size) std::memcpy(bytes.asArrayPtr(), data, size);
  region->setAcisData(bytes);
  OdRxObjectPtrArray parts;
  OdResult result = eOk;
  try {
    result = region->explode(parts);
  } catch (const OdError&) {
    return 0;  // refused as damaged
  }
  if (result != eOk && result != eNotImplementedYet && result != eInvalidInput) std::abort();
  for (unsigned i = 0; i < parts.length(); ++i) {
    if (!partIsSound(parts[i])) std::abort();
  }
  return 0;
}
