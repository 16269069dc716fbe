// The control a facade member works on and the document and database behind it (private to the
// facade's sources): a null control stands for the control of the kernel's active document.
#pragma once

class COcxDlg;
class KcDbDatabase;
class KvDocArx;

namespace TarvoApiDocs {

//! `control`, or the control of the active document when it is null (null when there is none).
COcxDlg* ControlOrActive(COcxDlg* control);
//! The drawing library's document of the control (null: none).
KvDocArx* DocumentOf(const COcxDlg* control);
//! The database of the control's document (null: none).
KcDbDatabase* DatabaseOf(const COcxDlg* control);

}  // namespace TarvoApiDocs
