// Region engine: tracing the closed loops of the junction graph. From each junction the walk keeps
// turning as far left as it can, so every loop it closes has its inside on the left: the faces come out
// counter-clockwise and the outline of each connected group of curves clockwise.
#include "curves/regions/CBoolean.h"

#include <cmath>

#include "curves/C3Point.h"
#include "curves/CCurve.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/regions/CBooleanCurve.h"
#include "curves/regions/CBooleanPath.h"
#include "curves/regions/CJunction.h"

namespace {

constexpr double kAngleTie = 3e-4;

bool unitTangent(const CCurve& curve, double t, C3Point* tangent) {
  C3Point point;
  return curve.evaluateTangent(t, &point, tangent) == kGeoOk && tangent->normalize() == kGeoOk;
}

const CCurve* firstCurve(const CBooleanPath& path) {
  const CBooleanCurve* piece = path.pieceAt(0);
  return piece == nullptr ? nullptr : piece->curve();
}

const CCurve* lastCurve(const CBooleanPath& path) {
  const CBooleanCurve* piece = path.pieceAt(path.pieceCount() - 1);
  return piece == nullptr ? nullptr : piece->curve();
}

}  // namespace

bool CBoolean::isBetterTurn(const CCurve& incoming, const CCurve& best, const CCurve& candidate) {
  C3Point in;
  C3Point toBest;
  C3Point toCandidate;
  if (!unitTangent(incoming, incoming.endParam(), &in) || !unitTangent(best, best.startParam(), &toBest) ||
      !unitTangent(candidate, candidate.startParam(), &toCandidate)) {
    return false;
  }
  double a1 = 0.0;
  double a2 = 0.0;
  if (C3Point::angleTo(in, toBest, &a1, nullptr) != kGeoOk ||
      C3Point::angleTo(in, toCandidate, &a2, nullptr) != kGeoOk) {
    return false;
  }
  // A full reversal counts as +pi, whichever side round-off put it on.
  if (std::fabs(a1 + kGeoPi) < kAngleTie) a1 = kGeoPi;
  if (std::fabs(a2 + kGeoPi) < kAngleTie) a2 = kGeoPi;
  if (std::fabs(a1 - a2) < kAngleTie) {
    double k1 = 0.0;
    double k2 = 0.0;
    if (best.curvatureAt(best.startParam(), &k1, nullptr) != kGeoOk ||
        candidate.curvatureAt(candidate.startParam(), &k2, nullptr) != kGeoOk || !(k1 < k2)) {
      return false;
    }
  } else if (!(a1 < a2)) {
    return false;
  }
  if (std::fabs(a2 - kGeoPi) < kAngleTie) {
    // Turning straight back wins only when it curls away to the left of the incoming curve.
    double kCandidate = 0.0;
    double kIncoming = 0.0;
    if (candidate.curvatureAt(candidate.startParam(), &kCandidate, nullptr) != kGeoOk ||
        incoming.curvatureAt(incoming.endParam(), &kIncoming, nullptr) != kGeoOk) {
      return false;
    }
    return kCandidate < -kIncoming;
  }
  return true;
}

CBooleanPath* CBoolean::chooseNext(CJunction* junction, CBooleanPath* current, CBooleanPath** closedAfter) {
  *closedAfter = nullptr;
  CBooleanPath* chosen = nullptr;
  const CPathList& paths = junction->paths;
  if (current == nullptr) {
    chosen = paths.pathAt(0);
  } else {
    const CCurve* incoming = lastCurve(*current);
    for (int32_t i = 0; i < paths.count(); ++i) {
      CBooleanPath* path = paths.pathAt(i);
      if (path == nullptr || (current->twin != nullptr && path == current->twin)) continue;
      if (chosen == nullptr) {
        chosen = path;
        continue;
      }
      const CCurve* best = firstCurve(*chosen);
      const CCurve* candidate = firstCurve(*path);
      if (incoming != nullptr && best != nullptr && candidate != nullptr &&
          isBetterTurn(*incoming, *best, *candidate)) {
        chosen = path;
      }
    }
  }
  if (chosen == nullptr) return nullptr;
  // Links stay symmetric (a.next == b exactly when b.previous == a), so deleting either end is safe.
  CBooleanPath* before = chosen->previous;
  if (before != nullptr && before->next == chosen) before->next = nullptr;
  if (current != nullptr) {
    if (current->next != nullptr && current->next->previous == current) current->next->previous = nullptr;
    current->next = chosen;
  }
  chosen->previous = current;
  *closedAfter = before;  // the walk came back to a path already in the chain
  return chosen;
}

void CBoolean::forgetChainBefore(CBooleanPath* path) {
  CBooleanPath* link = path == nullptr ? nullptr : path->previous;
  for (int32_t guard = 0; link != nullptr && guard < kMaxTraceSteps; ++guard) {
    CBooleanPath* previous = link->previous;
    link->unlink();
    link = previous;
  }
}

void CBoolean::detachPath(CBooleanPath* path) {
  if (path->startJunction != nullptr) path->startJunction->paths.detach(path);
  path->unlink();
}

int32_t CBoolean::closeLoop(CBooleanPath* path, CBooleanPath** current) {
  CBooleanPath* member = path->next;
  for (int32_t joins = 0; member != nullptr && member != path && joins < kMaxTraceSteps; ++joins) {
    CBooleanPath* following = member->next;
    detachPath(member);
    const int32_t moved = path->pieces().appendRange(member->pieces(), 0, member->pieceCount());
    if (moved != kGeoOk) {
      delete member;
      if (*current == member) *current = nullptr;
      return moved;
    }
    member->pieces().removeAll();
    path->endJunction = member->endJunction;
    if (*current == member) *current = nullptr;
    delete member;
    path->next = following;
    if (following != nullptr && following != path) following->previous = path;
    member = following;
  }
  path->loopFlag = 1;
  detachPath(path);
  if (*current == path) *current = nullptr;
  const int32_t status = m_first.add(path);
  if (status != kGeoOk) delete path;
  return status;
}

int32_t CBoolean::traceLoops() {
  for (int32_t j = 0; j < m_junctions.count(); ++j) {
    CJunction* start = static_cast<CJunction*>(m_junctions.getAt(j));
    CJunction* present = start;
    CBooleanPath* current = nullptr;
    for (int32_t step = 0; present != nullptr && step < kMaxTraceSteps; ++step) {
      CBooleanPath* closedAfter = nullptr;
      CBooleanPath* chosen = chooseNext(present, current, &closedAfter);
      if (chosen == nullptr) {
        // A dead end: what is left here (at most the way back) goes, then the current path, and the
        // walk backs up one path.
        while (present->paths.count() > 0) {
          CBooleanPath* path = present->paths.pathAt(present->paths.count() - 1);
          present->paths.removeAt(present->paths.count() - 1);
          // A path of the chain itself can end here (the way back over a bridge): the chain before it
          // is cut off from the walk and must not look like a chain later.
          forgetChainBefore(path);
          delete path;
        }
        if (current == nullptr) {
          // The walk closed its loops and stopped elsewhere; paths still leaving the start (the far side
          // of a face the walk passed along) would never be walked again: the walk begins anew there.
          if (present == start || start->paths.count() == 0) break;
          present = start;
          continue;
        }
        CJunction* back = current->startJunction;
        CBooleanPath* previous = current->previous;
        detachPath(current);
        delete current;
        present = back;
        current = previous;
        continue;
      }
      if (closedAfter != nullptr) {
        current = closedAfter;
        const int32_t status = closeLoop(chosen, &current);
        if (status != kGeoOk) return status;
        continue;
      }
      current = chosen;
      present = chosen->endJunction;
    }
    // A walk cut short by the step guard leaves its chain; its paths stay in the graph for the walks
    // from later junctions, which must not mistake the stale links for a closed loop.
    forgetChainBefore(current);
    if (current != nullptr) current->unlink();
  }
  return kGeoOk;
}
