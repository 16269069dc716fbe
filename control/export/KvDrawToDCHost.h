// The host of CTarvoToDC's hidden control, CDrawToDCDialog: on Windows a never-shown dialog from
// template 4068 holding a control window; natively (no windows) a windowless control instance with a
// document of its own. Deleting the host frees its control.
#pragma once

#include "afx/core/afxstr.h"

class CDrawToDCDialog;
class COcxDlg;
class CStatusBarInformationReactor;
class KvDocArx;

namespace KvDrawToDCHost {

//! Makes the host with its control and reads the drawing into it (the active document stays the
//! caller's); null only when not even the control could be made.
CDrawToDCDialog* Open(const CString& path, CStatusBarInformationReactor* reactor, int readMode, int showModel);
void Delete(CDrawToDCDialog* host);
//! The drawing was read.
bool Opened(const CDrawToDCDialog* host);
COcxDlg* ControlOf(CDrawToDCDialog* host);
KvDocArx* DocumentOf(CDrawToDCDialog* host);

}  // namespace KvDrawToDCHost
