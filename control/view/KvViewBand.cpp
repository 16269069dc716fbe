// The rubber band's outline in the view's pixels.
#include "control/view/KvViewBand.h"

#include "geometry/KcGePoint3d.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxdc.h"

namespace KvViewBand {

// Draws the rectangle with the two points as opposite corners and its sides along the view's axes,
// not the drawing's. The view computes the two missing corners, which matters when it is turned.
void DrawOutline(CDC* dc, const KvViewData& view, const KcGePoint2d& first, const KcGePoint2d& second) {
  KcGePoint3d third;
  KcGePoint3d fourth;
  const KcGePoint3d a(first.x, first.y, 0);
  const KcGePoint3d b(second.x, second.y, 0);
  view.ClacOrthViewRect(a, b, third, fourth);
  // The first corner is repeated so that one MoveTo and four LineTo calls close the outline.
  const KcGePoint3d corners[] = {a, third, b, fourth, a};
  for (int i = 0; i < 5; ++i) {
    const CPoint pixel = view.Display_VpointToVVpoint(KcGePoint2d(corners[i].x, corners[i].y));
    i == 0 ? static_cast<void>(dc->MoveTo(pixel.x, pixel.y)) : static_cast<void>(dc->LineTo(pixel.x, pixel.y));
  }
}

}  // namespace KvViewBand
