// The plug-in's input dialogs as its commands ask through them, with the module's resources pushed
// around each: the comment text (template 1002), the stamp scale (1005) and the stamp password
// (1006). Each answers false when the user cancels; natively there are no dialogs and each answers as
// cancelled. A password is handed over once and wiped wherever it was held on the way.
#pragma once

#include "afx/core/afxstr.h"

namespace ExpressTools {

//! The comment text typed by the user (the dialog's text starts empty and may be returned empty).
bool AskCommentText(CString& text);
//! The stamp scale, shown with `scale` and taken back when it lies in 0.01 to 10000.
bool AskStampScale(double& scale);
//! The stamp password (shown as placeholder characters while typed).
bool AskStampPassword(CString& password);

//! Overwrites the text's characters before it lets the buffer go (for passwords).
void WipeText(CString& text);

}  // namespace ExpressTools
