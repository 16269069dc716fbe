// The print dialogs' entries: the main print dialog (the print command's and the facade's), with the
// request to pick the print window on screen, and the batch print dialog of several windows.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/api/TarvoPrintApi.h"

#include "afx/core/afx.h"

#include <vector>

class COcxDlg;

namespace Kv {
//! The main print dialog on the window (centre, width, height; `windowGiven` when the caller chose
//! it). On OK the pick request and the pick ratio (width / height, 0 for a free window) go to the
//! outputs given. Without a printer "当前电脑没有相关打印设备!" is shown and no dialog opens.
TARVO52_API void DoPrintDialog(COcxDlg* control, int* pickRequest, int allowPick, double* pickRatio, double cx,
                               double cy, double width, double height, bool windowGiven);
//! The batch print dialog: 1 when it ended with OK after printing every window, else 0. A window
//! whose job fails shows the job's reason and the batch goes on; the result is then 0 and the first
//! failure's reason stays in the error text.
TARVO52_API int DoBatchPrintDialog(COcxDlg* control, const std::vector<TarvoPrintApi::stuBatchPrintData>& windows);
}  // namespace Kv

namespace KvPrintDialogRules {
//! The aspect a fixed-ratio pick keeps: the printable width over height of the page, margins cut
//! to whole millimetres; 0 when either is not above 0.1.
TARVO52_API double FixedRatio(int pageWidth, int pageHeight, const CRect& margins);
//! A batch list row: "左下:%.4lf,%.4lf,右上:%.4lf,%.4lf".
TARVO52_API CString BatchRow(const TarvoPrintApi::stuBatchPrintData& window);
}  // namespace KvPrintDialogRules
