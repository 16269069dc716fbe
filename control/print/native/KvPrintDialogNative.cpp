// Natively there are no windows: the print dialogs cannot open and answer Cancel.
#include "control/print/KvPrintDialogPlatform_p.h"

namespace KvPrintDialogPlatform {

MainResult RunMain(COcxDlg* /*control*/, int /*allowPick*/, double /*cx*/, double /*cy*/, double /*width*/,
                   double /*height*/, bool /*windowGiven*/) {
  return MainResult{};
}

INT_PTR RunBatch(COcxDlg* /*control*/, const std::vector<TarvoPrintApi::stuBatchPrintData>& /*windows*/,
                 bool& jobFailed) {
  jobFailed = false;
  return IDCANCEL;
}

}  // namespace KvPrintDialogPlatform
