// CDrawFixRect: the fixed rectangle of one document, drawn over its control's view in device pixels
// (it keeps its place on the screen when the view is zoomed or panned). A new one is hidden, 10 x 10
// pixels at (0, 0), and not hooked into the view; SetRect shows it, hooks it in on first use and has the
// view draw again. While hooked in, destroying it takes it off the view (without a repaint).
#pragma once

#include "control/api/CTarvoDynamicDrawObject.h"

#include "geometry/KcGePoint3d.h"

#include <cstdint>

class CDrawFixRect : public CTarvoDynamicDrawObject {
 public:
  explicit CDrawFixRect(COcxDlg* control);
  ~CDrawFixRect() override;
  CDrawFixRect(const CDrawFixRect&) = delete;
  CDrawFixRect& operator=(const CDrawFixRect&) = delete;

  //! While visible: the red outline, 1 pixel wide, of the rectangle of the truncated centre and the
  //! half sizes (integer halves, so an odd size loses a pixel).
  int Draw(CDC* dc) override;

  //! The rectangle of two corners (any order): sizes from the corners truncated toward zero, the
  //! centre exact; shows it.
  void SetRect(double x1, double y1, double z1, double x2, double y2, double z2);

  const KcGePoint3d& Centre() const { return m_centre; }
  std::int32_t Width() const { return m_width; }
  std::int32_t Height() const { return m_height; }
  bool IsVisible() const { return m_visible; }
  bool IsRegistered() const { return m_registered; }

 private:
  KcGePoint3d m_centre;
  std::int32_t m_width = 10;
  std::int32_t m_height = 10;
  bool m_visible = false;
  bool m_registered = false;
};
