// Extents boxes.
#include "kernel/core/KvExtents.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include <algorithm>
#include <cmath>

KvExtents::KvExtents(double x0, double y0, double x1, double y1) {
  addPoint(x0, y0);
  addPoint(x1, y1);
}

void KvExtents::addPoint(double x, double y) {
  minx = std::min(minx, x);
  miny = std::min(miny, y);
  maxx = std::max(maxx, x);
  maxy = std::max(maxy, y);
}

void KvExtents::addPoint(const KcGePoint2d& p) { addPoint(p.x, p.y); }

void KvExtents::addPoint(const KcGePoint3d& p) { addPoint(p.x, p.y); }

bool KvExtents::IsValid() const {
  return minx <= maxx && miny <= maxy && std::isfinite(minx) && std::isfinite(miny) && std::isfinite(maxx) &&
         std::isfinite(maxy);
}
