// Paths of the region engine.
#include "curves/regions/CBooleanPath.h"

#include <new>

#include "curves/regions/CBooleanCurve.h"

CBooleanPath::CBooleanPath(int32_t closed, int32_t loop, int32_t low, int32_t high)
    : loopFlag(loop), closedFlag(closed), idLow(low), idHigh(high) {}

CBooleanPath* CBooleanPath::createFrom(const CBooleanPath& model) {
  // Box, state, links and junctions start at their defaults, not the model's.
  return new (std::nothrow) CBooleanPath(model.closedFlag, model.loopFlag, model.idLow, model.idHigh);
}

CBooleanPath::~CBooleanPath() { unlink(); }

CBooleanCurve* CBooleanPath::pieceAt(int32_t index) const { return static_cast<CBooleanCurve*>(m_curves.getAt(index)); }

int32_t CBooleanPath::addPiece(CBooleanCurve* piece) { return m_curves.add(piece); }

// A neighbour's pointer is cleared only while it still points here: if next already has another
// path as previous, that link survives. The junction's list is untouched, so detachPath removes
// the path from it separately.
void CBooleanPath::unlink() {
  if (previous != nullptr && previous->next == this) previous->next = nullptr;
  if (next != nullptr && next->previous == this) next->previous = nullptr;
  if (twin != nullptr && twin->twin == this) twin->twin = nullptr;
  previous = nullptr;
  next = nullptr;
  twin = nullptr;
}
