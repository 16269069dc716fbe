// Tolerance compares, angle constants and small plane constructions on arcs, ellipses and rectangles.
#pragma once

#include "base/KvBaseExport.h"

#include <cstdint>

// Angle constants and the base tolerance, exported as data so every module reads the same values.
namespace KvBase {
KVBASE52_API extern const double kPI;          //!< pi
KVBASE52_API extern const double k2PI;         //!< 2 pi
KVBASE52_API extern const double kPIDiv2;      //!< pi / 2
KVBASE52_API extern const double k270PI;       //!< 3 pi / 2
KVBASE52_API extern const double kPIDiv180;    //!< degrees to radians
KVBASE52_API extern const double k180DivPI;    //!< radians to degrees
KVBASE52_API extern const double kDblEpsilon;  //!< 1e-10, the base geometric tolerance
}  // namespace KvBase

namespace KvT {

//! True when -tolerance <= value <= tolerance (both bounds included).
KVBASE52_API bool IsZero(const double& value, const double& tolerance);
//! Same test as IsZero, kept under its second exported name.
KVBASE52_API bool IsZeroInline(const double& value, const double& tolerance);
//! True when -tolerance <= a - b <= tolerance (both bounds included).
KVBASE52_API bool IsEqual(const double& a, const double& b, const double& tolerance);

//! False for infinities, NaNs and subnormals; true for zero of either sign and every normal number.
KVBASE52_API bool IsValidReal(double value);
//! True only for NaN.
KVBASE52_API bool IsNaN(double value);

//! Brings a start angle into [0, 2pi) and an end angle (optional) into [start, start + 2pi].
KVBASE52_API void NormalizerAng(double* startAng, double* endAng);

//! Intersects two circular arcs given by centre, radius, start and end angle.
//! Returns -1 when the circles do not meet, else a mask: 1 point 1 on arc 1, 2 point 1 on arc 2,
//! 4 point 2 on arc 1, 8 point 2 on arc 2. Both points are written whenever the circles meet.
KVBASE52_API int ComputerIntersectArcAndArc(double cx1, double cy1, double r1, double startAng1, double endAng1,
                                            double cx2, double cy2, double r2, double startAng2, double endAng2,
                                            double& x1, double& y1, double& x2, double& y2);

//! Converts an ellipse angle: flag non-zero from parameter to polar angle, zero the other way.
KVBASE52_API void ComputerEllipseArcAng(double ang, double* result, double a, double b, int16_t flag);

//! True when rectangle 1 lies inside rectangle 2, edges included (min x, min y, max x, max y).
KVBASE52_API bool RectWithinRect(int minx1, int miny1, int maxx1, int maxy1, int minx2, int miny2, int maxx2,
                                 int maxy2);
KVBASE52_API bool RectWithinRect(int minx1, int miny1, int maxx1, int maxy1, double minx2, double miny2, double maxx2,
                                 double maxy2);
KVBASE52_API bool RectWithinRect(double minx1, double miny1, double maxx1, double maxy1, double minx2, double miny2,
                                 double maxx2, double maxy2);

//! Overlap of two rectangles into (rx1, ry1, rx2, ry2); false when they share no area.
//! firstWithin is set to true only when rectangle 1 lies inside rectangle 2; the caller initialises it.
KVBASE52_API bool RectIntersect(double a, double b, double c, double d, double e, double f, double g, double h,
                                double& rx1, double& ry1, double& rx2, double& ry2, bool& firstWithin);

//! The largest box of aspect w : h centred in the rectangle (corners in any order).
//! False for a degenerate rectangle or box size.
KVBASE52_API bool CalcRectEncircle(double x1, double y1, double x2, double y2, double w, double h, double& rx1,
                                   double& ry1, double& rx2, double& ry2);

}  // namespace KvT
