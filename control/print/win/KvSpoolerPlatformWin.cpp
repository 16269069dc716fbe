// The print spooler's and GDI's own calls.
#include "control/print/KvSpoolerPlatform_p.h"

#include "afx/win/afxwin.h"

#include <memory>

namespace {

const wchar_t* W(const CString& text) { return reinterpret_cast<const wchar_t*>(text.GetString()); }

//! A class-layer device context that gives the printer's back when it goes.
class BorrowedDC : public CDC {
 public:
  explicit BorrowedDC(HDC dc) {
    Attach(dc);
    m_bPrinting = TRUE;
  }
  ~BorrowedDC() override { Detach(); }
};

//! Reads `count` fixed-width texts of `width` characters from a capability buffer.
std::vector<CString> Texts(const std::vector<wchar_t>& buffer, int count, int width) {
  std::vector<CString> texts;
  for (int i = 0; i < count; ++i) {
    const wchar_t* text = buffer.data() + static_cast<std::size_t>(i) * width;
    int length = 0;
    while (length < width && text[length] != 0) {
      ++length;
    }
    texts.emplace_back(reinterpret_cast<const char16_t*>(text), length);
  }
  return texts;
}

}  // namespace

namespace KvSpoolerPlatform {

bool DefaultPrinterName(CString& name) {
  wchar_t buffer[1024] = {};
  DWORD size = 1024;
  if (!::GetDefaultPrinterW(buffer, &size)) {
    return false;
  }
  name = CString(reinterpret_cast<const char16_t*>(buffer));
  return !name.IsEmpty();
}

HANDLE OpenPrinter(const CString& name) {
  HANDLE printer = nullptr;
  CString copy = name;
  if (!::OpenPrinterW(const_cast<wchar_t*>(W(copy)), &printer, nullptr)) {
    return nullptr;
  }
  return printer;
}

void ClosePrinter(HANDLE printer) {
  if (printer != nullptr) {
    ::ClosePrinter(printer);
  }
}

bool PrinterInfo2(HANDLE printer, PrinterInfo& info) {
  DWORD needed = 0;
  ::GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed == 0) {
    return false;
  }
  std::vector<BYTE> buffer(needed, 0);
  if (!::GetPrinterW(printer, 2, buffer.data(), needed, &needed)) {
    return false;
  }
  const auto* level2 = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  auto text = [](const wchar_t* value) {
    return value != nullptr ? CString(reinterpret_cast<const char16_t*>(value)) : CString();
  };
  info.name = text(level2->pPrinterName);
  info.driver = text(level2->pDriverName);
  info.port = text(level2->pPortName);
  info.driverExtra = level2->pDevMode != nullptr ? level2->pDevMode->dmDriverExtra : 0;
  return true;
}

long DocumentProperties(HANDLE printer, const CString& name, DEVMODEW* out, const DEVMODEW* in, DWORD mode) {
  CString copy = name;
  return ::DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(W(copy)), out, const_cast<DEVMODEW*>(in), mode);
}

int PaperNames(const CString& device, const CString& port, std::vector<CString>* names) {
  const int count = ::DeviceCapabilitiesW(W(device), W(port), DC_PAPERNAMES, nullptr, nullptr);
  if (count <= 0 || names == nullptr) {
    return count;
  }
  std::vector<wchar_t> buffer(static_cast<std::size_t>(count) * 64 + 64, 0);
  if (::DeviceCapabilitiesW(W(device), W(port), DC_PAPERNAMES, buffer.data(), nullptr) < 0) {
    return -1;
  }
  *names = Texts(buffer, count, 64);
  return count;
}

int PaperCodes(const CString& device, const CString& port, std::vector<WORD>* codes) {
  const int count = ::DeviceCapabilitiesW(W(device), W(port), DC_PAPERS, nullptr, nullptr);
  if (count <= 0 || codes == nullptr) {
    return count;
  }
  std::vector<WORD> buffer(static_cast<std::size_t>(count) + 8, 0);
  if (::DeviceCapabilitiesW(W(device), W(port), DC_PAPERS, reinterpret_cast<wchar_t*>(buffer.data()), nullptr) < 0) {
    return -1;
  }
  buffer.resize(count);
  *codes = buffer;
  return count;
}

bool PrinterNames(std::vector<CString>& names) {
  DWORD needed = 0, returned = 0;
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  ::EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &returned);
  if (needed == 0) {
    return GetLastError() == ERROR_SUCCESS || GetLastError() == ERROR_INSUFFICIENT_BUFFER;
  }
  std::vector<BYTE> buffer(needed, 0);
  if (!::EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &returned)) {
    return false;
  }
  const auto* entries = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  for (DWORD i = 0; i < returned; ++i) {
    names.emplace_back(reinterpret_cast<const char16_t*>(entries[i].pPrinterName));
  }
  return true;
}

HDC CreateDC(const CString& driver, const CString& device, const CString& port, const DEVMODEW* mode) {
  return ::CreateDCW(W(driver), W(device), port.IsEmpty() ? nullptr : W(port), mode);
}

BOOL DeleteDC(HDC dc) { return dc != nullptr && ::DeleteDC(dc); }

int DeviceCaps(HDC dc, int index) { return ::GetDeviceCaps(dc, index); }

int StartDoc(HDC dc, const DOCINFOW& info) { return ::StartDocW(dc, &info); }

int StartPage(HDC dc) { return ::StartPage(dc); }

int EndPage(HDC dc) { return ::EndPage(dc); }

int EndDoc(HDC dc) { return ::EndDoc(dc); }

int AbortDoc(HDC dc) { return ::AbortDoc(dc); }

int SetAbortProc(HDC dc, ABORTPROC proc) { return ::SetAbortProc(dc, proc); }

std::unique_ptr<CDC> AttachDC(HDC dc) { return std::make_unique<BorrowedDC>(dc); }

CSize PageSize(CDC* dc) { return CSize(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES)); }

void SelectClip(CDC* dc, const RECT* rect) {
  if (rect == nullptr) {
    ::SelectClipRgn(dc->GetSafeHdc(), nullptr);
    return;
  }
  HRGN region = ::CreateRectRgnIndirect(rect);
  ::SelectClipRgn(dc->GetSafeHdc(), region);
  ::DeleteObject(region);
}

bool PumpWaitingMessage(bool& quit) {
  quit = false;
  MSG msg;
  if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    return false;
  }
  CWinThread* thread = AfxGetThread();
  const BOOL going = thread != nullptr ? thread->PumpMessage() : AfxPumpMessage();
  quit = !going;
  return true;
}

}  // namespace KvSpoolerPlatform
