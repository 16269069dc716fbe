// The selected printer and the spooler questions about printers and papers.
#include "control/print/CKvPrintObject.h"

#include "control/print/CKvPrintData.h"
#include "control/print/KvSpoolerPlatform_p.h"
#include "control/window/KvPrintJob.h"
#include "control/window/KvPrinterBlock.h"

#include "base/KvDebug.h"
#include "base/KvError.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kDefaultNameBuffer = 1024;
//! Device-mode bytes beyond the driver's own that a mode of this printer may need.
constexpr int kDevModeReserve = 220;

//! The level-2 facts of a printer by name, the printer closed again.
std::optional<KvSpoolerPlatform::PrinterInfo> PrinterInfoOf(const CString& name) {
  HANDLE printer = KvSpoolerPlatform::OpenPrinter(name);
  if (printer == nullptr) {
    return std::nullopt;
  }
  KvSpoolerPlatform::PrinterInfo info;
  const bool read = KvSpoolerPlatform::PrinterInfo2(printer, info);
  KvSpoolerPlatform::ClosePrinter(printer);
  return read ? std::optional(info) : std::nullopt;
}

//! The driver's device mode of an open printer in a new block; null on failure.
HGLOBAL DriverDevMode(HANDLE printer, const CString& name, const KvSpoolerPlatform::PrinterInfo& info) {
  const long size = KvSpoolerPlatform::DocumentProperties(printer, name, nullptr, nullptr, 0);
  if (size <= 0) {
    return nullptr;
  }
  HGLOBAL block =
      KvPrinterBlock::Alloc(static_cast<std::size_t>(std::max<long>(size, info.driverExtra + kDevModeReserve)));
  auto* mode = static_cast<DEVMODEW*>(KvPrinterBlock::Lock(block));
  const long filled =
      mode == nullptr ? -1 : KvSpoolerPlatform::DocumentProperties(printer, name, mode, nullptr, DM_OUT_BUFFER);
  KvPrinterBlock::Unlock(block);
  if (filled != IDOK) {
    KvPrinterBlock::Free(block);
    return nullptr;
  }
  return block;
}

//! The driver's check of a device mode (read and written in place); true when it answered OK.
bool ValidateDevMode(HANDLE printer, const CString& name, HGLOBAL block) {
  auto* mode = static_cast<DEVMODEW*>(KvPrinterBlock::Lock(block));
  const long answer =
      mode == nullptr ? -1
                      : KvSpoolerPlatform::DocumentProperties(printer, name, mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
  KvPrinterBlock::Unlock(block);
  return answer == IDOK;
}

}  // namespace

CKvPrintObject::~CKvPrintObject() { Reset(); }

void CKvPrintObject::Reset() {
  if (ownsBlocks == 1) {
    Kv::FreePrinterBlock(hDevMode);
    Kv::FreePrinterBlock(hDevNames);
  }
  hDevMode = hDevNames = nullptr;
  ownsBlocks = 1;
  systemDefault = 0;
  printerName.Empty();
}

void CKvPrintObject::Release() {
  hDevMode = hDevNames = nullptr;
  Reset();
}

int CKvPrintObject::SelectPrinter(const CString& name) {
  Reset();
  if (!name.IsEmpty()) {
    return OpenNamedPrinter(name, *this);
  }
  if (UseSystemDefault() == 0) {
    return 0;
  }
  systemDefault = 1;
  return 1;
}

int CKvPrintObject::OpenNamedPrinter(const CString& requested, CKvPrintObject& target) {
  Kv::ErrObj().Clear();
  CString name = requested;
  if (name.IsEmpty() && !KvSpoolerPlatform::DefaultPrinterName(name)) {
    Kv::ErrObj().Set2(u"取系统默认打印机失败");
    return 0;
  }
  HANDLE printer = KvSpoolerPlatform::OpenPrinter(name);
  if (printer == nullptr) {
    Kv::ErrObj().Set2(u"连接打印机通信失败...");
    return 0;
  }
  KvSpoolerPlatform::PrinterInfo info;
  HGLOBAL mode = KvSpoolerPlatform::PrinterInfo2(printer, info) ? DriverDevMode(printer, name, info) : nullptr;
  HGLOBAL names = mode != nullptr ? Kv::MakeDevNames(info.driver, info.name, info.port) : nullptr;
  const bool valid = names != nullptr && ValidateDevMode(printer, name, mode);
  KvSpoolerPlatform::ClosePrinter(printer);
  if (!valid) {
    Kv::FreePrinterBlock(mode);
    Kv::FreePrinterBlock(names);
    Kv::ErrObj().Set2(u"得到打印机信息失败...");
    return 0;
  }
  target.Reset();
  target.hDevMode = mode;
  target.hDevNames = names;
  target.printerName = name;
  return 1;
}

int CKvPrintObject::UseSystemDefault() {
  CString name;
  if (!KvSpoolerPlatform::DefaultPrinterName(name)) {
    Kv::ErrObj().Set2(u"取系统默认打印机名失败... ...");
    return 0;
  }
  printerName = name;
  g_kvPrintData.LoadMargins();
  CRect margins;
  HGLOBAL mode = nullptr, names = nullptr;
  int width = 0, height = 0;
  if (!g_kvPrintData.GetPageInfo(margins, mode, names, width, height)) {
    Kv::ErrObj().Set2(u"取系统默认打印机设置失败... ...");
    return 0;
  }
  hDevMode = mode;
  hDevNames = names;
  ownsBlocks = 0;
  return 1;
}

int CKvPrintObject::SetPaperAndOrientation(const CString& paperName, int orientation, bool force) {
  if (hDevMode == nullptr || printerName.IsEmpty()) {
    return 0;
  }
  int code = -1;
  if (systemDefault == 0 || force) {
    if (!paperName.IsEmpty()) {
      const std::optional<KvSpoolerPlatform::PrinterInfo> info = PrinterInfoOf(printerName);
      code = info ? Kv::FindPaperCode(printerName, info->port, paperName) : -1;
      if (code == -1) {
        Kv::BugObj().OutInfoBegin(u"File:%s,Line:%d", u"KvPrintManage", 1116);
        Kv::BugObj().OutInfoEnd(u"取打印机的%s的%s图纸失败，使用默认打印图纸大小", printerName.GetString(),
                                paperName.GetString());
      }
    }
  } else {
    Kv::BugObj().OutInfoBegin(u"File:%s,Line:%d", u"KvPrintManage", 1125);
    Kv::BugObj().OutInfoEndNoFormat(u"使用系统缺省的打机设置，用户转入图纸大小不被使用");
  }
  auto* mode = static_cast<DEVMODEW*>(KvPrinterBlock::Lock(hDevMode));
  if (mode == nullptr) {
    return 0;
  }
  mode->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PAPERSIZE | DM_ORIENTATION;
  mode->dmPaperLength = 0;
  mode->dmPaperWidth = 0;
  mode->dmOrientation = static_cast<short>(orientation);
  if (code != -1) {
    mode->dmPaperSize = static_cast<short>(code);
  }
  KvPrinterBlock::Unlock(hDevMode);
  if (systemDefault == 1) {
    return 1;
  }
  HANDLE printer = KvSpoolerPlatform::OpenPrinter(printerName);
  const bool valid = printer != nullptr && ValidateDevMode(printer, printerName, hDevMode);
  KvSpoolerPlatform::ClosePrinter(printer);
  return valid ? 1 : 0;
}

namespace Kv {

bool GetDefaultPrinterName(XCHAR* buffer, unsigned long& size) {
  CString name;
  if (buffer == nullptr || !KvSpoolerPlatform::DefaultPrinterName(name)) {
    return false;
  }
  const unsigned long needed = static_cast<unsigned long>(name.GetLength()) + 1;
  const bool fits = needed <= size;
  size = needed;
  if (fits) {
    std::copy_n(name.GetString(), name.GetLength(), reinterpret_cast<char16_t*>(buffer));
    buffer[name.GetLength()] = 0;
  }
  return fits;
}

int FindPaperCode(const CString& device, const CString& port, const CString& paperName) {
  std::vector<CString> names;
  if (KvSpoolerPlatform::PaperNames(device, port, &names) <= 0) {
    return -1;
  }
  const auto found = std::find(names.begin(), names.end(), paperName);
  if (found == names.end()) {
    return -1;
  }
  std::vector<WORD> codes;
  const auto index = static_cast<std::size_t>(found - names.begin());
  if (KvSpoolerPlatform::PaperCodes(device, port, &codes) <= 0 || index >= codes.size()) {
    return -1;
  }
  return codes[index];
}

HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode) {
  if (hDevNames == nullptr) {
    return nullptr;
  }
  KvPrintJob names;
  names.m_hDevNames = hDevNames;
  const CString driver = GetPrintDriverName(names);
  const CString device = GetPrintDeviceName(names);
  const CString port = GetPrintPortName(names);
  const auto* mode = static_cast<const DEVMODEW*>(KvPrinterBlock::Lock(hDevMode));
  HDC dc = KvSpoolerPlatform::CreateDC(driver, device, port, mode);
  KvPrinterBlock::Unlock(hDevMode);
  return dc;
}

void FreePrinterBlock(HGLOBAL block) {
  if (block == nullptr) {
    return;
  }
  for (unsigned locks = KvPrinterBlock::LockCount(block); locks > 0; --locks) {
    KvPrinterBlock::Unlock(block);
  }
  KvPrinterBlock::Free(block);
}

bool EnumPrinterNames(CStringArray& names) {
  std::vector<CString> found;
  if (!KvSpoolerPlatform::PrinterNames(found)) {
    return false;
  }
  for (const CString& name : found) {
    names.Add(name);
  }
  return true;
}

HGLOBAL MakeDevNames(const CString& driver, const CString& device, const CString& port) {
  const std::size_t d = driver.GetLength(), n = device.GetLength(), p = port.GetLength();
  // The three names and their zeros after the four header words.
  if (d + n + p + 7 > 0xFFFF) {
    return nullptr;
  }
  HGLOBAL block = KvPrinterBlock::Alloc((d + n + p) * 2 + 14);
  auto* words = static_cast<char16_t*>(KvPrinterBlock::Lock(block));
  if (words == nullptr) {
    KvPrinterBlock::Free(block);
    return nullptr;
  }
  auto* header = reinterpret_cast<DEVNAMES*>(words);
  header->wDriverOffset = 4;
  header->wDeviceOffset = static_cast<WORD>(d + 5);
  header->wOutputOffset = static_cast<WORD>(d + n + 6);
  header->wDefault = 0;
  std::copy_n(driver.GetString(), d, words + 4);
  std::copy_n(device.GetString(), n, words + d + 5);
  std::copy_n(port.GetString(), p, words + d + n + 6);
  KvPrinterBlock::Unlock(block);
  return block;
}

}  // namespace Kv
