// The view measure from the view's client size and the control's pixel conversions.
#include "plugins/edit/KvViewMeasure.h"

#include "control/api/Tarvo.h"

#include "kernel/core/KvViewBase.h"

namespace KvViewMeasure {

Measure OfActiveView() {
  Measure measure;
  COcxDlg* control = Tarvo::GetCurOcxHandle();
  const KvViewBase* view = Tarvo::GetTarvoView(control);
  if (view == nullptr) {
    return measure;
  }
  const int w = view->GetClientWidth();
  const int h = view->GetClientHeight();
  measure.width = Tarvo::ViewLongToDocCoord(control, w);
  measure.height = Tarvo::ViewLongToDocCoord(control, h);
  measure.centre = Tarvo::ViewToDocCoord(control, CPoint(w / 2, h / 2));
  return measure;
}

}  // namespace KvViewMeasure
