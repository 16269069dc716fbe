// The printer and its paper: the device-names block byte by byte, the block's lock counting, the
// setup dialogs' retry rule, and (natively, against the recording spooler's printers) selection by
// name and by default, paper lookup by exact name, orientation, and the print data's margins.
#include "control/print/CKvPrintData.h"
#include "control/print/CKvPrintObject.h"
#include "control/window/KvPrintJob.h"
#include "control/window/KvPrintTypes.h"
#include "control/window/KvPrinterBlock.h"

#include "base/KvError.h"

#if !defined(_WIN32)
#  include "control/print/native/KvRecordingSpooler.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Pins the exact byte layout, because the three name getters further down find their strings only
// through the offsets in the header.
TEST(PrinterSelectionTest, TheDeviceNamesBlockHoldsOffsetsAndNames) {
  HGLOBAL block = Kv::MakeDevNames(u"D", u"P", u"LPT1:");
  ASSERT_NE(block, nullptr);
  // (1 + 1 + 5) characters x 2 + 14 bytes: the header, then "D\0P\0LPT1:\0".
  ASSERT_EQ(KvPrinterBlock::Size(block), 28u);
  const auto* bytes = static_cast<const unsigned char*>(KvPrinterBlock::Lock(block));
  // The header is four 16-bit little-endian words. Offsets count characters from the start of the
  // block, not bytes: the 8-byte header is 4 characters, so "D" starts at 4, "P" at 6 after "D\0",
  // and "LPT1:" at 8. The fourth word is 0.
  const unsigned char expected[28] = {4, 0, 6,   0, 8,   0, 0,   0, 'D', 0, 0,   0, 'P', 0,
                                      0, 0, 'L', 0, 'P', 0, 'T', 0, '1', 0, ':', 0, 0,   0};
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof(expected)), 0);
  KvPrinterBlock::Unlock(block);
  KvPrintJob job;
  job.m_hDevNames = block;
  EXPECT_EQ(GetPrintDriverName(job), CString(u"D"));
  EXPECT_EQ(GetPrintDeviceName(job), CString(u"P"));
  EXPECT_EQ(GetPrintPortName(job), CString(u"LPT1:"));
  // The job was only handed the handle, so the test frees the block itself, after the last getter
  // has read it.
  Kv::FreePrinterBlock(block);
}

TEST(PrinterSelectionTest, FreeingALockedBlockUnlocksItFirst) {
  HGLOBAL block = KvPrinterBlock::Alloc(64);
  ASSERT_NE(block, nullptr);
  KvPrinterBlock::Lock(block);
  KvPrinterBlock::Lock(block);
  EXPECT_EQ(KvPrinterBlock::LockCount(block), 2u);
  EXPECT_TRUE(KvPrinterBlock::Unlock(block)) << "still locked once";
  // Brings the count back to two, so the free below has more than one lock to undo.
  KvPrinterBlock::Lock(block);
  Kv::FreePrinterBlock(block);  // under ASan a leak or a double free shows here
  Kv::FreePrinterBlock(nullptr);
}

TEST(PrinterSelectionTest, SetupDialogsRunAgainOnlyAfterDroppingStaleBlocks) {
  const struct {
    const char* name;
    // One entry per dialog run: what the dialog returns, then the extended error it reports.
    std::vector<std::pair<INT_PTR, DWORD>> answers;
    // How many times the drop callback can answer that it dropped something; after that it answers
    // false.
    int blocksToDrop;
    INT_PTR result;
    int runs;
  } cases[] = {
      {"OK at once", {{IDOK, 0}}, 1, IDOK, 1},
      {"mismatch, then OK", {{0, PDERR_DNDMMISMATCH}, {IDOK, 0}}, 1, IDOK, 2},
      {"printer gone, then cancel", {{0, PDERR_PRINTERNOTFOUND}, {IDCANCEL, 0}}, 1, IDCANCEL, 2},
      {"no default printer twice: nothing left to drop", {{0, PDERR_NODEFAULTPRN}, {0, PDERR_NODEFAULTPRN}}, 1, 0, 2},
      {"another error ends at once", {{0, 0xFFFF}, {IDOK, 0}}, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int runs = 0, drops = c.blocksToDrop;
    // A retry needs both a retryable error and a successful drop. With one block to drop, two
    // PDERR_NODEFAULTPRN answers go: run 1 fails, the drop succeeds, run 2 fails, the drop answers
    // false, and the result is 0 after 2 runs.
    const INT_PTR result = KvPrintSetup::RunWithRetry(
        [&](DWORD& error) {
          // Runs past the end of the list repeat the last answer, so an unwanted extra run shows
          // up as a wrong count instead of an out-of-range read.
          const auto answer = c.answers[std::min<std::size_t>(runs, c.answers.size() - 1)];
          ++runs;
          error = answer.second;
          return answer.first;
        },
        [&] { return drops-- > 0; });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(runs, c.runs);
  }
}

#if !defined(_WIN32)

// Gives each test two recorded printers, with "Plotter" as the default, so a selection of "Laser"
// by name can't be mistaken for a fall back to the default. The spooler and g_kvPrintData are
// global, hence the cleanup on both sides of a test.
class RecordedPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KvRecordingSpooler::Reset();
    KvRecordingSpooler::Printer laser;
    laser.name = u"Laser";
    laser.driver = u"Laser Driver";
    laser.port = u"LPT1:";
    laser.papers = KvRecordingSpooler::StandardPapers();
    laser.driverExtra = 16;
    KvRecordingSpooler::AddPrinter(laser);
    // Copies the driver, port and extra bytes of "Laser"; only the name and the paper list differ.
    KvRecordingSpooler::Printer plotter = laser;
    plotter.name = u"Plotter";
    plotter.papers = {KvRecordingSpooler::Paper{u"ISO A1", 66, 594, 841}};
    KvRecordingSpooler::AddPrinter(plotter);
    KvRecordingSpooler::SetDefault(u"Plotter");
    g_kvPrintData.FreeBlocks();
    Kv::ErrObj().Clear();
  }
  void TearDown() override {
    g_kvPrintData.FreeBlocks();
    KvRecordingSpooler::Reset();
  }
  // The result refers into the printer's block and is no copy: it shows later changes, and must
  // not be used once that block is freed or replaced. Unlocking here keeps the lock count as it
  // was.
  static const DEVMODEW& Mode(const CKvPrintObject& printer) {
    const auto* mode = static_cast<const DEVMODEW*>(KvPrinterBlock::Lock(printer.hDevMode));
    KvPrinterBlock::Unlock(printer.hDevMode);
    return *mode;
  }
};

TEST_F(RecordedPrinterTest, ANamedPrinterGetsBlocksOfItsOwn) {
  CKvPrintObject printer;
  ASSERT_EQ(printer.SelectPrinter(u"Laser"), 1);
  EXPECT_EQ(printer.ownsBlocks, 1);
  EXPECT_EQ(printer.systemDefault, 0);
  EXPECT_EQ(printer.printerName, CString(u"Laser"));
  EXPECT_EQ(KvPrinterBlock::Size(printer.hDevMode), std::max<std::size_t>(sizeof(DEVMODEW) + 16, 16 + 220))
      << "the larger of the driver's size and its extra bytes + 220";
  KvPrintJob job;
  job.m_hDevNames = printer.hDevNames;
  EXPECT_EQ(GetPrintDeviceName(job), CString(u"Laser"));
  EXPECT_EQ(GetPrintPortName(job), CString(u"LPT1:"));
  EXPECT_EQ(Mode(printer).dmPaperSize, 9) << "the driver's default paper, A4";
}

TEST_F(RecordedPrinterTest, PapersAreFoundByTheirExactName) {
  EXPECT_EQ(Kv::FindPaperCode(u"Laser", u"LPT1:", u"A3"), 8);
  EXPECT_EQ(Kv::FindPaperCode(u"Laser", u"LPT1:", u"a3"), -1) << "letter case counts";
  EXPECT_EQ(Kv::FindPaperCode(u"Nobody", u"LPT1:", u"A3"), -1);

  CKvPrintObject printer;
  ASSERT_EQ(printer.SelectPrinter(u"Laser"), 1);
  // The call still answers 1 for an unknown paper, so callers can't tell from the result that the
  // paper was not applied.
  EXPECT_EQ(printer.SetPaperAndOrientation(u"a3", 2, true), 1);
  EXPECT_EQ(Mode(printer).dmPaperSize, 9) << "an unknown paper leaves the default";
  EXPECT_EQ(Mode(printer).dmOrientation, 2) << "the page still turns to landscape";
  // Not forced, yet the paper changes: the force flag matters only for the system default, and
  // this printer was selected by name.
  EXPECT_EQ(printer.SetPaperAndOrientation(u"A3", 1, false), 1);
  EXPECT_EQ(Mode(printer).dmPaperSize, 8);
  EXPECT_EQ(Mode(printer).dmOrientation, 1);
  EXPECT_NE(Mode(printer).dmFields & (DM_PAPERSIZE | DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH), 0u);
}

TEST_F(RecordedPrinterTest, TheSystemDefaultBorrowsThePrintDatasBlocksAndKeepsItsPaperUnlessForced) {
  CKvPrintObject printer;
  // An empty name means the system default.
  ASSERT_EQ(printer.SelectPrinter(u""), 1);
  EXPECT_EQ(printer.systemDefault, 1);
  EXPECT_EQ(printer.ownsBlocks, 0);
  EXPECT_EQ(printer.hDevMode, g_kvPrintData.hDevMode);
  EXPECT_EQ(printer.printerName, CString(u"Plotter"));
  EXPECT_EQ(g_kvPrintData.margins, CRect(1800, 1440, 1800, 1440)) << "the profile's defaults";
  EXPECT_EQ(printer.SetPaperAndOrientation(u"ISO A1", 2, false), 1);
  EXPECT_EQ(Mode(printer).dmPaperSize, 66);
  // The default printer's paper changes only when forced.
  auto* mode = static_cast<DEVMODEW*>(KvPrinterBlock::Lock(printer.hDevMode));
  // Stands for a paper chosen earlier in the shared block. The unforced call must keep this 1, and
  // the forced one must put 66 back.
  mode->dmPaperSize = 1;
  KvPrinterBlock::Unlock(printer.hDevMode);
  printer.SetPaperAndOrientation(u"ISO A1", 2, false);
  EXPECT_EQ(Mode(printer).dmPaperSize, 1);
  printer.SetPaperAndOrientation(u"ISO A1", 2, true);
  EXPECT_EQ(Mode(printer).dmPaperSize, 66);
  // Selecting another printer leaves the print data's blocks alone.
  HGLOBAL shared = g_kvPrintData.hDevMode;
  // Reselecting on the same object must let go of the borrowed blocks without freeing them, since
  // g_kvPrintData still uses them.
  ASSERT_EQ(printer.SelectPrinter(u"Laser"), 1);
  EXPECT_EQ(g_kvPrintData.hDevMode, shared);
  EXPECT_GT(KvPrinterBlock::Size(shared), 0u);
}

TEST_F(RecordedPrinterTest, SelectionFailuresSayWhy) {
  // This printer can be found by name but fails at validation, so it reaches a later step than
  // "Nobody" and gives a different message.
  KvRecordingSpooler::Printer refusing;
  refusing.name = u"Refusing";
  refusing.papers = KvRecordingSpooler::StandardPapers();
  refusing.refusesValidation = true;
  KvRecordingSpooler::AddPrinter(refusing);
  const struct {
    CString name;
    bool noDefault;
    const char16_t* error;
  } cases[] = {
      {u"Nobody", false, u"连接打印机通信失败..."},
      {u"Refusing", false, u"得到打印机信息失败..."},
      {u"", true, u"取系统默认打印机名失败... ..."},
  };
  for (const auto& c : cases) {
    // Set on every pass, because the case without a default clears it for whatever follows.
    KvRecordingSpooler::SetDefault(c.noDefault ? CString() : CString(u"Plotter"));
    CKvPrintObject printer;
    EXPECT_EQ(printer.SelectPrinter(c.name), 0);
    EXPECT_EQ(Kv::ErrObj().Get(), CString(c.error));
    EXPECT_EQ(printer.hDevMode, nullptr);
  }
  CKvPrintObject target;
  // Relies on the last case above having left no default printer. The message differs from the one
  // SelectPrinter gives for the same cause.
  EXPECT_EQ(CKvPrintObject::OpenNamedPrinter(u"", target), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"取系统默认打印机失败"));
}

TEST_F(RecordedPrinterTest, PrintersAreListedAndThePrintDataMakesAJob) {
  CStringArray names;
  // An entry already in the array shows that listing appends: it stays at index 0 and the printers
  // follow from index 1.
  names.Add(u"before");
  ASSERT_TRUE(Kv::EnumPrinterNames(names));
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_EQ(names[1], CString(u"Laser"));
  EXPECT_EQ(names[2], CString(u"Plotter"));

  g_kvPrintData.LoadMargins();
  g_kvPrintData.copies = 3;
  g_kvPrintData.scale = 2.5;
  KvPrintJob job;
  // No printer was selected in this test, so the job comes from the default, "Plotter".
  ASSERT_TRUE(g_kvPrintData.MakeJobParams(job));
  // Paper sizes are in whole millimetres, while the margins below are in hundredths: 1800 is 18
  // mm.
  EXPECT_EQ(job.m_dPaperWidth, 594);
  EXPECT_EQ(job.m_dPaperHeight, 841);
  EXPECT_EQ(job.m_dLeft, 1800);
  EXPECT_EQ(job.m_dBottom, 1440);
  EXPECT_EQ(job.m_nCopies, 3);
  EXPECT_EQ(job.m_dScale, 2.5);
  EXPECT_NE(job.m_hPrinterDC, nullptr);
  EXPECT_TRUE(g_kvPrintData.SetOrientation(2));
  EXPECT_FALSE(g_kvPrintData.SetOrientation(2)) << "the same orientation again is no change";
  // The print data outlives this test, so the changed copies and scale are put back for the tests
  // after it.
  g_kvPrintData.copies = 1;
  g_kvPrintData.scale = 1;
}

#endif

}  // namespace
