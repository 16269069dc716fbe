// Conversion between drawing curves and the curve library's loops for hatch boundaries: a line, arc,
// circle, ellipse, lightweight polyline or spline entity becomes a path of curve-library curves in the XY
// plane (for the region fragmenter), and a loop of a boundary candidate becomes a hatch loop (a bulge
// polyline loop when it is made of segments and circular arcs only, else an edge loop).
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <vector>

class CPath;
class CPointArray;
class CRealArray;
class KcDbHatch;

//! Status values of the conversions.
namespace KvHatchBoundaryStatus {
constexpr std::int32_t kOk = 0;
constexpr std::int32_t kNoMemory = 2;
constexpr std::int32_t kTooFewVertices = 2100;
//! A spline whose degree, knots or control points do not make a curve.
constexpr std::int32_t kBadSpline = 2100;
constexpr std::int32_t kNotLineArc = 3100;
constexpr std::int32_t kFailed = -1;
}  // namespace KvHatchBoundaryStatus

class KVARX52_API XXXCDWGToGeo {
 public:
  XXXCDWGToGeo() = default;
  virtual ~XXXCDWGToGeo();
  //! The entity as one path appended to `paths` (owned by the caller). -1 when it does not open or
  //! is of another class (derived classes included).
  virtual std::int32_t convert(const KcDbObjectId& id, std::vector<CPath*>& paths);
};

class KVARX52_API XXXCGeoToDWG {
 public:
  XXXCGeoToDWG() = default;
  virtual ~XXXCGeoToDWG();
  //! Appends the loop to the hatch with the loop type `type` (plus bit 2 in the bulge form). The
  //! hatch is changed only when the whole loop converted.
  static std::int32_t appendGeoLoopToHatch(const CPath& loop, long type, KcDbHatch* hatch);
  //! Every curve a segment or a circular arc.
  static bool isLineArcLoop(const CPath& loop);
  //! The loop's polyline vertices and bulges (3100 unless isLineArcLoop).
  static std::int32_t loopToBulgeVertices(const CPath& loop, KcArray<double>& bulges, bool& anyBulge,
                                          KcArray<KcGePoint2d>& vertices, bool& closed, int& count);
};

//! The crossings of the segment with the circle, appended as (x, y, 0); true when one was appended.
KVARX52_API bool intersectSegmentCircle(KcArray<KcGePoint3d>& points, double x0, double y0, double x1, double y1,
                                        double cx, double cy, double radius);
