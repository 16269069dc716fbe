// The aerial view's map from drawing points to client pixels, worked out independently of the
// control's own: the region of W x H drawing units about its centre, turned by the view's twist,
// fills the client centred, at (trunc(right) - trunc(left)) / W pixels per drawing unit.
#pragma once

#include "kernel/core/KvViewData.h"

#include "geometry/KcGePoint2d.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace aerialtest {

inline KcGePoint2d Turn(const KcGePoint2d& p, double angle) {
  return KcGePoint2d(p.x * std::cos(angle) - p.y * std::sin(angle), p.x * std::sin(angle) + p.y * std::cos(angle));
}

struct ExpectedMap {
  KcGePoint2d centre;
  double twist, scale, w, h;
  KcGePoint2d ToClient(const KcGePoint2d& d) const {
    const KcGePoint2d u = Turn(KcGePoint2d(d.x - centre.x, d.y - centre.y), -twist);
    return KcGePoint2d(w / 2 + scale * u.x, h / 2 - scale * u.y);
  }
  KcGePoint2d ToDrawing(const KcGePoint2d& c) const {
    const KcGePoint2d u = Turn(KcGePoint2d((c.x - w / 2) / scale, (h / 2 - c.y) / scale), twist);
    return KcGePoint2d(centre.x + u.x, centre.y + u.y);
  }
};

//! A box in client pixels.
struct Box {
  double x0, y0, x1, y1;
};

//! The client box of what `view` shows: its corner pixels carried through the map.
inline Box VisibleArea(const KvViewData& view, const ExpectedMap& map) {
  Box box{1e300, 1e300, -1e300, -1e300};
  const double w = view.GetVxlong(), h = view.GetVylong();
  for (const auto& [px, py] : std::array<std::array<double, 2>, 4>{{{0, 0}, {w, 0}, {w, h}, {0, h}}}) {
    const KcGePoint2d p = map.ToClient(KcGePoint2d(view.VxToDx(px, py), view.VyToDy(px, py)));
    box.x0 = std::min(box.x0, p.x), box.y0 = std::min(box.y0, p.y);
    box.x1 = std::max(box.x1, p.x), box.y1 = std::max(box.y1, p.y);
  }
  return box;
}

inline ExpectedMap MapFor(double regionW, double regionH, const KcGePoint2d& centre, double twist, int w, int h) {
  const double fit = std::min(w / regionW, h / regionH);
  const double left = (w - regionW * fit) / 2;
  const double scale = (std::trunc(left + regionW * fit) - std::trunc(left)) / regionW;
  return ExpectedMap{centre, twist, scale, double(w), double(h)};
}

}  // namespace aerialtest
