// The application's frame window: the main window of the module's application object, when that
// window is a multiple-document frame.
#include "drawing/database/KvDatabaseGlobals.h"

#include "afx/core/afxapp.h"
#include "afx/win/afxwin.h"

CMDIFrameWnd* Kv::kcedGetAcadFrame() {
  CWinApp* app = kcedGetAcadWinApp();
  return app ? afx::DynamicDownCast<CMDIFrameWnd>(app->GetMainWnd()) : nullptr;
}

HWND Kv::vdsw_acadMainWnd() {
  CMDIFrameWnd* frame = kcedGetAcadFrame();
  return frame ? frame->GetSafeHwnd() : nullptr;
}
