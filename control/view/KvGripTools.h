// KvGripTools: installs the grip editor and the extended-grip tool: their answer to the selection's
// grip seam (KvViewGrips), the two tools of every document's view-tool set, the bodies of the
// commands "GridEdit" and "GridEditEx", and the system-event reactors that rebuild grips and the
// frame after commands (handed to start-up, which registers them once the system has started).
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/commands/TarvoSysCommands.h"

class IIntelliCmd;
class KvDocArx;
class KvDocBase;

namespace KvGripTools {

TARVO52_API void Install();
//! Takes the seam and the reactors out again (the library unloads).
TARVO52_API void Uninstall();
//! The grip editor or the extended-grip tool of `doc`; null for the other tools.
TARVO52_API IIntelliCmd* MakeTool(IntelliCmdDocData::Tool tool, KvDocBase* doc);
//! Runs the stretch or the handle drag of the document; false for the other tools.
TARVO52_API bool StartTool(TarvoSysCommands::ViewTool tool, KvDocArx* document);

}  // namespace KvGripTools
