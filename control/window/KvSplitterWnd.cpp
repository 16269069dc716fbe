// The splitter bars' drag bounds and placement.
#include "control/window/KvSplitterWnd.h"

#include <algorithm>

IKvSplitterOwner::~IKvSplitterOwner() = default;

namespace KvSplitter {
namespace {

constexpr int kEdgeRoom = 6;

}  // namespace

bool DragBounds(bool horizontal, int thickness, const RECT& first, const RECT& second, const KvPaneLimits& firstLimits,
                const KvPaneLimits& secondLimits, int& low, int& high) {
  const int start = horizontal ? std::min(first.top, second.top) : std::min(first.left, second.left);
  const int end = horizontal ? std::max(first.bottom, second.bottom) : std::max(first.right, second.right);
  const int firstMin = horizontal ? firstLimits.minHeight : firstLimits.minWidth;
  const int secondMin = horizontal ? secondLimits.minHeight : secondLimits.minWidth;
  const int firstMax = horizontal ? firstLimits.maxHeight : firstLimits.maxWidth;
  const int secondMax = horizontal ? secondLimits.maxHeight : secondLimits.maxWidth;
  low = start + std::max(firstMin, kEdgeRoom);
  high = end - std::max(secondMin + thickness, kEdgeRoom);
  if (firstMax < end - start) {
    high = std::min(high, start + firstMax);
  }
  if (secondMax < end - start) {
    low = std::max(low, end - (secondMax + thickness));
  }
  return low < high;
}

int Clamp(int value, int low, int high) {
  if (value <= low) {
    return low;
  }
  if (value >= high) {
    return high;
  }
  return value;
}

RECT BarRect(bool horizontal, int thickness, int length, int cx, int cy) {
  const int t = 2 * (thickness / 2);
  const int half = length / 2;
  if (horizontal) {
    return RECT{cx - half, cy - t / 2, cx - half + 2 * half, cy - t / 2 + t};
  }
  return RECT{cx - t / 2, cy - half, cx - t / 2 + t, cy - half + 2 * half};
}

}  // namespace KvSplitter
