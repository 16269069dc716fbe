// KcDbSpatialFilter: properties and record; KvFilter: building the evaluator and the clip tests.
#include "drawing/entities/KcDbSpatialFilter.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvRecordLists_p.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcDbExtents.h"

#include "geometry/KcGeContext.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

//! The boundary is enlarged by this factor about the centre of its box, so that entities lying on
//! the boundary itself stay inside.
constexpr double kEnlarge = 1.001;
//! Chords per bulged polyline segment in the segment tests.
constexpr int kArcChords = 16;

// Writes 16 doubles, the column index running fastest. readMatrix walks the entries in the same
// order, so a change to one loop needs the same change in the other.
void writeMatrix(KcDbDwgFiler* filer, const KcGeMatrix3d& m) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      filer->writeDouble(m.entry[r][c]);
    }
  }
}

void readMatrix(KcDbDwgFiler* filer, KcGeMatrix3d& m) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // The zero start means that a read which stores nothing puts 0 in the entry instead of an
      // indeterminate value.
      double v = 0.0;
      filer->readDouble(&v);
      m.entry[r][c] = v;
    }
  }
}

//! Sign of the turn a-b-c: 1 left, -1 right, 0 collinear.
int orientation(const KcGePoint2d& a, const KcGePoint2d& b, const KcGePoint2d& c) {
  // Twice the signed area of the triangle a-b-c: (0,0), (2,0), (1,1) gives 2*1 - 0*1 = 2, a left
  // turn. The comparison with zero is exact, without a tolerance.
  const double v = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

// Tests only the box spanned by a and b, so the answer means "on the segment" only for a point
// already known to be collinear with them. segmentsMeet calls it only after an orientation of 0.
bool onSegment(const KcGePoint2d& a, const KcGePoint2d& b, const KcGePoint2d& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

//! Whether the closed segments a-b and c-d have a point in common.
bool segmentsMeet(const KcGePoint2d& a, const KcGePoint2d& b, const KcGePoint2d& c, const KcGePoint2d& d) {
  const int o1 = orientation(a, b, c), o2 = orientation(a, b, d);
  const int o3 = orientation(c, d, a), o4 = orientation(c, d, b);
  // Each segment's ends fall on different sides of the other's line. An end lying on the line
  // counts as a side of its own (0), so most touching cases are settled here too; the collinear
  // checks below handle what remains, such as overlapping segments on one line.
  if (o1 != o2 && o3 != o4) {
    return true;
  }
  return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) || (o3 == 0 && onSegment(c, d, a)) ||
         (o4 == 0 && onSegment(c, d, b));
}

//! Even-odd test of a point against a small closed path (the entity's own outline).
bool inPath(const KcGePoint2d* pts, int n, const KcGePoint2d& p) {
  bool in = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    // One end strictly above p and the other not: a vertex level with p is therefore counted
    // consistently for its two edges, and horizontal edges are skipped, which keeps the divisor
    // from being zero. The second half counts only crossings to the right of p.
    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
        p.x < pts[i].x + (p.y - pts[i].y) * (pts[j].x - pts[i].x) / (pts[j].y - pts[i].y)) {
      in = !in;
    }
  }
  return in;
}

KcGePoint2d mapped(const KcGeMatrix3d& m, const KcGePoint3d& p) {
  const KcGePoint3d q = m * p;
  return KcGePoint2d(q.x, q.y);
}

//! The polyline's outline as points: its vertices, with chords in place of every bulged segment.
void polylinePath(const KcDbPolyline* pline, std::vector<KcGePoint3d>& out) {
  // Points are appended to whatever the vector holds, so the caller clears it first. A polyline
  // without vertices adds nothing.
  const unsigned int n = pline->numVerts();
  const bool closed = pline->isClosed();
  for (unsigned int i = 0; i < n; ++i) {
    KcGePoint3d a;
    pline->getPointAt(i, a);
    out.push_back(a);
    // The last vertex of an open polyline starts no segment, so its bulge is not looked at. In a
    // closed one the index below wraps round to vertex 0.
    if (i + 1 == n && !closed) {
      break;
    }
    double bulge = 0.0;
    pline->getBulgeAt(i, bulge);
    constexpr double kStraight = 1e-12;  // a bulge or a chord below this: a straight side, nothing to add
    if (std::fabs(bulge) < kStraight || !std::isfinite(bulge)) {
      continue;
    }
    KcGePoint3d b;
    pline->getPointAt((i + 1) % n, b);
    // The arc from a to b turning through 4 atan(bulge), centre on the chord's bisector.
    const double theta = 4.0 * std::atan(bulge);
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    if (chord < kStraight) {
      continue;
    }
    // The sign follows the bulge, placing the centre left of the chord for a small positive bulge
    // and right for a small negative one. For a (0,0), b (2,0) and bulge 1, theta is pi, h is
    // practically 0, and the centre is (1,0) with radius 1.
    const double h = chord / (2.0 * std::tan(theta / 2.0));  // from the chord's middle to the centre
    const double cx = (a.x + b.x) / 2.0 - dy / chord * h;
    const double cy = (a.y + b.y) / 2.0 + dx / chord * h;
    const double start = std::atan2(a.y - cy, a.x - cx);
    const double r = std::hypot(a.x - cx, a.y - cy);
    // Starts at 1 and stops before kArcChords because a is already in the list and b is added as
    // the next vertex, or is vertex 0 on the closing side. A bulged segment thus adds 15 points,
    // making 16 chords.
    for (int k = 1; k < kArcChords; ++k) {
      const double t = start + theta * k / kArcChords;
      out.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t), a.z);
    }
  }
}

}  // namespace

// --- KcDbSpatialFilterImp

KcDbSpatialFilterImp::KcDbSpatialFilterImp() = default;

KcDbSpatialFilterImp::~KcDbSpatialFilterImp() = default;

KvFilter* KcDbSpatialFilterImp::createFilter(const KcDbSpatialFilterImp* imp, const KcGeMatrix3d& callerMatrix,
                                             KvFilter* existing) {
  // A null result can also come from the non-throwing allocation at the end, so callers have to
  // test for it either way. The enabled switch and the front and back clip settings play no part
  // in building the evaluator.
  if (!imp || imp->m_boundary.length() < 2) {
    return nullptr;
  }
  // Applied to a point from right to left: the caller's matrix first, then the inverse of the
  // stored inverse block matrix, then the clip matrix into the boundary's coordinates.
  const KcGeMatrix3d t = imp->m_clipBound * imp->m_inverseBlock.inverse() * callerMatrix;
  const KcArray<KcGePoint2d>& b = imp->m_boundary;
  double minX = b[0].x, minY = b[0].y, maxX = b[0].x, maxY = b[0].y;
  for (int i = 1; i < b.length(); ++i) {
    minX = std::min(minX, b[i].x);
    minY = std::min(minY, b[i].y);
    maxX = std::max(maxX, b[i].x);
    maxY = std::max(maxY, b[i].y);
  }
  std::vector<KcGePoint2d> polygon;
  if (b.length() == 2) {
    // The two points may be any opposite corners: (4,1) and (0,3) give minimum (0,1) and maximum
    // (4,3), hence the outline (0,1), (0,3), (4,3), (4,1).
    polygon = {KcGePoint2d(minX, minY), KcGePoint2d(minX, maxY), KcGePoint2d(maxX, maxY), KcGePoint2d(maxX, minY)};
  } else {
    polygon.assign(b.asArrayPtr(), b.asArrayPtr() + b.length());
  }
  if (existing) {
    existing->fill(polygon, t, imp->m_inverted, imp, minX, minY, maxX, maxY);
    return existing;
  }
  return new (std::nothrow) KvFilter(polygon, t, imp->m_inverted, imp, minX, minY, maxX, maxY);
}

// --- KcDbSpatialFilter

KCRX_DEFINE_MEMBERS(KcDbSpatialFilter, KcDbFilter, KcRxFamily::create<KcDbSpatialFilter>)

KcDbSpatialFilter::KcDbSpatialFilter() : m_pImp(new KcDbSpatialFilterImp()) {}

KcDbSpatialFilter::~KcDbSpatialFilter() { delete m_pImp; }

void KcDbSpatialFilter::setterCheck() { GetImp()->writeCheck(KvWrite::kUndoRedraw); }

// The access check goes through GetImp(), while the value is copied out of m_pImp, the separate
// data object this class creates and deletes.
#define KV_GETTER(TYPE, NAME, FIELD)     \
  TYPE KcDbSpatialFilter::NAME() const { \
    GetImp()->readCheck();               \
    return m_pImp->FIELD;                \
  }
KV_GETTER(KcGeVector3d, normal, m_normal)
KV_GETTER(bool, frontClipEnabled, m_frontClip)
KV_GETTER(bool, backClipDistEnabled, m_backClip)
KV_GETTER(double, frontClipDist, m_frontDist)
KV_GETTER(double, backClipDist, m_backDist)
KV_GETTER(KcGePoint3d, origin, m_origin)
KV_GETTER(bool, isEnabled, m_enabled)
KV_GETTER(KcGeMatrix3d, inverseblockmat, m_inverseBlock)
KV_GETTER(KcGeMatrix3d, clipboundmat, m_clipBound)
KV_GETTER(bool, isFilterInverted, m_inverted)
#undef KV_GETTER

void KcDbSpatialFilter::boundary(KcArray<KcGePoint2d>& points) const {
  GetImp()->readCheck();
  points = m_pImp->m_boundary;
}

// The check runs before anything is stored. The value then goes through the data object's virtual
// setter of the same name, so a derived data class can step in.
#define KV_SETTER(NAME, TYPE)                             \
  Kcad::ErrorStatus KcDbSpatialFilter::NAME(TYPE value) { \
    setterCheck();                                        \
    m_pImp->NAME(value);                                  \
    return Kcad::eOk;                                     \
  }
KV_SETTER(setNormal, const KcGeVector3d&)
KV_SETTER(setFrontClipEnabled, bool)
KV_SETTER(setBackClipDistEnabled, bool)
KV_SETTER(setFrontClipDist, double)
KV_SETTER(setBackClipDist, double)
KV_SETTER(setOrigin, const KcGePoint3d&)
KV_SETTER(setEnable, bool)
KV_SETTER(setBoundary, const KcArray<KcGePoint2d>&)
KV_SETTER(setInverseblockmat, const KcGeMatrix3d&)
KV_SETTER(setClipboundmat, const KcGeMatrix3d&)
#undef KV_SETTER

Kcad::ErrorStatus KcDbSpatialFilter::setFilterInverted(bool on) {
  setterCheck();
  // Stored directly, as the data class has no setter for this flag.
  m_pImp->m_inverted = on;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSpatialFilter::transformBy(const KcGeMatrix3d& matrix) {
  GetImp()->readCheck();
  m_pImp->m_origin.transformBy(matrix);
  KcArray<KcGePoint2d>& b = m_pImp->m_boundary;
  for (int i = 0; i < b.length(); ++i) {
    // The result's z is dropped, so the boundary remains a list of 2D points whatever the matrix
    // does to height. The normal and the two stored matrices stay as they are.
    const KcGePoint3d p = matrix * KcGePoint3d(b[i].x, b[i].y, 0.0);
    b[i].set(p.x, p.y);
  }
  return Kcad::eOk;
}

// The record: normal, the two clip switches and distances, origin, enabled, the boundary (count and
// points), the two matrices row by row, and the inverted flag (read as false from records without it).
Kcad::ErrorStatus KcDbSpatialFilter::dwgOutFields(KcDbDwgFiler* filer) const {
  GetImp()->readCheck();
  const Kcad::ErrorStatus status = KcDbFilter::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  const KcDbSpatialFilterImp& d = *m_pImp;
  filer->writeVector3d(d.m_normal);
  filer->writeBool(d.m_frontClip);
  filer->writeBool(d.m_backClip);
  filer->writeDouble(d.m_frontDist);
  filer->writeDouble(d.m_backDist);
  filer->writePoint3d(d.m_origin);
  filer->writeBool(d.m_enabled);
  // The count written is the capped one and the loop writes exactly that many points, so the
  // matrices that follow are found where the reader expects them. Points beyond the cap are not
  // filed.
  const int n = std::min(d.m_boundary.length(), KvRecordLists::kMaxCount);
  KvRecordLists::writeCount(filer, static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    filer->writePoint2d(d.m_boundary[i]);
  }
  writeMatrix(filer, d.m_inverseBlock);
  writeMatrix(filer, d.m_clipBound);
  filer->writeBool(d.m_inverted);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSpatialFilter::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbFilter::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  KcDbSpatialFilterImp& d = *m_pImp;
  filer->readVector3d(&d.m_normal);
  filer->readBool(&d.m_frontClip);
  filer->readBool(&d.m_backClip);
  filer->readDouble(&d.m_frontDist);
  filer->readDouble(&d.m_backDist);
  filer->readPoint3d(&d.m_origin);
  filer->readBool(&d.m_enabled);
  // Emptied before reading, so that reading into a filter already in use replaces its boundary
  // instead of extending it.
  d.m_boundary.setLogicalLength(0);
  KvRecordLists::Progress progress(filer);
  // The loop also ends when progress.next() returns false, so the boundary can hold fewer points
  // than the count announced.
  for (std::int32_t i = 0, n = KvRecordLists::readCount(filer); i < n && progress.next(); ++i) {
    KcGePoint2d p;
    filer->readPoint2d(&p);
    d.m_boundary.append(p);
  }
  readMatrix(filer, d.m_inverseBlock);
  readMatrix(filer, d.m_clipBound);
  // Reset first because the object may still carry true from earlier use, which would otherwise
  // survive a read that stores nothing.
  d.m_inverted = false;
  filer->readBool(&d.m_inverted);
  return Kcad::eOk;
}

// --- KvFilter

KvFilter::KvFilter(const std::vector<KcGePoint2d>& polygon, const KcGeMatrix3d& transform, bool inverted,
                   const KcDbSpatialFilterImp* source, double minX, double minY, double maxX, double maxY) {
  fill(polygon, transform, inverted, source, minX, minY, maxX, maxY);
}

KvFilter::~KvFilter() = default;

void KvFilter::fill(const std::vector<KcGePoint2d>& polygon, const KcGeMatrix3d& transform, bool inverted,
                    const KcDbSpatialFilterImp* source, double minX, double minY, double maxX, double maxY) {
  // These keep the box as passed in, before enlargement; the tests use the separate m_poly box
  // that buildBands takes from the enlarged polygon.
  m_minX = minX;
  m_minY = minY;
  m_maxX = maxX;
  m_maxY = maxY;
  m_transform = transform;
  m_inverted = inverted;
  m_source = source;
  // Points that are no numbers (a damaged drawing) would make every test meaningless: left out.
  m_polygon.clear();
  for (const KcGePoint2d& p : polygon) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) {
      m_polygon.push_back(p);
    }
  }
  // With fewer than three finite points the polygon is kept but not enlarged, and buildBands
  // leaves the index empty, so the point and path tests all answer false.
  if (m_polygon.size() >= 3) {
    double x0 = m_polygon[0].x, y0 = m_polygon[0].y, x1 = x0, y1 = y0;
    for (const KcGePoint2d& p : m_polygon) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
    for (KcGePoint2d& p : m_polygon) {
      // A square from 0 to 10 has its centre at 5 and grows to -0.005 and 10.005. This must happen
      // before buildBands, which indexes the final positions.
      p.set(cx + (p.x - cx) * kEnlarge, cy + (p.y - cy) * kEnlarge);
    }
  }
  buildBands();
}

// Builds a compressed index: the edges of band k are m_bandEdges[m_bandStart[k]] up to, but not
// including, m_bandStart[k + 1]. An edge is listed once in every band its height range touches, so
// a test at one height needs only one band. It has to be rebuilt whenever the polygon changes.
void KvFilter::buildBands() {
  m_bandStart.clear();
  m_bandEdges.clear();
  const std::size_t n = m_polygon.size();
  if (n < 3) {
    return;
  }
  m_polyMinX = m_polyMaxX = m_polygon[0].x;
  m_polyMinY = m_polyMaxY = m_polygon[0].y;
  for (const KcGePoint2d& p : m_polygon) {
    m_polyMinX = std::min(m_polyMinX, p.x);
    m_polyMinY = std::min(m_polyMinY, p.y);
    m_polyMaxX = std::max(m_polyMaxX, p.x);
    m_polyMaxY = std::max(m_polyMaxY, p.y);
  }
  // About one band per two edges, from 1 to 4096: a triangle gets 1, ten points get 5, and 10000
  // points get 4096.
  const std::size_t bands = std::max<std::size_t>(1, std::min<std::size_t>(n / 2, 4096));
  const double height = m_polyMaxY - m_polyMinY;
  // A flat polygon would give a height of 0 and a division by zero in bandOf, so the band height
  // falls back to 1.
  m_bandHeight = height > 0.0 && std::isfinite(height) ? height / static_cast<double>(bands) : 1.0;
  m_bandStart.assign(bands + 1, 0);  // bandOf reads the band count from here
  // Counting pass, then filling pass (one flat array, bands back to back).
  std::vector<std::uint32_t> counts(bands + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const KcGePoint2d& a = m_polygon[i];
    const KcGePoint2d& b = m_polygon[(i + 1) % n];
    for (std::size_t k = bandOf(std::min(a.y, b.y)), e = bandOf(std::max(a.y, b.y)); k <= e; ++k) {
      // Counted one place up, so that the running sum below turns the counts into start positions:
      // bands holding 3 and 2 edges give 0, 3, 5.
      ++counts[k + 1];
    }
  }
  for (std::size_t k = 1; k <= bands; ++k) {
    counts[k] += counts[k - 1];
  }
  // Copied before the filling pass, because that pass advances counts[k] as its write position and
  // so destroys the starts.
  m_bandStart = counts;
  m_bandEdges.resize(counts[bands]);
  for (std::size_t i = 0; i < n; ++i) {
    const KcGePoint2d& a = m_polygon[i];
    const KcGePoint2d& b = m_polygon[(i + 1) % n];
    for (std::size_t k = bandOf(std::min(a.y, b.y)), e = bandOf(std::max(a.y, b.y)); k <= e; ++k) {
      m_bandEdges[counts[k]++] = static_cast<std::uint32_t>(i);
    }
  }
}

std::size_t KvFilter::bandOf(double y) const {
  const std::size_t bands = m_bandStart.size() - 1;
  const double b = std::floor((y - m_polyMinY) / m_bandHeight);
  if (!(b > 0.0)) {  // also for values that are no numbers
    return 0;
  }
  // The top edge of the polygon would fall one past the end: with height 10 in 2 bands, y = 10
  // gives 10 / 5 = 2 and is brought back to band 1. Clamping in floating point also avoids
  // converting a value too large for the integer type.
  return b >= static_cast<double>(bands - 1) ? bands - 1 : static_cast<std::size_t>(b);
}

bool KvFilter::pointInside(double x, double y) const {
  // Written as a negated "within the box" so that coordinates that are not numbers fail it and
  // count as outside.
  if (m_bandStart.empty() || !(x >= m_polyMinX && x <= m_polyMaxX && y >= m_polyMinY && y <= m_polyMaxY)) {
    return false;
  }
  const std::size_t k = bandOf(y);
  const std::size_t n = m_polygon.size();
  bool in = false;
  // Even-odd count over the edges of one band. No crossing is missed, since an edge spanning
  // height y is listed in y's band, and none is counted twice, since a band lists an edge once.
  for (std::uint32_t e = m_bandStart[k]; e < m_bandStart[k + 1]; ++e) {
    const std::uint32_t i = m_bandEdges[e];
    const KcGePoint2d& p = m_polygon[i];
    const KcGePoint2d& q = m_polygon[(i + 1) % n];
    if ((p.y > y) != (q.y > y) && x < p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y)) {
      in = !in;
    }
  }
  return in;
}

bool KvFilter::segmentMeetsEdge(const KcGePoint2d& a, const KcGePoint2d& b) const {
  if (m_bandStart.empty()) {
    return false;
  }
  const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  if (y1 < m_polyMinY || y0 > m_polyMaxY || std::max(a.x, b.x) < m_polyMinX || std::min(a.x, b.x) > m_polyMaxX) {
    return false;
  }
  const std::size_t n = m_polygon.size();
  const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  // Heights beyond the polygon are clamped to the first or last band. An edge reaching through
  // several bands may be tested more than once, which cannot change a yes-or-no answer.
  for (std::size_t k = bandOf(y0), last = bandOf(y1); k <= last; ++k) {
    for (std::uint32_t e = m_bandStart[k]; e < m_bandStart[k + 1]; ++e) {
      const std::uint32_t i = m_bandEdges[e];
      const KcGePoint2d& p = m_polygon[i];
      const KcGePoint2d& q = m_polygon[(i + 1) % n];
      if (std::max(p.x, q.x) < x0 || std::min(p.x, q.x) > x1 || std::max(p.y, q.y) < y0 || std::min(p.y, q.y) > y1) {
        continue;
      }
      if (segmentsMeet(a, b, p, q)) {
        return true;
      }
    }
  }
  return false;
}

// Goes from cheap to costly: a vertex inside, then the boxes, then edge crossings. A box from
// (-5,4) to (15,6) over a boundary from 0 to 10 has no corner inside, but its long sides cross the
// boundary, so the second loop finds it.
bool KvFilter::pathOverlaps(const KcGePoint2d* points, int count, bool closed) const {
  if (count <= 0 || m_polygon.size() < 3) {
    return false;
  }
  double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (int i = 0; i < count; ++i) {
    if (pointInside(points[i].x, points[i].y)) {
      return true;
    }
    x0 = std::min(x0, points[i].x);
    y0 = std::min(y0, points[i].y);
    x1 = std::max(x1, points[i].x);
    y1 = std::max(y1, points[i].y);
  }
  if (x1 < m_polyMinX || x0 > m_polyMaxX || y1 < m_polyMinY || y0 > m_polyMaxY) {
    return false;
  }
  // A closed path has one more segment, joining its last point to the first through the modulo
  // below. A single open point has none and is decided by the vertex test alone.
  const int segments = closed ? count : count - 1;
  for (int i = 0; i < segments; ++i) {
    if (segmentMeetsEdge(points[i], points[(i + 1) % count])) {
      return true;
    }
  }
  // No vertex inside and no crossing: the two overlap only when the boundary lies wholly within
  // the entity's outline.
  return closed && count >= 3 && inPath(points, count, m_polygon[0]);
}

// Touching an edge counts as leaving, yet a line drawn exactly on the original boundary normally
// passes, because the polygon tested is the slightly enlarged one.
bool KvFilter::pathInside(const KcGePoint2d* points, int count, bool closed) const {
  if (count <= 0 || m_polygon.size() < 3) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    if (!pointInside(points[i].x, points[i].y)) {
      return false;
    }
  }
  const int segments = closed ? count : count - 1;
  for (int i = 0; i < segments; ++i) {
    if (segmentMeetsEdge(points[i], points[(i + 1) % count])) {
      return false;  // the segment leaves the boundary between its two inside ends
    }
  }
  return true;
}

bool KvFilter::isEntityInside(const KcDbEntity* entity, const KvFilter* filter, const KcGeMatrix3d& matrix,
                              bool containment) {
  if (!filter) {
    return true;
  }
  if (filter->m_inverted) {
    return true;
  }
  // The entity's matrix acts first and the filter's transform second. Callers with many entities
  // under one matrix can form this product once and call isEntityInsideMapped themselves, which is
  // why that method tests the inverted flag again.
  return filter->isEntityInsideMapped(entity, filter->m_transform * matrix, containment);
}

bool KvFilter::isEntityInsideMapped(const KcDbEntity* entity, const KcGeMatrix3d& m, bool containment) const {
  if (m_inverted) {
    return true;
  }
  if (!entity) {
    return false;
  }
  // Reused between calls: a regeneration tests entity after entity.
  thread_local std::vector<KcGePoint2d> path;
  // Both vectors are shared by all calls on the same thread, so each use starts by clearing them,
  // and path is filled only after the entity's extents have been obtained.
  thread_local std::vector<KcGePoint3d> points;
  path.clear();
  bool closed = false;
  // An exact class comparison: an entity of a class derived from the line or the polyline goes to
  // the extents branch below.
  if (entity->isA() == KcDbLine::desc()) {
    const auto* line = static_cast<const KcDbLine*>(entity);
    KcGePoint3d a, b;
    line->getStartPoint(a);
    line->getEndPoint(b);
    path.push_back(mapped(m, a));
    path.push_back(mapped(m, b));
  } else if (entity->isA() == KcDbPolyline::desc()) {
    const auto* pline = static_cast<const KcDbPolyline*>(entity);
    points.clear();
    polylinePath(pline, points);
    if (points.empty()) {
      return false;
    }
    for (const KcGePoint3d& p : points) {
      path.push_back(mapped(m, p));
    }
    // A closed polyline of two straight sides yields two points and encloses nothing, so it is
    // tested as an open path. With one side bulged it has 17 points and counts as a region.
    closed = pline->isClosed() && points.size() > 2;
  } else {
    KcDbExtents extents;
    Kcad::ErrorStatus status = Kcad::eOk;
    if (const KcDbBlockReference* reference = KcDbBlockReference::cast(entity)) {
      status = reference->getGeomExtentsNoFilter(extents);
    } else {
      status = entity->getGeomExtents(extents);
    }
    if (status != Kcad::eOk) {
      return false;
    }
    const KcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    // The corners go round the rectangle; in another order the outline would cross itself and the
    // region tests would fail. They are mapped one by one, so under a rotation the path is a
    // turned rectangle, not a new upright box.
    path.push_back(mapped(m, lo));
    path.push_back(mapped(m, KcGePoint3d(hi.x, lo.y, lo.z)));
    path.push_back(mapped(m, KcGePoint3d(hi.x, hi.y, lo.z)));
    path.push_back(mapped(m, KcGePoint3d(lo.x, hi.y, lo.z)));
    closed = true;
  }
  const int count = static_cast<int>(path.size());
  return containment ? pathInside(path.data(), count, closed) : pathOverlaps(path.data(), count, closed);
}

bool KvFilter::worldBoundary(const KvFilter* filter, KcArray<KcGePoint2d>& points, bool withBox) {
  if (!filter || filter->m_polygon.size() < 3) {
    return false;
  }
  // The polygon is the enlarged one, so the outline handed out lies slightly outside the boundary
  // stored in the filter.
  const KcGeMatrix3d back = filter->m_transform.inverse();
  // New points go after whatever the array already holds; this index marks where the outline
  // begins, for the closing comparison below.
  const int first = points.length();
  KcGePoint3d lo, hi;
  bool started = false;
  for (const KcGePoint2d& p : filter->m_polygon) {
    const KcGePoint3d q = back * KcGePoint3d(p.x, p.y, 0.0);
    points.append(KcGePoint2d(q.x, q.y));
    if (!started) {
      lo = hi = q;
      started = true;
    } else {
      lo.set(std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z));
      hi.set(std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z));
    }
  }
  // The first point is repeated only if the outline does not already end on it. A rectangle
  // therefore appends 5 points, or 7 with the box corners.
  if (!points[first].isEqualTo(points[points.length() - 1], KcGeContext::gTol)) {
    points.append(points[first]);
  }
  if (withBox) {
    points.append(KcGePoint2d(lo.x, lo.y));
    points.append(KcGePoint2d(hi.x, hi.y));
  }
  return true;
}
