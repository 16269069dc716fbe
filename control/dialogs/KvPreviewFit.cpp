// The thumbnail's fit in the open dialog's preview area.
#include "control/dialogs/KvPreviewFit.h"

#include <algorithm>

// Fits the bitmap by its longer side first, then shrinks it again if the other side still
// overflows. A 400x200 bitmap in a 100x100 area gets w = 100, h = 50 at (0, 25). A width or height
// of zero or less gives an empty rectangle at the centre, ahead of any division.
CRect KvFitPreview(int width, int height, int areaWidth, int areaHeight) {
  int w = 0;
  int h = 0;
  if (width <= 0 || height <= 0) {
    return CRect(areaWidth / 2, areaHeight / 2, areaWidth / 2, areaHeight / 2);
  }
  if (width < height) {
    h = std::min(height, areaHeight);
    w = width * h / height;
    if (areaWidth < w) {
      h = areaWidth * h / w;
      w = areaWidth;
    }
  } else {
    w = std::min(width, areaWidth);
    h = height * w / width;
    if (areaHeight < h) {
      w = areaHeight * w / h;
      h = areaHeight;
    }
  }
  const int left = (areaWidth - w) / 2;
  const int top = (areaHeight - h) / 2;
  return CRect(left, top, left + w, top + h);
}
