// The drawings a stroke puts straight onto the control's view while it is drawn (no regeneration per
// point), in view pixels with a one-pixel solid pen that stands out from the view's background:
// the pencil's chain of points, the signature's chain in the pen colour and width, and one arc of a
// revision cloud.
#pragma once

#include "control/api/CTarvoDynamicDrawObject.h"

#include "plugins/expresstools/PenPicture.h"

#include "geometry/KcGePoint3d.h"

#include <memory>
#include <vector>

namespace ExpressTools {

//! Black on a white view background, white on any other.
unsigned long ContrastColour(COcxDlg* control);

class CPencilDynamicDraw : public CTarvoDynamicDrawObject {
 public:
  explicit CPencilDynamicDraw(COcxDlg* control) : CTarvoDynamicDrawObject(control) {}
  int Draw(CDC* dc) override;

  std::vector<KcGePoint3d> points;
};

class CSignNameDynamicDraw : public CTarvoDynamicDrawObject {
 public:
  CSignNameDynamicDraw(COcxDlg* control, double width, const KcGePoint3d& point)
      : CTarvoDynamicDrawObject(control), penWidth(width), penPoint(point) {}
  int Draw(CDC* dc) override;
  //! Takes the point as the pen point and into the chain, and has the view show the chain again.
  void addPoint(const KcGePoint3d& point);

  //! The pen width in pixels: the width truncated, 0 (a one-pixel pen) for 0 or less.
  static int PenPixels(double width);
  //! The drawing's current colour, white turned black on a white view and black turned white on a
  //! black one.
  static unsigned long PenColour(COcxDlg* control);

  std::vector<KcGePoint3d> points;
  double penWidth;
  KcGePoint3d penPoint;
  //! Drawn at the pen point after the chain; null: none.
  std::unique_ptr<PenPicture> picture;
};

class CArcDynamicDraw : public CTarvoDynamicDrawObject {
 public:
  CArcDynamicDraw(COcxDlg* control, const KcGePoint3d& from, const KcGePoint3d& to, double arcBulge)
      : CTarvoDynamicDrawObject(control), start(from), end(to), bulge(arcBulge) {}
  int Draw(CDC* dc) override;

  KcGePoint3d start;
  KcGePoint3d end;
  double bulge;
};

}  // namespace ExpressTools
