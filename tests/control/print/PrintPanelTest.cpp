// The print settings panel and its preview without windows (native build): the page laid out in the
// preview area, the view window shown through the view record (the print correction, scales, the
// zoom buttons), the fields' rules and messages, the view record's close followed, the preview's
// view put back, and the print of the preview's window through the recording spooler.
#if !defined(_WIN32)

#  include "control/api/TarvoData.h"
#  include "control/print/CKvPrintData.h"
#  include "control/print/CKvPrintPreviewControl.h"
#  include "control/print/KvPrintSetPanel.h"
#  include "control/print/native/KvRecordingSpooler.h"
#  include "tests/control/api/ControlDocTestKit.h"
#  include "tests/drawing/EntityTestKit.h"

#  include "drawing/database/KcDbAbstractViewTableRecord.h"
#  include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#  include "drawing/database/KcDbDatabase.h"
#  include "drawing/database/KcDbObjectPointer.h"
#  include "drawing/entities/KcDbLine.h"

#  include "kernel/core/KvDisplay.h"
#  include "kernel/core/KvKernelKv.h"
#  include "kernel/core/KvViewData.h"

#  include "base/KvError.h"

#  include "afx/test/MessageBoxScript.h"

#  include <gtest/gtest.h>

#  include <algorithm>
#  include <cmath>
#  include <string>

namespace {

//! The view record holds a window of the view's shape round the one asked: one side as asked, the
//! other at least as long.
bool Fits(double width, double height, double w, double h) {
  // Passes when one side matches within 1e-6 and the other is no shorter than asked. A record of
  // 101 x 75.75 satisfies a request for 101 x 51 through its width; one shorter than asked on
  // either side fails both halves.
  return (std::fabs(width - w) < 1e-6 && height >= h - 1e-6) || (std::fabs(height - h) < 1e-6 && width >= w - 1e-6);
}

TEST(PrintPreviewLayoutTest, ThePageSitsInThePreviewAreaWithItsShadowAndMargins) {
  struct Case {
    const char* what;
    double width, height;
    // Left, top, right and bottom, in 1/100 mm. The portrait case fixes the order: 1000, 2000, 0
    // and 500 move the page's edges 58, 0, 342, 400 to 71, 26, 342, 394.
    double margins[4];
    CRect page, printable;
  };
  // 410 x 410 leaves 400 x 400 beside the 10-pixel shadow. A4 landscape: 400 / 297 = 1.3468 pixels a
  // millimetre, 282.8 high, so 58 above and below; 10 mm margins are 13 pixels. Portrait the other way.
  const Case cases[] = {
      {"landscape", 297, 210, {1000, 1000, 1000, 1000}, CRect(0, 58, 400, 342), CRect(13, 71, 387, 329)},
      {"portrait", 210, 297, {1000, 2000, 0, 500}, CRect(58, 0, 342, 400), CRect(71, 26, 342, 394)},
      {"zero margins", 297, 210, {0, 0, 0, 0}, CRect(0, 58, 400, 342), CRect(0, 58, 400, 342)},
  };
  for (const Case& c : cases) {
    KvPreviewPageRects r;
    // The far edges of the expected pages mirror the near ones: 400 - 58 = 342, which makes the
    // short side 284 pixels rather than the computed 282.8. Margins are cut down to whole pixels,
    // so 20 mm at 1.3468 is 26, not 27.
    CKvPrintPreviewControl::ComputePageRects(CRect(0, 0, 410, 410), c.width, c.height, c.margins, r);
    EXPECT_EQ(r.page, c.page) << c.what;
    EXPECT_EQ(r.printable, c.printable) << c.what;
    // Both shadows begin 7 pixels along the page and are 10 pixels thick. The right one runs on
    // past the page's bottom and takes the corner square, so the bottom one has to stop at the
    // page's right edge or the two would overlap.
    EXPECT_EQ(r.rightShadow, CRect(c.page.right, c.page.top + 7, c.page.right + 10, c.page.bottom + 10)) << c.what;
    EXPECT_EQ(r.bottomShadow, CRect(c.page.left + 7, c.page.bottom, c.page.right, c.page.bottom + 10)) << c.what;
    // The left strip has the page's full height and the bottom strip its full width, so they share
    // the lower left corner. With zero margins both are empty rectangles, as the third case
    // expects.
    EXPECT_EQ(r.leftStrip, CRect(c.page.left, c.page.top, c.printable.left, c.page.bottom)) << c.what;
    EXPECT_EQ(r.bottomStrip, CRect(c.page.left, c.printable.bottom, c.page.right, c.page.bottom)) << c.what;
  }
}

TEST(PrintPanelRulesTest, ScaleBoldFactorAndLastRange) {
  // The result is the second text divided by the first, drawing units a millimetre: 100 / 1 = 100
  // and 1 / 2 = 0.5.
  double scale = 0;
  EXPECT_EQ(KvPrintSetPanel::CheckScale(u"1", u"100", scale), KvPrintSetPanel::ScaleCheck::kOk);
  EXPECT_DOUBLE_EQ(scale, 100);
  EXPECT_EQ(KvPrintSetPanel::CheckScale(u"2", u"1", scale), KvPrintSetPanel::ScaleCheck::kOk);
  EXPECT_DOUBLE_EQ(scale, 0.5);
  EXPECT_EQ(KvPrintSetPanel::CheckScale(u"1", u"0.000001", scale), KvPrintSetPanel::ScaleCheck::kOutOfRange);
  EXPECT_EQ(KvPrintSetPanel::CheckScale(u"1", u"0.00001", scale), KvPrintSetPanel::ScaleCheck::kOk) << "inclusive";
  // Zero millimetres must be caught before the division and is reported as a range error, not as
  // text that is no number.
  EXPECT_EQ(KvPrintSetPanel::CheckScale(u"0", u"1", scale), KvPrintSetPanel::ScaleCheck::kOutOfRange);
  EXPECT_EQ(KvPrintSetPanel::CheckScale(u"1", u"200000", scale), KvPrintSetPanel::ScaleCheck::kOutOfRange);
  EXPECT_EQ(KvPrintSetPanel::CheckScale(u"1", u"abc", scale), KvPrintSetPanel::ScaleCheck::kNotNumeric);
  // An exponent counts as not numeric, although the usual C conversions would read 1e3 as 1000.
  EXPECT_EQ(KvPrintSetPanel::CheckScale(u"1e3", u"1", scale), KvPrintSetPanel::ScaleCheck::kNotNumeric);

  double factor = 0;
  EXPECT_TRUE(KvPrintSetPanel::BoldFactor(u"0.005", factor));
  EXPECT_DOUBLE_EQ(factor, 1) << "below 0.01 prints with 1";
  // The sign is dropped before the test against 0.01; in the other order -3 would fall below the
  // limit and give 1 instead of 3.
  EXPECT_TRUE(KvPrintSetPanel::BoldFactor(u"-3", factor));
  EXPECT_DOUBLE_EQ(factor, 3);
  EXPECT_FALSE(KvPrintSetPanel::BoldFactor(u"wide", factor));

  // Values that no call below supplies, so a refused range that still wrote its output would show.
  KcGePoint2d centre(7, 7);
  double width = 5, height = 5;
  EXPECT_FALSE(KvPrintSetPanel::LastRangeOf(u"1", u"2", u"0.5", u"40", centre, width, height));
  EXPECT_FALSE(KvPrintSetPanel::LastRangeOf(u"", u"2", u"30", u"40", centre, width, height));
  EXPECT_EQ(centre, KcGePoint2d(7, 7)) << "the view's window stays";
  EXPECT_TRUE(KvPrintSetPanel::LastRangeOf(u"1", u"2", u"30", u"40", centre, width, height));
  EXPECT_EQ(centre, KcGePoint2d(1, 2));
  EXPECT_DOUBLE_EQ(width, 30);
  EXPECT_DOUBLE_EQ(height, 40);
}

// One 400 x 300 control whose drawing is a single diagonal line, and one printer at 10 pixels a
// millimetre. The spooler, the print data and the correction value are shared by the whole
// process, so they are set up before each test and put back after it.
class PrintPanelTest : public ControlDocFixture {
 protected:
  void SetUp() override {
    ControlDocFixture::SetUp();
    KvRecordingSpooler::Reset();
    KvRecordingSpooler::Printer laser;
    laser.name = u"Laser";
    laser.papers = KvRecordingSpooler::StandardPapers();
    laser.pixelsPerMm = 10;
    KvRecordingSpooler::AddPrinter(laser);
    KvRecordingSpooler::SetDefault(u"Laser");
    g_kvPrintData.FreeBlocks();
    // Cleared before LoadMargins so that a flag left by an earlier test has no say in the margins.
    // The scale test counts on the defaults of 18 and 14.4 mm.
    g_kvPrintData.marginsLoaded = false;
    g_kvPrintData.LoadMargins();
    m_control = AddControl(400, 300);
    KcDbDatabase* db = DocOf(m_control)->DataBase();
    kvtest::appendEntity(db->currentSpaceId(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0)));
    // Comes after the line is appended, so that the display is built with the line in it.
    DocOf(m_control)->CreateLayoutDisplay();
    m_oldCorrection = Tarvo52::Data().m_correctPrintValue;
  }
  void TearDown() override {
    Tarvo52::Data().m_correctPrintValue = m_oldCorrection;
    g_kvPrintData.FreeBlocks();
    KvRecordingSpooler::Reset();
    ControlDocFixture::TearDown();
  }
  // Reads the view's table record, not the view data, because the record is what the preview
  // changes and must put back. A failed ASSERT leaves just this helper: the caller goes on with
  // the values it passed in.
  void ViewWindow(KcGePoint2d& centre, double& width, double& height) {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(DocOf(m_control)->GetAcitveViewportId(), KcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    centre = record->centerPoint();
    width = record->width();
    height = record->height();
  }
  //! A panel started on the control and its preview attached, as the dialog's initialisation does.
  std::unique_ptr<KvPrintSetPanel> StartPanel() {
    // The four numbers are the middle (50, 25) and the extents (100 x 50) of the fixture's line.
    auto panel = std::make_unique<KvPrintSetPanel>(&g_kvPrintData, m_control, true, 50, 25, 100, 50, false);
    panel->Start();
    // No parent window is given, as the native build has none. The 410 x 410 area leaves 400 x 400
    // for the page beside its shadow.
    panel->Preview().Attach(nullptr, 0, 0, 410, 410);
    panel->ApplyRange(true);
    return panel;
  }

  COcxDlg* m_control = nullptr;
  double m_oldCorrection = 2;
};

TEST_F(PrintPanelTest, TheCorrectionAddsViewPixelsToAShownWindow) {
  double twist = 0;
  // 200 x 150 has the shape of the 400 x 300 view, so nothing is widened and a pixel is 200 / 400
  // = 0.5 units.
  ViewDataOf(m_control)->ZoomW(0, 0, 200, 150, &twist);
  ASSERT_DOUBLE_EQ(ViewDataOf(m_control)->GetUnitsPerPixel(), 0.5);
  Tarvo52::Data().m_correctPrintValue = 2;
  CKvPrintPreviewControl preview(m_control);
  // The correction is counted in view pixels: 2 pixels at 0.5 units add 1 unit to each side, so
  // 100 x 50 becomes 101 x 51 about the unchanged centre (50, 25).
  EXPECT_EQ(preview.ShowWindowRange(0, 0, 0, 100, 50, 0), 1);
  KcGePoint2d centre;
  double width = 0, height = 0;
  ViewWindow(centre, width, height);
  EXPECT_TRUE(Fits(width, height, 101, 51)) << width << " x " << height;
  EXPECT_EQ(centre, KcGePoint2d(50, 25));
  EXPECT_EQ(preview.Orientation(), 2);
  preview.SetViewWindow(false, 0, 0, 20, 40);
  ViewWindow(centre, width, height);
  EXPECT_TRUE(Fits(width, height, 20, 40)) << "no correction asked: " << width << " x " << height;
  EXPECT_EQ(preview.Orientation(), 1) << "narrower than tall: portrait";
}

TEST_F(PrintPanelTest, TheScaleFieldsSetTheWindowAndFollowTheView) {
  auto panel = StartPanel();
  EXPECT_EQ(panel->fields.printerText, CString(u"Laser"));
  EXPECT_EQ(panel->fields.paperText, CString(u"A4"));
  // A4 portrait with the default margins 18 and 14.4 mm: 174 x 268.2 printable.
  EXPECT_EQ(panel->fields.areaText, CString(u"174.0 x 268.2 毫米"));
  KcGePoint2d centre;
  double width = 0, height = 0;
  ViewWindow(centre, width, height);
  // Kept because a typed scale may change the window's size but not the place it is centred on.
  const KcGePoint2d shown = centre;
  panel->fields.mmText = u"1";
  panel->fields.unitsText = u"100";
  // The window is the printable area times the scale: 174 x 100 = 17400 units wide and 268.2 x 100
  // = 26820 high.
  ASSERT_EQ(panel->ApplyTypedScale(), 1);
  ViewWindow(centre, width, height);
  EXPECT_TRUE(Fits(width, height, 17400, 26820)) << width << " x " << height;
  EXPECT_EQ(centre, shown) << "centred where it was";
  // Each step takes one unit off the units field, 100 to 99, 98 and 97, and leaves the millimetre
  // field as it was typed.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(panel->Zoom(true), 1);
  }
  EXPECT_EQ(panel->fields.unitsText, CString(u"97.000000"));
  ViewWindow(centre, width, height);
  EXPECT_TRUE(Fits(width, height, 97 * 174.0, 97 * 268.2)) << "97 units a millimetre: " << width << " x " << height;
  EXPECT_EQ(panel->fields.mmText, CString(u"1"));

  // A zoom of the view (its record closed for write) while the fields follow it.
  panel->ViewRecordClosed(348);
  // The closed record's width is divided by the printable width: 348 / 174 = 2 units a millimetre.
  // The millimetre field is reset to 1 at the same time, so the pair still states one scale.
  EXPECT_EQ(panel->fields.unitsText, CString(u"2.00000"));
  EXPECT_EQ(panel->fields.mmText, CString(u"1.0"));
  panel->followView = false;
  // 870 / 174 would be 5; the field staying at 2 shows that the flag stops the update.
  panel->ViewRecordClosed(870);
  EXPECT_EQ(panel->fields.unitsText, CString(u"2.00000")) << "the panel's own change is not followed";
}

TEST_F(PrintPanelTest, RefusedFieldsShowTheirMessageAndChangeNothing) {
  auto panel = StartPanel();
  KcGePoint2d centre;
  double width = 0, height = 0;
  ViewWindow(centre, width, height);
  afx::test::MessageBoxScript boxes;
  // The boxes are expected in the order of the four refused calls below: the range error from
  // ApplyTypedScale, a text that is no number from Zoom and again from Print, then the bold factor
  // from Print.
  boxes.expect(u"打印比例参数超出范围!", MB_OK, IDOK)
      .expect(u"打印比例参数必须输入一个数值!", MB_OK, IDOK)
      .expect(u"打印比例参数必须输入一个数值!", MB_OK, IDOK)
      .expect(u"打印加粗系数必须输入一个数值!", MB_OK, IDOK);
  panel->fields.unitsText = u"0.000001";
  EXPECT_EQ(panel->ApplyTypedScale(), 0);
  panel->fields.unitsText = u"ten";
  EXPECT_EQ(panel->Zoom(false), 0);
  EXPECT_EQ(panel->Print(), 0);
  // The scale has to be valid again, or Print would stop at it and never reach the bold factor.
  panel->fields.unitsText = u"1";
  panel->fields.bold = 1;
  panel->fields.boldFactorText = u"x";
  EXPECT_EQ(panel->Print(), 0);
  KcGePoint2d after;
  double w = 0, h = 0;
  ViewWindow(after, w, h);
  EXPECT_EQ(after, centre);
  EXPECT_DOUBLE_EQ(w, width);
  EXPECT_DOUBLE_EQ(h, height);
  EXPECT_EQ(std::count(KvRecordingSpooler::Calls().begin(), KvRecordingSpooler::Calls().end(), std::string("EndDoc")),
            0);
}

TEST_F(PrintPanelTest, PrintSendsThePreviewsWindowAndTheViewComesBack) {
  {
    // The view shows its record's window (of the view's shape).
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(DocOf(m_control)->GetAcitveViewportId(), KcDb::kForWrite);
    // 200 x 150 matches the view's own 4:3 shape, so the record can come back exactly instead of
    // widened to fit. The inner scope closes the record before it is read again.
    record->setCenterPoint(KcGePoint2d(100, 75));
    record->setWidth(200);
    record->setHeight(150);
  }
  KcGePoint2d before;
  double width = 0, height = 0;
  ViewWindow(before, width, height);
  // Taken before the panel exists, since attaching the preview changes the view's window, size and
  // background.
  const double unitsPerPixel = ViewDataOf(m_control)->GetUnitsPerPixel();
  const COLORREF background = KvDisplay::GetBkColor(DisplayOf(m_control));
  {
    // The inner scope matters: the checks after it need the panel destroyed, as that is when the
    // preview restores the view.
    auto panel = StartPanel();
    EXPECT_EQ(KvDisplay::GetBkColor(DisplayOf(m_control)), RGB(255, 255, 255)) << "the preview's white paper";
    panel->fields.bold = 1;
    panel->fields.boldFactorText = u"0.005";
    panel->fields.copies = 0;
    const double lineWidth = Kv::GetPrintLineWidthXs();
    // The callback adds 1 for true and takes 1 away for false, so a disable without its matching
    // enable would leave 1.
    int disabled = 0;
    ASSERT_EQ(panel->Print([&](bool on) { disabled += on ? 1 : -1; }), 1);
    EXPECT_FALSE(panel->LastJobFailed());
    EXPECT_EQ(disabled, 0) << "the host is enabled again";
    EXPECT_DOUBLE_EQ(Kv::GetPrintLineWidthXs(), lineWidth) << "the multiplier comes back";
    EXPECT_EQ(g_kvPrintData.copies, 1) << "copies below 1 become 1";
    KcGePoint3d origin;
    // Starts at 1 so that the 0 expected below must have been written by GetPrintOrigin.
    double rotation = 1;
    panel->Preview().GetPrintOrigin(origin, rotation);
    EXPECT_DOUBLE_EQ(g_kvPrintData.originX, origin.x);
    EXPECT_DOUBLE_EQ(g_kvPrintData.originY, origin.y);
    EXPECT_DOUBLE_EQ(rotation, 0);
    const std::vector<std::string>& calls = KvRecordingSpooler::Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("EndDoc")), 1);
    EXPECT_EQ(KvRecordingSpooler::Pages().size(), 1u);
    EXPECT_EQ(KvRecordingSpooler::OpenDCs(), 0);
  }
  // The panel went without a Detach of its own: its preview put the view back.
  KcGePoint2d after;
  double w = 0, h = 0;
  ViewWindow(after, w, h);
  EXPECT_EQ(after, before);
  EXPECT_DOUBLE_EQ(w, width);
  EXPECT_DOUBLE_EQ(h, height);
  EXPECT_DOUBLE_EQ(ViewDataOf(m_control)->GetUnitsPerPixel(), unitsPerPixel);
  EXPECT_EQ(ViewDataOf(m_control)->GetVxlong(), 400) << "the view's own size back";
  EXPECT_EQ(KvDisplay::GetBkColor(DisplayOf(m_control)), background);
}

TEST_F(PrintPanelTest, ARefusedJobShowsItsReasonWhichStaysAndTheViewIsKept) {
  auto panel = StartPanel();
  KcGePoint2d before;
  double width = 0, height = 0;
  ViewWindow(before, width, height);
  // Applies to one start: the second Print below gets its document started and fails later, at the
  // page.
  KvRecordingSpooler::FailNextStartDoc(-1);
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"无法启动打印作业", MB_OK, IDOK).expect(u"启动打印机失败...", MB_OK, IDOK);
  EXPECT_EQ(panel->Print(), 1) << "validation passed: the dialog still closes with OK";
  EXPECT_TRUE(panel->LastJobFailed()) << "a batch learns that this window did not print";
  EXPECT_EQ(boxes.pending(), 0u) << "the job's box, then its reason";
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"启动打印机失败...")) << "the reason stays for the host";
  EXPECT_TRUE(KvRecordingSpooler::Pages().empty());
  // A page the spooler refuses: the document is aborted, the job did not print, and the user is told.
  KvRecordingSpooler::FailEndPage(1, -1);
  boxes.expect(u"打印机未能完成打印作业...", MB_OK, IDOK);
  EXPECT_EQ(panel->Print(), 1);
  EXPECT_TRUE(panel->LastJobFailed());
  EXPECT_EQ(boxes.pending(), 0u) << "the refused page's reason";
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"打印机未能完成打印作业..."));
  const std::vector<std::string>& calls = KvRecordingSpooler::Calls();
  // The calls of both prints are in this list. The refused start adds no AbortDoc, as no document
  // was open; the refused page adds the one counted here.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("AbortDoc")), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("EndDoc")), 0);
  KcGePoint2d after;
  double w = 0, h = 0;
  ViewWindow(after, w, h);
  EXPECT_EQ(after, before);
  EXPECT_DOUBLE_EQ(w, width);
  EXPECT_DOUBLE_EQ(h, height);
}

}  // namespace

#endif
