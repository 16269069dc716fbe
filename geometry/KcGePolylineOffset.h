// KcGePolylineOffset: the parallel curves and the pieces of a bulged polyline. The polyline becomes a
// path of curve-library lines and circular arcs; every curve is offset by the curve library, and the
// result is repaired here: neighbours joined at the crossings of their extensions (outer corners) or by
// arcs of the offset radius, gaps closed, and the joined path clipped to exactly the parts that keep
// the distance from the source (which cuts out overlaps at inner corners and the loops of a
// self-crossing offset). Private.
#pragma once

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include "curves/CCurve.h"

#include <cstdint>
#include <memory>
#include <vector>

class KcGePolyline2d;
class MyGePolyline2d;

class KcGePolylineOffset {
 public:
  enum Status : int32_t { kOk = 0, kUnusable = -5001, kNothingLeft = 33880, kNoJoiningArc = 33881 };

  //! A sequence of curve-library lines and circular arcs; closed when its last end meets its first start.
  struct Path {
    std::vector<std::unique_ptr<CCurve>> curves;
    bool closed = false;
  };

  //! False for fewer than 2 vertices.
  static bool toPath(const MyGePolyline2d& polyline, Path* path);
  //! The engine: the offset paths of `path` at `distance` on the side of `sidePoint`.
  static int32_t offsetPath(Path path, double distance, const KcGePoint3d& sidePoint, bool reverseSide,
                            std::vector<Path>* results);
  //! The polyline of a path of lines, bounded rays and circular arcs; null when a curve is of another kind.
  static std::unique_ptr<KcGePolyline2d> pathToPolyline(const Path& path);

  static bool offset(const KcGePolyline2d& polyline, double distance, const KcGePoint3d& sidePoint,
                     std::vector<KcGePolyline2d*>& curves, bool reverseSide);
  static bool split(const KcGePolyline2d& polyline, const KcArray<double>& params,
                    std::vector<KcGePolyline2d*>& curves);
};
