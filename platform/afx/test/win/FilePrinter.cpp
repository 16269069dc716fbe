// The definitions of what FilePrinter.h declares (described there).
#include "afx/test/win/FilePrinter.h"

#include <windows.h>

#include <winspool.h>

namespace afx::test {

namespace {

// Looks for a default printer and, if there is none, installs a driver, adds a local printer on it
// and makes that the default. A failing step leaves its reason in m_error and m_name empty. The
// destructor deletes the printer only if this object created it, which m_added records.
constexpr wchar_t kPrinter[] = L"KvTest File Printer";
constexpr wchar_t kDriver[] = L"Wine PostScript Driver";

CString DefaultPrinter() {
  wchar_t name[256] = {};
  // The size is in characters and includes the terminating null; a name that does not fit makes
  // the call fail and reads as no default printer.
  DWORD size = 256;
  return ::GetDefaultPrinterW(name, &size) ? CString(afx::U(name)) : CString();
}

bool AddDriver() {
  DRIVER_INFO_3W di{};
  di.cVersion = 3;
  di.pName = const_cast<wchar_t*>(kDriver);
  di.pDriverPath = const_cast<wchar_t*>(L"wineps.drv");
  di.pDataFile = const_cast<wchar_t*>(L"generic.ppd");
  di.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
  di.pDefaultDataType = const_cast<wchar_t*>(L"RAW");
  // A driver left by an earlier run counts as success, so the call can be repeated.
  return ::AddPrinterDriverExW(nullptr, 3, reinterpret_cast<LPBYTE>(&di),
                               APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY) ||
         ::GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED;
}

}  // namespace

FilePrinter::FilePrinter() {
  m_name = DefaultPrinter();
  if (!m_name.IsEmpty()) return;
  AddDriver();
  PRINTER_INFO_2W pi{};
  pi.pPrinterName = const_cast<wchar_t*>(kPrinter);
  pi.pPortName = const_cast<wchar_t*>(L"FILE:");
  pi.pDriverName = const_cast<wchar_t*>(kDriver);
  pi.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
  pi.pDatatype = const_cast<wchar_t*>(L"RAW");
  pi.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE printer = ::AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi));
  // An existing printer of this name is no error: it is used as it is, but m_added stays false and
  // the destructor leaves it in place.
  if (printer == nullptr && ::GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
    m_error.Format(u"AddPrinter failed: %u", static_cast<unsigned>(::GetLastError()));
    return;
  }
  if (printer != nullptr) {
    ::ClosePrinter(printer);
    m_added = true;
  }
  if (!::SetDefaultPrinterW(kPrinter)) {
    m_error.Format(u"SetDefaultPrinter failed: %u", static_cast<unsigned>(::GetLastError()));
    return;
  }
  // Read back from the system, so name() gives what callers of GetDefaultPrinter will see.
  m_name = DefaultPrinter();
}

FilePrinter::~FilePrinter() {
  if (!m_added) return;
  HANDLE printer = nullptr;
  // Deleting a printer needs administrative access to it, which the handle must ask for when it is
  // opened.
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  if (::OpenPrinterW(const_cast<wchar_t*>(kPrinter), &printer, &access)) {
    ::DeletePrinter(printer);
    ::ClosePrinter(printer);
  }
}

}  // namespace afx::test
