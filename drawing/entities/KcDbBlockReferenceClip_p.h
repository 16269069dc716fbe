// The clip stack of block reference drawing: one level per block reference being drawn on this
// thread, with its block transform accumulated into world coordinates and its clip evaluator, so
// that an entity of a nested block is drawn only when every clipped reference above it accepts it.
#pragma once

#include "geometry/KcGeMatrix3d.h"

class KcDbEntity;
class KvFilter;

class KvClipLevel {
 public:
  //! Opens a level for a reference with block transform `block` (relative to the level above) and
  //! its evaluator (null when it is not clipped).
  KvClipLevel(const KcGeMatrix3d& block, const KvFilter* filter);
  ~KvClipLevel();
  KvClipLevel(const KvClipLevel&) = delete;
  KvClipLevel& operator=(const KvClipLevel&) = delete;

  //! The world transform of the coordinates the next reference lives in (identity at the top).
  static KcGeMatrix3d parentToWorld();
  //! Whether an entity of the innermost level's block overlaps every clip boundary on the stack.
  static bool accepts(const KcDbEntity* entity);
};
