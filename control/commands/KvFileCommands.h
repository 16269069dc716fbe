// The file, print and export commands of the group "SysCmd": open, import, save, export and print,
// each through a standard dialog that remembers its folder in the profile section "Tarvo", ending in
// the control document's reader or the control's writer, the result told in a message box.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"

#include <functional>

class COcxDlg;
class KvDocArx;

namespace KvFileCommands {

//! What a file dialog was asked: open or save, the filter text, default extension and first folder.
struct FileDialogRequest {
  bool open = true;
  CString filter;
  CString extension;
  CString folder;
};
//! Answers a file dialog in place of the standard one (tests, hosts with dialogs of their own):
//! true with the chosen path, false for Cancel. Null restores the standard dialog.
using FileChooser = std::function<bool(const FileDialogRequest& request, CString& path)>;
TARVO52_API void SetFileChooser(FileChooser chooser);
//! The file dialog of `request` through the chooser in place (the standard dialog without one);
//! false when cancelled.
TARVO52_API bool AskFile(const FileDialogRequest& request, CString& path);

//! The print dialog on the print window (centre x, centre y, width, height; `windowGiven` when the
//! command's arguments or a pick chose it); `pickWindow` set when the user asked to pick the window on
//! screen. The standard one is printing's main print dialog; null restores it.
using PrintDialog = std::function<void(COcxDlg* control, double cx, double cy, double width, double height,
                                       bool windowGiven, bool& pickWindow)>;
TARVO52_API void SetPrintDialog(PrintDialog dialog);

//! Reads `path` into the document as the host's read does: images as a new drawing, DWF by its
//! extension, everything else through the document's reader. True when read.
TARVO52_API bool ReadDrawing(KvDocArx* document, const CString& path, bool readOnly, const XCHAR* password,
                             bool partialLoad);
//! The first free backup name "<path><n>.bak" from n = 1.
TARVO52_API CString FreeBackupName(const CString& path);

void OpenDwg();
void OpenKvg();
void FastOpenDwg();
void ImportDwf();
void OpenWebDwg();
void SaveDwg();
void SaveAsDwg();
void SaveAsKvg();
void ExportDwf();
void ExportPdf();
void ExportJpg();
void Plot();

}  // namespace KvFileCommands
