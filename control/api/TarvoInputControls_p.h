// How the input members of the facade find a control's document: a control counts only while it is
// on the list of control instances, so that a stale pointer from the host is refused, not followed.
#pragma once

class COcxDlg;
class COcxDoc;

namespace TarvoInput {

//! The document of `control` when it is a live control, else null.
COcxDoc* DocOf(COcxDlg* control);
//! `control` when live; for null the control of the active document; else null.
COcxDlg* ControlOrCurrent(COcxDlg* control);
//! DocOf(ControlOrCurrent(control)).
COcxDoc* DocOrCurrent(COcxDlg* control);

}  // namespace TarvoInput
