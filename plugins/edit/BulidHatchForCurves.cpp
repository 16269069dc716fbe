// The boundary builder from chosen curves. Database curves stay open for read while a build runs;
// pieces made by splitting belong to the build and are deleted at its end. Point equality in the loop
// search and the sampling is the process-wide geometry tolerance, set to the build's tolerance once
// the curves are split.
#include "plugins/edit/BulidHatchForCurves.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGeTolTmpSet.h"

#include <algorithm>
#include <memory>

namespace {

//! Two points within this of the crossing are on it (the chord walk of a polyline).
constexpr double kOnChord = 1e-5;
//! Sampling precision and piece length limit as parts of the tolerance.
constexpr double kPrecisionPart = 0.3;
constexpr double kShortPart = 0.5;
//! Both ends of a curve crossing another in the middle of neither: every point of both counts.
constexpr int kAllEnds = 15;

// Depends on the current control's view, so a build that falls back on it can give another result
// at another zoom.
double OnePixel() { return Tarvo::ViewLongToDocCoord(Tarvo::GetCurOcxHandle(), 1); }

bool Ends(const KcDbCurve* curve, KcGePoint3d& start, KcGePoint3d& end) {
  return curve->getStartPoint(start) == Kcad::eOk && curve->getEndPoint(end) == Kcad::eOk;
}

// Measures the straight gap between the ends, not the length of the curve. Ends that cannot be
// read count as not close.
bool EndsCloserThan(const KcDbCurve* curve, double limit) {
  KcGePoint3d start, end;
  return Ends(curve, start, end) && start.distanceTo(end) < limit;
}

// Compares the exact class: a curve of a derived class does not match.
bool IsExactly(const KcDbCurve* curve, const KcRxClass* cls) { return curve->isA() == cls; }

// A failed sampling gives an empty array, which makeHatchFromPoints refuses and sampleLoop skips.
KcArray<KcGePoint3d> Samples(const KcDbCurve* curve, double precision) {
  KcArray<KcGePoint3d> points;
  KcArray<double> params;
  if (curve->InnerGetSamplePoints(precision, points, params) != Kcad::eOk) {
    points.setLogicalLength(0);
  }
  return points;
}

KcArray<KcGePoint3d> Reversed(const KcArray<KcGePoint3d>& points) {
  KcArray<KcGePoint3d> out(points.length());
  for (int i = points.length() - 1; i >= 0; --i) {
    out.append(points[i]);
  }
  return out;
}

//! The nearer of the curve's two ends to `point`.
double DistanceToEnds(const KcGePoint3d& point, const KcDbCurve* curve) {
  KcGePoint3d start, end;
  if (!Ends(curve, start, end)) {
    // With unreadable ends both distances compared in sampleLoop become 0, which leaves the order
    // of the samples alone.
    return 0.0;
  }
  return std::min(point.distanceTo(start), point.distanceTo(end));
}

//! Deletes entities made outside any database (split results) that the caller does not keep.
void DeleteAll(KcArray<void*>& entities) {
  for (int i = 0; i < entities.length(); ++i) {
    delete static_cast<KcDbEntity*>(entities[i]);
  }
  // Emptied so that a second call cannot delete the same entities again.
  entities.setLogicalLength(0);
}

}  // namespace

// The working set of one build. Each curve in `list` is also in `opened` or `owned`, which decides
// whether it is closed or deleted at the end. m_loop and m_visited hold bare pointers to these
// curves, so they may be followed only while this object lives.
struct BulidHatchForCurves::Pieces {
  Pieces() = default;
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;
  ~Pieces() {
    for (KcDbCurve* curve : opened) {
      curve->close();
    }
    for (KcDbCurve* curve : owned) {
      delete curve;
    }
  }
  void addOpened(KcDbCurve* curve) {
    opened.push_back(curve);
    list.push_back(curve);
  }
  void addOwned(KcDbCurve* curve) {
    owned.push_back(curve);
    list.push_back(curve);
  }

  std::vector<KcDbCurve*> list;
  std::vector<KcDbCurve*> opened;
  std::vector<KcDbCurve*> owned;
};

BulidHatchForCurves::BulidHatchForCurves() = default;

BulidHatchForCurves::~BulidHatchForCurves() { delete m_pHatch; }

// Ownership passes to the caller, and a second call returns null until another build succeeds.
KcDbHatch* BulidHatchForCurves::takeHatch() {
  KcDbHatch* hatch = m_pHatch;
  m_pHatch = nullptr;
  return hatch;
}

// A single curve must close or cross itself. Several curves are split at their crossings, searched
// for a closed chain, sampled along it and turned into one hatch loop of straight edges.
bool BulidHatchForCurves::buildHatch(double tolerance) {
  if (m_ids.isEmpty()) {
    return false;
  }
  if (m_ids.length() == 1) {
    return hatchFromSingleCurve(tolerance);
  }
  // Only a negative tolerance becomes one pixel here; hatchFromSingleCurve treats zero that way
  // too.
  if (tolerance < 0.0) {
    tolerance = OnePixel();
  }
  const double precision = kPrecisionPart * tolerance;
  Pieces pieces;
  collectPieces(tolerance, pieces);
  // From here on isEqualTo joins ends that nearly meet: with a tolerance of 0.5, ends 0.3 apart
  // are one point to findLoop and sampleLoop.
  const KcGeTolTmpSet buildTolerance(tolerance, tolerance);
  if (pieces.list.size() < 2 || !findLoop(pieces.list)) {
    return false;
  }
  KcArray<KcGePoint3d> points;
  if (!sampleLoop(precision, points) || points.length() < 3) {
    return false;
  }
  // The walk ends where it began, so one of the two equal points goes. The count is tested again
  // because 3 points may now be 2.
  if (points.last().isEqualTo(points.first())) {
    points.removeFirst();
  }
  return points.length() >= 3 && makeHatchFromPoints(points);
}

// Each curve is intersected with every other one that opens, so a crossing of A and B is found
// twice: once to split A and once to split B.
void BulidHatchForCurves::collectPieces(double tolerance, Pieces& pieces) const {
  for (int i = 0; i < m_ids.length(); ++i) {
    KcDbCurve* curve = nullptr;
    if (kcdbOpenObject(curve, m_ids[i], KcDb::kForRead) != Kcad::eOk) {
      continue;  // not openable, or not a curve (closed again by the open)
    }
    KcGePoint3d start, end;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    // The set puts the parameters in ascending order for the split and merges equal ones, as when
    // two curves cross this one at the same place.
    std::set<double> params;
    for (int j = 0; j < m_ids.length(); ++j) {
      KcDbCurve* other = nullptr;
      if (j == i || kcdbOpenObject(other, m_ids[j], KcDb::kForRead) != Kcad::eOk) {
        continue;
      }
      KcArray<KcGePoint3d> crossings;
      curve->intersectWith(other, KcDb::kOnBothOperands, crossings, 0, 0, kAllEnds);
      for (int k = 0; k < crossings.length(); ++k) {
        double param = 0.0;
        // A crossing at the curve's own end needs no split; it would only cut off a piece without
        // length.
        if (!crossings[k].isEqualTo(start) && !crossings[k].isEqualTo(end) &&
            curve->getParamAtPoint(crossings[k], param) == Kcad::eOk) {
          params.insert(param);
        }
      }
      other->close();
    }
    // An uncrossed curve takes part whole and stays open until Pieces is destroyed.
    if (params.empty()) {
      pieces.addOpened(curve);
      continue;
    }
    KcArray<double> at;
    for (double param : params) {
      at.append(param);
    }
    KcArray<void*> split;
    // When the split fails, whatever it returned is deleted and the whole curve is used instead.
    if (curve->getSplitCurves(at, split) != Kcad::eOk) {
      DeleteAll(split);
      pieces.addOpened(curve);
      continue;
    }
    for (int k = 0; k < split.length(); ++k) {
      KcDbCurve* piece = KcDbCurve::cast(static_cast<KcDbEntity*>(split[k]));
      // Drops crumbs left by crossings that lie close together: with a tolerance of 0.4, a piece
      // whose ends are less than 0.2 apart goes.
      if (piece == nullptr || EndsCloserThan(piece, kShortPart * tolerance)) {
        delete static_cast<KcDbEntity*>(split[k]);
        continue;
      }
      pieces.addOwned(piece);
    }
    // The split pieces stand in for the curve from here, so it need not stay open.
    curve->close();
  }
}

// Joins the samples of the loop's curves into one run of points. It relies on neighbours in m_loop
// touching each other, and turns each curve so that it starts where the run so far ends.
bool BulidHatchForCurves::sampleLoop(double precision, KcArray<KcGePoint3d>& points) const {
  bool first = true;
  for (size_t i = 0; i < m_loop.size(); ++i) {
    KcArray<KcGePoint3d> samples = Samples(m_loop[i], precision);
    if (samples.length() < 2) {
      continue;
    }
    if (first) {
      points = samples;
      if (i + 1 < m_loop.size()) {
        // The first curve has none before it to follow, so it is turned by the next one: if its
        // last sample is farther from that curve's ends than its first (say 10 against 0), it is
        // reversed.
        const double d1 = DistanceToEnds(samples.first(), m_loop[i + 1]);
        const double d2 = DistanceToEnds(samples.last(), m_loop[i + 1]);
        if (d2 > d1) {
          points = Reversed(points);
        }
      }
      first = false;
      continue;
    }
    const KcGePoint3d last = points.last();
    if (samples.last().distanceTo(last) < samples.first().distanceTo(last)) {
      samples = Reversed(samples);
    }
    for (int k = 0; k < samples.length(); ++k) {
      // Leaves out the join point that both curves have, and samples within the tolerance of the
      // last one kept.
      if (!samples[k].isEqualTo(points.last())) {
        points.append(samples[k]);
      }
    }
  }
  return !first;
}

// Takes each piece in turn as the closing side and looks for a chain from its start to its end.
// The visited set is kept from one candidate to the next, so pieces on a dead end are not tried
// again.
bool BulidHatchForCurves::findLoop(const std::vector<KcDbCurve*>& pieces) {
  m_pPieces = &pieces;
  m_loop.clear();
  m_visited.clear();
  for (KcDbCurve* candidate : pieces) {
    if (m_visited.size() >= pieces.size()) {
      break;
    }
    if (!m_visited.insert(candidate).second) {
      continue;
    }
    KcGePoint3d start, end;
    if (!Ends(candidate, start, end)) {
      continue;
    }
    if (extendChain(start, end)) {
      // Added last, since extendChain adds its pieces from the far end back: if B leaves A's start
      // and C leads from B to A's end, the loop reads C, B, A.
      m_loop.push_back(candidate);
      break;
    }
  }
  m_pPieces = nullptr;
  return !m_loop.empty();
}

// A depth-first search. Each piece is marked before the search goes on from it, so the recursion
// ends and goes no deeper than there are pieces.
bool BulidHatchForCurves::extendChain(const KcGePoint3d& from, const KcGePoint3d& target) {
  for (KcDbCurve* piece : findTouchingCurves(from)) {
    if (!m_visited.insert(piece).second) {
      continue;
    }
    const KcGePoint3d other = farEndpoint(from, piece);
    if (other.isEqualTo(target) || extendChain(other, target)) {
      m_loop.push_back(piece);
      return true;
    }
  }
  return false;
}

std::vector<KcDbCurve*> BulidHatchForCurves::findTouchingCurves(const KcGePoint3d& point) const {
  std::vector<KcDbCurve*> touching;
  if (m_pPieces == nullptr) {
    return touching;
  }
  for (KcDbCurve* piece : *m_pPieces) {
    KcGePoint3d start, end;
    // A piece that closes on itself leads nowhere, so it cannot be a link of the chain.
    if (Ends(piece, start, end) && !start.isEqualTo(end) && (start.isEqualTo(point) || end.isEqualTo(point))) {
      touching.push_back(piece);
    }
  }
  return touching;
}

// Chosen by distance, not equality, because the near end need only match the point within the
// tolerance. With unreadable ends the point itself comes back.
KcGePoint3d BulidHatchForCurves::farEndpoint(const KcGePoint3d& point, const KcDbCurve* curve) {
  KcGePoint3d start, end;
  if (!Ends(curve, start, end)) {
    return point;
  }
  return end.distanceTo(point) > start.distanceTo(point) ? end : start;
}

// Drops z and gives each edge a bulge of 0, so curved boundaries become the straight lines between
// their samples.
bool BulidHatchForCurves::makeHatchFromPoints(const KcArray<KcGePoint3d>& points) {
  if (points.length() < 3) {
    return false;
  }
  KcArray<KcGePoint2d> vertices(points.length());
  KcArray<double> bulges(points.length());
  for (int i = 0; i < points.length(); ++i) {
    vertices.append(KcGePoint2d(points[i].x, points[i].y));
    bulges.append(0.0);
  }
  auto hatch = std::make_unique<KcDbHatch>();
  if (hatch->appendLoop(2, vertices, bulges) != Kcad::eOk) {
    return false;
  }
  // The earlier hatch is replaced only once the new loop was accepted; after a failure it is still
  // there for takeHatch.
  delete m_pHatch;
  m_pHatch = hatch.release();
  return true;
}

bool BulidHatchForCurves::hatchFromSingleCurve(double tolerance) {
  KcDbObjectPointer<KcDbCurve> curve(m_ids.first(), KcDb::kForRead);
  if (curve.openStatus() != Kcad::eOk) {
    return false;
  }
  const double pixel = OnePixel();
  const double limit = tolerance > 0.0 ? tolerance : pixel;
  const double precision = kPrecisionPart * limit;
  const KcDbCurve* c = curve.object();
  if (IsExactly(c, KcDbCircle::desc()) || IsExactly(c, KcDbEllipse::desc())) {
    return makeHatchFromPoints(Samples(c, precision));
  }
  const bool polyline = IsExactly(c, KcDbPolyline::desc());
  const bool spline = IsExactly(c, KcDbSpline::desc());
  const bool closable = polyline || spline || IsExactly(c, KcDbArc::desc());
  // An end gap below the limit counts as closed: 0.3 passes with a limit of 0.5. A polyline whose
  // closed flag is set passes whatever the gap.
  if ((closable && EndsCloserThan(c, limit)) || (polyline && static_cast<const KcDbPolyline*>(c)->isClosed())) {
    return makeHatchFromPoints(Samples(c, pixel));
  }
  if (polyline) {
    return hatchFromSelfIntersectingPolyline(static_cast<KcDbPolyline*>(curve.object()));
  }
  if (!spline) {
    return false;  // a line, an open arc or another class
  }
  const KcArray<KcGePoint3d> samples = Samples(c, precision);
  if (samples.length() < 3) {
    return false;
  }
  // An open spline is flattened into straight segments, so the polyline search below serves it
  // too. This polyline is a local outside the database.
  KcDbPolyline flat;
  for (int i = 0; i < samples.length(); ++i) {
    flat.addVertexAt(flat.numVerts(), samples[i], 0.0, -1.0, -1.0);
  }
  return hatchFromSelfIntersectingPolyline(&flat);
}

// Finds the closed part of an open polyline that crosses itself, using only the first crossing
// reported.
bool BulidHatchForCurves::hatchFromSelfIntersectingPolyline(KcDbPolyline* polyline) {
  KcArray<KcGePoint3d> crossings;
  polyline->intersectWith(polyline, KcDb::kOnBothOperands, crossings, 0, 0, kAllEnds);
  if (crossings.isEmpty()) {
    return false;
  }
  std::vector<double> lengths;
  // The path must pass the crossing twice to enclose anything. Passing it at lengths 4 and 14
  // splits the polyline in three, and the piece from 4 to 14 starts and ends at the crossing.
  if (!polylineChordPositions(crossings.first(), polyline, lengths) || lengths.size() < 2) {
    return false;
  }
  std::set<double> params;
  for (double length : lengths) {
    double param = 0.0;
    if (polyline->getParamAtDist(length, param) == Kcad::eOk) {
      params.insert(param);
    }
  }
  if (params.empty()) {
    return false;
  }
  KcArray<double> at;
  for (double param : params) {
    at.append(param);
  }
  KcArray<void*> split;
  if (polyline->getSplitCurves(at, split) != Kcad::eOk) {
    DeleteAll(split);
    return false;
  }
  const double pixel = OnePixel();
  bool built = false;
  for (int i = 0; i < split.length() && !built; ++i) {
    const KcDbPolyline* piece = KcDbPolyline::cast(static_cast<KcDbEntity*>(split[i]));
    // The enclosed part is the first piece with at least 3 vertices whose ends meet within a
    // pixel; the tails before and after it normally stay open.
    if (piece != nullptr && piece->numVerts() >= 3 && EndsCloserThan(piece, pixel)) {
      built = makeHatchFromPoints(Samples(piece, pixel));
      break;
    }
  }
  // The hatch is built from sampled points, so no split piece is needed any longer, including the
  // one that was used.
  DeleteAll(split);
  return built;
}

// Walks the vertices and appends the length along the chords at each place where the point lies on
// one. Lengths already in the vector are kept, and the result tells whether any were added.
bool BulidHatchForCurves::polylineChordPositions(const KcGePoint3d& point, const KcDbPolyline* polyline,
                                                 std::vector<double>& lengths) {
  const size_t before = lengths.size();
  double along = 0.0;
  for (unsigned int i = 1; i < polyline->numVerts(); ++i) {
    KcGePoint3d a, b;
    if (polyline->getPointAt(i - 1, a) != Kcad::eOk || polyline->getPointAt(i, b) != Kcad::eOk) {
      continue;
    }
    const KcDbLine chord(a, b);
    KcGePoint3d closest;
    if (chord.getClosestPointTo(point, closest, false) == Kcad::eOk && closest.distanceTo(point) <= kOnChord) {
      // Chords of 3 and 4 with the point 1 into the second give 3 + 1 = 4. A point on a shared
      // vertex is found on both chords with practically the same length.
      lengths.push_back(along + a.distanceTo(closest));
    }
    along += a.distanceTo(b);
  }
  return lengths.size() > before;
}
