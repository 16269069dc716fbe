// Region fragmenter: the junction graph, twins, loop classification, hole placement and the hand-over of
// regions to the candidate list.
#include "curves/regions/CFragment.h"

#include <cmath>
#include <new>
#include <vector>

#include "curves/CCurve.h"
#include "curves/CCurvePair.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoRandom.h"
#include "curves/CGeoStatus.h"
#include "curves/CRay.h"
#include "curves/regions/CBooleanCurve.h"
#include "curves/regions/CBooleanPath.h"
#include "curves/regions/CGrowth.h"
#include "curves/regions/CJunction.h"
#include "curves/regions/CRayHits.h"
#include "curves/regions/XXXCandidateList.h"

namespace {

// Turns the paths in m_first into hatch regions. intersect or intersectAndMerge must first split
// the paths where they meet; buildLoops then moves every path from m_first to a junction, gives it
// a reversed twin, and finds the traced loops in m_first again. A loop with a positive area
// integral opens a region, and the others are dropped or placed as holes before the regions go to
// m_candidates. Paths, loops and curves pass from one owner to the next and are not shared, so
// each step has to remove or release an object before the old owner is deleted.
constexpr int32_t kHoleTries = 49;

}  // namespace

// The fixed seed makes the draws that follow repeatable, but the generator is shared, so its other
// users restart too. m_junctionIndex gets its own copy of the tolerance here; changing m_tolerance
// later would leave the two out of step.
CFragment::CFragment(double tolerance, XXXCandidateList* candidates) : m_junctionIndex(tolerance) {
  CGeoRandom::srand(0);
  m_tolerance = tolerance;
  m_candidates = candidates;
}

CFragment::~CFragment() {
  m_regions.deleteAll();
  m_unplaced.deleteAll();
  m_first.deleteAll();
  m_second.deleteAll();
  m_junctions.deleteAll();
  delete m_current;
  m_current = nullptr;
}

int32_t CFragment::beginPath(int32_t closedFlag, int32_t loopFlag, int32_t idLow, int32_t idHigh) {
  return CBoolean::beginPath(closedFlag, loopFlag, idLow, idHigh);
}

int32_t CFragment::intersect(int32_t a, int32_t b) {
  const int32_t status = intersectAll(*m_target, *m_target, workingTolerance());
  // The words are stored before the status is tested, so they are set even when the intersection
  // fails.
  m_target->wordA = a;
  m_target->wordB = b;
  if (status != kGeoOk) return status;
  return splitAll(*m_target, m_tolerance);
}

int32_t CFragment::intersectAndMerge(int32_t a, int32_t b) {
  int32_t status = intersect(a, b);
  if (status != kGeoOk) return status;
  // From here on m_target is m_second, so a later intersect works on the paths there, and this
  // method then meets them with what m_first has gathered.
  m_target = &m_second;
  status = intersectAll(m_first, m_second, m_tolerance);
  if (status == kGeoOk) status = splitAll(m_first, m_tolerance);
  if (status == kGeoOk) status = splitAll(m_second, m_tolerance);
  if (status != kGeoOk) return status;
  status = m_first.appendRange(m_second, 0, m_second.count());
  if (status != kGeoOk) return status;
  // m_first now holds these pointers, so the list is emptied without deleting; deleteAll would
  // free paths still in use.
  m_second.removeAll();
  return kGeoOk;
}

// m_junctions and m_junctionPoints run in parallel, so the index from find fits both. A new
// junction must enter the points, the array and the hash, or none of them.
CJunction* CFragment::findOrCreateJunction(const C3Point& point) {
  const int32_t found = m_junctionIndex.find(point, m_junctionPoints);
  if (found >= 0) return static_cast<CJunction*>(m_junctions.getAt(found));
  CJunction* junction = new (std::nothrow) CJunction(point);
  if (junction == nullptr) return nullptr;
  try {
    m_junctionPoints.push_back(point);
  } catch (const std::bad_alloc&) {
    delete junction;
    return nullptr;
  }
  // The hash is filled only after the array accepted the junction, when count() - 1 is its index,
  // for example 4 for the fifth. If the array refused it, the last entry is another junction and
  // must stay, hence the comparison before removal.
  if (regions::addGrowing(&m_junctions, junction) != kGeoOk ||
      m_junctionIndex.insert(point, m_junctions.count() - 1) != kGeoOk) {
    if (m_junctions.getAt(m_junctions.count() - 1) == junction) m_junctions.removeAt(m_junctions.count() - 1);
    m_junctionPoints.pop_back();
    delete junction;
    return nullptr;
  }
  return junction;
}

int32_t CFragment::buildJunctions() {
  while (m_first.count() > 0) {
    CBooleanPath* path = static_cast<CBooleanPath*>(m_first.pop());
    if (path == nullptr) continue;
    C3Point start;
    C3Point end;
    if (path->pieceCount() == 0 || pathEnds(*path, &start, &end) != kGeoOk) {
      delete path;
      continue;
    }
    path->endJunction = findOrCreateJunction(end);
    CJunction* junction = path->endJunction == nullptr ? nullptr : findOrCreateJunction(start);
    if (junction == nullptr) {
      delete path;
      return kGeoOutOfMemory;
    }
    // kGeoOk also covers a path deleted as a duplicate, so the path must not be touched after
    // success.
    const int32_t status = attachAtStart(path, junction);
    if (status != kGeoOk) {
      delete path;
      return status;
    }
  }
  return kGeoOk;
}

int32_t CFragment::attachAtStart(CBooleanPath* path, CJunction* junction) {
  if (path->pieceCount() == 1) {
    const CCurve* curve = path->pieceAt(0)->curve();
    // The same edge already listed, in either direction.
    const CPathList* lists[2] = {&junction->paths, &path->endJunction->paths};
    // For a new edge from A to B, side 0 finds a listed A to B and side 1 a listed B to A. Two
    // halves of a circle share both junctions as well, but they survive because the curves must
    // also overlap.
    const CJunction* ends[2] = {path->endJunction, junction};
    for (int32_t side = 0; side < 2; ++side) {
      for (int32_t i = 0; i < lists[side]->count(); ++i) {
        const CBooleanPath* other = lists[side]->pathAt(i);
        if (other == nullptr || other->endJunction != ends[side] || other->pieceCount() != 1) continue;
        int32_t overlap = 0;
        const int32_t status = curvesOverlap(*curve, *other->pieceAt(0)->curve(), m_tolerance, &overlap);
        if (status != kGeoOk) return status;
        if (overlap != 0) {
          delete path;
          return kGeoOk;
        }
      }
    }
  }
  return junction->attach(path);
}

// Builds the same run in the other direction: pieces a, b, c become reversed copies of c, b, a
// with the path's ids. The path is linked to its twin only after attach, the last step that can
// fail, so a failure before that can simply delete the twin.
int32_t CFragment::makeReverse(CBooleanPath* path) {
  if (path->twin != nullptr) return kGeoOk;
  CBooleanPath* reversed = CBooleanPath::createFrom(*path);
  if (reversed == nullptr) return kGeoOutOfMemory;
  int32_t status = kGeoOk;
  for (int32_t i = path->pieceCount() - 1; i >= 0 && status == kGeoOk; --i) {
    CCurve* copy = path->pieceAt(i)->curve()->clone();
    if (copy == nullptr) {
      status = kGeoOutOfMemory;
      break;
    }
    status = copy->reverse();
    if (status != kGeoOk) {
      delete copy;
      break;
    }
    CBooleanCurve* piece = new (std::nothrow) CBooleanCurve(copy, m_tolerance, path->idLow, path->idHigh);
    if (piece == nullptr) {
      delete copy;
      status = kGeoOutOfMemory;
      break;
    }
    if (reversed->addPiece(piece) != kGeoOk) {
      delete piece;
      status = kGeoOutOfMemory;
    }
  }
  if (status == kGeoOk) status = path->endJunction->attach(reversed);
  if (status != kGeoOk) {
    delete reversed;
    path->twin = nullptr;
    return status;
  }
  reversed->endJunction = path->startJunction;
  reversed->twin = path;
  path->twin = reversed;
  return kGeoOk;
}

// A twin filed at a junction still to come is met again there, and makeReverse returns at once
// because its twin is already set.
int32_t CFragment::makeTwins() {
  for (int32_t j = 0; j < m_junctions.count(); ++j) {
    CJunction* junction = static_cast<CJunction*>(m_junctions.getAt(j));
    if (junction == nullptr) continue;
    // The list can grow while it is walked (a path that returns here); those have their twin already.
    for (int32_t i = 0; i < junction->paths.count(); ++i) {
      const int32_t status = makeReverse(junction->paths.pathAt(i));
      if (status != kGeoOk) return status;
    }
  }
  return kGeoOk;
}

int32_t CFragment::classifyLoops() {
  for (int32_t i = m_first.count() - 1; i >= 0; --i) {
    CBooleanPath* loop = m_first.pathAt(i);
    double sum = 0.0;
    for (int32_t k = 0; k < loop->pieceCount(); ++k) {
      const int32_t status = loop->pieceAt(k)->curve()->addAreaIntegral(&sum, nullptr);
      if (status != kGeoOk) return status;
    }
    // A loop that runs out along an edge and back along its twin sums to about zero and encloses
    // nothing, so it is dropped. NaN fails the first comparison and needs the isfinite test. Loops
    // with a negative sum stay in m_first as holes.
    if (std::fabs(sum) <= kGeoParamTol || !std::isfinite(sum)) {
      m_first.removeAt(i);
      delete loop;
    } else if (sum > 0.0) {
      updateExtents(loop, m_tolerance + kGeoPointTol);  // the box that rays test before the loop
      CPathList* region = new (std::nothrow) CPathList();
      if (region == nullptr) return kGeoOutOfMemory;
      if (regions::addGrowing(&m_regions, region) != kGeoOk) {
        delete region;
        return kGeoOutOfMemory;
      }
      m_first.removeAt(i);
      if (region->add(loop) != kGeoOk) {
        delete loop;
        return kGeoOutOfMemory;
      }
    }
  }
  try {
    // Region r goes in as box r, so the numbers the grid returns index m_regions directly. This
    // has to wait until every outer loop is known and sits at position 0 of its region, ahead of
    // any hole.
    std::vector<const CExtents*> boxes;
    for (int32_t r = 0; r < m_regions.count(); ++r) {
      boxes.push_back(&static_cast<CPathList*>(m_regions.getAt(r))->pathAt(0)->extents);
    }
    if (m_regionGrid.build(boxes) != kGeoOk) return kGeoOutOfMemory;
  } catch (const std::bad_alloc&) {
    return kGeoOutOfMemory;
  }
  while (m_first.count() > 0) {
    CBooleanPath* hole = static_cast<CBooleanPath*>(m_first.pop());
    const int32_t status = placeHole(hole);
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}

// A hole can share edges with outer loops through the twins, so a ray may start right on the loop;
// kNotSurrounding is the mode passed for that case.
int32_t CFragment::rayHitsLoop(const CBooleanPath& loop, const CRay& ray, double* nearest, int32_t* found) {
  return regions::rayHitsCurves(
      loop.pieceCount(), [&loop](int32_t i) -> const CCurve* { return loop.pieceAt(i)->curve(); }, ray, kGeoParamTol,
      regions::StartOnLoop::kNotSurrounding, nearest, found);
}

int32_t CFragment::placeHole(CBooleanPath* hole) {
  CPathList* home = nullptr;
  bool placed = false;
  std::vector<int32_t> around;
  // A ray through a piece end or grazing a piece proves nothing, so other pieces and further
  // rounds supply new ones: a hole of 4 pieces gets up to 196 rays.
  for (int32_t attempt = 0; attempt < kHoleTries && !placed; ++attempt) {
    for (int32_t k = 0; k < hole->pieceCount() && !placed; ++k) {
      C3Point origin;
      C3Point direction;
      if (regions::randomRayFrom(*hole->pieceAt(k)->curve(), false, &origin, &direction) != kGeoOk) continue;
      const CRay ray(origin, direction);
      // Only an outer loop around the origin can be crossed an odd number of times, and such a loop's
      // box holds the origin.
      CExtents at;
      at.addPoint(origin);
      if (m_regionGrid.query(at, &around) != kGeoOk) return kGeoOutOfMemory;
      // All regions tried with one ray share this value, and the next ray starts afresh. With
      // loops crossed at 8 and at 3, the one at 3 wins in either order: it replaces 8, while 8
      // cannot replace it.
      double nearest = kGeoMaxDouble;
      CPathList* closest = nullptr;
      bool failed = false;
      for (const int32_t r : around) {
        CPathList* region = static_cast<CPathList*>(m_regions.getAt(r));
        const CBooleanPath* outer = region == nullptr ? nullptr : region->pathAt(0);
        if (outer == nullptr || !regions::boxHolds(outer->extents, origin)) continue;
        int32_t found = 0;
        if (rayHitsLoop(*outer, ray, &nearest, &found) != kGeoOk) {
          failed = true;
          break;
        }
        if (found != 0) closest = region;
      }
      // A ray that finishes without finding a loop also settles the matter: no region surrounds
      // the hole. A failed ray is discarded with its closest region, since one not yet tried might
      // be nearer.
      if (!failed) {
        placed = true;
        home = closest;
      }
    }
  }
  // Holes without a home, including those whose rays all failed, go to m_unplaced, which
  // emitRegions does not walk. The outer contour of an isolated shape ends up there.
  CPathList* target = home != nullptr ? home : &m_unplaced;
  const int32_t status = target->add(hole);
  if (status != kGeoOk) delete hole;
  return status;
}

int32_t CFragment::startCandidateLoop(CBooleanPath*) {
  if (m_candidates == nullptr) return kGeoInvalidArgument;
  return m_candidates->startLoop();
}

int32_t CFragment::emitRegion(CPathList* region) {
  if (region->count() == 0) return kGeoOk;
  int32_t status = m_candidates->addCandidate();
  if (status != kGeoOk) return status;
  for (int32_t i = 0; i < region->count(); ++i) {
    CBooleanPath* loop = region->pathAt(i);
    if (loop == nullptr || loop->pieceCount() == 0) continue;
    C3Point start;
    C3Point end;
    loop->closedFlag = pathEnds(*loop, &start, &end) == kGeoOk && C3Point::distance(start, end) < m_tolerance ? 1 : 0;
    status = startCandidateLoop(loop);
    if (status != kGeoOk) return status;
    for (int32_t k = 0; k < loop->pieceCount(); ++k) {
      CBooleanCurve* piece = loop->pieceAt(k);
      CCurve* curve = piece->curve();
      if (curve == nullptr) continue;
      // Whichever branch succeeds, the piece must end up without its curve, because the curve goes
      // to the candidate list while the loop is deleted below.
      if (usesTrimmedCurves() != 0) {
        CCurve* trimmed = nullptr;
        status = curve->trim(curve->startParam(), curve->endParam(), &trimmed);
        if (status == kGeoNotSupported) {
          // A piece shorter than an arc's least interval (cut between two junctions that lie just
          // apart) is already bounded: it goes to the loop as it is.
          curve = piece->releaseCurve();
        } else if (status != kGeoOk) {
          return status;  // the piece still owns its curve
        } else {
          piece->setCurve(nullptr);  // trim handed back this curve or a new one that replaced it
          curve = trimmed;
        }
      } else {
        piece->releaseCurve();
      }
      status = m_candidates->addLoopCurve(curve, piece->idLow(), piece->idHigh());
      if (status != kGeoOk) return status;
    }
    status = m_candidates->endLoop();
    if (status != kGeoOk) return status;
    region->deleteAt(i);
  }
  status = m_candidates->endCandidate(m_candidateWord1, m_candidateWord2, 1, 0);
  region->deleteAll();
  return status;
}

int32_t CFragment::emitRegions() {
  // emitRegion calls addCandidate without a null test of its own, so this check has to come first.
  if (m_candidates == nullptr) return kGeoInvalidArgument;
  int32_t status = kGeoOk;
  for (int32_t r = 0; r < m_regions.count() && status == kGeoOk; ++r) {
    CPathList* region = static_cast<CPathList*>(m_regions.getAt(r));
    if (region != nullptr) status = emitRegion(region);
  }
  if (status == kGeoOk) m_regions.deleteAll();
  return status;
}

// Each stage reads what the one before it left, so the order is fixed: twins need both junctions
// of a path, and emission needs the holes placed. Without paths it succeeds and leaves the
// candidate list untouched.
int32_t CFragment::buildLoops() {
  if (m_first.count() == 0) return kGeoOk;
  int32_t status = buildJunctions();
  if (status == kGeoOk) status = makeTwins();
  if (status == kGeoOk) status = traceLoops();
  if (status == kGeoOk) status = classifyLoops();
  if (status == kGeoOk) status = emitRegions();
  return status;
}
