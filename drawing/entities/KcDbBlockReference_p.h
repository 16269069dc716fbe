// The guards of the block reference walks: the nesting guard that refuses a block already being
// walked on this thread (or nesting beyond a fixed depth), and the no-clip-exclusion switch.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include <cstddef>

class KvBlockNesting {
 public:
  //! Blocks nested deeper than this are refused like a cycle.
  static constexpr std::size_t kMaxDepth = 256;

  explicit KvBlockNesting(const KcDbObjectId& block);
  ~KvBlockNesting();
  KvBlockNesting(const KvBlockNesting&) = delete;
  KvBlockNesting& operator=(const KvBlockNesting&) = delete;

  //! The block is already being walked (a cycle) or the nesting is too deep.
  bool refused() const { return m_bRefused; }

  //! Whether the last walk on this thread ended refused; cleared by the reader.
  static bool lastWalkRefused();
  //! Passes a refusal met below on to the walk above.
  static void markRefused();
  //! A frozen layer (or an off one when `offHides`) that is not layer "0".
  static bool isLayerHidden(const KcDbObjectId& layerId, const KcDbObjectId& zeroLayer, bool offHides,
                            bool unplottableHides = false);
  static bool noClipExclusion();
  static bool fastIntersection();
  static bool blockWithBlock();

 private:
  bool m_bRefused = false;
};
