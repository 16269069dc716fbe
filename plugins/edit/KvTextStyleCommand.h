// The command "Kv_Style": the text-style manager, then, when it saved a style, every single-line
// text of the drawing opened for write once so that it is drawn again with the changed style.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

namespace KvTextStyleCommand {

//! The body of the command row: the manager the module set (none natively); true when it saved.
KVEDIT52_API void Run();
//! The manager's runner (Windows: set when the module is loaded).
KVEDIT52_API void SetDialog(bool (*dialog)());
//! Opens every "TEXT" entity of the working drawing for write once; how many were opened.
KVEDIT52_API int RefreshTexts();

}  // namespace KvTextStyleCommand
