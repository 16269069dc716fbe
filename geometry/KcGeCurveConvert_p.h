// Conversions between geometry-kernel curves and curve-library curves, shared by the curve queries and
// the polyline adapter. Private.
#pragma once

#include "geometry/KcGePoint2d.h"

#include "curves/C3Point.h"
#include "curves/CCurve.h"

#include "kit/OdGeCircArc2d.h"

#include <memory>

namespace kvge {

//! The absolute counter-clockwise angles of a kernel arc, each brought into [0, 2π], the end raised by
//! 2π when it lies below the start; a full turn runs from its wrapped start over 2π.
void absoluteArcAngles(const OdGeCircArc2d& arc, double* start, double* end);
//! The curve-library circular arc of a kernel arc (always counter-clockwise); null when it cannot be
//! built.
std::unique_ptr<CCurve> arcToGeo(const OdGeCircArc2d& arc);

inline C3Point c3(const KcGePoint2d& p) noexcept { return {p.x, p.y, 0.0}; }
inline KcGePoint2d pt(const C3Point& p) noexcept { return {p.x, p.y}; }

}  // namespace kvge
