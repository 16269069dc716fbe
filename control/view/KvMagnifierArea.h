// KvMagnifierArea: what the magnifier shows: the part of the main view around the cursor that fills
// its client area when enlarged by its magnification, and the size of the rectangle cursor that
// marks that part in the main view.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

class KvViewData;

struct KvMagnifierArea {
  //! Opposite corners of the drawing window shown (drawing units): the images of the main-view
  //! pixels at minus and at plus the half sizes.
  KcGePoint2d corner1;
  KcGePoint2d corner2;

  //! The window a client of w x h pixels shows at magnification `m` around the drawing point
  //! `cursor` of `view`: w / m by h / m main-view pixels centred on the cursor's pixel.
  static TARVO52_API KvMagnifierArea Around(const KvViewData& view, const KcGePoint3d& cursor, int w, int h, double m);
  //! The rectangle cursor of a client of w x h pixels: trunc(w / m) by trunc(h / m) main-view pixels.
  static TARVO52_API void CursorSize(int w, int h, double m, int& cursorW, int& cursorH);
};
