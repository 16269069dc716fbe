// Helpers the two callback objects share.
#pragma once

#include "afx/core/afx.h"

class COcxDlg;
class KvDocBase;

namespace TarvoCallbacks {

//! The control whose document is `doc`; null when none.
COcxDlg* ControlOf(const KvDocBase* doc);
HCURSOR CurrentCursor(KvDocBase* doc);
//! Makes `cursor` (null: the document's default cursor) current and the system cursor; the previous
//! system cursor.
HCURSOR SetViewCursor(KvDocBase* doc, HCURSOR cursor);
//! Whether a jig hides the view's default cursor while it drags in `doc`: while the left button
//! pans without a command (the first-run pan, whose hand is then the default cursor); false for a
//! document without view tools (every control document gets them when it is made, and a set made
//! here for another document would outlive it). Defined with the view tools (commands/).
bool JigHidesCursor(KvDocBase* doc);

}  // namespace TarvoCallbacks
