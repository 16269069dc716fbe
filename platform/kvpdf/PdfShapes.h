// A page's painted paths as drawing entities: each stroked subpath becomes a line, an arc, a circle,
// a polyline (lines and arcs, with bulges) or, when it holds free curves, one cubic spline that is
// exactly the path; each filled path becomes a solid hatch whose loops are its subpaths. Bezier
// pieces that trace a circular arc (as PDF writers draw arcs: tangents at the ends, the standard
// handle length, the curve on the circle within a small tolerance) are taken as that arc, and
// consecutive pieces of one circle as one arc.
#pragma once

#include "kvpdf/KvPdf52Export.h"
#include "kvpdf/PdfGraphics.h"

#include <vector>

namespace kvpdf {

struct HatchLoop {
  std::vector<Point> vertices;
  std::vector<double> bulges;
};

struct Shape {
  enum class Kind { kLine, kArc, kCircle, kPolyline, kSpline, kHatch };
  Kind kind = Kind::kLine;
  Rgb color;
  //! A line's ends.
  Point start, end;
  //! Arcs and circles: counter-clockwise from startAngle to endAngle (radians).
  Point center;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
  //! A polyline's vertices, the bulge of the segment after each, and whether it closes.
  std::vector<Point> vertices;
  std::vector<double> bulges;
  bool closed = false;
  //! A spline's control points (degree 3, clamped, each Bezier piece a knot span).
  std::vector<Point> controlPoints;
  std::vector<double> knots;
  std::vector<HatchLoop> loops;
};

struct ArcFit {
  Point center;
  double radius = 0.0;
  double startAngle = 0.0;
  //! Signed: positive counter-clockwise.
  double sweep = 0.0;
};

//! True when the Bezier piece from `p0` traces a circular arc (see above).
KVPDF52_API bool fitArc(const Point& p0, const Segment& curve, ArcFit& arc);

void shapesOf(const std::vector<PathShape>& paths, std::vector<Shape>& shapes);

}  // namespace kvpdf
