// Exact geometry for the view tools' tests: lines, arcs and polylines with bulges as segments and
// circular arcs, whether they lie wholly inside a rectangle or touch it, computed in closed form
// (arc extents from the quadrant points, intersections of circles with the rectangle's sides).
#pragma once

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbLine.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace viewtest {

//! A segment, or a circular arc from `start` turning `sweep` radians (positive: counter-clockwise).
struct Piece {
  bool arc = false;
  KcGePoint2d a;
  KcGePoint2d b;
  KcGePoint2d centre;
  double radius = 0;
  double start = 0;
  double sweep = 0;

  bool HasAngle(double angle) const {
    constexpr double kTurn = 2 * std::numbers::pi;
    double d = sweep >= 0 ? angle - start : start - angle;
    d = std::fmod(std::fmod(d, kTurn) + kTurn, kTurn);
    return d <= std::fabs(sweep) + 1e-12;
  }
  KcGePoint2d At(double angle) const {
    return KcGePoint2d(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
  }
};

inline Piece Segment(const KcGePoint2d& a, const KcGePoint2d& b) {
  Piece piece;
  piece.a = a;
  piece.b = b;
  return piece;
}

struct Box {
  double x0, y0, x1, y1;
  bool Empty() const { return x0 > x1 || y0 > y1; }
  bool Has(const KcGePoint2d& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

//! Every point of the piece lies in the box: its ends and, for an arc, its quadrant points inside.
inline bool Inside(const Piece& piece, const Box& box) {
  if (!box.Has(piece.a) || !box.Has(piece.b)) {
    return false;
  }
  if (piece.arc) {
    for (int k = 0; k < 4; ++k) {
      const double angle = k * std::numbers::pi / 2;
      if (piece.HasAngle(angle) && !box.Has(piece.At(angle))) {
        return false;
      }
    }
  }
  return true;
}

//! The segment's part in the box is not empty (Liang and Barsky's clipping).
inline bool SegmentTouches(const KcGePoint2d& a, const KcGePoint2d& b, const Box& box) {
  double t0 = 0;
  double t1 = 1;
  const double d[2] = {b.x - a.x, b.y - a.y};
  const double lo[2] = {box.x0 - a.x, box.y0 - a.y};
  const double hi[2] = {box.x1 - a.x, box.y1 - a.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (lo[axis] > 0 || hi[axis] < 0) {
        return false;
      }
      continue;
    }
    double ta = lo[axis] / d[axis];
    double tb = hi[axis] / d[axis];
    if (ta > tb) {
      std::swap(ta, tb);
    }
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  return t0 <= t1;
}

//! The arc meets the box: an end inside, or a crossing of one of its sides.
inline bool ArcTouches(const Piece& arc, const Box& box) {
  if (box.Has(arc.a) || box.Has(arc.b)) {
    return true;
  }
  // The circle on the side x = c (y in [lo, hi]) or y = c (x in [lo, hi]).
  const auto side = [&](bool vertical, double c, double lo, double hi) {
    const double offset = vertical ? c - arc.centre.x : c - arc.centre.y;
    if (std::fabs(offset) > arc.radius) {
      return false;
    }
    const double half = std::sqrt(arc.radius * arc.radius - offset * offset);
    for (double sign : {-1.0, 1.0}) {
      const double along = (vertical ? arc.centre.y : arc.centre.x) + sign * half;
      const double angle =
          vertical ? std::atan2(along - arc.centre.y, offset) : std::atan2(offset, along - arc.centre.x);
      if (along >= lo && along <= hi && arc.HasAngle(angle)) {
        return true;
      }
    }
    return false;
  };
  return side(true, box.x0, box.y0, box.y1) || side(true, box.x1, box.y0, box.y1) ||
         side(false, box.y0, box.x0, box.x1) || side(false, box.y1, box.x0, box.x1);
}

inline double Distance(const Piece& piece, const KcGePoint2d& p) {
  const auto toEnds = [&] { return std::min(p.distanceTo(piece.a), p.distanceTo(piece.b)); };
  if (piece.arc) {
    const double angle = std::atan2(p.y - piece.centre.y, p.x - piece.centre.x);
    return piece.HasAngle(angle) ? std::fabs(p.distanceTo(piece.centre) - piece.radius) : toEnds();
  }
  const double dx = piece.b.x - piece.a.x;
  const double dy = piece.b.y - piece.a.y;
  const double length2 = dx * dx + dy * dy;
  if (length2 == 0) {
    return toEnds();
  }
  const double t = std::clamp(((p.x - piece.a.x) * dx + (p.y - piece.a.y) * dy) / length2, 0.0, 1.0);
  return p.distanceTo(KcGePoint2d(piece.a.x + dx * t, piece.a.y + dy * t));
}

inline bool Touches(const Piece& piece, const Box& box) {
  return piece.arc ? ArcTouches(piece, box) : SegmentTouches(piece.a, piece.b, box);
}

//! A test entity: a line, an arc or a polyline with bulges, as its pieces.
class Shape {
 public:
  enum class Kind { kLine, kArc, kPolyline };

  static Shape Line(const KcGePoint2d& a, const KcGePoint2d& b) {
    Shape shape(Kind::kLine);
    shape.m_vertices = {a, b};
    shape.m_pieces.push_back(Segment(a, b));
    return shape;
  }
  static Shape Arc(const KcGePoint2d& centre, double radius, double start, double end) {
    Shape shape(Kind::kArc);
    double sweep = std::fmod(end - start, 2 * std::numbers::pi);
    sweep += sweep <= 0 ? 2 * std::numbers::pi : 0;
    Piece piece;
    piece.arc = true;
    piece.centre = centre;
    piece.radius = radius;
    piece.start = start;
    piece.sweep = sweep;
    piece.a = piece.At(start);
    piece.b = piece.At(start + sweep);
    shape.m_pieces.push_back(piece);
    shape.m_vertices = {centre};
    shape.m_bulges = {radius, start, end};
    return shape;
  }
  //! Vertex i to i + 1 turns by 4 atan(bulge i): the centre lies on the chord's left for a positive
  //! bulge below 1.
  static Shape Polyline(const std::vector<KcGePoint2d>& vertices, const std::vector<double>& bulges) {
    Shape shape(Kind::kPolyline);
    shape.m_vertices = vertices;
    shape.m_bulges = bulges;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
      const KcGePoint2d& p = vertices[i];
      const KcGePoint2d& q = vertices[i + 1];
      const double bulge = bulges[i];
      if (bulge == 0) {
        shape.m_pieces.push_back(Segment(p, q));
        continue;
      }
      const double vx = q.x - p.x;
      const double vy = q.y - p.y;
      const double k = (1 - bulge * bulge) / (4 * bulge);
      Piece piece = Segment(p, q);
      piece.arc = true;
      piece.centre = KcGePoint2d(p.x + vx / 2 - vy * k, p.y + vy / 2 + vx * k);
      piece.radius = std::hypot(p.x - piece.centre.x, p.y - piece.centre.y);
      piece.start = std::atan2(p.y - piece.centre.y, p.x - piece.centre.x);
      piece.sweep = 4 * std::atan(bulge);
      shape.m_pieces.push_back(piece);
    }
    return shape;
  }

  KcDbEntity* MakeEntity() const {
    switch (m_kind) {
      case Kind::kLine:
        return new KcDbLine(KcGePoint3d(m_vertices[0].x, m_vertices[0].y, 0),
                            KcGePoint3d(m_vertices[1].x, m_vertices[1].y, 0));
      case Kind::kArc:
        return new KcDbArc(KcGePoint3d(m_vertices[0].x, m_vertices[0].y, 0), m_bulges[0], m_bulges[1], m_bulges[2]);
      case Kind::kPolyline:
      default: {
        auto* polyline = new KcDbPolyline;
        for (std::size_t i = 0; i < m_vertices.size(); ++i) {
          polyline->addVertexAt(static_cast<unsigned>(i), m_vertices[i], i < m_bulges.size() ? m_bulges[i] : 0.0);
        }
        return polyline;
      }
    }
  }
  const std::vector<Piece>& Pieces() const { return m_pieces; }
  std::string Text() const {
    static const char* const kNames[] = {"line", "arc", "polyline"};
    std::string text = kNames[static_cast<int>(m_kind)];
    for (const KcGePoint2d& v : m_vertices) {
      text += " (" + std::to_string(v.x) + "," + std::to_string(v.y) + ")";
    }
    for (double b : m_bulges) {
      text += " " + std::to_string(b);
    }
    return text;
  }

 private:
  explicit Shape(Kind kind) : m_kind(kind) {}
  Kind m_kind;
  std::vector<KcGePoint2d> m_vertices;
  //! A polyline's bulges; an arc's radius, start and end angles.
  std::vector<double> m_bulges;
  std::vector<Piece> m_pieces;
};

inline Shape RandomShape(std::mt19937& random, double width, double height) {
  std::uniform_real_distribution<double> px(0, width);
  std::uniform_real_distribution<double> py(0, height);
  std::uniform_real_distribution<double> step(-8, 8);
  std::uniform_real_distribution<double> size(0.5, 10);
  std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
  std::uniform_real_distribution<double> bulge(-1.5, 1.5);
  const KcGePoint2d at(px(random), py(random));
  switch (random() % 3) {
    case 0:
      return Shape::Line(at, KcGePoint2d(at.x + step(random), at.y + step(random)));
    case 1:
      return Shape::Arc(at, size(random), angle(random), angle(random));
    default: {
      std::vector<KcGePoint2d> vertices{at};
      std::vector<double> bulges;
      const int count = 3 + static_cast<int>(random() % 2);
      for (int i = 1; i < count; ++i) {
        vertices.emplace_back(vertices.back().x + step(random), vertices.back().y + step(random));
        bulges.push_back(random() % 4 == 0 ? 0.0 : bulge(random));
      }
      bulges.push_back(0);
      return Shape::Polyline(vertices, bulges);
    }
  }
}

enum class Verdict { kNo, kYes, kUnknown };

//! Whether the rectangle of p1 and p2 selects the shape: wholly inside for a window, touching for a
//! crossing. Unknown when the answer changes between the rectangle shrunk and grown by `margin`.
inline Verdict Classify(const Shape& shape, const KcGePoint2d& p1, const KcGePoint2d& p2, double margin,
                        bool crossing) {
  const Box box{std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y)};
  const Box inner{box.x0 + margin, box.y0 + margin, box.x1 - margin, box.y1 - margin};
  const Box outer{box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin};
  const auto selects = [&](const Box& b) {
    if (b.Empty()) {
      return false;
    }
    const auto& pieces = shape.Pieces();
    return crossing ? std::any_of(pieces.begin(), pieces.end(), [&](const Piece& p) { return Touches(p, b); })
                    : std::all_of(pieces.begin(), pieces.end(), [&](const Piece& p) { return Inside(p, b); });
  };
  const bool small = selects(inner);
  const bool large = selects(outer);
  return small == large ? (small ? Verdict::kYes : Verdict::kNo) : Verdict::kUnknown;
}

}  // namespace viewtest
