// The control core's members of the shared namespace Kv: the window-part switches of new controls,
// the message box, the default folder of file dialogs, the FTP parameters, user parameters and the
// user timers of a control.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"

class COcxDlg;
class CWnd;
class KvDocBase;

namespace Kv {

TARVO52_API bool IsShowToolBar();
TARVO52_API bool IsShowCommandWindow();
TARVO52_API bool IsShowMenuBar();
TARVO52_API bool IsShowStatusBar();
TARVO52_API bool IsShowModleBar();
TARVO52_API bool IsShowRulerWindow();
TARVO52_API bool IsShowScrollWindow();
TARVO52_API bool IsEnableExGripPoint();
TARVO52_API bool IsDrawExGripFrame();
TARVO52_API bool IsCorelDRAWMode();
TARVO52_API void SetIsCreateStatustTextEvent(bool on);

TARVO52_API CString DefaultDirectory();
TARVO52_API void SetDefaultDirectory(CString folder);
TARVO52_API void InitFtp(CString host, CString user, CString password, int port);
TARVO52_API void GetFtp(CString& host, CString& user, CString& password, int& port);

//! Adds the host's parameter to the control's document under the upper-cased name; a name already
//! there keeps its value. Nothing without a control or its document.
TARVO52_API void AddUserParam(COcxDlg* control, const CString& name, const CString& value);
//! Sets the hidden flag of the control's document.
TARVO52_API void SetIsHideTarvo(COcxDlg* control, bool hide);

//! The control's message box: in server mode nothing is shown and the answer is 2; without a parent
//! the active document's control owns it; without any window the application's message box shows it.
TARVO52_API int KvMessageBox(CString text, unsigned type, CWnd* parent);

//! Timer 24323 of the control's window, restarted with `elapse` milliseconds / killed.
TARVO52_API void StartUserTimer(COcxDlg* control, unsigned elapse);
TARVO52_API void StopUserTimer(COcxDlg* control);
//! Numbered user timer `id` (below 1000) as window timer 24324 + id; false (nothing touched) for an
//! id of 1000 or more or a null control.
TARVO52_API bool StartUserTimerEx(COcxDlg* control, unsigned elapse, unsigned id);
TARVO52_API bool StopUserTimerEx(COcxDlg* control, unsigned id);

//! Prints the build's name, version, date, folders and source on the command line of `doc` (nothing
//! without a document); the command "Kv_About" prints it for the active document, a control window
//! once its creation is complete. Defined with the system commands.
TARVO52_API void PrintBuildInformation(KvDocBase* doc);

}  // namespace Kv
