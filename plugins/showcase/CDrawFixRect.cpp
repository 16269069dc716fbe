// CDrawFixRect: the definitions of what CDrawFixRect.h declares (described there).
#include "plugins/showcase/CDrawFixRect.h"

#include "control/api/Tarvo.h"

#include "afx/core/afxdc.h"

#include <cmath>
#include <cstdlib>

namespace {

std::int32_t Truncated(double value) { return static_cast<std::int32_t>(std::trunc(value)); }

}  // namespace

CDrawFixRect::CDrawFixRect(COcxDlg* control) : CTarvoDynamicDrawObject(control), m_centre(0, 0, 0) {}

CDrawFixRect::~CDrawFixRect() {
  if (m_registered) {
    Tarvo::UnRegistDynamicDrawObject(this, 0);
    m_registered = false;
  }
}

void CDrawFixRect::SetRect(double x1, double y1, double z1, double x2, double y2, double z2) {
  m_width = std::abs(Truncated(x2) - Truncated(x1));
  m_height = std::abs(Truncated(y2) - Truncated(y1));
  m_visible = true;
  m_centre = KcGePoint3d(x1 + (x2 - x1) * 0.5, y1 + (y2 - y1) * 0.5, z1 + (z2 - z1) * 0.5);
  if (!m_registered) {
    Tarvo::RegistDynamicDrawObject(this, 0);
    m_registered = true;
  }
  UpDisplay();
}

int CDrawFixRect::Draw(CDC* dc) {
  if (!m_visible || dc == nullptr) {
    return 0;
  }
  const std::int32_t cx = Truncated(m_centre.x);
  const std::int32_t cy = Truncated(m_centre.y);
  const std::int32_t left = cx - m_width / 2;
  const std::int32_t right = cx + m_width / 2;
  const std::int32_t top = cy - m_height / 2;
  const std::int32_t bottom = cy + m_height / 2;
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* previous = dc->SelectObject(&pen);
  dc->MoveTo(left, top);
  dc->LineTo(left, bottom);
  dc->LineTo(right, bottom);
  dc->LineTo(right, top);
  dc->LineTo(left, top);
  dc->SelectObject(previous);
  return 1;
}
