// The control document's reader on Windows.
#include "control/window/COcxDocPlatform_p.h"

#include "drawing/document/KvViewArx.h"

#include "kernel/core/KvViewBase.h"

#include "afx/core/afxhost.h"
#include "afx/win/afxwin.h"

namespace COcxDocPlatform {

// Posts the view's window its open-complete message, to be handled later from the message loop
// instead of inside the call, and shows a given window if it is hidden; null or destroyed windows
// are ignored.
void PostOpenFileComplete(KvViewBase* view) {
  HWND window = view ? view->GetViewWnd() : nullptr;
  if (window && ::IsWindow(window)) {
    ::PostMessageW(window, KvViewArx::kOpenFileCompleteMessage, 0, 0);
  }
}

void ShowIfHidden(HWND window) {
  if (window && ::IsWindow(window) && !::IsWindowVisible(window)) {
    AfxOutputDebugString(u"OcxDlg SW_HIDE");
    ::ShowWindow(window, SW_SHOW);
  }
}

}  // namespace COcxDocPlatform
