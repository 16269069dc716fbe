// The print job's printer device context and the names of its device-names block.
#include "control/window/KvPrintJob.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commdlg.h>

#include <cstring>

namespace {

//! A device-names block: the header, then "Laser 9\0LPT3:\0" from character 4 on.
HGLOBAL DevNames(WORD deviceOffset, WORD outputOffset) {
  const char16_t text[] = u"Laser 9\0LPT3:";
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVNAMES) + sizeof(text));
  auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
  names->wDriverOffset = 4;
  names->wDeviceOffset = deviceOffset;
  names->wOutputOffset = outputOffset;
  names->wDefault = 0;
  std::memcpy(names + 1, text, sizeof(text));
  GlobalUnlock(block);
  return block;
}

TEST(PrintJobWinTest, TheDeviceContextIsDeletedOnce) {
  KvPrintJob job;
  InitPrintJob(job);
  job.m_hPrinterDC = CreateCompatibleDC(nullptr);
  ASSERT_NE(job.m_hPrinterDC, nullptr);
  EXPECT_NE(DeletePrintJobDC(job), 0);
  EXPECT_EQ(job.m_hPrinterDC, nullptr);
  EXPECT_EQ(DeletePrintJobDC(job), 0) << "a second call finds nothing to delete";
}

TEST(PrintJobWinTest, TheNamesComeFromTheirOffsets) {
  KvPrintJob job;
  InitPrintJob(job);
  job.m_hDevNames = DevNames(4, 12);
  EXPECT_EQ(GetPrintDeviceName(job), CString(u"Laser 9"));
  EXPECT_EQ(GetPrintPortName(job), CString(u"LPT3:"));
  GlobalFree(job.m_hDevNames);
  // An offset past the block's end reads nothing rather than memory beyond it.
  job.m_hDevNames = DevNames(4, 4000);
  EXPECT_EQ(GetPrintDeviceName(job), CString(u"Laser 9"));
  EXPECT_TRUE(GetPrintPortName(job).IsEmpty());
  GlobalFree(job.m_hDevNames);
}

}  // namespace
