// The size of the active control's view in drawing units and the drawing point at its centre: the
// modify commands make a construction line finite at a few view sizes around what the user sees.
#pragma once

#include "geometry/KcGePoint3d.h"

namespace KvViewMeasure {

struct Measure {
  KcGePoint3d centre;
  double width = 0.0;
  double height = 0.0;
};

Measure OfActiveView();

}  // namespace KvViewMeasure
