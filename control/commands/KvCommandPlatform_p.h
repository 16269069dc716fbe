// The platform half of the control's commands: the standard dialogs they ask through, file copies
// and attributes, and the structured-exception exercise. Natively there are no dialogs: each answers
// as cancelled.
#pragma once

#include "afx/core/afx.h"

#include <cstdint>

class COcxDlg;

namespace KvCommandPlatform {
//! The standard file dialog (open or save) with the MFC filter text, default extension and initial
//! folder, owned by the control window; false when cancelled.
bool RunFileDialog(COcxDlg* control, bool open, const CString& filter, const CString& extension, const CString& folder,
                   CString& path);
//! The colour dialog; false when cancelled.
bool RunColorDialog(COcxDlg* control, std::uint32_t& colour);
//! The folder browser with `title`; false when cancelled.
bool BrowseForFolder(COcxDlg* control, const CString& title, CString& folder);
//! Copies `from` onto `to`, overwriting it.
bool CopyFileOver(const CString& from, const CString& to);
//! Marks the file hidden; failures are ignored.
void SetHidden(const CString& path);
//! Raises a fault inside the kernel's guard, which recovers from it.
void ExerciseStructuredException();
//! Raises an access violation where it is called, with no guard of its own: the handling around
//! the running command meets it as it would a real fault (natively an exception stands for it).
void RaiseAccessViolation();
//! Sets the caption of the control window.
void SetCaption(COcxDlg* control, const CString& caption);
//! Asks for the password of a protected drawing; false when cancelled or when there is no dialog.
bool AskPassword(COcxDlg* control, CString& password);
//! Runs the command bars' customise sheet of the control; false when it has none.
bool RunToolbarCustomise(COcxDlg* control);
}  // namespace KvCommandPlatform
