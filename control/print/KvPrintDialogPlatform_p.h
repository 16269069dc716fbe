// The print dialogs' windows. Natively there are none: a dialog cannot open and answers Cancel.
#pragma once

#include "control/print/KvPrintDialogs.h"

namespace KvPrintDialogPlatform {
struct MainResult {
  bool ok = false;
  int pickRequest = 0;
  double pickRatio = 0;
};
MainResult RunMain(COcxDlg* control, int allowPick, double cx, double cy, double width, double height,
                   bool windowGiven);
//! IDOK, IDCANCEL, or 0 when the dialog cannot run; `jobFailed` tells that a window's job did not
//! print (its reason then stays in the error text).
INT_PTR RunBatch(COcxDlg* control, const std::vector<TarvoPrintApi::stuBatchPrintData>& windows, bool& jobFailed);
}  // namespace KvPrintDialogPlatform
