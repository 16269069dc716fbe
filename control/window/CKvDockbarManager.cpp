// The dock area's remembered width.
#include "control/window/CKvDockbarManager.h"

#include "afx/core/afxapp.h"

int CKvDockbarManager::ProfileWidth() {
  CWinApp* app = AfxGetApp();
  // Without an application object the default applies; a stored width of 100 is then raised to 150
  // below.
  const int width =
      app ? static_cast<int>(app->GetProfileInt(u"Tarvo", u"DOCKBARMANAGER", kDefaultWidth)) : kDefaultWidth;
  return width < kLeastWidth ? kLeastWidth : width;
}
