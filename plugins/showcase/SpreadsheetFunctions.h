// Spreadsheets embedded in the drawing's OLE frames, written out as files (custom functions of group
// "SampleShowcase"). A frame's compound document is written whole as the file when it holds a workbook
// stream ("Workbook", or "Book" of the older format) in its root storage; another object gives no file.
// Files are named by the folder, the local time (year, month, day, minute and second, no leading
// zeros) and the first counter from 1 that names no file yet, with ".xls"; they stay where they are
// written. The drawing is not changed.
//
// - Showcase_GetExcel (no arguments): the paths of the files of every frame of the current space, in
//   selection order, in the temporary folder. False when no frame gave a file.
// - PzqdFun_SearchAllExcel (folder): the same in the folder (an empty one is the temporary folder).
// - PzqdFun_SearchExcel (point): the path of the first file of a frame whose rectangle holds the point
//   (its border included), in the temporary folder. False when there is none.
#pragma once

#include "afx/core/afxstr.h"

#include <ctime>

class KvResbuf;

namespace Showcase {

bool GetExcel(KvResbuf* arguments, KvResbuf* result);
bool SearchAllExcel(KvResbuf* arguments, KvResbuf* result);
bool SearchExcel(KvResbuf* arguments, KvResbuf* result);

//! The name's folder and time part: `folder` and a backslash (the temporary folder when it is empty),
//! then year, month, day, minute and second of `local` as plain numbers (-1, -1, 0, 0, 0 without it).
CString SpreadsheetNameStem(const CString& folder, const std::tm* local);

}  // namespace Showcase
