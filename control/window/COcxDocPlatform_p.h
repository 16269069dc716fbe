// The platform calls of the control document's reader: the view's deferred open notice and the
// repair of a control window left hidden. Natively there are no windows and both do nothing.
#pragma once

#include "afx/core/afx.h"

class KvViewBase;

namespace COcxDocPlatform {
//! Posts the open-file-complete message to the view's window (while a threaded task runs).
void PostOpenFileComplete(KvViewBase* view);
//! Shows the control window `window` when it is not visible, saying so on the debug output.
void ShowIfHidden(HWND window);
}  // namespace COcxDocPlatform
