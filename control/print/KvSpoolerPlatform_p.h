// The calls printing makes to the print spooler and to a printer's device context. On Windows they are
// the spooler's and GDI's own; natively a recording spooler answers them (printers and papers a test
// sets up, documents and pages written down: `native/KvRecordingSpooler.h`).
#pragma once

#include "control/window/KvPrintTypes.h"

#include "afx/core/afx.h"
#include "afx/core/afxdc.h"

#include <memory>
#include <vector>

namespace KvSpoolerPlatform {

//! The level-2 facts of a printer that printing reads.
struct PrinterInfo {
  CString name;
  CString driver;
  CString port;
  //! The driver-private bytes of the printer's own device mode.
  int driverExtra = 0;
};

//! The default printer's name; false when there is none.
bool DefaultPrinterName(CString& name);
//! A handle of the printer; null when it cannot be opened.
HANDLE OpenPrinter(const CString& name);
void ClosePrinter(HANDLE printer);
//! False when the information cannot be read.
bool PrinterInfo2(HANDLE printer, PrinterInfo& info);
//! The spooler's DocumentProperties: with no buffers and mode 0 the device mode's size; else IDOK (1) or
//! below 0.
long DocumentProperties(HANDLE printer, const CString& name, DEVMODEW* out, const DEVMODEW* in, DWORD mode);
//! The paper names (64 characters each) or codes of a printer; -1 on failure.
int PaperNames(const CString& device, const CString& port, std::vector<CString>* names);
int PaperCodes(const CString& device, const CString& port, std::vector<WORD>* codes);
//! The local and connected printers, in the spooler's order; false when they cannot be listed.
bool PrinterNames(std::vector<CString>& names);

//! A printer device context; null on failure.
HDC CreateDC(const CString& driver, const CString& device, const CString& port, const DEVMODEW* mode);
BOOL DeleteDC(HDC dc);
int DeviceCaps(HDC dc, int index);

int StartDoc(HDC dc, const DOCINFOW& info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
int SetAbortProc(HDC dc, ABORTPROC proc);

//! A class-layer device context drawing on the printer's; the printer's stays the caller's.
std::unique_ptr<CDC> AttachDC(HDC dc);
//! The page of the device context in device pixels (its horizontal and vertical resolution).
CSize PageSize(CDC* dc);
//! Limits drawing to `rect` (device pixels); null takes the limit away.
void SelectClip(CDC* dc, const RECT* rect);

//! One waiting message of the thread handled (peeked first, not removed unless there is one); false
//! when there was none. `quit` is set when the application ends.
bool PumpWaitingMessage(bool& quit);

}  // namespace KvSpoolerPlatform
