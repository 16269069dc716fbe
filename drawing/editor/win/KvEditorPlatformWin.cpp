// The editor's platform calls on Windows.
#include "drawing/editor/KvEditorPlatform_p.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewBase.h"

#include "afx/core/afxapp.h"
#include "afx/win/afxwin.h"

namespace KvEditorPlatform {

HWND ThreadMainWindow() {
  CWinApp* app = AfxGetApp();
  CWnd* main = app ? app->GetMainWnd() : nullptr;
  return main ? main->GetSafeHwnd() : nullptr;
}

bool PostEscapeToView(KvDocBase* doc) {
  KvViewBase* view = doc ? doc->GetView() : nullptr;
  HWND window = view ? view->GetViewWnd() : nullptr;
  if (!window) {
    return false;
  }
  ::PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
  ::PostMessageW(window, WM_KEYUP, VK_ESCAPE, 0);
  return true;
}

}  // namespace KvEditorPlatform
