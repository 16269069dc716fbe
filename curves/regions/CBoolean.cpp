// Region engine: feeding paths, intersecting them and cutting them at their meeting points.
#include "curves/regions/CBoolean.h"

#include <cmath>
#include <new>
#include <vector>

#include "curves/CCurve.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoRandom.h"
#include "curves/CGeoStatus.h"
#include "curves/CRealArray.h"
#include "curves/regions/CBooleanCurve.h"
#include "curves/regions/CBooleanPath.h"
#include "curves/regions/CBoxGrid.h"
#include "curves/regions/CJunction.h"

namespace {

//! The snap of the boolean: this part of the largest coordinate.
constexpr double kRelativeSnap = 1e-9;

// A curve that keeps handing out pieces is cut off here; no real curve has this many corners.
constexpr int32_t kMaxPiecesPerCurve = 100000;
// Cuts this close to a piece's ends (in parameter) fall on the joint with the neighbouring piece.
constexpr double kEndGap = 1e-7;

// NaN fails the test as well as infinity, so one bad limit out of the six is enough to reject the
// box.
bool isFinite(const CExtents& box) {
  return std::isfinite(box.minX) && std::isfinite(box.maxX) && std::isfinite(box.minY) && std::isfinite(box.maxY) &&
         std::isfinite(box.minZ) && std::isfinite(box.maxZ);
}

// A piece that stays at one point (a segment of zero length turned into a line piece keeps a parameter
// range): it would give a loop of its own at a junction and no direction to turn to.
bool isPointLike(const CCurve& curve) {
  C3Point start;
  // The middle is needed because a closed curve also starts and ends at one point; a full circle
  // passes the first comparison but not the second.
  C3Point middle;
  C3Point end;
  const double t0 = curve.startParam();
  const double t1 = curve.endParam();
  return curve.evaluatePoint(t0, &start) == kGeoOk && curve.evaluatePoint((t0 + t1) / 2.0, &middle) == kGeoOk &&
         curve.evaluatePoint(t1, &end) == kGeoOk && start.isEqualTo(end) != 0 && start.isEqualTo(middle) != 0;
}

// p snaps to r when the arc length between them, estimated from the speed halfway, is within tolerance.
int32_t snaps(const CCurve& curve, double p, double r, double tolerance, bool* result) {
  *result = false;
  C3Point point;
  C3Point derivative;
  // At speed 10, parameters 0.5 and 0.50001 are about 1e-4 apart: they snap under a tolerance of
  // 1e-3 but not under 1e-6.
  const int32_t status = curve.evaluateTangent((p + r) / 2.0, &point, &derivative);
  if (status != kGeoOk) return status;
  *result = derivative.length() * std::fabs(p - r) <= tolerance;
  return kGeoOk;
}

// Stores the exact end value, which intersectPaths relies on when it compares parameters with ==.
// The end is tested after the start, so on a curve short enough for both to match the end wins.
int32_t snapToEnds(const CCurve& curve, double tolerance, double* p) {
  bool hit = false;
  int32_t status = snaps(curve, *p, curve.startParam(), tolerance, &hit);
  if (status != kGeoOk) return status;
  if (hit) *p = curve.startParam();
  status = snaps(curve, *p, curve.endParam(), tolerance, &hit);
  if (status != kGeoOk) return status;
  if (hit) *p = curve.endParam();
  return kGeoOk;
}

// Moves pieces [first, last] of `from` to the end of `to`, in order.
int32_t movePieces(CBooleanPath* from, int32_t first, int32_t last, CBooleanPath* to) {
  // An empty range is normal: a cut behind the last piece asks for the pieces from last + 1 to
  // last.
  if (last < first) return kGeoOk;
  const int32_t n = last - first + 1;
  // Appending comes before removing, so a failed append leaves the pieces in their old path.
  const int32_t status = to->pieces().appendRange(from->pieces(), first, n);
  if (status != kGeoOk) return status;
  from->pieces().removeRange(first, n);
  return kGeoOk;
}

}  // namespace

// Paths are collected in the first list to begin with. The fixed seed gives the engine the same
// random sequence each time one is built.
CBoolean::CBoolean() : m_target(&m_first) { CGeoRandom::srand(0); }

// Only a path that was begun and not ended is freed by hand; endPath clears m_current when it
// hands a path over.
CBoolean::~CBoolean() {
  delete m_current;
  m_current = nullptr;
}

int32_t CBoolean::usesTrimmedCurves() const { return 1; }

// The new path is allocated before the old one is dropped, so running out of memory leaves the
// path in progress untouched.
int32_t CBoolean::beginPath(int32_t closedFlag, int32_t loopFlag, int32_t idLow, int32_t idHigh) {
  CBooleanPath* path = new (std::nothrow) CBooleanPath(closedFlag, loopFlag, idLow, idHigh);
  if (path == nullptr) return kGeoOutOfMemory;
  delete m_current;  // a path begun and never ended
  m_current = path;
  return kGeoOk;
}

// Asks rest for one piece after another until nextPiece answers kGeoNothingToDo, which marks the
// last one. Each piece belongs to appendPiece from the moment it is passed on. When no path has
// been begun the curve is not touched and stays with the caller.
int32_t CBoolean::addCurve(CCurve* curve, int32_t idLow, int32_t idHigh) {
  if (m_current == nullptr) return kGeoInvalidArgument;
  if (curve == nullptr) return kGeoOk;
  int32_t count = 0;
  CCurve* rest = curve;
  for (;;) {
    CCurve* piece = nullptr;
    int32_t status = kGeoNothingToDo;
    // At the limit the whole remainder becomes the last piece, which ends the loop through the
    // piece == rest test below.
    if (count >= kMaxPiecesPerCurve) {
      piece = rest;
    } else {
      status = rest->nextPiece(&count, &piece);
    }
    if (status != kGeoOk && status != kGeoNothingToDo) {
      // piece can be the same object as rest, and deleting both would then free it twice.
      if (piece != rest) delete piece;
      delete rest;
      return status;
    }
    if (piece == rest) status = kGeoNothingToDo;  // a curve handing itself out is its own last piece
    if (piece != nullptr) {
      const int32_t added = appendPiece(piece, idLow, idHigh);
      if (added != kGeoOk) {
        // appendPiece has already freed the piece it could not add. rest is a separate object to
        // free only while more pieces were to follow.
        if (status == kGeoOk) delete rest;
        return added;
      }
    }
    if (status == kGeoNothingToDo) return kGeoOk;
  }
}

// Takes the piece over whatever the outcome: it ends up in the current path or is freed. A piece
// dropped for having no extent or no finite box counts as success, so one bad piece does not stop
// the feed. Once wrapped, the piece is freed through its wrapper.
int32_t CBoolean::appendPiece(CCurve* piece, int32_t idLow, int32_t idHigh) {
  if (piece->isDegenerate() != 0 || isPointLike(*piece)) {
    delete piece;
    return kGeoOk;
  }
  CBooleanCurve* wrapped = new (std::nothrow) CBooleanCurve(piece, m_tolerance, idLow, idHigh);
  if (wrapped == nullptr) {
    delete piece;
    return kGeoOutOfMemory;
  }
  // A piece without a finite box (non-finite input) can neither be cut nor placed.
  if (!isFinite(wrapped->extents())) {
    delete wrapped;
    return kGeoOk;
  }
  if (m_current->addPiece(wrapped) != kGeoOk) {
    delete wrapped;
    return kGeoOutOfMemory;
  }
  // Merged last, so the box of the path does not grow by a piece that was turned away.
  m_current->extents.merge(wrapped->extents());
  return kGeoOk;
}

int32_t CBoolean::intersect(int32_t, int32_t) { return kGeoNotSupported; }

int32_t CBoolean::intersectAndMerge(int32_t, int32_t) { return kGeoNotSupported; }

int32_t CBoolean::attachAtStart(CBooleanPath*, CJunction*) { return kGeoNotSupported; }

int32_t CBoolean::startCandidateLoop(CBooleanPath*) { return kGeoNotSupported; }

int32_t CBoolean::buildLoops() { return kGeoNotSupported; }

int32_t CBoolean::endPath() {
  CBooleanPath* path = m_current;
  if (path == nullptr) return kGeoOk;
  // Cleared before the path is handed over or deleted, as the destructor would otherwise free it a
  // second time.
  m_current = nullptr;
  m_extents.merge(path->extents);
  if (path->pieceCount() == 0) {
    delete path;
    return kGeoOk;
  }
  const int32_t status = m_target->add(path);
  if (status != kGeoOk) delete path;
  return status;
}

// Scales the snap with the largest x or y magnitude, taken as at least 1. With m_tolerance at
// 1e-6, coordinates up to 5,000,000 give 0.005, while coordinates up to 100 give 1e-7 and
// m_tolerance is kept.
double CBoolean::workingTolerance() const {
  double m = m_extents.maxX;
  if (m_extents.maxY > m) m = m_extents.maxY;
  if (-m_extents.minX > m) m = -m_extents.minX;
  if (-m_extents.minY > m) m = -m_extents.minY;
  // The negated form sends NaN to 1 as well.
  if (!(m >= 1.0)) m = 1.0;
  const double scaled = m * kRelativeSnap;
  return scaled > m_tolerance ? scaled : m_tolerance;
}

// Only records cuts on the pieces; the paths keep their shape until splitAll uses those cuts. Both
// arguments may be the same list: each pair is then met once, and a path also meets itself.
int32_t CBoolean::intersectAll(CPathList& a, CPathList& b, double tolerance) {
  const bool same = &a == &b;
  // Only paths whose boxes can overlap are met; they are met in the order of a plain double loop.
  CBoxGrid grid;
  std::vector<int32_t> near;
  try {
    std::vector<const CExtents*> boxes;
    boxes.reserve(static_cast<size_t>(b.count()));
    for (int32_t j = 0; j < b.count(); ++j) {
      // An empty slot still gets a box so that grid indices stay equal to indices in b; the loop
      // below skips the slot.
      boxes.push_back(b.pathAt(j) != nullptr ? &b.pathAt(j)->extents : &m_extents);
    }
    if (grid.build(boxes) != kGeoOk) return kGeoOutOfMemory;
  } catch (const std::bad_alloc&) {
    return kGeoOutOfMemory;
  }
  for (int32_t i = 0; i < a.count(); ++i) {
    CBooleanPath* p = a.pathAt(i);
    if (p == nullptr) continue;
    if (grid.query(p->extents, &near) != kGeoOk) return kGeoOutOfMemory;
    for (const int32_t j : near) {
      CBooleanPath* q = b.pathAt(j);
      // j == i is let through on purpose, for it is how crossings within one path are found.
      if ((same && j < i) || q == nullptr || p->extents.overlaps(q->extents, false) == 0) continue;
      const int32_t status = intersectPaths(p, q, tolerance);
      if (status != kGeoOk) return status;
    }
  }
  return kGeoOk;
}

int32_t CBoolean::recordSplit(CBooleanCurve* piece, double param, double tolerance) {
  CRealArray& splits = piece->splits();
  const CCurve& curve = *piece->curve();
  int32_t index = -1;
  splits.locate(param, 0.0, &index);
  // With cuts present but none located, the first cut is the one compared, so a near duplicate
  // just below it is caught too.
  if (index >= 0 || splits.count() > 0) {
    bool present = false;
    const int32_t status = snaps(curve, param, splits[index >= 0 ? index : 0], tolerance, &present);
    if (status != kGeoOk) return status;
    if (present) return kGeoOk;
  }
  return splits.insertAt(param, index + 1);
}

// Records each meeting point on both pieces involved. onC and onD run in parallel: entry k of each
// is the same point, given in the parameter of its own curve.
int32_t CBoolean::intersectPaths(CBooleanPath* p, CBooleanPath* q, double tolerance) {
  const bool same = p == q;
  CRealArray onC;
  CRealArray onD;
  for (int32_t i = 0; i < p->pieceCount(); ++i) {
    CBooleanCurve* c = p->pieceAt(i);
    const CCurve& cc = *c->curve();
    int32_t status = kGeoOk;
    if (same) {
      CRealArray self;
      status = cc.getSelfIntersections(&self, tolerance);
      if (status != kGeoOk) return status;
      for (int32_t k = 0; k < self.count(); ++k) {
        double s = self[k];
        status = snapToEnds(cc, tolerance, &s);
        if (status == kGeoOk) status = recordSplit(c, s, tolerance);
        if (status != kGeoOk) return status;
      }
    }
    // Within one path the loop starts behind piece i, so a pair is met once and piece i is left to
    // getSelfIntersections above.
    for (int32_t j = same ? i + 1 : 0; j < q->pieceCount(); ++j) {
      CBooleanCurve* d = q->pieceAt(j);
      if (c->extents().overlaps(d->extents(), false) == 0) continue;
      const CCurve& dc = *d->curve();
      status = intersectCurves(cc, dc, &onC, &onD, tolerance);
      if (status != kGeoOk) return status;
      // Without equal counts the entries cannot be paired, so this pair of pieces is passed over.
      if (onC.count() != onD.count()) continue;
      for (int32_t k = 0; k < onC.count(); ++k) {
        double s = onC[k];
        double t = onD[k];
        status = snapToEnds(cc, tolerance, &s);
        if (status == kGeoOk) status = snapToEnds(dc, tolerance, &t);
        if (status != kGeoOk) return status;
        // The joint of two consecutive pieces of one path is no crossing, nor is the seam where a closed
        // path's last piece meets its first.
        if (same && j == i + 1 && s == cc.endParam() && t == dc.startParam()) continue;
        // A closed path of two pieces needs both tests, since pieces 0 and 1 meet at the joint and
        // again at the seam.
        if (same && p->closedFlag != 0 && i == 0 && j == q->pieceCount() - 1 && s == cc.startParam() &&
            t == dc.endParam()) {
          continue;
        }
        status = recordSplit(c, s, tolerance);
        if (status == kGeoOk) status = recordSplit(d, t, tolerance);
        if (status != kGeoOk) return status;
      }
    }
  }
  return kGeoOk;
}

// Uses up cuts from the largest down and stops at the first that parts something. *state says
// where: 0 nowhere, 1 in front of the piece, 2 behind it, 3 inside it, with *created as the tail.
// Smaller cuts stay on the shortened piece for the next call: [0, 1] with cuts 0.3 and 0.7 first
// gives [0, 0.7] and [0.7, 1], then [0, 0.3] and [0.3, 0.7].
int32_t CBoolean::splitCurve(CBooleanCurve* piece, int32_t index, int32_t last, double tolerance, int32_t* state,
                             CBooleanCurve** created) {
  *state = 0;
  *created = nullptr;
  CRealArray& splits = piece->splits();
  splits.sort();
  CCurve* curve = piece->curve();
  while (splits.count() > 0) {
    const double x = splits[splits.count() - 1];
    splits.removeAt(splits.count() - 1);
    // A cut at the start of piece 0, or at the end of the last piece, lies on an end of the path
    // and parts nothing. Cuts come in descending order, so none after this one can lie further
    // inside, whereas after a hit at the end the loop has to go on.
    if (x < curve->startParam() + kEndGap) {
      if (index != 0) *state = 1;
      return kGeoOk;
    }
    if (x > curve->endParam() - kEndGap) {
      if (index == last) continue;
      *state = 2;
      return kGeoOk;
    }
    // The clone is taken before setEndParam shortens the curve in place, so that the tail still
    // reaches the old end.
    CCurve* tail = curve->clone();
    if (tail == nullptr) return kGeoOutOfMemory;
    int32_t status = curve->setEndParam(x);
    if (status == kGeoOk) status = tail->setStartParam(x);
    if (status != kGeoOk) {
      delete tail;
      return status;
    }
    *created = new (std::nothrow) CBooleanCurve(tail, tolerance, piece->idLow(), piece->idHigh());
    if (*created == nullptr) {
      delete tail;
      return kGeoOutOfMemory;
    }
    *state = 3;
    return kGeoOk;
  }
  return kGeoOk;
}

// Makes at most one change per call. kGeoOk asks the caller to call again, with *created null when
// a loop was merely opened; kGeoNothingToDo says that no cut is left to make.
int32_t CBoolean::splitPath(CBooleanPath* path, double tolerance, CBooleanPath** created) {
  *created = nullptr;
  const int32_t last = path->pieceCount() - 1;
  // A closed loop of one closed curve is first turned to begin and end at its largest cut.
  if (path->closedFlag != 0 && last == 0) {
    CBooleanCurve* only = path->pieceAt(0);
    CCurve* curve = only->curve();
    CRealArray& splits = only->splits();
    if (splits.count() > 0 && curve->isClosed() != 0) {
      splits.sort();
      const double x = splits[splits.count() - 1];
      splits.removeAt(splits.count() - 1);
      // The interval moves so that the seam falls on the cut, and the other cuts move by one span
      // to stay inside it. Over [0, 10] with cuts 2 and 7 the interval becomes [7, 17] and cut 2
      // becomes 12.
      const double span = curve->endParam() - curve->startParam();
      const int32_t status = curve->setInterval(x, x + span);
      if (status != kGeoOk) return status;
      double* cuts = splits.mutableData();
      for (int32_t k = 0; k < splits.count(); ++k) {
        if (cuts[k] < x) {
          cuts[k] += span;
        } else if (cuts[k] > x + span) {
          cuts[k] -= span;
        }
      }
      // With the flag cleared the next call skips this block and cuts the path as an open one.
      path->closedFlag = 0;
      path->loopFlag = 0;
      return kGeoOk;
    }
  }
  // Working from the back makes the part cut off a tail, so the pieces in front of n keep their
  // indices.
  for (int32_t n = last; n >= 0; --n) {
    int32_t state = 0;
    CBooleanCurve* piece = nullptr;
    const int32_t status = splitCurve(path->pieceAt(n), n, last, tolerance, &state, &piece);
    // A curve that refuses its new range ends the cutting of this path only; running out of memory
    // is passed on.
    if (status != kGeoOk) return status == kGeoOutOfMemory || state != 0 ? status : kGeoNothingToDo;
    if (state == 0) continue;
    CBooleanPath* cut = CBooleanPath::createFrom(*path);
    if (cut == nullptr) {
      delete piece;
      return kGeoOutOfMemory;
    }
    int32_t moved = kGeoOk;
    // The new tail goes in first because it precedes the pieces that followed n.
    if (state == 3 && cut->addPiece(piece) != kGeoOk) {
      delete piece;
      moved = kGeoOutOfMemory;
    }
    // A cut in front of piece n takes n along; a cut behind or inside it leaves n where it is.
    const int32_t from = state == 1 ? n : n + 1;
    if (moved == kGeoOk) moved = movePieces(path, from, last, cut);
    if (moved == kGeoOk && path->closedFlag != 0) {
      // The first cut of a closed loop only opens it: it now begins and ends at the cut.
      moved = movePieces(path, 0, path->pieceCount() - 1, cut);
      // Pieces A, B, C cut inside B stand in cut as B2, C, A, B1 by now. Moving them back keeps
      // the caller's path object in use, and no second path is needed.
      if (moved == kGeoOk) moved = movePieces(cut, 0, cut->pieceCount() - 1, path);
      path->closedFlag = 0;
      path->loopFlag = 0;
      delete cut;
      cut = nullptr;
      if (moved == kGeoOk) updateExtents(path, tolerance);
      return moved;
    }
    if (moved != kGeoOk) {
      delete cut;
      return moved;
    }
    path->loopFlag = 0;
    path->closedFlag = 0;
    updateExtents(cut, tolerance);
    updateExtents(path, tolerance);
    *created = cut;
    return kGeoOk;
  }
  return kGeoNothingToDo;
}

// Expects the cuts recorded by intersectAll. The walk runs downwards while new paths are added to
// the same list, so it does not visit them; the pieces they hold have had their cuts used up
// already.
int32_t CBoolean::splitAll(CPathList& list, double tolerance) {
  for (int32_t i = list.count() - 1; i >= 0; --i) {
    CBooleanPath* path = list.pathAt(i);
    if (path == nullptr) continue;
    for (;;) {
      CBooleanPath* created = nullptr;
      const int32_t status = splitPath(path, tolerance, &created);
      if (status == kGeoNothingToDo) break;
      if (status != kGeoOk) return status;
      if (created != nullptr && list.add(created) != kGeoOk) {
        delete created;
        return kGeoOutOfMemory;
      }
    }
  }
  return kGeoOk;
}

// Rebuilt from nothing because merging can only enlarge a box, and a path gets smaller when it is
// cut. The margin lets paths that merely touch within the tolerance still overlap in box tests.
void CBoolean::updateExtents(CBooleanPath* path, double tolerance) {
  path->extents.reset();
  for (int32_t i = 0; i < path->pieceCount(); ++i) {
    const CCurve* curve = path->pieceAt(i)->curve();
    if (curve != nullptr) curve->addToExtents(1, 0, &path->extents, nullptr);
  }
  path->extents.inflate(tolerance);
}

// Relies on the pieces standing in path order, each running from start to end. *start may already
// be written when reading the end fails.
int32_t CBoolean::pathEnds(const CBooleanPath& path, C3Point* start, C3Point* end) {
  const CBooleanCurve* first = path.pieceAt(0);
  const CBooleanCurve* last = path.pieceAt(path.pieceCount() - 1);
  if (first == nullptr || last == nullptr || first->curve() == nullptr || last->curve() == nullptr) {
    return kGeoInvalidArgument;
  }
  const int32_t status = first->curve()->getStartPoint(start);
  if (status != kGeoOk) return status;
  return last->curve()->getEndPoint(end);
}
