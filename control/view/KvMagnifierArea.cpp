// The magnifier's window on the drawing and its cursor size.
#include "control/view/KvMagnifierArea.h"

#include "kernel/core/KvViewData.h"

// Finds the drawing window by going from the cursor's drawing point to its view pixel, stepping
// half the shown size both ways and mapping back. A 200 x 100 client at magnification 4 steps 25
// and 12.5 pixels.
KvMagnifierArea KvMagnifierArea::Around(const KvViewData& view, const KcGePoint3d& cursor, int w, int h, double m) {
  const KcGePoint2d pixel = view.DpointToVpoint(KcGePoint2d(cursor.x, cursor.y));
  const double halfW = w / (2.0 * m);
  const double halfH = h / (2.0 * m);
  const double x1 = pixel.x - halfW, y1 = pixel.y - halfH;
  const double x2 = pixel.x + halfW, y2 = pixel.y + halfH;
  KvMagnifierArea area;
  area.corner1 = KcGePoint2d(view.VxToDx(x1, y1), view.VyToDy(x1, y1));
  area.corner2 = KcGePoint2d(view.VxToDx(x2, y2), view.VyToDy(x2, y2));
  return area;
}

// The casts drop the fraction, so 205 / 4 = 51.25 gives 51.
void KvMagnifierArea::CursorSize(int w, int h, double m, int& cursorW, int& cursorH) {
  cursorW = static_cast<int>(w / m);
  cursorH = static_cast<int>(h / m);
}
