// The facade's printing members over the print road, the installed engines and the kernel's switches.
#include "control/api/TarvoPrintApi.h"

#include "control/api/TarvoData.h"
#include "control/print/KvPrintDialogs.h"
#include "control/print/KvPrintRoad.h"

#include "drawing/database/KvInteriorAssert.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"

#include "base/KvError.h"

namespace {

// Routes printing calls to replaceable engines or straight to the print road. The dialogs and the
// PDF conversion go through one process-wide table of function pointers, and each pointer is
// tested for null first, so a missing engine gives a fixed answer instead of a crash. The two
// window prints bypass that table and clear the shared error object when they succeed. The
// remaining setters take no control: what they write is shared, not kept per drawing window.
void MainPrintDialog(COcxDlg* control, double x, double y, double width, double height, bool windowGiven) {
  Kv::DoPrintDialog(control, nullptr, 0, nullptr, x, y, width, height, windowGiven);
}

//! The print dialogs are printing's own; the conversion's engine comes from the export part.
TarvoPrintEngines StandardEngines() {
  TarvoPrintEngines engines;
  engines.printDialog = &MainPrintDialog;
  engines.batchPrintDialog = &Kv::DoBatchPrintDialog;
  return engines;
}

}  // namespace

// Built from the standard engines on first use and handed out by reference, so assigning a member
// through it replaces that engine for later calls.
TarvoPrintEngines& TarvoPrintEngines::Installed() {
  static TarvoPrintEngines engines = StandardEngines();
  return engines;
}

int TarvoPrintApi::PrintDialog(COcxDlg* control, KcGePoint2d* origin, double width, double height) {
  if (TarvoPrintEngines::Installed().printDialog == nullptr) {
    return 1;
  }
  if (origin != nullptr) {
    TarvoPrintEngines::Installed().printDialog(control, origin->x, origin->y, width, height, true);
  } else {
    // Without an origin the numbers are only placeholders; the false flag tells the dialog that no
    // window was given.
    TarvoPrintEngines::Installed().printDialog(control, 0.0, 0.0, 10.0, 10.0, false);
  }
  // The answer is 1 with or without an engine, so it does not tell whether a dialog was shown.
  return 1;
}

int TarvoPrintApi::BatchPrintDialog(COcxDlg* control, std::vector<stuBatchPrintData> windows) {
  auto* dialog = TarvoPrintEngines::Installed().batchPrintDialog;
  return dialog != nullptr ? dialog(control, windows) : 0;
}

int TarvoPrintApi::Print(COcxDlg* control, KcGePoint3d first, KcGePoint3d second, CString printerName,
                         CString paperName, int orientation, CRect* marginRect, CString /*unused1*/,
                         CString /*unused2*/, CString documentName, int marginMode, int showLineweight,
                         KcGePoint3d* centre, double scale, CKvPrintPageHeader* header, bool centreOnPaper) {
  KvInteriorAssert interior;
  const int printed = Kv::PrintWindow(control, first, second, printerName, paperName, orientation, marginRect,
                                      documentName, marginMode, showLineweight, centre, scale, header, centreOnPaper);
  // A nonzero result drops errors left behind on the way; on 0 they stay, so the caller can still
  // read why the print failed.
  if (printed != 0) {
    Kv::ErrObj().Clear();
  }
  return printed;
}

int TarvoPrintApi::Print2(COcxDlg* control, KcGePoint3d first, KcGePoint3d second, CRect margins, HDC dc, void* devMode,
                          void* devNames, int showLineweight, double twistSwitch) {
  KvInteriorAssert interior;
  const int printed =
      Kv::PrintWindowToDC(control, first, second, margins, dc, devMode, devNames, showLineweight, twistSwitch);
  if (printed != 0) {
    Kv::ErrObj().Clear();
  }
  return printed;
}

int TarvoPrintApi::MultiDwgConvertPdf(CString list, CString output, CKvConvertPdfParam* param) {
  // Remembered before the engine runs and put back on success and failure alike, so a conversion
  // that switches documents leaves the caller's one active.
  KvDocBase* active = Kv::ActiveDoc();
  Kv::ErrObj().Set2(u"");
  CString message;
  auto* convert = TarvoPrintEngines::Installed().convertPdf;
  const int converted = convert != nullptr ? convert(list, output, param, message) : 0;
  Kv::SetActiveDoc(active);
  // The engine's message becomes the error only after the document is restored. A nonzero count is
  // flattened: an engine answering 3 gives 1 here.
  if (converted == 0) {
    Kv::ErrObj().Set2(message);
    return 0;
  }
  return 1;
}

// Answers the former setting, so a caller can switch it for one print and then put it back.
bool TarvoPrintApi::SetBlackAndWhitePrint(bool on) {
  const bool previous = Kv::GetIsUseBlackAndWhitePrint();
  Kv::SetIsUseBlackAndWhitePrint(on);
  return previous;
}

double TarvoPrintApi::SetPrintLineWidthScale(double factor) {
  const double previous = Kv::GetPrintLineWidthXs();
  Kv::SetPrintLineWidthXs(factor);
  return previous;
}

void TarvoPrintApi::SetPrintColorConfig(std::map<unsigned long, unsigned long> config) {
  Kv::SetPrintColorConfig(std::move(config));
}

void TarvoPrintApi::CorrectPrintPageMargin(bool on) { Tarvo52::Data().m_correctPrintMargin = on; }

void TarvoPrintApi::SetCorrectPrintValue(double value) { Tarvo52::Data().m_correctPrintValue = value; }
