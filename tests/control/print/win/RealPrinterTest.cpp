// A real printer of the system (Windows): the queue tools/host/print_check.py sets up on its private
// print server and names in KV_PRINT_QUEUE; without it these tests skip. The printer is listed and its
// papers found by their exact names; several windows print on one page of one job; a window prints
// into the caller's device context unrotated and with the view's twist. The check looks at the jobs'
// PDF files.
#include "control/api/Tarvo.h"
#include "control/api/win/InitGDIPlus.h"
#include "control/print/CKvPrintObject.h"
#include "control/print/KvNestedPrintWork.h"
#include "control/print/KvPrintRoad.h"
#include "tests/control/api/ControlDocTestKit.h"
#include "tests/control/window/SolidBmp.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/entities/KcDbLine.h"

#include "base/KvError.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <numbers>

namespace {

CString Queue() {
  const char* queue = std::getenv("KV_PRINT_QUEUE");
  return queue != nullptr ? CString::FromUtf8(queue) : CString();
}

class RealPrinterTest : public ControlDocFixture {
 protected:
  void SetUp() override {
    // The fixture's TearDown runs after a skip too: what it takes down is set up first.
    ControlDocFixture::SetUp();
    m_queue = Queue();
    if (m_queue.IsEmpty()) {
      GTEST_SKIP() << "no printer queue (KV_PRINT_QUEUE): tools/host/print_check.py runs these";
    }
    m_control = AddControl(400, 300);
    KcDbDatabase* db = DocOf(m_control)->DataBase();
    const double box[5][4] = {{0, 0, 100, 0}, {100, 0, 100, 50}, {100, 50, 0, 50}, {0, 50, 0, 0}, {0, 0, 100, 50}};
    for (const auto& s : box) {
      kvtest::appendEntity(db->currentSpaceId(), new KcDbLine(KcGePoint3d(s[0], s[1], 0), KcGePoint3d(s[2], s[3], 0)));
    }
    DocOf(m_control)->CreateLayoutDisplay();
  }

  CString m_queue;
  COcxDlg* m_control = nullptr;
};

TEST_F(RealPrinterTest, TheQueueIsListedAndItsPapersFoundByExactName) {
  CStringArray names;
  ASSERT_TRUE(Kv::EnumPrinterNames(names));
  bool listed = false;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    listed = listed || names[i] == m_queue;
  }
  EXPECT_TRUE(listed);
  CKvPrintObject printer;
  ASSERT_EQ(printer.SelectPrinter(m_queue), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
  KvPrintJob job;
  job.m_hDevNames = printer.hDevNames;
  const CString port = GetPrintPortName(job);
  EXPECT_GT(Kv::FindPaperCode(m_queue, port, u"A4"), 0);
  EXPECT_EQ(Kv::FindPaperCode(m_queue, port, u"a4"), -1);
  EXPECT_EQ(Kv::FindPaperCode(m_queue, port, u"No such paper"), -1);
}

TEST_F(RealPrinterTest, TwoWindowsPrintOnOnePageOfOneJob) {
  KvNestedPrintWork work;
  ASSERT_EQ(work.BeginPrint(m_queue, u"A4", 2, u"", u"two windows"), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
  CRect left(10, 10, 140, 190), right(150, 10, 280, 190);
  EXPECT_EQ(work.Print(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0), &left, u"", 1, nullptr, 1), 1);
  EXPECT_EQ(work.Print(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(50, 50, 0), &right, u"", 1, nullptr, 1), 1);
  EXPECT_EQ(work.EndPrint(), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
}

TEST_F(RealPrinterTest, IntoTheCallersDeviceContextUnrotatedAndWithTheTwist) {
  double twist = std::numbers::pi / 2;
  ViewDataOf(m_control)->ZoomW(-10, -10, 110, 60, &twist);
  CKvPrintObject printer;
  ASSERT_EQ(printer.SelectPrinter(m_queue), 1);
  printer.SetPaperAndOrientation(u"A4", 1, true);
  for (double twistSwitch : {0.0, -1.0}) {
    HDC dc = Kv::CreatePrinterDC(printer.hDevNames, printer.hDevMode);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(Tarvo::Print2(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0), CRect(1000, 1000, 1000, 1000), dc,
                            printer.hDevMode, printer.hDevNames, 1, twistSwitch),
              1)
        << twistSwitch << " " << Kv::ErrObj().Get().ToUtf8().GetString();
    DeleteDC(dc);
  }
  EXPECT_NEAR(Kv::ViewTwistOf(m_control), twist, 1e-12) << "printing leaves the view as it was";
}

// Runs last: the check finds the picture on the suite's fourth job.
TEST_F(RealPrinterTest, ThePageCarriesTheImageBackground) {
  InitGDIPlus::Get().Initialize();
  kvtest::ScratchFolder folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvprintimage")};
  const CString bmp = folder.file(u"red.bmp");
  kvtest::WriteSolidBmp(bmp, 8, 4, 255, 0, 0);
  ASSERT_EQ(Tarvo::OpenBackgroundImageFile(m_control, CPoint(0, 0), reinterpret_cast<const wchar_t*>(bmp.GetString()),
                                           100, Tarvo::kImageFitted, 0, nullptr),
            1);
  CRect margins(10, 10, 10, 10);
  EXPECT_EQ(Tarvo::Print(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0), m_queue, u"A4", 2, &margins, u"",
                         u"", u"image background", 0, 1, nullptr, 0, nullptr, false),
            1)
      << Kv::ErrObj().Get().ToUtf8().GetString();
  Tarvo::OpenBackgroundImageFile(m_control, CPoint(), L"", 0, Tarvo::kImageNatural, 0, nullptr);
  InitGDIPlus::Get().Deinitialize();
}

}  // namespace

namespace {

//! After the check stopped its print server (KV_PRINT_QUEUE_GONE names the queue): the system no longer
//! lists the printer, and the prefix forgets it.
TEST(RealPrinterGoneTest, AQueueWhoseServerStoppedIsNotListed) {
  const char* gone = std::getenv("KV_PRINT_QUEUE_GONE");
  if (gone == nullptr) {
    GTEST_SKIP() << "no stopped queue (KV_PRINT_QUEUE_GONE): tools/host/print_check.py runs this";
  }
  CStringArray names;
  ASSERT_TRUE(Kv::EnumPrinterNames(names));
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    EXPECT_NE(names[i], CString::FromUtf8(gone));
  }
  CKvPrintObject printer;
  EXPECT_EQ(printer.SelectPrinter(CString::FromUtf8(gone)), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"连接打印机通信失败..."));
}

}  // namespace
