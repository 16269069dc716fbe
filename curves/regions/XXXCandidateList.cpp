// Hatch boundary candidates: filling by the fragmenter, nesting, picking and the loops' object ids.
#include "curves/regions/XXXCandidateList.h"

#include <new>
#include <vector>

#include "curves/CCurve.h"
#include "curves/CExtents.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CRay.h"
#include "curves/regions/CGrowth.h"
#include "curves/regions/CPath.h"
#include "curves/regions/CRayHits.h"
#include "curves/regions/XXXCandidate.h"

namespace {

// Collects candidates from a stream of calls: addCandidate, then startLoop, addLoopCurve and
// endLoop per loop, then endCandidate, each acting on the last candidate and its last loop. Beside
// the geometry runs a linked list of id entries, keyed by candidate and loop number, which
// copyLoopIds searches. After filling, buildNesting sends random rays against the holes of other
// candidates to find parents. pickAtPoint spreads marks down those links, so islands are marked
// only if nesting was built first.
constexpr int32_t kEnclosingTries = 7;
// The second mark goes down this many levels whatever islandDepth says.
constexpr int32_t kSecondMarkLevels = 24;

}  // namespace

XXXCandidateList::XXXCandidateList(KvBoundaryBuilder* builder) : m_builder(builder) {}

XXXCandidateList::~XXXCandidateList() {
  // An entry that endLoop has not closed is not yet in the linked list, so it is freed separately.
  delete m_currentEntry;
  LoopEntry* entry = m_firstEntry;
  while (entry != nullptr) {
    LoopEntry* next = entry->next;
    delete entry;
    entry = next;
  }
  m_candidates.deleteAll();
}

XXXCandidate* XXXCandidateList::candidateAt(int32_t index) const {
  return static_cast<XXXCandidate*>(m_candidates.getAt(index));
}

int32_t XXXCandidateList::addCandidate() {
  // Loop numbers restart with each candidate, so its outer loop is number 0.
  m_loopCounter = 0;
  XXXCandidate* candidate = new (std::nothrow) XXXCandidate();
  if (candidate == nullptr) return kGeoOutOfMemory;
  if (regions::addGrowing(&m_candidates, candidate) != kGeoOk) {
    delete candidate;
    return kGeoOutOfMemory;
  }
  return kGeoOk;
}

int32_t XXXCandidateList::startLoop() {
  XXXCandidate* candidate = candidateAt(m_candidates.count() - 1);
  if (candidate == nullptr) return kGeoInvalidArgument;
  CPath* loop = new (std::nothrow) CPath();
  if (loop == nullptr) return kGeoOutOfMemory;
  if (candidate->loops.add(loop) != kGeoOk) {
    delete loop;
    return kGeoOutOfMemory;
  }
  // A new loop may be a candidate's first hole. The candidate count, which is all prepareHoleGrid
  // compares, stays the same, so the grid is invalidated here.
  m_holeGridFor = -1;
  delete m_currentEntry;  // a loop started and never ended
  m_currentEntry = new (std::nothrow) LoopEntry{m_candidateCounter, m_loopCounter, {}, nullptr};
  return m_currentEntry == nullptr ? kGeoNotSupported : kGeoOk;
}

int32_t XXXCandidateList::addLoopCurve(CCurve* curve, int32_t idLow, int32_t idHigh) {
  if (curve == nullptr) return kGeoOk;
  XXXCandidate* candidate = candidateAt(m_candidates.count() - 1);
  CPath* loop = candidate == nullptr ? nullptr : candidate->loops.pathAt(candidate->loops.count() - 1);
  if (loop == nullptr) {
    delete curve;
    return kGeoInvalidArgument;
  }
  m_holeGridFor = -1;
  // Has to run before addCurve, because the second argument depends on the loop still being empty.
  curve->addToExtents(1, loop->count() == 0 ? 1 : 0, &candidate->extents, nullptr);
  int32_t status = loop->addCurve(curve, true);
  if (status != kGeoOk) {
    delete curve;
    return status;
  }
  // The loop owns the curve by now, so a failure here is returned without deleting it.
  if (m_currentEntry != nullptr) status = m_currentEntry->ids.appendUnique(idLow, idHigh);
  return status;
}

int32_t XXXCandidateList::endLoop() {
  XXXCandidate* candidate = candidateAt(m_candidates.count() - 1);
  CPath* loop = candidate == nullptr ? nullptr : candidate->loops.pathAt(candidate->loops.count() - 1);
  const int32_t status = loop == nullptr ? kGeoNothingToDo : loop->updateEnds();
  // The entry is listed and the loop counter advances even when updateEnds fails, which keeps loop
  // numbers in step with the candidate's loops.
  if (m_currentEntry != nullptr) {
    if (m_lastEntry == nullptr) {
      m_firstEntry = m_currentEntry;
    } else {
      m_lastEntry->next = m_currentEntry;
    }
    m_lastEntry = m_currentEntry;
    m_currentEntry = nullptr;
  }
  ++m_loopCounter;
  return status;
}

int32_t XXXCandidateList::endCandidate(int32_t, int32_t, int32_t, int32_t) {
  // Equals the index of the open candidate only while each addCandidate is matched by one
  // endCandidate.
  ++m_candidateCounter;
  return kGeoOk;
}

int32_t XXXCandidateList::buildNesting() {
  for (int32_t i = 0; i < m_candidates.count(); ++i) {
    const int32_t enclosing = findEnclosing(i);
    // No enclosing hole and an undecided search both give -1, and the candidate then stays at the
    // top level.
    if (enclosing < 0 || enclosing == i) continue;
    const int32_t status = candidateAt(enclosing)->adopt(candidateAt(i));
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}

// The caller carries nearest from loop to loop: after 5.0 from one hole, an odd count starting at
// 3.0 replaces it and sets found, while one starting at 8.0 changes nothing.
int32_t XXXCandidateList::rayHitsPath(const CPath& loop, const CRay& ray, double* nearest, int32_t* found) {
  return regions::rayHitsCurves(
      loop.count(), [&loop](int32_t i) -> const CCurve* { return loop.curveAt(i); }, ray, kGeoPointTol,
      regions::StartOnLoop::kSurrounding, nearest, found);
}

int32_t XXXCandidateList::prepareHoleGrid() {
  if (m_holeGridFor == m_candidates.count()) return kGeoOk;
  // Cleared before the work, so a build that fails halfway is not taken for a finished one on the
  // next call.
  m_holeGridFor = -1;
  try {
    m_withHoles.clear();
    std::vector<const CExtents*> boxes;
    for (int32_t j = 0; j < m_candidates.count(); ++j) {
      const XXXCandidate* other = candidateAt(j);
      if (other == nullptr || other->loops.count() < 2) continue;
      // Filled in step with boxes, so a grid answer can be turned back into a candidate: if
      // candidates 1 and 4 have holes, answer 1 means candidate 4.
      m_withHoles.push_back(j);
      boxes.push_back(&other->extents);
    }
    if (m_holeGrid.build(boxes) != kGeoOk) return kGeoOutOfMemory;
  } catch (const std::bad_alloc&) {
    return kGeoOutOfMemory;
  }
  m_holeGridFor = m_candidates.count();
  return kGeoOk;
}

// Sends rays from random points of the candidate's outer loop, one per curve, in up to 7 rounds.
// The first ray that meets no failure decides, even when it finds no hole. As nearest is shared by
// all holes on that ray, the hole with the closest crossing ends up in result.
int32_t XXXCandidateList::findEnclosing(int32_t index) {
  const XXXCandidate* candidate = candidateAt(index);
  const CPath* outer = candidate == nullptr ? nullptr : candidate->loops.pathAt(0);
  if (outer == nullptr || prepareHoleGrid() != kGeoOk) return -1;
  std::vector<int32_t> around;
  for (int32_t attempt = 0; attempt < kEnclosingTries; ++attempt) {
    for (int32_t k = 0; k < outer->count(); ++k) {
      const CCurve* curve = outer->curveAt(k);
      C3Point origin;
      C3Point direction;
      if (curve == nullptr || regions::randomRayFrom(*curve, true, &origin, &direction) != kGeoOk) continue;
      const CRay ray(origin, direction);
      int32_t result = -1;
      double nearest = kGeoMaxDouble;
      bool failed = false;
      // Only candidates with holes can enclose, and only those whose box holds the ray's origin.
      CExtents at;
      at.addPoint(origin);
      if (m_holeGrid.query(at, &around) != kGeoOk) return -1;
      for (size_t n = 0; n < around.size() && !failed; ++n) {
        const int32_t j = m_withHoles[static_cast<size_t>(around[n])];
        const XXXCandidate* other = candidateAt(j);
        if (j == index || other == nullptr || other->extents.containsStrictly(origin, true) == 0) continue;
        // Starts at 1 because loop 0 is the outer loop, and lying inside that alone does not make
        // an island.
        for (int32_t h = 1; h < other->loops.count() && !failed; ++h) {
          const CPath* hole = other->loops.pathAt(h);
          if (hole == nullptr) continue;
          int32_t found = 0;
          if (rayHitsPath(*hole, ray, &nearest, &found) != kGeoOk) {
            // One undecided hole voids the whole ray, since that hole might have been the nearest;
            // the next curve supplies a new ray.
            failed = true;
          } else if (found != 0) {
            result = j;
          }
        }
      }
      if (!failed) return result;
    }
  }
  return -1;
}

bool XXXCandidateList::containsPick(const XXXCandidate& candidate, const C3Point& point) const {
  const CExtents& box = candidate.extents;
  const bool inBox =
      box.containsStrictly(point, true) != 0 ||
      CExtents::classifyInParallelogram(point, C3Point(box.minX, box.minY, 0.0), C3Point(box.maxX, box.minY, 0.0),
                                        C3Point(box.maxX, box.maxY, 0.0), 0.0) != 0;
  if (!inBox) return false;
  int32_t where = CRegion::kOutside;
  candidate.loops.contains(point, kGeoPointTol, &where);
  // A point on an outline counts as picked too.
  return where != CRegion::kOutside;
}

// Depth counts the levels below the candidate: 0 marks it alone, 1 adds its direct children.
// clearPicked, setHatch and setSecond walk the same way.
void XXXCandidateList::markPicked(XXXCandidate* candidate, int32_t depth) {
  candidate->pickedMark = 1;
  if (depth <= 0) return;
  for (int32_t i = 0; i < candidate->children.count(); ++i) markPicked(candidate->childAt(i), depth - 1);
}

void XXXCandidateList::clearPicked(XXXCandidate* candidate, int32_t depth) {
  candidate->pickedMark = 0;
  if (depth <= 0) return;
  for (int32_t i = 0; i < candidate->children.count(); ++i) clearPicked(candidate->childAt(i), depth - 1);
}

void XXXCandidateList::setHatch(XXXCandidate* candidate, uint8_t value, int32_t depth) {
  candidate->hatchMark = value;
  if (depth <= 0) return;
  for (int32_t i = 0; i < candidate->children.count(); ++i) setHatch(candidate->childAt(i), value, depth - 1);
}

void XXXCandidateList::setSecond(XXXCandidate* candidate, uint8_t value, int32_t depth) {
  candidate->secondMark = value;
  if (depth <= 0) return;
  for (int32_t i = 0; i < candidate->children.count(); ++i) setSecond(candidate->childAt(i), value, depth - 1);
}

void XXXCandidateList::clearPicks() {
  // Each candidate is a starting point here, so even depth 0 clears all picked marks. The hatch
  // and second marks stay, because the next toggling pick depends on them.
  for (int32_t i = 0; i < m_candidates.count(); ++i) clearPicked(candidateAt(i), islandDepth);
}

int32_t XXXCandidateList::pickAtPoint(const C3Point& point) {
  XXXCandidate* picked = nullptr;
  for (int32_t i = 0; i < m_candidates.count() && picked == nullptr; ++i) {
    XXXCandidate* candidate = candidateAt(i);
    if (candidate != nullptr && containsPick(*candidate, point)) picked = candidate;
  }
  if (picked == nullptr) return kNotPicked;
  markPicked(picked, islandDepth);
  if (toggleMode != 0) {
    // Islands take the picked candidate's new value instead of flipping their own, so an already
    // hatched island under an unhatched parent stays hatched.
    setHatch(picked, picked->hatchMark != 0 ? 0 : 1, islandDepth);
    setSecond(picked, picked->secondMark != 0 ? 0 : 1, kSecondMarkLevels);
  } else {
    setHatch(picked, 1, islandDepth);
    setSecond(picked, 1, kSecondMarkLevels);
  }
  return kGeoOk;
}

void XXXCandidateList::copyLoopIds(CLoopIdList* result, int32_t* found, int32_t candidateIndex,
                                   int32_t loopIndex) const {
  *found = 0;
  for (const LoopEntry* entry = m_firstEntry; entry != nullptr; entry = entry->next) {
    if (entry->candidateIndex != candidateIndex || entry->loopIndex != loopIndex) continue;
    *found = 1;
    // A null result asks only whether the loop is listed.
    if (result != nullptr) result->copyFrom(entry->ids);
  }
}
