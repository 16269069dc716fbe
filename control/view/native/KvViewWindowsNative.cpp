// The view's tool windows natively: there are none.
#include "control/view/KvViewWindows.h"

namespace KvViewWindows {

void Install() {}

void Uninstall() {}

bool StartTool(TarvoSysCommands::ViewTool /*tool*/, KvDocArx* /*document*/) { return false; }

void DocumentToBeDestroyed(KvDocBase* /*doc*/) {}

}  // namespace KvViewWindows
