// What the window and view members of the facade reach through a control: the control itself or
// the current one, its document, display, view data, view and drawing.
#pragma once

class COcxDlg;
class KcDbDatabase;
class KvDisplay;
class KvDocBase;
class KvViewArx;
class KvViewData;

namespace TarvoViewAccess {

//! `control`, or for null the control of the kernel's active document (null when none).
COcxDlg* OrCurrent(COcxDlg* control);
KvDocBase* DocumentOf(const COcxDlg* control);
//! The current display of the control's document; null without one.
KvDisplay* DisplayOf(const COcxDlg* control);
KvViewData* ViewDataOf(const COcxDlg* control);
//! The document's view window when it is the drawing library's; null otherwise.
KvViewArx* ViewOf(const COcxDlg* control);
//! The drawing of the control's document; null without one.
KcDbDatabase* DatabaseOf(const COcxDlg* control);
//! True when the control's document exits fast (or there is no document).
bool IsExitingFast(const COcxDlg* control);
//! The kernel reports a sudden application exit or a system being destroyed.
bool IsSystemLeaving();
//! Repaints the display at once (all other options off).
void Repaint(KvDocBase* doc, KvDisplay* display);

}  // namespace TarvoViewAccess
