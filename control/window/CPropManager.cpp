// The property window's remembered width.
#include "control/window/CPropManager.h"

#include "afx/core/afxapp.h"

// Reads the stored panel width and raises it to the minimum, so a stored 90 gives 160.
int CPropManager::ProfileWidth() {
  CWinApp* app = AfxGetApp();
  const int width = app ? static_cast<int>(app->GetProfileInt(u"Tarvo", u"PORPWIDTH", kDefaultWidth)) : kDefaultWidth;
  return width < kLeastWidth ? kLeastWidth : width;
}
