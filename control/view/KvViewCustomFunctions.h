// KvViewCustomFunctions: the custom functions of the group "Tarvo" that scripts call for the view:
// the drawing-settings dialog (first page, or a page given), whether the pan tool runs, whether the
// end of a pan touches the current viewport record, the string cipher, and the hiding of every
// model-space entity outside the current selection. Start-up registers them in a fixed order.
#pragma once

#include "control/api/Tarvo52Export.h"

class COcxDlg;
class KvDocArx;
class KvResbuf;

namespace KvViewCustomFunctions {

//! Shows the drawing-settings dialog modally on `page` for `doc` and its control (the control core's
//! resources current). The view installs the control's own when it starts; without one nothing
//! shows. Answers the dialog it replaces.
using DrawSetDialog = void (*)(KvDocArx* doc, COcxDlg* control, int page);
TARVO52_API DrawSetDialog SetDrawSetDialog(DrawSetDialog dialog);
//! The dialog in force on `page` for `doc` and `control` (the status bar's settings items).
TARVO52_API void ShowDrawSettings(KvDocArx* doc, COcxDlg* control, int page);

//! Registers "Kv_ShowOsmodeDialog", "Kv_GetPanRunning", "Kv_SetPanExitNofity", "Kv_EncryptString",
//! "Showcase_HideEntitys" and "Kv_ShowDrawSetDialog" in the group "Tarvo", in this order.
TARVO52_API void Register();

//! The dialog on its first page: false without an active document.
TARVO52_API bool ShowOsmodeDialog(KvResbuf* arguments, KvResbuf* result);
//! The dialog on the page of the first argument (0 when it is missing or not a long).
TARVO52_API bool ShowDrawSetDialog(KvResbuf* arguments, KvResbuf* result);
//! One long: 1 while the pan tool runs, else 0.
TARVO52_API bool GetPanRunning(KvResbuf* arguments, KvResbuf* result);
//! The pan-exit notification on without an argument, else on exactly when the first is not 0.
TARVO52_API bool SetPanExitNofity(KvResbuf* arguments, KvResbuf* result);
//! Hides every model-space entity of the working database that is not selected; false when model
//! space does not open.
TARVO52_API bool HideEntitys(KvResbuf* arguments, KvResbuf* result);

}  // namespace KvViewCustomFunctions
