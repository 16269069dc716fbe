// ViewTools: installs the view-interaction tools into the control: the factory of each document's
// interactive view tools, the starter of the tools the "SysCmd" commands begin, the selection's
// system-event reactor, the document reactor that makes every new document's tools, and the
// facade's and kernel's hooks into the tools. It runs when the library loads; Install may be called
// again (tests re-install after replacing a factory).
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/commands/IntelliCmdDocData.h"

class IIntelliCmd;
class KvDocBase;

namespace ViewTools {

TARVO52_API void Install();
//! The view tools' factory: the selection tool, the grip editor and the extended-grip tool, the zoom,
//! pan and key tools.
TARVO52_API IIntelliCmd* MakeTool(IntelliCmdDocData::Tool tool, KvDocBase* doc);

}  // namespace ViewTools
