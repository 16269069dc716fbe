// Natively the default printer setup is the recording spooler's default printer, and no dialog shows.
#include "control/print/CKvPrintDataPlatform_p.h"

#include "control/print/CKvPrintObject.h"

namespace CKvPrintDataPlatform {

bool DefaultBlocks(HGLOBAL& devMode, HGLOBAL& devNames) {
  CKvPrintObject printer;
  if (CKvPrintObject::OpenNamedPrinter(CString(), printer) == 0) {
    return false;
  }
  devMode = printer.hDevMode;
  devNames = printer.hDevNames;
  printer.ownsBlocks = 0;
  return true;
}

INT_PTR RunPageSetup(CWnd* /*parent*/, HGLOBAL& /*devMode*/, HGLOBAL& /*devNames*/, CRect& /*margins*/, DWORD& error) {
  error = 0;
  return IDCANCEL;
}

INT_PTR RunPrintSetup(CWnd* /*parent*/, HGLOBAL& /*devMode*/, HGLOBAL& /*devNames*/, DWORD& error) {
  error = 0;
  return IDCANCEL;
}

CWnd* ActiveControlWindow() { return nullptr; }

}  // namespace CKvPrintDataPlatform
