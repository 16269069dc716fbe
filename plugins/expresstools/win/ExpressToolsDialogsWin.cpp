// The plug-in's dialogs and instance handle on Windows: each dialog runs modally over the control
// window with the module's resources pushed.
#include "plugins/common/win/CKcExtensionModule.h"
#include "plugins/expresstools/ExpressToolsDialogs.h"
#include "plugins/expresstools/ExpressToolsResources.h"
#include "plugins/expresstools/win/CInTextDialog.h"

#include "control/api/Tarvo.h"

#include <utility>

namespace ExpressTools {

HINSTANCE ModuleInstance() { return CKcExtensionModule::Instance().ModuleHandle(); }

bool AskCommentText(CString& text) {
  const ResourceScope resources;
  CInTextDialog dialog(Tarvo::GetTarvoWnd(nullptr));
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  text = dialog.text;
  return true;
}

bool AskStampScale(double& scale) {
  const ResourceScope resources;
  CInScaleDialog dialog(Tarvo::GetTarvoWnd(nullptr));
  dialog.scale = scale;
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  scale = dialog.scale;
  return true;
}

bool AskStampPassword(CString& password) {
  const ResourceScope resources;
  CInPasswordDialog dialog(Tarvo::GetTarvoWnd(nullptr));
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  // Moved, not copied: the dialog wipes what is left of its member when it goes.
  WipeText(password);
  password = std::move(dialog.password);
  return true;
}

}  // namespace ExpressTools
