// The editor's few platform calls: the main window of the user-interface thread and the Escape key
// posted to a document's view window. Natively there are no windows: no main window, nothing posted.
#pragma once

#include "afx/core/afx.h"

class KvDocBase;

namespace KvEditorPlatform {

//! The main window of the current application object, or null.
HWND ThreadMainWindow();
//! Posts a key-down and a key-up of Escape to the document's view window; false when there is none.
bool PostEscapeToView(KvDocBase* doc);

}  // namespace KvEditorPlatform
