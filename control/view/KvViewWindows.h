// KvViewWindows: the view's tool windows, the aerial view and the magnifier: their installation
// (the facade's aerial-view hooks, through which the view's display-update relay invalidates them
// too, and the aerial views' editor listener handed to start-up, which adds it to the editor), the
// start of their "SysCmd" commands, and the end of a control's aerial view with its document.
// Natively there are no windows: nothing is
// installed and the tools do not start.
#pragma once

#include "control/commands/TarvoSysCommands.h"

class KvDocArx;
class KvDocBase;

namespace KvViewWindows {

void Install();
//! Takes the listeners out of the kernel's and the editor's lists (the library unloads).
void Uninstall();
//! Starts the magnifier or the floating aerial view in `document`; false for other tools or when
//! the document has no temporary-message-command manager.
bool StartTool(TarvoSysCommands::ViewTool tool, KvDocArx* document);
//! The control owning `doc` loses its embedded aerial view.
void DocumentToBeDestroyed(KvDocBase* doc);

}  // namespace KvViewWindows
