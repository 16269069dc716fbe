// The resizing dialogs' anchor rule.
#include "control/window/KvResizing.h"

namespace KvResizing {
namespace {

constexpr unsigned kMinimised = 1;
constexpr int kLeastSide = 20;

}  // namespace

RECT Apply(RECT rect, unsigned anchor, int dx, int dy) {
  if ((anchor & kStretchRight) != 0) {
    rect.right += dx;
  } else if ((anchor & kMoveRight) != 0) {
    rect.left += dx;
    rect.right += dx;
  }
  if ((anchor & kStretchDown) != 0) {
    rect.bottom += dy;
  } else if ((anchor & kMoveDown) != 0) {
    rect.top += dy;
    rect.bottom += dy;
  }
  return rect;
}

bool Counts(unsigned type, int cx, int cy) { return type != kMinimised && cx >= kLeastSide && cy >= kLeastSide; }

CString ProfileSection(unsigned templateId) {
  CString section;
  section.Format(u"%x", templateId);
  return section;
}

}  // namespace KvResizing
