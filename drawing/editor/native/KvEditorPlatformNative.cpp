// The editor's platform calls natively: views are not windows, so there is nothing to post to.
#include "drawing/editor/KvEditorPlatform_p.h"

namespace KvEditorPlatform {

HWND ThreadMainWindow() { return nullptr; }

bool PostEscapeToView(KvDocBase*) { return false; }

}  // namespace KvEditorPlatform
