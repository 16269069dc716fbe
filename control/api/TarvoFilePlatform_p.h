// File-system calls of the drawing-file members that differ by platform (private to the facade).
#pragma once

#include "afx/core/afxstr.h"

namespace TarvoFilePlatform {

//! Puts `from` in the place of `to` in one step, replacing `to` when it exists; false when that fails
//! (both files then stay as they were).
bool ReplaceFile(const CString& from, const CString& to);
//! Marks the file hidden (Windows); errors are ignored. Natively there is no such mark.
void SetHidden(const CString& path);
//! Shows the password dialog of own-format drawings; on OK the typed text goes to `password` and the
//! answer is true; on Cancel `password` stays. Natively there is no dialog: false.
bool AskPassword(CString& password);

}  // namespace TarvoFilePlatform
