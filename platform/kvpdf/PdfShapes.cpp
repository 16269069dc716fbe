// Paths to entity shapes.
#include "kvpdf/PdfShapes.h"

#include "base/KvConstants.h"

#include <algorithm>
#include <cmath>

namespace kvpdf {

namespace {

//! Points closer than this (in points, 1/72 inch) are one point.
constexpr double kSamePoint = 1e-6;
//! How far an arc's Bezier piece may leave its circle: relative to the radius, plus an absolute part
//! for the three decimals PDF writers commonly print.
constexpr double kArcRelative = 1e-3;
constexpr double kArcAbsolute = 1e-3;
//! How far a piece's handle may differ from the standard length 4/3 tan(sweep/4) r.
constexpr double kHandleRelative = 0.05;
//! A filled free curve becomes chords at most this far from it.
constexpr double kFlatness = 0.05;
constexpr int kMaxChords = 64;

Point minus(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }
double cross(const Point& a, const Point& b) { return a.x * b.y - a.y * b.x; }
double length(const Point& a) { return std::hypot(a.x, a.y); }
bool same(const Point& a, const Point& b) { return length(minus(a, b)) <= kSamePoint; }

Point bezierAt(const Point& p0, const Segment& s, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.x + b * s.c1.x + c * s.c2.x + d * s.end.x, a * p0.y + b * s.c1.y + c * s.c2.y + d * s.end.y};
}

//! One piece of a subpath: a line, an arc (from one or more Bezier pieces) or a free curve.
struct Piece {
  enum class Kind { kLine, kArc, kCurve };
  Kind kind = Kind::kLine;
  Point from, to;
  ArcFit arc;
  //! The Bezier pieces an arc or a curve came from, each as its two controls and end.
  std::vector<Segment> beziers;
};

//! The circle through three points; false when they are (nearly) on one line.
bool circleThrough(const Point& a, const Point& b, const Point& c, Point& center) {
  // Relative to `a`, which keeps the digits of far-off coordinates.
  const Point u = minus(b, a), v = minus(c, a);
  const double d = 2 * cross(u, v);
  if (std::abs(d) <= 1e-12 * (u.x * u.x + u.y * u.y + v.x * v.x + v.y * v.y)) {
    return false;
  }
  const double uu = u.x * u.x + u.y * u.y, vv = v.x * v.x + v.y * v.y;
  center = {a.x + (v.y * uu - u.y * vv) / d, a.y + (u.x * vv - v.x * uu) / d};
  return true;
}

//! An arc of several Bezier pieces: the circle through three of the points where pieces meet, which
//! lie on it (far apart, so that the digits the writer printed matter least), in place of the mean of
//! the pieces' own circles.
void refit(Piece& piece) {
  std::vector<Point> points{piece.from};
  for (const Segment& bezier : piece.beziers) {
    points.push_back(bezier.end);
  }
  const std::size_t n = points.size();
  const bool full = std::abs(piece.arc.sweep) >= 2 * KvConst::kPi - 1e-9;
  Point center;
  if (n < 3 ||
      !circleThrough(points[0], points[full ? n / 3 : (n - 1) / 2], points[full ? 2 * n / 3 : n - 1], center)) {
    return;
  }
  double radius = 0.0;
  for (const Point& p : points) {
    radius += length(minus(p, center));
  }
  const double start = std::atan2(piece.from.y - center.y, piece.from.x - center.x);
  if (!full) {
    const double end = std::atan2(piece.to.y - center.y, piece.to.x - center.x);
    const double turned = std::remainder(end - start - piece.arc.sweep, 2 * KvConst::kPi);
    piece.arc.sweep += turned;
  }
  piece.arc.center = center;
  piece.arc.radius = radius / static_cast<double>(n);
  piece.arc.startAngle = start;
}

void mergeArc(std::vector<Piece>& pieces, Piece&& next) {
  if (!pieces.empty() && pieces.back().kind == Piece::Kind::kArc) {
    Piece& last = pieces.back();
    const double tolerance = kArcRelative * last.arc.radius + kArcAbsolute;
    const double total = last.arc.sweep + next.arc.sweep;
    if (length(minus(last.arc.center, next.arc.center)) <= tolerance &&
        std::abs(last.arc.radius - next.arc.radius) <= tolerance && (last.arc.sweep > 0) == (next.arc.sweep > 0) &&
        std::abs(total) <= 2 * KvConst::kPi + 1e-9) {
      const double w1 = std::abs(last.arc.sweep), w2 = std::abs(next.arc.sweep);
      last.arc.center = {(last.arc.center.x * w1 + next.arc.center.x * w2) / (w1 + w2),
                         (last.arc.center.y * w1 + next.arc.center.y * w2) / (w1 + w2)};
      last.arc.radius = (last.arc.radius * w1 + next.arc.radius * w2) / (w1 + w2);
      last.arc.sweep = total;
      last.to = next.to;
      last.beziers.insert(last.beziers.end(), next.beziers.begin(), next.beziers.end());
      refit(last);
      return;
    }
  }
  pieces.push_back(std::move(next));
}

std::vector<Piece> piecesOf(const Subpath& subpath, bool close) {
  std::vector<Piece> pieces;
  Point at = subpath.start;
  for (const Segment& segment : subpath.segments) {
    Piece piece;
    piece.from = at;
    piece.to = segment.end;
    if (segment.kind == Segment::Kind::kLine) {
      if (!same(at, segment.end)) {
        pieces.push_back(piece);
      }
    } else if (!(same(at, segment.c1) && same(at, segment.c2) && same(at, segment.end))) {
      piece.beziers.push_back(segment);
      if (fitArc(at, segment, piece.arc)) {
        piece.kind = Piece::Kind::kArc;
        mergeArc(pieces, std::move(piece));
      } else {
        piece.kind = Piece::Kind::kCurve;
        pieces.push_back(std::move(piece));
      }
    }
    at = segment.end;
  }
  if (close && !same(at, subpath.start)) {
    Piece closing;
    closing.from = at;
    closing.to = subpath.start;
    pieces.push_back(closing);
  }
  return pieces;
}

//! A piece's vertices and bulges, as a polyline or a hatch loop holds them: an arc of more than half a
//! turn in equal parts (a bulge stands for less than a whole turn).
void addVertices(const Piece& piece, std::vector<Point>& vertices, std::vector<double>& bulges) {
  if (piece.kind != Piece::Kind::kArc) {
    vertices.push_back(piece.from);
    bulges.push_back(0.0);
    return;
  }
  const ArcFit& arc = piece.arc;
  const int parts = std::max(1, static_cast<int>(std::ceil(std::abs(arc.sweep) / KvConst::kPi - 1e-9)));
  const double step = arc.sweep / parts;
  for (int i = 0; i < parts; ++i) {
    const double angle = arc.startAngle + i * step;
    vertices.push_back(
        i == 0 ? piece.from
               : Point{arc.center.x + arc.radius * std::cos(angle), arc.center.y + arc.radius * std::sin(angle)});
    bulges.push_back(std::tan(step / 4));
  }
}

Shape arcShape(const ArcFit& arc, const Rgb& color) {
  Shape shape;
  shape.color = color;
  shape.center = arc.center;
  shape.radius = arc.radius;
  if (std::abs(arc.sweep) >= 2 * KvConst::kPi - 1e-9) {
    shape.kind = Shape::Kind::kCircle;
    return shape;
  }
  shape.kind = Shape::Kind::kArc;
  // Entities run counter-clockwise: a clockwise arc is the same arc from its end.
  double start = arc.sweep > 0 ? arc.startAngle : arc.startAngle + arc.sweep;
  start = std::fmod(start, 2 * KvConst::kPi);
  if (start < 0) {
    start += 2 * KvConst::kPi;
  }
  shape.startAngle = start;
  shape.endAngle = start + std::abs(arc.sweep);
  if (shape.endAngle >= 2 * KvConst::kPi) {
    shape.endAngle -= 2 * KvConst::kPi;
  }
  return shape;
}

Shape splineShape(const std::vector<Piece>& pieces, const Rgb& color) {
  Shape shape;
  shape.kind = Shape::Kind::kSpline;
  shape.color = color;
  shape.controlPoints.push_back(pieces.front().from);
  for (const Piece& piece : pieces) {
    if (piece.kind == Piece::Kind::kLine) {
      const Point d = minus(piece.to, piece.from);
      shape.controlPoints.push_back({piece.from.x + d.x / 3, piece.from.y + d.y / 3});
      shape.controlPoints.push_back({piece.from.x + 2 * d.x / 3, piece.from.y + 2 * d.y / 3});
      shape.controlPoints.push_back(piece.to);
      continue;
    }
    for (const Segment& bezier : piece.beziers) {
      shape.controlPoints.push_back(bezier.c1);
      shape.controlPoints.push_back(bezier.c2);
      shape.controlPoints.push_back(bezier.end);
    }
  }
  const std::size_t spans = (shape.controlPoints.size() - 1) / 3;
  shape.knots.assign(4, 0.0);
  for (std::size_t span = 1; span < spans; ++span) {
    shape.knots.insert(shape.knots.end(), 3, static_cast<double>(span));
  }
  shape.knots.insert(shape.knots.end(), 4, static_cast<double>(spans));
  return shape;
}

void strokeShapes(const Subpath& subpath, const Rgb& color, std::vector<Shape>& shapes) {
  std::vector<Piece> pieces = piecesOf(subpath, subpath.closed);
  if (pieces.empty()) {
    return;
  }
  const bool closed = same(pieces.back().to, pieces.front().from);
  if (pieces.size() == 1 && pieces[0].kind == Piece::Kind::kLine) {
    Shape line;
    line.color = color;
    line.start = pieces[0].from;
    line.end = pieces[0].to;
    shapes.push_back(line);
    return;
  }
  if (pieces.size() == 1 && pieces[0].kind == Piece::Kind::kArc) {
    shapes.push_back(arcShape(pieces[0].arc, color));
    return;
  }
  if (std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.kind == Piece::Kind::kCurve; })) {
    shapes.push_back(splineShape(pieces, color));
    return;
  }
  Shape polyline;
  polyline.kind = Shape::Kind::kPolyline;
  polyline.color = color;
  polyline.closed = closed;
  for (const Piece& piece : pieces) {
    addVertices(piece, polyline.vertices, polyline.bulges);
  }
  if (!closed) {
    polyline.vertices.push_back(pieces.back().to);
    polyline.bulges.push_back(0.0);
  }
  shapes.push_back(std::move(polyline));
}

void flatten(const Point& from, const Segment& bezier, HatchLoop& loop) {
  // The chord count from the control polygon's deviation: the error falls with the square of it.
  const Point d1 = minus(bezier.c1, from), d2 = minus(bezier.c2, from), chord = minus(bezier.end, from);
  const double chordLength = length(chord);
  double deviation = chordLength > 0 ? std::max(std::abs(cross(chord, d1)), std::abs(cross(chord, d2))) / chordLength
                                     : std::max(length(d1), length(d2));
  const int chords = std::clamp(static_cast<int>(std::ceil(std::sqrt(deviation / kFlatness))), 1, kMaxChords);
  for (int i = 0; i < chords; ++i) {
    loop.vertices.push_back(bezierAt(from, bezier, static_cast<double>(i) / chords));
    loop.bulges.push_back(0.0);
  }
}

bool hatchLoop(const Subpath& subpath, HatchLoop& loop) {
  const std::vector<Piece> pieces = piecesOf(subpath, true);
  bool curved = false;
  for (const Piece& piece : pieces) {
    if (piece.kind != Piece::Kind::kCurve) {
      addVertices(piece, loop.vertices, loop.bulges);
      curved = curved || piece.kind == Piece::Kind::kArc;
      continue;
    }
    Point from = piece.from;
    for (const Segment& bezier : piece.beziers) {
      flatten(from, bezier, loop);
      from = bezier.end;
    }
  }
  return loop.vertices.size() >= 3 || (curved && !loop.vertices.empty());
}

}  // namespace

bool fitArc(const Point& p0, const Segment& curve, ArcFit& arc) {
  const Point& p3 = curve.end;
  const Point d0 = minus(curve.c1, p0);
  const Point d3 = minus(p3, curve.c2);
  const Point chord = minus(p3, p0);
  if (length(d0) <= kSamePoint || length(d3) <= kSamePoint || length(chord) <= kSamePoint) {
    return false;
  }
  // The centre lies on both end normals; parallel normals (a half circle) meet at the chord's middle.
  const Point n0{-d0.y, d0.x};
  const Point n3{-d3.y, d3.x};
  const double det = cross(n0, n3);
  Point center;
  if (std::abs(det) <= 1e-12 * length(n0) * length(n3)) {
    center = {(p0.x + p3.x) / 2, (p0.y + p3.y) / 2};
  } else {
    const double t = cross(chord, n3) / det;
    center = {p0.x + t * n0.x, p0.y + t * n0.y};
  }
  const double r0 = length(minus(p0, center));
  const double r3 = length(minus(p3, center));
  const double radius = (r0 + r3) / 2;
  const double tolerance = kArcRelative * radius + kArcAbsolute;
  if (radius <= kSamePoint || std::abs(r0 - r3) > tolerance) {
    return false;
  }
  const bool ccw = cross(minus(p0, center), d0) > 0;
  const double a0 = std::atan2(p0.y - center.y, p0.x - center.x);
  const double a3 = std::atan2(p3.y - center.y, p3.x - center.x);
  double sweep = ccw ? a3 - a0 : a0 - a3;
  while (sweep <= 0) {
    sweep += 2 * KvConst::kPi;
  }
  while (sweep > 2 * KvConst::kPi) {
    sweep -= 2 * KvConst::kPi;
  }
  if (sweep > KvConst::kPi + 1e-9) {
    return false;
  }
  const double handle = 4.0 / 3.0 * std::tan(sweep / 4) * radius;
  for (const double arm : {length(d0), length(d3)}) {
    if (std::abs(arm - handle) > kHandleRelative * handle + kArcAbsolute) {
      return false;
    }
  }
  for (const double t : {0.25, 0.5, 0.75}) {
    if (std::abs(length(minus(bezierAt(p0, curve, t), center)) - radius) > tolerance) {
      return false;
    }
  }
  arc.center = center;
  arc.radius = radius;
  arc.startAngle = a0;
  arc.sweep = ccw ? sweep : -sweep;
  return true;
}

void shapesOf(const std::vector<PathShape>& paths, std::vector<Shape>& shapes) {
  for (const PathShape& path : paths) {
    if (path.fill) {
      Shape hatch;
      hatch.kind = Shape::Kind::kHatch;
      hatch.color = path.fillColor;
      for (const Subpath& subpath : path.subpaths) {
        HatchLoop loop;
        if (hatchLoop(subpath, loop)) {
          hatch.loops.push_back(std::move(loop));
        }
      }
      if (!hatch.loops.empty()) {
        shapes.push_back(std::move(hatch));
      }
    }
    if (path.stroke) {
      for (const Subpath& subpath : path.subpaths) {
        strokeShapes(subpath, path.strokeColor, shapes);
      }
    }
  }
}

}  // namespace kvpdf
