// The hidden dialog that holds a drawing-file background's second control (CDrawBackgroundDialog on
// Windows; natively there is no window layer and so never a dialog). Private to control/window/.
#pragma once

#include "afx/core/afxwintypes.h"

class CDrawBackgroundDialog;
class COcxDlg;

namespace KvDwgBackGroundHost {
//! The dialog, created hidden beside `owner` in the owner's parent at the owner's rectangle, with its
//! second control made inside it; null (nothing left behind) when either could not be made.
CDrawBackgroundDialog* MakeDialog(COcxDlg* owner);
//! Destroys the dialog, which frees its control.
void DeleteDialog(CDrawBackgroundDialog* dialog);
//! Whether the dialog's control exists and is a window.
bool HasLiveControl(const CDrawBackgroundDialog* dialog);
//! The dialog's control; null without one.
COcxDlg* ControlOf(const CDrawBackgroundDialog* dialog);
//! Moves the dialog (its parent's client coordinates); its control fills it.
void MoveDialog(CDrawBackgroundDialog* dialog, const RECT& rect);
}  // namespace KvDwgBackGroundHost
