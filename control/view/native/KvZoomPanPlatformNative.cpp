// The zoom and pan tools' platform calls natively: the screen is the view's client area.
#include "control/view/KvZoomPanPlatform_p.h"

#include "kernel/core/KvCursorPosPrecisionMag.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewBase.h"

#include <cmath>

namespace KvZoomPanPlatform {

CPoint ScreenToView(KvDocBase*, const KcGePoint2d& screen) {
  return CPoint(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
}

CRect ViewClientRect(KvDocBase* doc) {
  const KvViewBase* view = doc != nullptr ? doc->GetView() : nullptr;
  return view != nullptr ? CRect(0, 0, view->GetClientWidth(), view->GetClientHeight()) : CRect(0, 0, 0, 0);
}

CPoint CursorInView(KvDocBase* doc) {
  const KcGePoint2d at = doc != nullptr ? doc->GetCursorPosPrecisionMag()->GetCurCursorPos() : KcGePoint2d();
  return CPoint(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
}

}  // namespace KvZoomPanPlatform
