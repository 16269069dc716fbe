// A chain of curve pieces running end to end inside the region engine. While loops are traced, paths
// are also the edges of the junction graph: each runs from its start junction to its end junction and
// has a twin running the other way.
#pragma once

#include <cstdint>

#include "curves/CExtents.h"
#include "curves/CGeoObjectArray.h"

class CBooleanCurve;
class CJunction;

class CBooleanPath : public CGeoObject {
 public:
  CBooleanPath(int32_t closedFlag, int32_t loopFlag, int32_t idLow, int32_t idHigh);
  CBooleanPath(const CBooleanPath&) = delete;
  CBooleanPath& operator=(const CBooleanPath&) = delete;
  // Clears the back pointers of the previous and next path and of the twin, then deletes the pieces.
  ~CBooleanPath() override;

  // A new empty path with the model's loop flag, closed flag and source id; null when memory runs out.
  static CBooleanPath* createFrom(const CBooleanPath& model);

  int32_t pieceCount() const { return m_curves.count(); }
  CBooleanCurve* pieceAt(int32_t index) const;
  CGeoObjectArray& pieces() { return m_curves; }
  // Appends and takes ownership; on failure the caller keeps the piece.
  int32_t addPiece(CBooleanCurve* piece);
  // Clears the previous, next and twin links, and the neighbours' pointers back to this path.
  void unlink();

  CBooleanPath* previous = nullptr;
  CBooleanPath* next = nullptr;
  int32_t state = 0;
  CExtents extents;
  CBooleanPath* twin = nullptr;
  CJunction* endJunction = nullptr;
  CJunction* startJunction = nullptr;
  int32_t loopFlag;
  int32_t closedFlag;
  int32_t idLow;
  int32_t idHigh;

 private:
  CGeoObjectArray m_curves;
};
