// The document's sub-pixel cursor position.
#include "kernel/core/KvCursorPosPrecisionMag.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelPlatform_p.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/core/KvViewData.h"

#include <cmath>
#include <cstdint>

namespace {

// The pixel a view position falls in (pixel centres are at whole numbers).
CPoint PixelOf(const KcGePoint2d& p) {
  return CPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

bool IsViewMouseMessage(unsigned message) {
  return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL && message != WM_MOUSEHWHEEL;
}

}  // namespace

KcGePoint2d KvCursorPosPrecisionMag::ToDrawing(const KcGePoint2d& viewPoint) const {
  KvViewData* view = m_pDoc != nullptr ? KvDisplay::GetViewData(m_pDoc->DisplayHandle()) : nullptr;
  return view != nullptr ? view->VpointToDpoint(viewPoint) : viewPoint;
}

KcGePoint2d KvCursorPosPrecisionMag::GetRealPoint(CPoint pt) const {
  const CPoint current = PixelOf(m_pos);
  if (current.x == pt.x && current.y == pt.y) {
    return ToDrawing(m_pos);
  }
  return ToDrawing(KcGePoint2d(pt.x, pt.y));
}

KcGePoint3d KvCursorPosPrecisionMag::GetReal3dPoint() const {
  const KcGePoint2d d = ToDrawing(m_pos);
  return KcGePoint3d(d.x, d.y, m_z);
}

void KvCursorPosPrecisionMag::SetCursorPos(double x, double y, double z) {
  // A position that is not a number or lies beyond any pixel a window can have is refused whole.
  constexpr double kLimit = 1.0e9;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || std::fabs(x) > kLimit || std::fabs(y) > kLimit) {
    return;
  }
  m_pos = KcGePoint2d(x, y);
  m_z = z;
  KvViewBase* view = m_pDoc != nullptr ? m_pDoc->GetView() : nullptr;
  if (view != nullptr && view->GetViewWnd() != nullptr) {
    const CPoint pixel = PixelOf(m_pos);
    kvkernel::platform::MoveSystemCursor(view->GetViewWnd(), pixel.x, pixel.y);
  }
}

void KvCursorPosPrecisionMag::OnMouseMessage(const MSG& msg) {
  if (!IsViewMouseMessage(msg.message)) {
    return;
  }
  // Client coordinates are signed 16-bit values in the low and high words.
  const auto bits = static_cast<std::uint32_t>(msg.lParam);
  const CPoint pt(static_cast<std::int16_t>(bits & 0xFFFFu), static_cast<std::int16_t>((bits >> 16) & 0xFFFFu));
  const CPoint current = PixelOf(m_pos);
  if (current.x != pt.x || current.y != pt.y) {
    m_pos = KcGePoint2d(pt.x, pt.y);
  }
}
