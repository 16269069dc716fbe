// The plug-in's dialogs natively: there are none, so each answers as cancelled; there is no module
// either, so no instance handle.
#include "plugins/expresstools/ExpressToolsDialogs.h"
#include "plugins/expresstools/ExpressToolsResources.h"

namespace ExpressTools {

HINSTANCE ModuleInstance() { return nullptr; }

bool AskCommentText(CString& /*text*/) { return false; }

bool AskStampScale(double& /*scale*/) { return false; }

bool AskStampPassword(CString& /*password*/) { return false; }

}  // namespace ExpressTools
