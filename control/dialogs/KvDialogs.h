// The entries through which the control's commands open their dialogs.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "control/dialogs/KvInsertImageForm.h"

#include "afx/core/afxstr.h"

class COcxDlg;
class KvDocArx;

//! Runs the layer manager on the working database with the active document's control window as
//! parent; false where there are no windows (natively), true once it ran.
TARVO52_API bool KvShowLayerManager();

//! The text command's dialog over the active control: `text` and `angle` (degrees) are its starting
//! texts and, after OK, what was entered. False on Cancel and where there are no windows.
TARVO52_API bool KvShowDrawTextDialog(CString& text, CString& angle);
//! The oblique-dimension dialog with `angle` (degrees) in its field; after OK it holds what was typed.
TARVO52_API bool KvShowObliqueDimDialog(CString& angle);

//! The insert-image dialog over the active control for the picture `form.path` of `width` x `height`
//! pixels; after OK `form` holds what was accepted. False on Cancel and where there are no windows.
TARVO52_API bool KvShowInsertImageDialog(KvInsertImageForm& form, double width, double height);
//! The drawing-settings dialog on `page` (0 object snap, 1 polar tracking, 2 grid) for `doc` and its
//! control, shown modally over the control; nothing where there are no windows.
TARVO52_API void KvShowDrawSetDialog(KvDocArx* doc, COcxDlg* control, int page);
//! The web-drawing address dialog over the active control; after OK `address` holds what was
//! entered. False on Cancel and where there are no windows.
TARVO52_API bool KvShowWebFileDialog(CString& address);
