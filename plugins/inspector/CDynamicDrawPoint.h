// CDynamicDrawPoint: the red cross the palette draws on the view at the polyline vertex chosen in a
// vertex row; nothing is drawn until the palette sets the point and makes it visible.
#pragma once

#include "control/api/CTarvoDynamicDrawObject.h"

#include "geometry/KcGePoint3d.h"

class CDynamicDrawPoint : public CTarvoDynamicDrawObject {
 public:
  explicit CDynamicDrawPoint(COcxDlg* control);
  ~CDynamicDrawPoint() override;
  CDynamicDrawPoint(const CDynamicDrawPoint&) = delete;
  CDynamicDrawPoint& operator=(const CDynamicDrawPoint&) = delete;

  //! While visible: the two diagonals of the square 7 pixels around the point, red, 2 pixels wide.
  int Draw(CDC* dc) override;

  //! Drawing coordinates.
  KcGePoint3d point;
  bool visible = false;
};
