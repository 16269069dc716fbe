// KcGeCircArc2d: the circular arc handle (entity id 10). Every bulged polyline segment of the drawing
// library is built as one from two vertices and a bulge; the intersections retry with enlarged and
// reduced radii so that tangent and nearly tangent cases still meet.
#pragma once

#include "geometry/KcGeContext.h"
#include "geometry/KcGeCurve2d.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGeTol.h"
#include "geometry/KcGeVector2d.h"
#include "geometry/KvGeExport.h"

class KcGeLinearEnt2d;

class KVGE52_API KcGeCircArc2d : public KcGeCurve2d {
 public:
  //! The kernel's default arc (the unit circle).
  KcGeCircArc2d();
  //! Adopts the kernel arc (ownership passes to the handle), or a default one for null.
  explicit KcGeCircArc2d(void* kernelObject);
  //! The full circle.
  KcGeCircArc2d(const KcGePoint2d& center, double radius);
  //! Angles from the reference vector, in the arc's sense.
  KcGeCircArc2d(const KcGePoint2d& center, double radius, double startAngle, double endAngle,
                const KcGeVector2d& refVec = KcGeVector2d::kXAxis, bool isClockWise = false);
  //! The arc from the start point through `point` to the end point; the default arc when the points
  //! admit none.
  KcGeCircArc2d(const KcGePoint2d& startPoint, const KcGePoint2d& point, const KcGePoint2d& endPoint);
  //! The arc of a polyline segment: `bulge` is the tangent of a quarter of the included angle, positive
  //! counter-clockwise (every caller passes bulgeFlag false). A bulge near 0 and coincident points are
  //! repaired, never refused.
  KcGeCircArc2d(const KcGePoint2d& startPoint, const KcGePoint2d& endPoint, double bulge, bool bulgeFlag);
  //! What an arc handle answers of its kernel arc.
  struct Values {
    KcGePoint2d center;
    double radius;
    double startAng;
    double endAng;
    KcGeVector2d refVec;
    bool clockWise;
  };
  //! The answers of the arc the polyline-segment constructor would build, without building a handle
  //! (a drawing asks them of every bulged segment).
  static Values bulgeArcValues(const KcGePoint2d& startPoint, const KcGePoint2d& endPoint, double bulge,
                               bool bulgeFlag);

  KcGeCircArc2d(const KcGeCircArc2d& other) = default;
  KcGeCircArc2d& operator=(const KcGeCircArc2d& other) = default;
  ~KcGeCircArc2d() override;

  KcGePoint2d center() const;
  double radius() const;
  double startAng() const;
  double endAng() const;
  KcGeVector2d refVec() const;
  bool isClockWise() const;
  KcGePoint2d startPoint() const;
  KcGePoint2d endPoint() const;

  //! The kernel's transform; a kernel failure is logged and ignored.
  KcGeCircArc2d& transformBy(const KcGeMatrix2d& matrix);
  //! The points on the arc and the linear entity; retried with radius ± tol.equalPoint.
  bool intersectWith(const KcGeLinearEnt2d& line, int& count, KcGePoint2d& p1, KcGePoint2d& p2,
                     const KcGeTol& tol = KcGeContext::gTol) const;
  //! The points on both arcs; retried with enlarged and reduced radii. A tangent contact is reported
  //! twice (count 2, equal points).
  bool intersectWith(const KcGeCircArc2d& arc, int& count, KcGePoint2d& p1, KcGePoint2d& p2,
                     const KcGeTol& tol = KcGeContext::gTol) const;
};
