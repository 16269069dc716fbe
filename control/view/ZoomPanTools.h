// The zoom, pan and key tools' part of the view tools' installation: their factory, the starter of
// "P", "ZoomR" and "WindowZoom", and the display-update relay.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/commands/TarvoSysCommands.h"

class IIntelliCmd;
class KvDocArx;
class KvDocBase;

namespace ZoomPanTools {

//! The real-time zoom, the pan tools, the zoom window, the input-point monitor, the message filter
//! and the hot keys; null for the other tools.
TARVO52_API IIntelliCmd* MakeTool(IntelliCmdDocData::Tool tool, KvDocBase* doc);
//! Starts the pan, the real-time zoom or the zoom window for the document; false for other tools.
TARVO52_API bool StartTool(TarvoSysCommands::ViewTool tool, KvDocArx* document, const double* firstCorner);
void Install();
void Uninstall();

}  // namespace ZoomPanTools
