// "Kv_New", "Kv_Import" and "Kv_Export": a new empty drawing in the active control, a file chosen in
// the open dialog read into it, and its drawing written to a file chosen in the save dialog in the
// format of the file's extension. Each dialog starts in the folder remembered under its profile key
// ("KvImport"/"OpenDir", "Tarvo"/"Export"), the control's folder before any; the outcome is told in a
// message box.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "afx/core/afxstr.h"

namespace KvEditFileCommands {

void RunNew();
void RunImport();
void RunExport();

//! Reads `path` into the active control; on failure the message "打开文件%s失败". True when read.
KVEDIT52_API bool ImportFile(const CString& path);
//! Writes the active control's drawing to a file beside `path` and, once whole, puts it in the place
//! of `path`, which stays as it was on any failure; then "输出成功", or the failure with the writer's
//! reason when it gave one. True when written.
KVEDIT52_API bool ExportFile(const CString& path);
//! The part of `path` up to and including its last backslash; empty without one.
KVEDIT52_API CString FolderOf(const CString& path);

}  // namespace KvEditFileCommands
