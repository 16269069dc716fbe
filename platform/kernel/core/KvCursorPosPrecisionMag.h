// The cursor position of a document kept finer than a pixel. Mouse messages only carry whole view
// pixels; a position placed by SetCursorPos keeps its fractions for as long as the mouse stays on the
// pixel it falls in, so that a point picked there is the precise one and not the pixel's corner.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include "afx/core/afxtypes.h"
#include "afx/core/afxwintypes.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

class KvDocBase;

class KVKERNEL52_API KvCursorPosPrecisionMag {
 public:
  explicit KvCursorPosPrecisionMag(KvDocBase* doc) : m_pDoc(doc) {}

  //! The cursor position in view pixels: sub-pixel while the mouse is on the pixel SetCursorPos put it
  //! on, the pixel of the last mouse message otherwise; (0, 0) before either.
  KcGePoint2d GetCurCursorPos() const { return m_pos; }
  //! The drawing point of view pixel `pt`; when `pt` is the pixel of the current sub-pixel position,
  //! the drawing point of that position. Without a display the view position itself.
  KcGePoint2d GetRealPoint(CPoint pt) const;
  //! The drawing point of the current position with the z last given to SetCursorPos.
  KcGePoint3d GetReal3dPoint() const;
  //! Takes (x, y) in view pixels as the cursor position and moves the system cursor to its pixel on the
  //! view's window (nothing to move for a headless view or natively: the position is still taken).
  void SetCursorPos(double x, double y, double z);
  //! Takes the position of a mouse message of the view (buttons, moves, double clicks; the wheel's
  //! point is on the screen and is left alone).
  void OnMouseMessage(const MSG& msg);

 private:
  KcGePoint2d ToDrawing(const KcGePoint2d& viewPoint) const;

  KvDocBase* m_pDoc;
  KcGePoint2d m_pos{0.0, 0.0};
  double m_z = 0.0;
};
