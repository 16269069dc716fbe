// Reading and writing a control's drawing (private to the facade's sources): through the document's
// reader and writer when they are installed (TarvoApiHooks), else through the plain reader and writer
// here, which go to the database and the format libraries directly.
#pragma once

#include "control/api/TarvoApiHooks.h"

class COcxDlg;
class KvDocArx;

namespace TarvoDocumentFiles {

//! Read content: everything a drawing file holds.
constexpr int kReadAll = 0x11FFFF;

//! 1 when read and shown, else 0 with the reason in the error object.
int Read(COcxDlg* control, const TarvoDrawingRead& request);
//! 1 when written.
int Write(COcxDlg* control, const TarvoDrawingWrite& request);
//! After a read: the open event, the current layout's display, the drawing's extents shown.
void ShowReadDrawing(KvDocArx* doc);
//! The text after the last "." of the path's last component; empty when there is none.
CString ExtensionOf(const CString& path);

}  // namespace TarvoDocumentFiles
