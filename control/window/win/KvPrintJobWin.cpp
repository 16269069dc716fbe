// The print-job record's printer: its device context and the names in its device-names block.
#include "control/window/KvPrintJob.h"

#include <windows.h>

#include <commdlg.h>

namespace {

//! The text at `offset` characters from the start of the locked device-names block, read no further
//! than the block's end; empty when the offset lies outside it.
CString NameAt(HGLOBAL block, WORD DEVNAMES::*offset) {
  if (block == nullptr) {
    return CString();
  }
  const SIZE_T bytes = GlobalSize(block);
  const auto* names = static_cast<const DEVNAMES*>(GlobalLock(block));
  if (names == nullptr) {
    return CString();
  }
  CString name;
  const SIZE_T chars = bytes / sizeof(wchar_t);
  if (bytes >= sizeof(DEVNAMES) && names->*offset < chars) {
    const auto* text = reinterpret_cast<const char16_t*>(names) + names->*offset;
    const SIZE_T room = chars - names->*offset;
    SIZE_T length = 0;
    while (length < room && text[length] != 0) {
      ++length;
    }
    name = CString(text, static_cast<int>(length));
  }
  GlobalUnlock(block);
  return name;
}

}  // namespace

BOOL DeletePrintJobDC(KvPrintJob& job) {
  if (job.m_hPrinterDC == nullptr) {
    return 0;
  }
  const BOOL deleted = DeleteDC(job.m_hPrinterDC);
  job.m_hPrinterDC = nullptr;
  return deleted;
}

CString GetPrintDeviceName(KvPrintJob& job) { return NameAt(job.m_hDevNames, &DEVNAMES::wDeviceOffset); }

CString GetPrintPortName(KvPrintJob& job) { return NameAt(job.m_hDevNames, &DEVNAMES::wOutputOffset); }
