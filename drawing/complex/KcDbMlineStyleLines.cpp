// The lines a multiline without its own graphics is drawn with, built from its style: one line per
// element and segment along the mitred offsets, the fill between the outermost elements, the miter lines
// at the joints and the caps at the two ends.
#include "base/KvConstants.h"
#include "drawing/complex/KcDbMlineImp.h"
#include "drawing/complex/KcDbMlineStyle.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbSolid.h"

#include <algorithm>
#include <cmath>

namespace {

//! Neighbouring segments turning back on each other (miter denominator below this) take the later normal.
constexpr double kFoldBack = 1e-9;

//! Vertices closer than this are one point for the directions of the lines.
constexpr double kSamePoint = KvConst::kZeroTol;

struct Element {
  double offset;
  KcCmColor color;
  KcDbObjectId linetype;
};

struct Caps {
  bool square = false, round = false, innerArcs = false;
};

//! What the style gives: its elements, the caps each end shows (none on a closed multiline or where
//! suppressed), miters and fill.
struct Look {
  std::vector<Element> elements;
  Caps start, end;
  bool miters = false;
  bool filled = false;
  KcCmColor fillColor;
  //! The element offsets in increasing order.
  std::vector<double> sorted;
};

//! The left normal of the direction from a to b, or zero for (nearly) equal points.
KcGeVector3d leftNormal(const KcGePoint3d& a, const KcGePoint3d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  return length <= kSamePoint ? KcGeVector3d(0, 0, 0) : KcGeVector3d(-dy / length, dx / length, 0);
}

bool isZero(const KcGeVector3d& v) { return v.x == 0.0 && v.y == 0.0; }

//! The points of the multiline's lines: each vertex moved along its miter vector by an element's offset
//! (measured from the line the vertices lie on, after the justification's shift, times the scale).
class Frame {
 public:
  Frame(std::vector<KcGePoint3d> vertices, bool closed, double shift, double scale)
      : m_vertices(std::move(vertices)), m_closed(closed), m_shift(shift), m_scale(scale) {}

  //! False when no segment has a direction.
  bool Build() {
    if (!BuildNormals()) {
      return false;
    }
    BuildMiters();
    return true;
  }
  std::size_t Vertices() const { return m_vertices.size(); }
  std::size_t Segments() const { return m_normal.size(); }
  bool Closed() const { return m_closed; }
  const KcGeVector3d& FirstNormal() const { return m_normal.front(); }
  const KcGeVector3d& LastNormal() const { return m_normal.back(); }
  KcGePoint3d At(std::size_t vertex, double offset) const {
    return m_vertices[vertex] + m_miter[vertex] * ((offset + m_shift) * m_scale);
  }

 private:
  //! Segment normals; a zero-length segment takes its neighbour's.
  bool BuildNormals() {
    const std::size_t n = m_vertices.size();
    const std::size_t segments = m_closed ? n : n - 1;
    m_normal.resize(segments);
    for (std::size_t i = 0; i < segments; ++i) {
      m_normal[i] = leftNormal(m_vertices[i], m_vertices[(i + 1) % n]);
    }
    for (std::size_t pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < segments; ++i) {
        if (isZero(m_normal[i]) && segments > 1) {
          m_normal[i] = m_normal[(i + segments - 1) % segments];
        }
      }
    }
    return !std::all_of(m_normal.begin(), m_normal.end(), isZero);
  }
  //! The miter vector at each vertex: the offset direction scaled so that the lines keep their distance.
  void BuildMiters() {
    const std::size_t n = m_vertices.size(), segments = m_normal.size();
    m_miter.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const bool first = i == 0 && !m_closed, last = i == n - 1 && !m_closed;
      const KcGeVector3d& before = first ? m_normal[0] : m_normal[(i + segments - 1) % segments];
      const KcGeVector3d& after = last ? m_normal[segments - 1] : m_normal[i % segments];
      const double denominator = 1.0 + before.x * after.x + before.y * after.y;
      m_miter[i] = denominator < kFoldBack
                       ? after
                       : KcGeVector3d((before.x + after.x) / denominator, (before.y + after.y) / denominator, 0.0);
    }
  }

  std::vector<KcGePoint3d> m_vertices;
  bool m_closed;
  double m_shift, m_scale;
  std::vector<KcGeVector3d> m_normal, m_miter;
};

//! The style's look, or false when the style cannot be opened or has no elements.
bool readLook(const KcDbObjectId& styleId, bool closed, bool noStartCaps, bool noEndCaps, Look& look) {
  KcDbObjectPointer<KcDbMlineStyle> style(styleId, KcDb::kForRead);
  if (style.openStatus() != Kcad::eOk) {
    return false;
  }
  for (int i = 0; i < style->numElements(); ++i) {
    Element e{};
    style->getElementAt(i, e.offset, e.color, e.linetype);
    look.elements.push_back(e);
    look.sorted.push_back(e.offset);
  }
  std::sort(look.sorted.begin(), look.sorted.end());
  look.miters = style->showMiters();
  look.filled = style->filled();
  look.fillColor = style->fillColor();
  if (!closed && !noStartCaps) {
    look.start = {style->startSquareCap(), style->startRoundCap(), style->startInnerArcs()};
  }
  if (!closed && !noEndCaps) {
    look.end = {style->endSquareCap(), style->endRoundCap(), style->endInnerArcs()};
  }
  return !look.elements.empty();
}

//! Offsets are measured from the line the vertices lie on: the top justification puts the highest
//! element there, the bottom one the lowest.
double justificationShift(const Look& look, std::int8_t justification) {
  if (justification == KcMline::kTop) {
    return -look.sorted.back();
  }
  if (justification == KcMline::kBottom) {
    return -look.sorted.front();
  }
  return 0.0;
}

void addElementLines(const Frame& frame, const Look& look, std::vector<KcDbEntity*>& lines) {
  const std::size_t n = frame.Vertices();
  for (const Element& e : look.elements) {
    for (std::size_t i = 0; i < frame.Segments(); ++i) {
      auto* line = new KcDbLine(frame.At(i, e.offset), frame.At((i + 1) % n, e.offset));
      line->setColor(e.color);
      if (!e.linetype.isNull()) {
        line->setLinetype(e.linetype);
      }
      lines.push_back(line);
    }
  }
}

//! The fill: the band between the outermost elements, a quadrilateral a segment; the mitred corners make
//! neighbouring quadrilaterals meet edge to edge.
void addFills(const Frame& frame, const Look& look, std::vector<KcDbEntity*>& fills) {
  const double lo = look.sorted.front(), hi = look.sorted.back();
  for (std::size_t i = 0; i < frame.Segments(); ++i) {
    const std::size_t j = (i + 1) % frame.Vertices();
    // Corners in the solid's order: the two edges are 0-1 and 2-3, so 2 lies beside 0.
    auto* solid = new KcDbSolid(frame.At(i, lo), frame.At(j, lo), frame.At(i, hi), frame.At(j, hi));
    solid->setColor(look.fillColor);
    fills.push_back(solid);
  }
}

//! Miters: a line across all elements at every joint (each vertex of a closed multiline).
void addMiterLines(const Frame& frame, const Look& look, std::vector<KcDbEntity*>& lines) {
  const std::size_t n = frame.Vertices();
  for (std::size_t i = frame.Closed() ? 0 : 1; i < (frame.Closed() ? n : n - 1); ++i) {
    lines.push_back(new KcDbLine(frame.At(i, look.sorted.front()), frame.At(i, look.sorted.back())));
  }
}

//! A half circle from the line at offset a to the line at offset b about the end vertex, bulging away from
//! the multiline (`outward`: the direction of the last segment at the end, its reverse at the start).
KcDbEntity* halfCircle(const Frame& frame, std::size_t vertex, double a, double b, const KcGeVector3d& outward) {
  const KcGePoint3d pa = frame.At(vertex, a), pb = frame.At(vertex, b);
  const KcGePoint3d centre((pa.x + pb.x) / 2, (pa.y + pb.y) / 2, (pa.z + pb.z) / 2);
  const double radius = pa.distanceTo(pb) / 2;
  if (radius <= kSamePoint) {
    return nullptr;
  }
  // Counter-clockwise from pa by half a turn passes through centre + radius * (pa - centre) turned a
  // quarter left; when that is not the outward side, the arc starts at pb instead.
  const KcGeVector3d fromA = pa - centre;
  const bool fromPa = -fromA.y * outward.x + fromA.x * outward.y > 0.0;
  const KcGeVector3d first = fromPa ? fromA : KcGeVector3d(pb - centre);
  const double angle = std::atan2(first.y, first.x);
  return new KcDbArc(centre, radius, angle, angle + KvConst::kPi);
}

//! The caps of one end: the square cap and the round cap join the outermost lines, the inner arcs join
//! each further pair from the outside in (second with second last, ...).
void addCap(const Frame& frame, const Look& look, const Caps& caps, std::size_t vertex, const KcGeVector3d& outward,
            std::vector<KcDbEntity*>& lines) {
  const std::vector<double>& sorted = look.sorted;
  if (caps.square) {
    lines.push_back(new KcDbLine(frame.At(vertex, sorted.front()), frame.At(vertex, sorted.back())));
  }
  if (caps.round) {
    if (KcDbEntity* arc = halfCircle(frame, vertex, sorted.front(), sorted.back(), outward)) {
      lines.push_back(arc);
    }
  }
  if (caps.innerArcs) {
    for (std::size_t i = 1, j = sorted.size() - 2; sorted.size() >= 4 && i < j; ++i, --j) {
      if (KcDbEntity* arc = halfCircle(frame, vertex, sorted[i], sorted[j], outward)) {
        lines.push_back(arc);
      }
    }
  }
}

}  // namespace

void KcDbMlineImp::styleLines(std::vector<KcDbEntity*>& lines, std::vector<KcDbEntity*>* fills) const {
  Look look;
  if (m_vertices.size() < 2 || m_style.isNull() ||
      !readLook(m_style, m_closed, m_supressStartCaps, m_supressEndCaps, look)) {
    return;
  }
  std::vector<KcGePoint3d> positions;
  for (const std::unique_ptr<Vertex>& v : m_vertices) {
    positions.push_back(v->position);
  }
  Frame frame(std::move(positions), m_closed, justificationShift(look, m_justification), m_scale);
  if (!frame.Build()) {
    return;
  }
  addElementLines(frame, look, lines);
  const bool wide = look.sorted.front() != look.sorted.back();
  if (fills && look.filled && wide) {
    addFills(frame, look, *fills);
  }
  if (look.miters && wide) {
    addMiterLines(frame, look, lines);
  }
  // The segment directions at the two ends: the left normal turned a quarter right.
  const KcGeVector3d& first = frame.FirstNormal();
  const KcGeVector3d& last = frame.LastNormal();
  addCap(frame, look, look.start, 0, KcGeVector3d(-first.y, first.x, 0.0), lines);
  addCap(frame, look, look.end, frame.Vertices() - 1, KcGeVector3d(last.y, -last.x, 0.0), lines);
}
