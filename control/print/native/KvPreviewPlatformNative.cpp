// Natively a view has no window: the preview sizes the headless view as a moved window would be
// sized, and paints nothing.
#include "control/print/KvPreviewPlatform_p.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"

namespace {

void Size(KvDocArx* document, const CRect& rect) {
  KvViewArx* view = document != nullptr ? document->ViewArx() : nullptr;
  if (view != nullptr && rect.Width() > 0 && rect.Height() > 0) {
    view->OnSizeImp(0, rect.Width(), rect.Height());
  }
}

}  // namespace

namespace KvPreviewPlatform {

HWND HandleOf(CWnd* /*window*/) { return nullptr; }

void Adopt(KvDocArx* document, CWnd* /*host*/, Placement& old) {
  KvViewArx* view = document != nullptr ? document->ViewArx() : nullptr;
  old = Placement{};
  old.rect = view != nullptr ? CRect(0, 0, view->GetClientWidth(), view->GetClientHeight()) : CRect();
}

void GiveBack(KvDocArx* document, const Placement& old) { Size(document, old.rect); }

void Move(KvDocArx* document, const CRect& rect) { Size(document, rect); }

void Invalidate(CWnd* /*host*/) {}

void PaintSheet(CDC* /*dc*/, const KvPreviewPageRects& /*rects*/) {}

}  // namespace KvPreviewPlatform
