// Kinds of the kit's geometry entities. The values of the concrete kinds are fixed (the geometry
// library stores them in its handles); the abstract kinds only serve isKindOf and are numbered by us.
#pragma once

namespace OdGe {

enum EntityId : int {
  kCircArc2d = 10,
  kEllipArc2d = 16,
  kLine2d = 18,
  kLineSeg2d = 22,
  kPlane = 25,
  kRay2d = 26,
  kPolyline2d = 34,
  kNurbCurve2d = 36,
  kBoundBlock2d = 61,
  kCircArc3d = 1001,
  kEllipArc3d = 1002,
  kNurbCurve3d = 1003,
  kEntity2d = 1100,
  kCurve2d = 1101,
  kLinearEnt2d = 1102,
  kSplineEnt2d = 1103,
  kEntity3d = 1200,
  kCurve3d = 1201,
};

}  // namespace OdGe
