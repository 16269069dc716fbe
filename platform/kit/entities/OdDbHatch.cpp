// Hatches: loop refusals, the pattern rules, gradients, and the area of nested loops.
#include "kit/OdDbHatch.h"

#include "kit/OdError.h"
#include "kit/OdGeBoundBlock2d.h"
#include "kit/OdGeInterval.h"
#include "kit/OdGeMatrix2d.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"
#include "kit/entities/OdDbPolylineGeom_p.h"
#include "kit/ge/OdGeTolerances_p.h"

#include <algorithm>

using namespace kitent;

// Holds the boundary loops, pattern lines and gradient of a hatch and computes area and extents
// from the loops. A loop enters through appendLoop as a bulge polyline or as curve edges, and the
// kPolyline bit of its type decides from then on which of the two is read. The setters for angle,
// scale and spacing only store values; the short setPattern builds the lines from them, so they
// have to be set first. Loops, seeds and lines share the plane given by the normal and elevation,
// so transformBy changes them all together.
KIT_DB_DEFINE_CREATE(OdDbHatch, OdDbEntity, u"HATCH")

OdDbHatch::OdDbHatch() = default;
OdDbHatch::~OdDbHatch() = default;

namespace {

bool finite2d(const OdGePoint2d& p) noexcept { return std::isfinite(p.x) && std::isfinite(p.y); }

// Counter-clockwise for a positive angle in radians: (0, 1) turned by a quarter turn gives (-1,
// 0).
OdGeVector2d rotated(const OdGeVector2d& v, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return OdGeVector2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

// Sampled closed polygon area (signed, shoelace).
double signedArea(const std::vector<OdGePoint2d>& polygon) {
  // The sum is twice the area. For the unit square taken counter-clockwise the terms are 0, 1, 1
  // and 0, giving 1.0; taken clockwise the result is -1.0.
  double sum = 0.0;
  for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
    const OdGePoint2d& a = polygon[i];
    const OdGePoint2d& b = polygon[(i + 1) % n];
    sum += a.x * b.y - b.x * a.y;
  }
  return 0.5 * sum;
}

// Even-odd test: counts how many polygon edges a ray from the point towards +x crosses, and an odd
// count means inside. The winding direction of the polygon has no influence.
bool inside(const std::vector<OdGePoint2d>& polygon, const OdGePoint2d& p) {
  bool in = false;
  for (std::size_t i = 0, n = polygon.size(), j = n - 1; i < n; j = i++) {
    const OdGePoint2d& a = polygon[i];
    const OdGePoint2d& b = polygon[j];
    // The two strict comparisons must differ, so horizontal edges are skipped and the division
    // never sees equal y values. A vertex at the ray's height is counted consistently for the two
    // edges that meet there.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      in = !in;
    }
  }
  return in;
}

bool isEdgeKind(const OdGeCurve2d& edge) {
  switch (edge.type()) {
    case OdGe::kLineSeg2d:
    case OdGe::kCircArc2d:
    case OdGe::kEllipArc2d:
    case OdGe::kNurbCurve2d:
      return true;
    default:
      return false;
  }
}

}  // namespace

// A value outside the range from kNormal to kIgnore is stored as kNormal instead of being refused.
void OdDbHatch::setHatchStyle(HatchStyle style) { m_style = style >= kNormal && style <= kIgnore ? style : kNormal; }
void OdDbHatch::setHatchObjectType(HatchObjectType type) {
  m_objectType = type == kGradientObject ? kGradientObject : kHatchObject;
}

// Applies the hatch's angle and scale to lines as the pattern manager delivers them. With a
// quarter turn and scale 2, a base point (1, 0) becomes (0, 2) and a dash of 0.5 becomes 1.0.
// Applying it to lines that already carry the angle and scale would count both twice.
OdHatchPattern OdDbHatch::transformedLines(const OdHatchPattern& lines) const {
  OdHatchPattern out;
  for (const OdHatchPatternLine& line : lines) {
    OdHatchPatternLine t;
    t.m_dLineAngle = line.m_dLineAngle + m_patternAngle;
    const OdGeVector2d base = rotated(line.m_basePoint.asVector(), m_patternAngle) * m_patternScale;
    t.m_basePoint = OdGePoint2d(base.x, base.y);
    t.m_patternOffset = rotated(line.m_patternOffset, m_patternAngle) * m_patternScale;
    for (double dash : line.m_dashes) {
      t.m_dashes.append(dash * m_patternScale);
    }
    out.append(t);
  }
  return out;
}

// Builds one family of parallel lines, or two at right angles when the pattern is double. With
// angle 0 and spacing 2 the offsets are (0, 2) and, for the second family, (-2, 0). The dash lists
// stay empty, and the pattern scale is not used here.
OdHatchPattern OdDbHatch::userDefinedLines() const {
  OdHatchPattern out;
  const int families = m_patternDouble ? 2 : 1;
  for (int i = 0; i < families; ++i) {
    OdHatchPatternLine line;
    line.m_dLineAngle = m_patternAngle + i * std::numbers::pi / 2.0;
    line.m_patternOffset = rotated(OdGeVector2d(0.0, m_patternSpace), line.m_dLineAngle);
    out.append(line);
  }
  return out;
}

// Works on locals and writes the members only after the switch, so a refused type or name leaves
// the previous pattern in place. An unknown predefined name is accepted without lines, whereas an
// unknown custom name throws.
void OdDbHatch::setPattern(HatchPatternType type, const OdString& name) {
  KIT_FAULT_POINT("OdDbHatch::setPattern");
  OdHatchPattern lines;
  bool solid = false;
  switch (type) {
    case kPreDefined:
      if (name.isEmpty()) {
        throw OdError(eInvalidInput);
      }
      if (name.iCompare(u"SOLID") == 0) {
        solid = true;
      } else if (odHatchPatternManager()->retrievePattern(kPreDefined, name, lines) == eOk) {
        lines = transformedLines(lines);
      } else {
        lines = OdHatchPattern();  // unknown: stored without lines
      }
      break;
    case kCustomDefined:
      if (name.isEmpty() || odHatchPatternManager()->retrievePattern(kCustomDefined, name, lines) != eOk) {
        throw OdError(eInvalidInput);
      }
      lines = transformedLines(lines);
      break;
    case kUserDefined:
      lines = userDefinedLines();
      break;
    default:
      throw OdError(eInvalidInput);
  }
  m_patternType = type;
  // The solid name is matched without regard to case but stored in this one spelling.
  m_patternName = solid ? OdString(u"SOLID") : name;
  m_solid = solid;
  m_lines = lines;
}

// Takes the lines as given, without a lookup in the pattern manager. They must already include the
// angle and scale, which are only recorded beside them.
void OdDbHatch::setPattern(HatchPatternType type, const OdString& name, double angle, double scale,
                           const OdHatchPattern& lines, const OdGePoint2d&) {
  KIT_FAULT_POINT("OdDbHatch::setPattern");
  if (type < kUserDefined || type > kCustomDefined) {
    throw OdError(eInvalidInput);
  }
  m_patternType = type;
  m_patternName = name;
  m_solid = type == kPreDefined && name.iCompare(u"SOLID") == 0;
  setPatternAngle(angle);
  setPatternScale(scale);
  // A solid fill keeps no lines, even when the caller passes some.
  m_lines = m_solid ? OdHatchPattern() : lines;
}

void OdDbHatch::setPatternAngle(double angle) { m_patternAngle = finiteOr0(angle); }
// Zero, negative and non-finite scales become 1.0, so the scale can't collapse the pattern lines
// to a point.
void OdDbHatch::setPatternScale(double scale) { m_patternScale = std::isfinite(scale) && scale > 0 ? scale : 1.0; }
void OdDbHatch::setPatternSpace(double space) { m_patternSpace = std::isfinite(space) && space > 0 ? space : 1.0; }
void OdDbHatch::setPixelSize(double size) { m_pixelSize = nonNegative(size); }

void OdDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                       double& offsetY, OdGeDoubleArray& dashes) const {
  if (index < 0 || index >= numPatternDefinitions()) {
    throw OdError(eInvalidIndex);
  }
  const OdHatchPatternLine& line = m_lines[unsigned(index)];
  angle = line.m_dLineAngle;
  baseX = line.m_basePoint.x;
  baseY = line.m_basePoint.y;
  offsetX = line.m_patternOffset.x;
  offsetY = line.m_patternOffset.y;
  dashes = line.m_dashes;
}

const OdGePoint2d& OdDbHatch::getSeedPointAt(int index) const {
  if (index < 0 || index >= numSeedPoints()) {
    throw OdError(eInvalidIndex);
  }
  return m_seeds[unsigned(index)];
}

void OdDbHatch::appendSeedPoint(const OdGePoint2d& point) {
  m_seeds.append(OdGePoint2d(finiteOr0(point.x), finiteOr0(point.y)));
}

// The shared range check for loop access: the methods that take a loop index go through here and
// throw eInvalidIndex for a bad one.
const OdDbHatch::Loop& OdDbHatch::loop(int index) const {
  if (index < 0 || index >= numLoops()) {
    throw OdError(eInvalidIndex);
  }
  return m_loops[std::size_t(index)];
}

OdInt32 OdDbHatch::loopTypeAt(int index) const { return loop(index).type; }

void OdDbHatch::getLoopAt(int index, OdInt32& type, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const {
  const Loop& l = loop(index);
  if (!(l.type & kPolyline)) {
    throw OdError(eInvalidInput);
  }
  type = l.type;
  vertices = l.vertices;
  bulges = l.bulges;
}

// The pointers handed out still belong to the hatch. The caller must not delete them, and they
// dangle once the loop is removed.
void OdDbHatch::getLoopAt(int index, OdInt32& type, OdGeCurve2dPtrArray& edges) const {
  const Loop& l = loop(index);
  if (l.type & kPolyline) {
    throw OdError(eInvalidInput);
  }
  type = l.type;
  edges.resize(0);
  for (const auto& edge : l.edges) {
    edges.append(edge.get());
  }
}

// Bulges are either absent or one per vertex; loopPolygon and getGeomExtents index them by vertex
// and depend on this. Two vertices are enough, since two arcs can already enclose an area.
void OdDbHatch::appendLoop(OdInt32 type, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges) {
  KIT_FAULT_POINT("OdDbHatch::appendLoop");
  if (vertices.length() < 2 || (!bulges.isEmpty() && bulges.length() != vertices.length())) {
    throw OdError(eInvalidInput);
  }
  for (const OdGePoint2d& p : vertices) {
    if (!finite2d(p)) {
      throw OdError(eInvalidInput);
    }
  }
  for (double b : bulges) {
    if (!std::isfinite(b)) {
      throw OdError(eInvalidInput);
    }
  }
  Loop l;
  // The bit is forced on here and cleared in the edge overload, so the type always matches the
  // data stored, whatever the caller passed.
  l.type = type | kPolyline;
  l.vertices = vertices;
  l.bulges = bulges;
  m_loops.push_back(std::move(l));
}

void OdDbHatch::appendLoop(OdInt32 type, const OdGeCurve2dPtrArray& edges) {
  KIT_FAULT_POINT("OdDbHatch::appendLoop");
  Loop l;
  l.type = type & ~OdInt32(kPolyline);
  for (OdGeCurve2d* edge : edges) {
    l.edges.emplace_back(edge);  // owned from here on, also when the loop is refused
  }
  if (l.edges.empty()) {
    throw OdError(eInvalidInput);
  }
  for (const auto& edge : l.edges) {
    if (!edge || !isEdgeKind(*edge)) {
      throw OdError(eInvalidInput);
    }
    OdGeInterval interval;
    // Bounded, finite edges are required because loopPolygon later samples each one from its lower
    // to its upper parameter.
    edge->getInterval(interval);
    OdGePoint2d start, end;
    if (!interval.isBounded() || !edge->hasStartPoint(start) || !edge->hasEndPoint(end) || !finite2d(start) ||
        !finite2d(end)) {
      throw OdError(eInvalidInput);
    }
    const double length = edge->length(interval.lowerBound(), interval.upperBound());
    // Refuses edges without a usable length, such as a line whose two ends coincide.
    if (!std::isfinite(length) || !(length > OdGeTolerances::kNoLength)) {
      throw OdError(eInvalidInput);
    }
  }
  m_loops.push_back(std::move(l));
}

void OdDbHatch::removeLoopAt(int index) {
  // Called only for its range check, which throws before erase could receive an invalid iterator.
  loop(index);
  m_loops.erase(m_loops.begin() + index);
}

// Also switches the hatch to a gradient object, so no separate call to setHatchObjectType is
// needed.
void OdDbHatch::setGradient(GradientPatternType type, const OdString& name) {
  m_gradientType = type == kUserDefinedGradient ? kUserDefinedGradient : kPreDefinedGradient;
  m_gradientName = name;
  m_objectType = kGradientObject;
}

void OdDbHatch::setGradientAngle(double angle) { m_gradientAngle = finiteOr0(angle); }
void OdDbHatch::setGradientShift(float shift) { m_gradientShift = std::isfinite(shift) ? shift : 0.0f; }
void OdDbHatch::setShadeTintValue(float value) { m_shadeTint = std::isfinite(value) ? value : 0.0f; }

void OdDbHatch::getGradientColors(OdCmColorArray& colors, OdGeDoubleArray& values) const {
  colors = m_gradientColors;
  values = m_gradientValues;
}

void OdDbHatch::setGradientColors(OdUInt32 count, const OdCmColor* colors, const double* values) {
  KIT_FAULT_POINT("OdDbHatch::setGradientColors");
  if ((count != 1 && count != 2) || colors == nullptr || values == nullptr) {
    throw OdError(eInvalidInput);
  }
  for (OdUInt32 i = 0; i < count; ++i) {
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too. Checking all values before the arrays are cleared keeps the old colours when
    // the input is refused.
    if (!(values[i] >= 0.0 && values[i] <= 1.0)) {
      throw OdError(eInvalidInput);
    }
  }
  m_gradientColors.resize(0);
  m_gradientValues.resize(0);
  for (OdUInt32 i = 0; i < count; ++i) {
    m_gradientColors.append(colors[i]);
    m_gradientValues.append(values[i]);
  }
}

void OdDbHatch::setElevation(double elevation) { m_elevation = finiteOr0(elevation); }
void OdDbHatch::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }

// Turns a loop into an open list of points, the last joining back to the first by implication.
// Curves become chords, so areas taken from it are approximations for loops with arcs.
std::vector<OdGePoint2d> OdDbHatch::loopPolygon(const Loop& l) const {
  std::vector<OdGePoint2d> polygon;
  if (l.type & kPolyline) {
    // The step comes from the loop's own extents.
    std::vector<BulgeVertex> vertices;
    for (unsigned int i = 0; i < l.vertices.length(); ++i) {
      vertices.push_back({l.vertices[i], l.bulges.isEmpty() ? 0.0 : l.bulges[i]});
    }
    const OdGeExtents3d box = bulgePolylineExtents(vertices, true, OdGeVector3d::kZAxis, 0.0);
    // One hundredth of the box diagonal, with a floor that keeps the division below from having a
    // zero divisor when all points coincide.
    const double step = std::max(0.01 * box.minPoint().distanceTo(box.maxPoint()), OdGeTolerances::kNoLength);
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      polygon.push_back(vertices[i].point);
      OdGePoint2d centre;
      double radius = 0.0, t0 = 0.0, t1 = 0.0;
      const OdGePoint2d& next = vertices[(i + 1) % n].point;
      if (bulgeArc(vertices[i].point, next, vertices[i].bulge, centre, radius, t0, t1)) {
        // Two vertices 2 apart, both with bulge 1, form a circle of radius 1. Its box diagonal is
        // 2.83 and the step 0.0283, so each half circle of length 3.14 gets 112 pieces.
        const int pieces = int(std::clamp(std::ceil(radius * (t1 - t0) / step), 8.0, 100000.0));
        const bool ccw = vertices[i].bulge > 0.0;
        for (int k = 1; k < pieces; ++k) {
          // The points must follow the direction of travel from this vertex to the next: a
          // positive bulge runs from t0 up to t1, a negative one from t1 down to t0. Both ends are
          // left out, because they are the vertices themselves.
          const double t = ccw ? t0 + (t1 - t0) * k / pieces : t1 - (t1 - t0) * k / pieces;
          polygon.push_back(OdGePoint2d(centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)));
        }
      }
    }
    return polygon;
  }
  // Starts as an inverted box, so the first edge's corners replace these limits. The edge list is
  // never empty, as appendLoop refuses that.
  OdGePoint2d lo(1e300, 1e300), hi(-1e300, -1e300);
  for (const auto& edge : l.edges) {
    const OdGeBoundBlock2d box = edge->orthoBoundBlock();
    OdGePoint2d a, b;
    box.getMinMaxPoints(a, b);
    lo.set(std::min(lo.x, a.x), std::min(lo.y, a.y));
    hi.set(std::max(hi.x, b.x), std::max(hi.y, b.y));
  }
  const double eps = std::max(0.01 * (hi - lo).length(), OdGeTolerances::kNoLength);
  // Every edge keeps both its ends: where an edge does not start at the end of the one before (a loop
  // with gaps), the gap is closed by a straight chord instead of dropping the end points.
  const double same = OdGeTolerances::kRelative * std::max((hi - lo).length(), 1.0);
  auto add = [&](const OdGePoint2d& p) {
    // Consecutive edges normally share an end point, and this drops the repeat.
    if (polygon.empty() || polygon.back().distanceTo(p) > same) polygon.push_back(p);
  };
  for (const auto& edge : l.edges) {
    OdGeInterval interval;
    edge->getInterval(interval);
    OdGePoint2dArray points;
    OdGeDoubleArray params;
    if (edge->type() == OdGe::kLineSeg2d) {
      points.append(edge->evalPoint(interval.lowerBound()));
      points.append(edge->evalPoint(interval.upperBound()));
    } else {
      // Chords of at most the step along the curve, at least 8 per arc (as for bulges above).
      const double lo0 = interval.lowerBound(), hi0 = interval.upperBound();
      const double length = edge->length(lo0, hi0);
      // The check for a finite length matters because clamp lets NaN through, and converting NaN
      // to int is undefined.
      const int pieces = int(std::clamp(std::ceil(std::isfinite(length) ? length / eps : 8.0), 8.0, 100000.0));
      for (int k = 0; k <= pieces; ++k) {
        points.append(edge->evalPoint(lo0 + (hi0 - lo0) * k / pieces));
      }
    }
    for (const OdGePoint2d& p : points) {
      add(p);
    }
  }
  // A closed loop ends where it began; the repeated point goes, since signedArea and inside wrap
  // round from last to first on their own.
  if (polygon.size() > 1 && polygon.front().distanceTo(polygon.back()) <= same) {
    polygon.pop_back();
  }
  return polygon;
}

// Loops at even depth add their area and loops at odd depth subtract it. Nested squares of side
// 10, 4 and 2 give 100 - 16 + 4 = 88. Winding does not matter because absolute areas are used, and
// without loops the output argument is left untouched.
OdResult OdDbHatch::getArea(double& area) const {
  if (m_loops.empty()) {
    return eNotApplicable;
  }
  std::vector<std::vector<OdGePoint2d>> polygons;
  std::vector<double> areas;
  for (const Loop& l : m_loops) {
    polygons.push_back(loopPolygon(l));
    areas.push_back(std::fabs(signedArea(polygons.back())));
  }
  double sum = 0.0;
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    if (polygons[i].size() < 3) {
      continue;
    }
    // Depth: how many larger loops hold this one (tested at the midpoint of its first edge, which
    // lies on no other loop in practice).
    const OdGePoint2d probe((polygons[i][0].x + polygons[i][1].x) / 2, (polygons[i][0].y + polygons[i][1].y) / 2);
    int depth = 0;
    for (std::size_t j = 0; j < polygons.size(); ++j) {
      // Only a strictly larger loop can hold another, so two loops can never each count as the
      // holder of the other.
      if (j != i && polygons[j].size() >= 3 && areas[j] > areas[i] && inside(polygons[j], probe)) {
        ++depth;
      }
    }
    sum += depth % 2 == 0 ? areas[i] : -areas[i];
  }
  area = sum;
  return eOk;
}

OdResult OdDbHatch::getGeomExtents(OdGeExtents3d& extents) const {
  if (m_loops.empty()) {
    return eNotApplicable;
  }
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  extents = OdGeExtents3d();
  for (const Loop& l : m_loops) {
    if (l.type & kPolyline) {
      std::vector<BulgeVertex> vertices;
      for (unsigned int i = 0; i < l.vertices.length(); ++i) {
        vertices.push_back({l.vertices[i], l.bulges.isEmpty() ? 0.0 : l.bulges[i]});
      }
      extents.addExt(bulgePolylineExtents(vertices, true, m_normal, m_elevation));
      continue;
    }
    for (const auto& edge : l.edges) {
      OdGePoint2d a, b;
      edge->orthoBoundBlock().getMinMaxPoints(a, b);
      // All four corners are needed: under a tilted normal, the world box of two opposite corners
      // may not cover the other two. The result encloses the box of the edge and can therefore be
      // larger than the curve itself.
      for (const OdGePoint2d& corner : {a, b, OdGePoint2d(a.x, b.y), OdGePoint2d(b.x, a.y)}) {
        extents.addPoint(toWorld * OdGePoint3d(corner.x, corner.y, m_elevation));
      }
    }
  }
  return eOk;
}

// Accepts only matrices that act as a similarity in the hatch plane, since an unequal scale would
// turn bulge arcs into ellipses. All refusals happen before the first member is changed.
OdResult OdDbHatch::transformBy(const OdGeMatrix3d& matrix) {
  OdGeVector3d x, y;
  ocsAxes(m_normal, x, y);
  const PlanarImage image = planarImage(matrix, m_normal, x);
  if (!image.valid || !isConformal(image)) {
    return eNotApplicable;
  }
  // The in-plane part: OCS of the old normal → WCS → matrix → OCS of the new normal is a similarity
  // (orientation kept, as the new normal is x' × y'), fixed by the images of three points.
  auto map = [&](double px, double py) {
    // Reads the old normal and elevation, so the three points must be mapped before those members
    // are updated at the end.
    return wcsToOcs(image.normal, matrix * ocsToWcs(m_normal, OdGePoint3d(px, py, m_elevation)));
  };
  const OdGePoint3d o = map(0, 0);
  const OdGePoint3d ex = map(1, 0);
  const OdGePoint3d ey = map(0, 1);
  if (!isFinite(o) || !isFinite(ex) || !isFinite(ey)) {
    return eNotApplicable;
  }
  OdGeMatrix2d plane;
  plane.setCoordSystem(OdGePoint2d(o.x, o.y), OdGeVector2d(ex.x - o.x, ex.y - o.y),
                       OdGeVector2d(ey.x - o.x, ey.y - o.y));
  const OdGeVector2d xImage(ex.x - o.x, ex.y - o.y);
  // The image of the unit x step carries both factors. A quarter turn with scale 2 gives (0, 2),
  // hence scale 2 and turn π/2.
  const double scale = xImage.length();
  const double turn = std::atan2(xImage.y, xImage.x);
  for (Loop& l : m_loops) {
    // The bulges need no update: a bulge is a ratio that a similarity preserves, and its sign
    // holds because orientation is kept.
    for (OdGePoint2d& p : l.vertices) {
      p = plane * p;
    }
    for (auto& edge : l.edges) {
      edge->transformBy(plane);
    }
  }
  for (OdGePoint2d& p : m_seeds) {
    p = plane * p;
  }
  for (OdHatchPatternLine& line : m_lines) {
    // The stored lines already include the old angle and scale, so they take only the change;
    // rebuilding them from the pattern name would lose lines supplied by the caller.
    line.m_dLineAngle += turn;
    line.m_basePoint = plane * line.m_basePoint;
    line.m_patternOffset = plane * line.m_patternOffset;
    for (double& dash : line.m_dashes) {
      dash *= scale;
    }
  }
  m_patternAngle = normalizeAngle(m_patternAngle + turn);
  m_patternScale *= scale;
  m_patternSpace *= scale;
  // The three mapped points lie in one plane parallel to the new OCS plane, so the z of any of
  // them is the new elevation.
  m_elevation = o.z;
  m_normal = image.normal;
  return eOk;
}
