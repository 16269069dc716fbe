// The print-job record's initialiser and the names of its device-names block.
#include "control/window/KvPrintJob.h"

#include "control/window/KvPrintTypes.h"
#include "control/window/KvPrinterBlock.h"

namespace {

//! The text at `offset` characters from the start of the locked device-names block, read no further
//! than the block's end; empty when the offset lies outside it.
CString NameAt(HGLOBAL block, WORD DEVNAMES::*offset) {
  const std::size_t bytes = KvPrinterBlock::Size(block);
  const auto* names = static_cast<const DEVNAMES*>(KvPrinterBlock::Lock(block));
  if (names == nullptr) {
    return CString();
  }
  CString name;
  const std::size_t chars = bytes / sizeof(char16_t);
  if (bytes >= sizeof(DEVNAMES) && names->*offset < chars) {
    const auto* text = reinterpret_cast<const char16_t*>(names) + names->*offset;
    const std::size_t room = chars - names->*offset;
    std::size_t length = 0;
    while (length < room && text[length] != 0) {
      ++length;
    }
    name = CString(text, static_cast<int>(length));
  }
  KvPrinterBlock::Unlock(block);
  return name;
}

}  // namespace

void InitPrintJob(KvPrintJob& job) { job = KvPrintJob{}; }

CString GetPrintDriverName(KvPrintJob& job) { return NameAt(job.m_hDevNames, &DEVNAMES::wDriverOffset); }

CString GetPrintDeviceName(KvPrintJob& job) { return NameAt(job.m_hDevNames, &DEVNAMES::wDeviceOffset); }

CString GetPrintPortName(KvPrintJob& job) { return NameAt(job.m_hDevNames, &DEVNAMES::wOutputOffset); }
