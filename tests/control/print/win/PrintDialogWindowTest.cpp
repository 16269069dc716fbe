// The print dialogs as real windows (Windows): "PLOT" with two points opens the main print dialog on
// their window with the control's view moved into the settings panel's preview; the wheel there moves
// the scale fields without an undo step; the view comes back with its parent, border, background and
// window; the fixed-ratio pick answers the printable area's shape; the texts come from the language
// file; the printer and page setup buttons show what they give; the batch dialog shows the row
// clicked, closes at once on an empty list and stays open when a field is refused. A printer: the
// real queue print_check.py names in KV_PRINT_QUEUE, else a temporary file printer; on the real queue
// "打印(&P)", a batch, and a batch whose first job fails send the jobs the check then compares with
// renders of the windows written down here.
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoDataFields.h"
#include "control/api/TarvoLanguage.h"
#include "control/api/TarvoLanguageApi.h"
#include "control/print/CKvPrintData.h"
#include "control/print/CKvPrintObject.h"
#include "control/print/KvPrintDialogs.h"
#include "control/print/win/CKvPrintSetDlg.h"
#include "control/print/win/CPrintDialogs.h"
#include "control/view/ViewTools.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvPrinterBlock.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/api/win/ControlWindowFixture.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewData.h"

#include "base/KvError.h"

#include "afx/core/afxhost.h"
#include "afx/test/MessageBoxScript.h"
#include "afx/test/win/CommonDialogScript.h"
#include "afx/test/win/FilePrinter.h"
#include "afx/test/win/ModalScript.h"
#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using afx::test::ModalScript;

CString Queue() {
  const char* queue = std::getenv("KV_PRINT_QUEUE");
  return queue != nullptr ? CString::FromUtf8(queue) : CString();
}

//! Pumps the thread's messages until `done` holds (at most two seconds).
bool PumpUntil(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done() && std::chrono::steady_clock::now() < until) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    ::Sleep(5);
  }
  return done();
}

struct ViewWindow {
  KcGePoint2d centre;
  double width = 0, height = 0;
};

class PrintDialogWindowTest : public ControlWindowFixture {
 protected:
  Frame WindowFrame() const override {
    Frame frame;
    frame.host = CRect(40, 30, 540, 430);
    frame.zoom = {-10, -10, 110, 80};
    return frame;
  }
  //! A 100 by 50 box with its diagonal.
  void BeforeZoom() override {
    const double box[5][4] = {{0, 0, 100, 0}, {100, 0, 100, 50}, {100, 50, 0, 50}, {0, 50, 0, 0}, {0, 0, 100, 50}};
    for (const auto& s : box) {
      kvtest::appendEntity(Db()->currentSpaceId(),
                           new KcDbLine(KcGePoint3d(s[0], s[1], 0), KcGePoint3d(s[2], s[3], 0)));
    }
  }
  void SetUp() override {
    ControlWindowFixture::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    UsePrinter();
    m_correction = Tarvo52::Data().m_correctPrintValue;
    kvtest::Pump(50);
  }
  void TearDown() override {
    Tarvo52::Data().m_correctPrintValue = m_correction;
    g_kvPrintData.FreeBlocks();
    ControlWindowFixture::TearDown();
  }
  //! The real queue's blocks as the print data's, or the system's default (a file printer added).
  void UsePrinter() {
    g_kvPrintData.FreeBlocks();
    m_queue = Queue();
    if (m_queue.IsEmpty()) {
      m_filePrinter = std::make_unique<afx::test::FilePrinter>();
      return;
    }
    CKvPrintObject printer;
    ASSERT_EQ(printer.SelectPrinter(m_queue), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
    printer.SetPaperAndOrientation(u"A4", 1, true);
    g_kvPrintData.hDevMode = printer.hDevMode;
    g_kvPrintData.hDevNames = printer.hDevNames;
    printer.Release();
  }
  bool HasPrinter() const { return !m_queue.IsEmpty() || (m_filePrinter && m_filePrinter->available()); }
  KvViewData* View() const { return KvDisplay::GetViewData(Doc()->DisplayHandle()); }
  ViewWindow Shown() const {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(Doc()->GetAcitveViewportId(), KcDb::kForRead);
    EXPECT_EQ(record.openStatus(), Kcad::eOk);
    return record.openStatus() == Kcad::eOk ? ViewWindow{record->centerPoint(), record->width(), record->height()}
                                            : ViewWindow{};
  }
  void RunPlot(const KcGePoint3d& a, const KcGePoint3d& b) {
    const double p[3] = {a.x, a.y, a.z};
    const double q[3] = {b.x, b.y, b.z};
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), u"PLOT", true, false, false,
                                            Kv::kcutBuildList(5002, p, 5002, q, 5000));
  }
  //! For print_check.py, which compares each page with a render of the window asked for: in the
  //! folder KV_PRINT_RECORD the drawing ("box.dwg"), the page ("page:" as tarvo-host prints it, the
  //! margins in 1/100 mm) and a line "job: x1 y1 x2 y2" for each job's window, in the queue's order.
  //! The tests that print show their windows without the print correction, so that the page holds
  //! the window asked for, fitted and centred as the render fits it.
  void RecordJobs(const std::vector<std::vector<double>>& windows) {
    const char* folder = std::getenv("KV_PRINT_RECORD");
    if (folder == nullptr) {
      return;
    }
    const CString path = CString::FromUtf8(folder);
    const CString drawing = path + u"\\box.dwg";
    std::error_code ignored;
    if (!std::filesystem::exists(kvtest::FsPath(drawing), ignored)) {
      ASSERT_EQ(Tarvo::SaveDwg(m_control, reinterpret_cast<const wchar_t*>(drawing.GetString()), nullptr,
                               static_cast<KcDb::KcDbDwgVersion>(23), nullptr, nullptr),
                1);
    }
    std::ofstream out(kvtest::FsPath(path + u"\\jobs.txt"), std::ios::app);
    CRect margins;
    HGLOBAL mode = nullptr, names = nullptr;
    int width = 0, height = 0;
    ASSERT_TRUE(g_kvPrintData.GetPageInfo(margins, mode, names, width, height));
    const HDC dc = Kv::CreatePrinterDC(names, mode);
    ASSERT_NE(dc, nullptr);
    out << "page:";
    for (int cap : {PHYSICALWIDTH, PHYSICALHEIGHT, PHYSICALOFFSETX, PHYSICALOFFSETY, HORZRES, VERTRES, LOGPIXELSX,
                    HORZSIZE, VERTSIZE}) {
      out << ' ' << ::GetDeviceCaps(dc, cap);
    }
    ::DeleteDC(dc);
    out << "\nmargins: " << margins.left << ' ' << margins.top << ' ' << margins.right << ' ' << margins.bottom << '\n';
    for (const std::vector<double>& w : windows) {
      out << "job: " << w[0] << ' ' << w[1] << ' ' << w[2] << ' ' << w[3] << '\n';
    }
  }
  static CKvPrintSetDlg& PanelOf(CDialog& dialog) {
    auto* batch = dynamic_cast<CBatchPrintDialog*>(&dialog);
    CKvPrintSetDlg* panel =
        batch != nullptr ? batch->PreView().Panel() : static_cast<CMainPrintDialog&>(dialog).PreView().Panel();
    EXPECT_NE(panel, nullptr);
    return *panel;
  }

  CString m_queue;
  std::unique_ptr<afx::test::FilePrinter> m_filePrinter;
  double m_correction = 2;
};

TEST_F(PrintDialogWindowTest, PlotOpensThePreviewOnItsWindowAndTheViewComesBack) {
  if (!HasPrinter()) {
    GTEST_SKIP() << "no printer: " << m_filePrinter->error().ToUtf8().GetString();
  }
  const HWND parent = ::GetParent(m_view);
  RECT place{};
  ::GetWindowRect(m_view, &place);
  const LONG_PTR style = ::GetWindowLongPtrW(m_view, GWL_STYLE);
  const LONG_PTR exStyle = ::GetWindowLongPtrW(m_view, GWL_EXSTYLE);
  const COLORREF background = KvDisplay::GetBkColor(Doc()->DisplayHandle());
  const ViewWindow before = Shown();
  const std::int32_t marks = Db()->undoController()->markCount();
  const bool undoEmpty = Db()->undoController()->UndoDataIsEmpty();
  const bool recording = Db()->undoController()->IsRecordUndo();
  ModalScript script;
  script.expect(CMainPrintDialog::IDD, [&](CDialog& dialog) {
    CKvPrintSetDlg& panel = PanelOf(dialog);
    EXPECT_EQ(::GetParent(m_view), panel.GetSafeHwnd()) << "the view sits in the panel";
    EXPECT_EQ(::GetWindowLongPtrW(m_view, GWL_STYLE) & WS_BORDER, 0);
    EXPECT_EQ(KvDisplay::GetBkColor(Doc()->DisplayHandle()), RGB(255, 255, 255));
    EXPECT_FALSE(Db()->undoController()->IsRecordUndo()) << "no undo while previewing";
    // On the window of the command's two points (2, 8) and (12, 3), enlarged by the correction.
    const ViewWindow shown = Shown();
    EXPECT_NEAR(shown.centre.x, 7, 1e-6);
    EXPECT_NEAR(shown.centre.y, 5.5, 1e-6);
    EXPECT_TRUE(shown.width >= 10 && shown.height >= 5 && shown.width < 20) << shown.width << " x " << shown.height;
    CString printer, units;
    panel.GetDlgItemText(1000, printer);
    EXPECT_FALSE(printer.IsEmpty());
    panel.GetDlgItemText(1011, units);
    // The wheel in the preview zooms the view; the scale fields follow (they need the printer's page:
    // Wine's file printer reports none, the check's queue does).
    if (panel.Panel().Preview().PrintableWidth() <= 0) {
      EXPECT_TRUE(m_queue.IsEmpty()) << "the check's queue reports no page size";
      ModalScript::click(dialog, IDCANCEL);
      return;
    }
    RECT view{};
    ::GetClientRect(m_view, &view);
    POINT middle{view.right / 2, view.bottom / 2};
    ::ClientToScreen(m_view, &middle);
    const double unitsPerPixel = View()->GetUnitsPerPixel();
    ::PostMessageW(m_view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(120)), MAKELPARAM(middle.x, middle.y));
    EXPECT_TRUE(PumpUntil([&] { return View()->GetUnitsPerPixel() != unitsPerPixel; }));
    CString followed;
    panel.GetDlgItemText(1011, followed);
    EXPECT_NE(followed, units) << "the units field follows the zoom";
    CString mm;
    panel.GetDlgItemText(1010, mm);
    EXPECT_EQ(mm, CString(u"1.0"));
    // The middle button pans the preview's view by the dragged pixels, and the print's origin with it.
    const double pixel = View()->GetUnitsPerPixel();
    const KcGePoint2d grabbed = View()->VpointToDpoint(KcGePoint2d(20, 20));
    KcGePoint3d origin;
    double twist = 0;
    panel.Panel().Preview().GetPrintOrigin(origin, twist);
    ::PostMessageW(m_view, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(20, 20));
    ::PostMessageW(m_view, WM_MOUSEMOVE, MK_MBUTTON, MAKELPARAM(45, 35));
    ::PostMessageW(m_view, WM_MBUTTONUP, 0, MAKELPARAM(45, 35));
    EXPECT_TRUE(PumpUntil([&] { return std::fabs(View()->DpointToVpoint(grabbed).x - 45) < 1e-6; }));
    EXPECT_NEAR(View()->DpointToVpoint(grabbed).y, 35, 1e-6);
    KcGePoint3d panned;
    panel.Panel().Preview().GetPrintOrigin(panned, twist);
    EXPECT_NEAR(panned.x, origin.x - 25 * pixel, pixel / 100);
    EXPECT_NEAR(panned.y, origin.y + 15 * pixel, pixel / 100);
    ModalScript::click(dialog, IDCANCEL);
  });
  RunPlot(KcGePoint3d(2, 8, 0), KcGePoint3d(12, 3, 0));
  EXPECT_EQ(script.seen().size(), 1u);
  EXPECT_EQ(::GetParent(m_view), parent);
  RECT after{};
  ::GetWindowRect(m_view, &after);
  EXPECT_EQ(CRect(after), CRect(place));
  EXPECT_EQ(::GetWindowLongPtrW(m_view, GWL_STYLE) & WS_BORDER, style & WS_BORDER);
  EXPECT_EQ(::GetWindowLongPtrW(m_view, GWL_EXSTYLE) & WS_EX_STATICEDGE, exStyle & WS_EX_STATICEDGE);
  EXPECT_EQ(KvDisplay::GetBkColor(Doc()->DisplayHandle()), background);
  const ViewWindow back = Shown();
  EXPECT_NEAR(back.centre.x, before.centre.x, 1e-9);
  EXPECT_NEAR(back.centre.y, before.centre.y, 1e-9);
  EXPECT_NEAR(back.width, before.width, 1e-9);
  EXPECT_NEAR(back.height, before.height, 1e-9);
  EXPECT_EQ(Db()->undoController()->IsRecordUndo(), recording);
  EXPECT_EQ(Db()->undoController()->markCount(), marks);
  EXPECT_EQ(Db()->undoController()->UndoDataIsEmpty(), undoEmpty) << "previewing left no undo step";
}

// "自由选择(&R)": the dialog closes, the command asks for two corners and opens it again on them.
TEST_F(PrintDialogWindowTest, PickingTheWindowReopensTheDialogOnThePickedCorners) {
  if (!HasPrinter()) {
    GTEST_SKIP() << "no printer";
  }
  // The corners (2, 3) and (8, 11) clicked in the view once it is back where it was: the clicks wait
  // in the queue for the command's prompts.
  const KcGePoint2d first = View()->DpointToVpoint(KcGePoint2d(2, 3));
  const KcGePoint2d second = View()->DpointToVpoint(KcGePoint2d(8, 11));
  const double pixel = View()->GetUnitsPerPixel();
  const auto click = [this](const KcGePoint2d& at) {
    const LPARAM where = MAKELPARAM(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    ::PostMessageW(m_view, WM_MOUSEMOVE, 0, where);
    ::PostMessageW(m_view, WM_LBUTTONDOWN, MK_LBUTTON, where);
    ::PostMessageW(m_view, WM_LBUTTONUP, 0, where);
  };
  std::vector<ViewWindow> reopened;
  ModalScript script;
  script
      .expect(CMainPrintDialog::IDD,
              [&](CDialog& dialog) {
                ModalScript::click(PanelOf(dialog), 1012);
                click(first);
                click(second);
              })
      .expect(CMainPrintDialog::IDD, [&](CDialog& dialog) {
        reopened.push_back(Shown());
        ModalScript::click(dialog, IDCANCEL);
      });
  Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), u"PLOT", true, false, false, nullptr);
  ASSERT_EQ(reopened.size(), 1u);
  // Within the clicks' pixel of the corners' middle.
  EXPECT_NEAR(reopened[0].centre.x, 5, pixel);
  EXPECT_NEAR(reopened[0].centre.y, 7, pixel);
  EXPECT_TRUE(reopened[0].width >= 6 - 2 * pixel && reopened[0].height >= 8 - 2 * pixel && reopened[0].height < 12)
      << reopened[0].width << " x " << reopened[0].height;
}

TEST_F(PrintDialogWindowTest, TheFixedRatioPickAnswersThePrintableShape) {
  if (!HasPrinter()) {
    GTEST_SKIP() << "no printer";
  }
  g_kvPrintData.marginsLoaded = false;
  g_kvPrintData.LoadMargins();
  CRect margins;
  HGLOBAL mode = nullptr, names = nullptr;
  int width = 0, height = 0;
  ASSERT_TRUE(g_kvPrintData.GetPageInfo(margins, mode, names, width, height));
  ModalScript script;
  // Without pick buttons allowed (the facade's dialog) both are disabled.
  script.expect(CMainPrintDialog::IDD, [&](CDialog& dialog) {
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(PanelOf(dialog).GetSafeHwnd(), 1012)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(PanelOf(dialog).GetSafeHwnd(), 4030)));
    ModalScript::click(dialog, IDCANCEL);
  });
  KcGePoint2d centre(50, 25);
  EXPECT_EQ(Tarvo::PrintDialog(m_control, &centre, 100, 50), 1);
  if (width <= 0 || height <= 0) {
    ASSERT_TRUE(m_queue.IsEmpty()) << "the check's queue reports no page size";
    GTEST_SKIP() << "the printer reports no page size (Wine's file printer): print_check.py runs this on its queue";
  }
  script.expect(CMainPrintDialog::IDD, [&](CDialog& dialog) {
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(PanelOf(dialog).GetSafeHwnd(), 4030)));
    ModalScript::click(PanelOf(dialog), 4030);
  });
  int pick = 0;
  double ratio = -1;
  Kv::DoPrintDialog(m_control, &pick, 1, &ratio, 50, 25, 100, 50, true);
  EXPECT_EQ(pick, 1);
  // The margins cut to whole millimetres: 18 and 14 of 18 and 14.4 by default.
  const double expected =
      (width - margins.left / 100 - margins.right / 100) / double(height - margins.top / 100 - margins.bottom / 100);
  EXPECT_DOUBLE_EQ(ratio, expected);
  if (width == 210 && height == 297 && margins == CRect(1800, 1440, 1800, 1440)) {
    EXPECT_DOUBLE_EQ(ratio, (210.0 - 18 - 18) / (297 - 14 - 14));
  }
}

TEST_F(PrintDialogWindowTest, TheBatchDialogListsItsWindowsAndStaysOpenWhenAFieldIsRefused) {
  if (!HasPrinter()) {
    GTEST_SKIP() << "no printer";
  }
  ModalScript script;
  script.expect(CBatchPrintDialog::IDD, [&](CDialog& dialog) {
    EXPECT_EQ(static_cast<CBatchPrintDialog&>(dialog).List().GetItemCount(), 0);
    ModalScript::click(dialog, IDOK);
  });
  EXPECT_EQ(Tarvo::BatchPrintDialog(m_control, {}), 1) << "an empty list closes at once with OK";

  std::vector<Tarvo::stuBatchPrintData> windows(2);
  windows[0].m_lowerLeft = KcGePoint3d(0, 0, 0);
  windows[0].m_upperRight = KcGePoint3d(420, 297, 0);
  windows[1].m_lowerLeft = KcGePoint3d(0, 0, 0);
  windows[1].m_upperRight = KcGePoint3d(50, 50, 0);
  script.expect(CBatchPrintDialog::IDD, [&](CDialog& dialog) {
    CMyListCtrl& list = static_cast<CBatchPrintDialog&>(dialog).List();
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 0), CString(u"左下:0.0000,0.0000,右上:420.0000,297.0000"));
    const ViewWindow first = Shown();
    EXPECT_NEAR(first.centre.x, 210, 1e-6) << "the first window is shown";
    // A click on the second row shows its window, a click on the first the first again.
    const auto clickRow = [&](int item) {
      CGridCtrlEx* grid = list.GetGridCtrl();
      CRect cell;
      ASSERT_TRUE(grid->GetCellRect(item + 1, 0, &cell));
      const LPARAM at = MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y);
      grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
      grid->SendMessage(WM_LBUTTONUP, 0, at);
    };
    clickRow(1);
    EXPECT_NEAR(Shown().centre.x, 25, 1e-6);
    EXPECT_NEAR(Shown().centre.y, 25, 1e-6);
    clickRow(0);
    EXPECT_NEAR(Shown().centre.x, 210, 1e-6);
    CKvPrintSetDlg& panel = PanelOf(dialog);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(panel.GetSafeHwnd(), 1012))) << "no picking in a batch";
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(panel.GetSafeHwnd(), 4096))) << "no orientation check";
    // A bold factor that is no number (the scale fields follow each window shown, this one stays).
    ModalScript::check(panel, 4046, BST_CHECKED);
    ModalScript::click(panel, 4046);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(panel.GetSafeHwnd(), 4057)));
    panel.SetDlgItemText(4057, u"wide");
    afx::test::MessageBoxScript boxes;
    boxes.expect(u"打印加粗系数必须输入一个数值!", MB_OK, IDOK).expect(u"打印取消...", MB_OK, IDOK);
    ModalScript::click(dialog, IDOK);
    EXPECT_TRUE(dialog.ContinueModal()) << "the dialog stays";
    EXPECT_EQ(boxes.pending(), 0u);
    ModalScript::click(dialog, IDCANCEL);
  });
  EXPECT_EQ(Tarvo::BatchPrintDialog(m_control, windows), 0);
}

// On the real queue: "打印(&P)" sends one job of the window shown, and a batch of three windows
// three jobs in list order (print_check.py compares the pages with renders of the windows).
TEST_F(PrintDialogWindowTest, PrintAndBatchSendJobsToTheRealQueue) {
  if (m_queue.IsEmpty()) {
    GTEST_SKIP() << "no printer queue (KV_PRINT_QUEUE): tools/host/print_check.py runs this";
  }
  Tarvo52::Data().m_correctPrintValue = 0;
  ModalScript script;
  script.expect(CMainPrintDialog::IDD, [&](CDialog& dialog) { ModalScript::click(dialog, IDOK); });
  KcGePoint2d centre(50, 25);
  EXPECT_EQ(Tarvo::PrintDialog(m_control, &centre, 100, 50), 1);
  EXPECT_TRUE(Kv::ErrObj().Get().IsEmpty()) << Kv::ErrObj().Get().ToUtf8().GetString();
  RecordJobs({{0, 0, 100, 50}});

  std::vector<Tarvo::stuBatchPrintData> windows(3);
  const double corners[3][4] = {{0, 0, 100, 50}, {0, 0, 50, 50}, {0, 0, 25, 50}};
  for (int i = 0; i < 3; ++i) {
    windows[i].m_lowerLeft = KcGePoint3d(corners[i][0], corners[i][1], 0);
    windows[i].m_upperRight = KcGePoint3d(corners[i][2], corners[i][3], 0);
  }
  script.expect(CBatchPrintDialog::IDD, [&](CDialog& dialog) { ModalScript::click(dialog, IDOK); });
  EXPECT_EQ(Tarvo::BatchPrintDialog(m_control, windows), 1);
  RecordJobs({{0, 0, 100, 50}, {0, 0, 50, 50}, {0, 0, 25, 50}});
}

// The printer goes away once the batch dialog is open and is back by the time the first job's box
// is answered: the first window does not print, its reason is shown, the other two print, and the
// batch does not report success.
TEST_F(PrintDialogWindowTest, ABatchGoesOnAfterAFailedJobAndDoesNotReportSuccess) {
  if (m_queue.IsEmpty()) {
    GTEST_SKIP() << "no printer queue (KV_PRINT_QUEUE): tools/host/print_check.py runs this";
  }
  Tarvo52::Data().m_correctPrintValue = 0;
  std::vector<Tarvo::stuBatchPrintData> windows(3);
  const double corners[3][4] = {{0, 0, 100, 50}, {40, 0, 90, 50}, {0, 0, 50, 25}};
  for (int i = 0; i < 3; ++i) {
    windows[i].m_lowerLeft = KcGePoint3d(corners[i][0], corners[i][1], 0);
    windows[i].m_upperRight = KcGePoint3d(corners[i][2], corners[i][3], 0);
  }
  const HGLOBAL present = g_kvPrintData.hDevNames;
  const HGLOBAL gone = Kv::MakeDevNames(u"winspool", m_queue + u"_gone", u"");
  ASSERT_NE(gone, nullptr);
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"无法启动打印作业", MB_OK, IDOK).expect(u"启动打印机失败...", MB_OK, IDOK);
  AfxMessageBoxHandler scripted = AfxSetMessageBoxHandler(nullptr);
  AfxSetMessageBoxHandler([&](const CString& text, UINT type, HWND owner) {
    g_kvPrintData.hDevNames = present;
    return scripted(text, type, owner);
  });
  ModalScript script;
  script.expect(CBatchPrintDialog::IDD, [&](CDialog& dialog) {
    g_kvPrintData.hDevNames = gone;
    ModalScript::click(dialog, IDOK);
    EXPECT_FALSE(dialog.ContinueModal()) << "the batch went on to its end and closed";
  });
  const int result = Tarvo::BatchPrintDialog(m_control, windows);
  AfxSetMessageBoxHandler(std::move(scripted));
  g_kvPrintData.hDevNames = present;
  Kv::FreePrinterBlock(gone);
  EXPECT_EQ(result, 0) << "a window did not print: no success";
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"启动打印机失败...")) << "the first failure's reason stays";
  EXPECT_EQ(boxes.pending(), 0u) << "the failed job's box and its reason were shown";
  // The queue saw the second and third windows (print_check.py counts the jobs).
  RecordJobs({{40, 0, 90, 50}, {0, 0, 50, 25}});
}

// The texts of the main print dialog and its panel come from the loaded language file under the
// keys of their controls; without a language the resource texts stay.
TEST_F(PrintDialogWindowTest, TheDialogsTextsComeFromTheLanguageFile) {
  if (!HasPrinter()) {
    GTEST_SKIP() << "no printer";
  }
  struct Text {
    int id;
    const char* key;
  };
  const Text panelTexts[] = {
      {4081, "IDC_PSDEV_STATIC"},         {1004, "IDC_GRAPH_REGEN_RADIO"}, {1005, "IDC_DISPLAY_REGEN_RADIO"},
      {4082, "IDC_PSREGON_STATIC"},       {4085, "IDC_PS_SB_STATIC"},      {4086, "IDC_PSSIZE_STATIC"},
      {4087, "IDC_PS_PRINTREGON_STATIC"}, {1003, "IDC_SEL_PRINT_BUTTON"},  {4084, "IDC_PSPRINTVIEW_STATIC"},
      {4083, "IDC_PSPARAM_STATIC"},       {4088, "IDC_PSNUM_STATIC"},      {4089, "IDC_PSSCALE_STATIC"},
      {4090, "IDC_PSMM_STATIC"},          {4091, "IDC_PSUNIT_STATIC"},     {4092, "IDC_PSTIP1_STATIC"},
      {4093, "IDC_PSTIP2_STATIC"},        {4094, "IDC_PSTIP3_STATIC"},     {4002, "IDC_PRINTSET_APPSCALE_BUTTON"},
      {1012, "IDC_SELECTREGON_BUTTON"},   {4030, "IDC_FIXSEL_BUTTON"},     {4032, "IDC_PRVREGION_BUTTON"},
      {4041, "IDC_SEL_PRINTPAGE_BUTTON"}, {4045, "IDC_BLACKWHITE_CHECK"},  {4046, "IDC_BOLD_CHECK"},
      {4047, "IDC_ADD_BUTTON"},           {4048, "IDC_SUB_BUTTON"},        {4096, "IDC_AUTO_PAPER_DIRECTION_CHECK"},
      {4097, "IDC_BOLDXS_STATIC"},
  };
  const auto translated = [](const char* key) { return CString(u"en ") + CString::FromUtf8(key); };
  std::string json = R"({"en": {"IDD_MAINPRINT_DIALOG": "en IDD_MAINPRINT_DIALOG", "ID_PRINT": "en ID_PRINT", )"
                     R"("IDCANCEL": "en IDCANCEL", "ID_MM": "en ID_MM", "IDC_PRINTDEV_NAME": "en IDC_PRINTDEV_NAME", )"
                     R"("IDC_STATIC_TIP": "en IDC_STATIC_TIP")";
  for (const Text& text : panelTexts) {
    json += std::string(", \"") + text.key + "\": \"en " + text.key + "\"";
  }
  json += "}}";
  kvtest::ScratchFolder folder(kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvprintlanguage"));
  const CString file = folder.file(u"tarvolanguage.json");
  std::ofstream(kvtest::FsPath(file), std::ios::binary) << json;
  struct ChineseAgain {
    ~ChineseAgain() { TarvoLanguageApi::LoadLanguage(u"zh", u""); }
  } chineseAgain;
  // The kernel's language key is the loaded language's, as a real start-up installs it.
  TarvoStartupParts::Installed().languageCode = TarvoStartupParts::Defaults().languageCode;
  ASSERT_TRUE(TarvoLanguageApi::LoadLanguage(u"en", file));
  ASSERT_EQ(Kv::GetLanguageKey(), CString(u"en"));

  ModalScript script;
  script.expect(CMainPrintDialog::IDD, [&](CDialog& dialog) {
    CString text;
    dialog.GetWindowText(text);
    EXPECT_EQ(text, CString(u"en IDD_MAINPRINT_DIALOG"));
    dialog.GetDlgItemText(IDOK, text);
    EXPECT_EQ(text, CString(u"en ID_PRINT"));
    dialog.GetDlgItemText(IDCANCEL, text);
    EXPECT_EQ(text, CString(u"en IDCANCEL"));
    CKvPrintSetDlg& panel = PanelOf(dialog);
    for (const Text& t : panelTexts) {
      panel.GetDlgItemText(t.id, text);
      EXPECT_EQ(text, translated(t.key)) << t.id;
    }
    // The printer's name and the tip's build name replace their language texts; in English the tip
    // is empty. The printable area names its unit in the language.
    panel.GetDlgItemText(1000, text);
    EXPECT_EQ(text, panel.Panel().fields.printerText);
    EXPECT_FALSE(text.IsEmpty());
    panel.GetDlgItemText(4044, text);
    EXPECT_TRUE(text.IsEmpty()) << text.ToUtf8().GetString();
    panel.GetDlgItemText(1002, text);
    EXPECT_EQ(text.Right(9), CString(u" en ID_MM")) << text.ToUtf8().GetString();
    ModalScript::click(dialog, IDCANCEL);
  });
  EXPECT_EQ(Tarvo::PrintDialog(m_control, nullptr, 0, 0), 1);

  ASSERT_TRUE(TarvoLanguageApi::LoadLanguage(u"zh", u""));
  script.expect(CMainPrintDialog::IDD, [&](CDialog& dialog) {
    CString text;
    dialog.GetWindowText(text);
    EXPECT_EQ(text, Kv::GetBulidName() + u"-[打印设置]") << "the control dialogs' caption round the template's";
    dialog.GetDlgItemText(IDOK, text);
    EXPECT_EQ(text, CString(u"打印(&P)"));
    CKvPrintSetDlg& panel = PanelOf(dialog);
    panel.GetDlgItemText(4045, text);
    EXPECT_EQ(text, CString(u"黑白打印"));
    panel.GetDlgItemText(1002, text);
    EXPECT_EQ(text.Right(3), CString(u" 毫米")) << text.ToUtf8().GetString();
    panel.GetDlgItemText(4044, text);
    EXPECT_EQ(text, Kv::GetBulidName() + u":");
    ModalScript::click(dialog, IDCANCEL);
  });
  EXPECT_EQ(Tarvo::PrintDialog(m_control, nullptr, 0, 0), 1);
}

// "选择打印机 (&D)" and "选择页面尺寸(&Q)" run the printer and page setups on the print data; what
// they give (landscape paper, new margins) shows in the printable area's text and the preview's
// page, and a cancelled setup changes nothing.
TEST_F(PrintDialogWindowTest, TheSetupButtonsShowThePaperAndMarginsTheyGive) {
  if (!HasPrinter()) {
    GTEST_SKIP() << "no printer";
  }
  CRect margins;
  HGLOBAL mode = nullptr, names = nullptr;
  int width = 0, height = 0;
  ASSERT_TRUE(g_kvPrintData.GetPageInfo(margins, mode, names, width, height));
  if (width <= 0 || height <= 0) {
    ASSERT_TRUE(m_queue.IsEmpty()) << "the check's queue reports no page size";
    GTEST_SKIP() << "the printer reports no page size (Wine's file printer): print_check.py runs this on its queue";
  }
  const CRect before = g_kvPrintData.margins;
  const auto area = [](double w, double h, const CRect& m) {
    CString text;
    text.Format(u"%.1lf x %.1lf 毫米", w - (m.left + m.right) / 100.0, h - (m.top + m.bottom) / 100.0);
    return text;
  };
  afx::test::CommonDialogScript setups;
  setups
      .print([](PRINTDLGW& pd) {
        auto* devMode = static_cast<DEVMODEW*>(KvPrinterBlock::Lock(pd.hDevMode));
        ASSERT_NE(devMode, nullptr);
        devMode->dmOrientation = DMORIENT_LANDSCAPE;
        devMode->dmFields |= DM_ORIENTATION;
        KvPrinterBlock::Unlock(pd.hDevMode);
      })
      .pageSetup([](PAGESETUPDLGW& psd) {
        psd.rtMargin = RECT{1000, 500, 1000, 500};
      })
      .cancel(afx::test::CommonDialogScript::Kind::PageSetup);
  ModalScript script;
  script.expect(CMainPrintDialog::IDD, [&](CDialog& dialog) {
    CKvPrintSetDlg& panel = PanelOf(dialog);
    CKvPrintPreviewControl& preview = panel.Panel().Preview();
    const auto viewPlace = [&] {
      RECT r{};
      ::GetWindowRect(m_view, &r);
      ::MapWindowPoints(nullptr, panel.GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
      return CRect(r);
    };
    CString text;
    panel.GetDlgItemText(1002, text);
    EXPECT_EQ(text, area(width, height, before)) << "A4 portrait";
    EXPECT_LT(preview.PageWidth(), preview.PageHeight());

    ModalScript::click(panel, 1003);
    panel.GetDlgItemText(1002, text);
    EXPECT_EQ(text, area(height, width, before)) << "the same paper turned: " << text.ToUtf8().GetString();
    EXPECT_DOUBLE_EQ(preview.PageWidth(), height);
    EXPECT_DOUBLE_EQ(preview.PageHeight(), width);
    EXPECT_EQ(viewPlace(), preview.Rects().printable) << "the view lies on the turned page's printable area";

    const CRect printable = preview.Rects().printable;
    ModalScript::click(panel, 4041);
    EXPECT_EQ(g_kvPrintData.margins, CRect(1000, 500, 1000, 500));
    panel.GetDlgItemText(1002, text);
    EXPECT_EQ(text, area(height, width, CRect(1000, 500, 1000, 500))) << text.ToUtf8().GetString();
    EXPECT_GT(preview.Rects().printable.Width(), printable.Width()) << "narrower margins, wider printable area";
    EXPECT_EQ(viewPlace(), preview.Rects().printable);

    ModalScript::click(panel, 4041);
    EXPECT_EQ(g_kvPrintData.margins, CRect(1000, 500, 1000, 500)) << "a cancelled setup keeps them";
    panel.GetDlgItemText(1002, text);
    EXPECT_EQ(text, area(height, width, CRect(1000, 500, 1000, 500)));
    ModalScript::click(dialog, IDCANCEL);
  });
  EXPECT_EQ(Tarvo::PrintDialog(m_control, nullptr, 0, 0), 1);
  EXPECT_EQ(setups.seen().size(), 3u);
  g_kvPrintData.margins = before;
  CKvPrintData::SaveMargins();
}

}  // namespace
