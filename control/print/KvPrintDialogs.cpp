// The print dialogs' entries around their windows: margins loaded and saved, the printer checked.
#include "control/print/KvPrintDialogs.h"

#include "control/api/TarvoData.h"
#include "control/print/CKvPrintData.h"
#include "control/print/KvPrintDialogPlatform_p.h"

#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"

#include "base/KvError.h"

namespace {

constexpr char16_t kNoPrinter[] = u"当前电脑没有相关打印设备!";

//! The page information of the current printer; false (with the message shown) without one.
bool HasPrinter() {
  g_kvPrintData.LoadMargins();
  CRect margins;
  HGLOBAL mode = nullptr, names = nullptr;
  int width = 0, height = 0;
  if (!g_kvPrintData.GetPageInfo(margins, mode, names, width, height)) {
    Kv::ErrObj().Out(u"%s", kNoPrinter);
    return false;
  }
  return true;
}

}  // namespace

namespace Kv {

void DoPrintDialog(COcxDlg* control, int* pickRequest, int allowPick, double* pickRatio, double cx, double cy,
                   double width, double height, bool windowGiven) {
  CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvent;
  if (!HasPrinter()) {
    return;
  }
  if (Tarvo52::Data().m_correctPrintMargin && windowGiven) {
    g_kvPrintData.correctMargin = true;
  }
  const KvPrintDialogPlatform::MainResult result =
      KvPrintDialogPlatform::RunMain(control, allowPick, cx, cy, width, height, windowGiven);
  if (result.ok) {
    if (pickRequest != nullptr) {
      *pickRequest = result.pickRequest;
    }
    if (pickRatio != nullptr) {
      *pickRatio = result.pickRatio;
    }
  }
  CKvPrintData::SaveMargins();
}

int DoBatchPrintDialog(COcxDlg* control, const std::vector<TarvoPrintApi::stuBatchPrintData>& windows) {
  if (!HasPrinter()) {
    return 0;
  }
  bool jobFailed = false;
  const INT_PTR result = KvPrintDialogPlatform::RunBatch(control, windows, jobFailed);
  CKvPrintData::SaveMargins();
  // A batch with a window that did not print did not print every window: never 1.
  return result == IDOK && !jobFailed ? 1 : 0;
}

}  // namespace Kv

namespace KvPrintDialogRules {

double FixedRatio(int pageWidth, int pageHeight, const CRect& margins) {
  const double width = pageWidth - margins.left / 100 - margins.right / 100;
  const double height = pageHeight - margins.top / 100 - margins.bottom / 100;
  return width > 0.1 && height > 0.1 ? width / height : 0.0;
}

CString BatchRow(const TarvoPrintApi::stuBatchPrintData& window) {
  CString row;
  row.Format(u"左下:%.4lf,%.4lf,右上:%.4lf,%.4lf", window.m_lowerLeft.x, window.m_lowerLeft.y, window.m_upperRight.x,
             window.m_upperRight.y);
  return row;
}

}  // namespace KvPrintDialogRules
