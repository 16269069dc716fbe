// KvExtents: an axis-aligned box in drawing units, empty until the first point is added.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include <cfloat>

class KcGePoint2d;
class KcGePoint3d;

class KVKERNEL52_API KvExtents {
 public:
  KvExtents() = default;
  KvExtents(double x0, double y0, double x1, double y1);

  //! Grows the box to hold the point.
  void addPoint(double x, double y);
  void addPoint(const KcGePoint2d& p);
  //! z is ignored.
  void addPoint(const KcGePoint3d& p);
  //! False while empty (no point added) or when a coordinate is not finite.
  bool IsValid() const;

  double minx = DBL_MAX;
  double miny = DBL_MAX;
  double maxx = -DBL_MAX;
  double maxy = -DBL_MAX;
};
