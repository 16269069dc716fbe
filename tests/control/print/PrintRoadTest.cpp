// The print road against the recording spooler (native build): what reaches the spooler and the page
// for a window of a control's drawing (a box of 100 by 50 with a diagonal): pages per copy, the
// document's start refused, a page refused, Cancel, layers that do not plot, the view kept, the page
// header, several windows on one page, printing into a caller's device context with and without the
// view's twist, and the facade's members.
#if !defined(_WIN32)

#  include "control/api/Tarvo.h"
#  include "control/print/CKvPrintData.h"
#  include "control/print/CKvPrintObject.h"
#  include "control/print/CKvPrintPageHeader.h"
#  include "control/print/KvNestedPrintWork.h"
#  include "control/print/KvPrintRoad.h"
#  include "control/print/KvSpoolerPlatform_p.h"
#  include "control/print/native/KvRecordingSpooler.h"
#  include "tests/control/api/ControlDocTestKit.h"
#  include "tests/drawing/EntityTestKit.h"

#  include "drawing/database/KcDbAbstractViewTableRecord.h"
#  include "drawing/database/KcDbDatabase.h"
#  include "drawing/database/KcDbObjectPointer.h"
#  include "drawing/entities/KcDbBlockReference.h"
#  include "drawing/entities/KcDbLine.h"
#  include "drawing/more-entities/KcDbViewport.h"

#  include "kernel/core/KvKernelKv.h"

#  include "base/KvError.h"

#  include <gtest/gtest.h>

#  include <algorithm>
#  include <cstdio>
#  include <cstdlib>
#  include <set>
#  include <sstream>

namespace {

//! The extent of the strokes drawn on a recorded page (device pixels).
struct Ink {
  // Reversed extremes, so the first point added sets all four bounds. A page without strokes keeps
  // minX above maxX.
  int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
  int strokes = 0;
  int texts = 0;
  void add(int x, int y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
};

// Collects bounds from line and polyline records; texts are counted but do not widen the extent,
// so a page header can't disturb a measurement of the drawing.
Ink InkOf(const std::vector<std::string>& ops) {
  Ink ink;
  for (const std::string& op : ops) {
    if (op.rfind("text ", 0) == 0) {
      ++ink.texts;
      continue;
    }
    if (op.rfind("line ", 0) != 0 && op.rfind("polyline ", 0) != 0) {
      continue;
    }
    ++ink.strokes;
    std::istringstream in(op.substr(op.find(' ') + 1));
    std::string point;
    // Words that do not read as two integers joined by a comma, such as a colour, are passed over.
    // "polyline 100,2000 2870,2000" gives minX 100 and maxX 2870.
    while (in >> point) {
      int x = 0, y = 0;
      if (std::sscanf(point.c_str(), "%d,%d", &x, &y) == 2 && point.find(',') != std::string::npos) {
        ink.add(x, y);
      }
    }
  }
  return ink;
}

// Counts the calls that begin with the prefix, so a short prefix also takes in longer entries:
// "Progress 204 1" would match a page 10 as well. Callers that check a document's name add " (" to
// fix where it ends.
int Count(const std::vector<std::string>& calls, const std::string& prefix) {
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// Gives each test a control with the box of kBox drawn, a layer that does not plot, and one
// printer at 10 pixels a millimetre, so expected device coordinates are the millimetres times ten.
// The spooler, the print data and the abort flag are process-wide and are cleared again in
// TearDown.
class PrintRoadTest : public ControlDocFixture {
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
    m_control = AddControl(400, 300);
    KcDbDatabase* db = DocOf(m_control)->DataBase();
    for (const double* s : {kBox[0], kBox[1], kBox[2], kBox[3], kBox[4]}) {
      kvtest::appendEntity(db->currentSpaceId(), new KcDbLine(KcGePoint3d(s[0], s[1], 0), KcGePoint3d(s[2], s[3], 0)));
    }
    auto* hidden = new KcDbLayerTableRecord();
    hidden->setName(u"NoPlot");
    hidden->setIsPlottable(false);
    m_noPlot = kvtest::addLayerRecord(*db, hidden);
    // Rebuilt once the lines and the layer are in the database, so that the display knows them.
    DocOf(m_control)->CreateLayoutDisplay();
  }
  void TearDown() override {
    g_kvPrintData.FreeBlocks();
    KvRecordingSpooler::Reset();
    // Some tests set this flag to play the user's Cancel; left on, it would reach into the next
    // test's print.
    Kv::SetPrintAborted(false);
    ControlDocFixture::TearDown();
  }
  //! The box printed landscape on A4 with 10 mm margins all round.
  int PrintBox(CKvPrintPageHeader* header = nullptr, const CString& printer = u"Laser") {
    // Whole millimetres, unlike the margins of a KvPrintJob, which are in 1/100 mm.
    CRect margins(10, 10, 10, 10);
    return Tarvo::Print(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0), printer, u"A4", 2, &margins, u"", u"",
                        u"Plan", 0, 1, nullptr, 0, header, false);
  }
  // The layer is set before the line is appended and the display is rebuilt afterwards, so a print
  // that follows sees the line on its final layer.
  KcDbObjectId AddLine(double x1, double y1, double x2, double y2, const KcDbObjectId& layer) {
    auto* line = new KcDbLine(KcGePoint3d(x1, y1, 0), KcGePoint3d(x2, y2, 0));
    line->setLayer(layer);
    const KcDbObjectId id = kvtest::appendEntity(DocOf(m_control)->DataBase()->currentSpaceId(), line);
    DocOf(m_control)->CreateLayoutDisplay();
    return id;
  }

  // Each row is x1, y1, x2, y2: the four sides in turn, then the diagonal. The box is 100 x 50,
  // twice as wide as high, so on landscape A4 its width sets the scale.
  static constexpr double kBox[5][4] = {
      {0, 0, 100, 0}, {100, 0, 100, 50}, {100, 50, 0, 50}, {0, 50, 0, 0}, {0, 0, 100, 50}};
  COcxDlg* m_control = nullptr;
  KcDbObjectId m_noPlot;
};

TEST_F(PrintRoadTest, TheWindowFillsThePrintableAreaOfOnePage) {
  ASSERT_EQ(PrintBox(), 1) << CStringA(Kv::ErrObj().Get().ToUtf8()).GetString();
  EXPECT_TRUE(Kv::ErrObj().Get().IsEmpty());
  const std::vector<std::string>& calls = KvRecordingSpooler::Calls();
  EXPECT_EQ(Count(calls, "StartDoc Plan (" + std::to_string(sizeof(DOCINFOW)) + ")"), 1) << "the caller's name, sizeof";
  EXPECT_EQ(Count(calls, "StartPage"), 1);
  EXPECT_EQ(Count(calls, "EndDoc"), 1);
  EXPECT_EQ(Count(calls, "AbortDoc"), 0);
  // The far corner is the paper less the margin: 2970 - 100 = 2870 and 2100 - 100 = 2000.
  EXPECT_EQ(Count(calls, "Clip 100,100,2870,2000"), 1) << "10 mm inside 297 x 210 at 10 pixels a millimetre";
  EXPECT_EQ(KvRecordingSpooler::OpenDCs(), 0) << "the print's device context is deleted";
  ASSERT_EQ(KvRecordingSpooler::Pages().size(), 1u);
  // 277 mm for 100 units across: 27.7 pixels a unit about the page's middle (1485, 1050).
  const Ink ink = InkOf(KvRecordingSpooler::Pages()[0]);
  EXPECT_GE(ink.strokes, 5);
  EXPECT_NEAR(ink.minX, 100, 2);
  EXPECT_NEAR(ink.maxX, 2870, 2);
  // The width limits the scale, so the height does not fill the clip: 25 x 27.7 = 692.5 pixels
  // either side of 1050, from 357.5 to 1742.5, where the clip runs from 100 to 2000.
  EXPECT_NEAR(ink.minY, 1050 - 25 * 27.7, 2);
  EXPECT_NEAR(ink.maxY, 1050 + 25 * 27.7, 2);
  for (const std::string& op : KvRecordingSpooler::Pages()[0]) {
    EXPECT_NE(op.find("/#000000"), std::string::npos) << "the background colour prints black on paper: " << op;
  }
}

TEST_F(PrintRoadTest, CopiesSendOnePageEachWithTheirPageTexts) {
  // The count is shared data, raised just while MakeJobParams copies it into the job and then set
  // back to 1, so that no other print picks up the 3.
  g_kvPrintData.copies = 3;
  KvPrintJob job;
  ASSERT_TRUE(g_kvPrintData.MakeJobParams(job));
  g_kvPrintData.copies = 1;
  // Places the window by hand: the drawing point (-10, -10) lies at the lower left corner of the
  // printable area, at one unit a millimetre.
  job.m_dOffsetX = -10;
  job.m_dOffsetY = -10;
  job.m_dScale = 1;
  ASSERT_EQ(Kv::RunPrintJob(nullptr, DocOf(m_control), job, 1, nullptr, 1), 1);
  const std::vector<std::string>& calls = KvRecordingSpooler::Calls();
  EXPECT_EQ(Count(calls, "StartPage"), 3);
  EXPECT_EQ(Count(calls, "EndPage"), 3);
  EXPECT_EQ(KvRecordingSpooler::Pages().size(), 3u);
  for (const char* text : {"Progress 204 1", "Progress 204 2", "Progress 204 3"}) {
    EXPECT_EQ(Count(calls, text), 1) << text;
  }
  // The job was given no document name, so the spooler must receive the build name followed by
  // this suffix.
  const CString unnamed = Kv::GetBulidName() + u"-打印";
  EXPECT_EQ(Count(calls, "StartDoc " + std::string(unnamed.ToUtf8().GetString()) + " ("), 1);
  EXPECT_EQ(Count(calls, "Progress 202 Laser"), 1);
  EXPECT_EQ(Count(calls, "Progress 203 REC:"), 1);
  EXPECT_EQ(KvRecordingSpooler::Pages()[0], KvRecordingSpooler::Pages()[2]) << "identical copies";
  // RunPrintJob works on the device context held by the job and leaves it to its caller, so a test
  // that builds its own job deletes it.
  KvSpoolerPlatform::DeleteDC(job.m_hPrinterDC);
}

TEST_F(PrintRoadTest, ARefusedDocumentStartTellsWhetherItWasTheSpoolerOrTheUser) {
  const struct {
    // -5, -4 and -1 count as the spooler's failure: an error text and no AbortDoc, since nothing
    // was opened. -3 and -2 count as the user's cancel: no error text, but one AbortDoc.
    int code;
    const char16_t* error;
    int aborts;
  } cases[] = {{-5, u"启动打印机失败...", 0},
               {-4, u"启动打印机失败...", 0},
               {-1, u"启动打印机失败...", 0},
               {-3, u"", 1},
               {-2, u"", 1}};
  for (const auto& c : cases) {
    // Empties the call list so the counts below belong to this case alone. It drops the printers
    // too, so the printer is added again; a default is not needed, because PrintBox names its
    // printer.
    KvRecordingSpooler::Reset();
    KvRecordingSpooler::Printer laser;
    laser.name = u"Laser";
    laser.papers = KvRecordingSpooler::StandardPapers();
    KvRecordingSpooler::AddPrinter(laser);
    KvRecordingSpooler::FailNextStartDoc(c.code);
    EXPECT_EQ(PrintBox(), 0) << c.code;
    EXPECT_EQ(Kv::ErrObj().Get(), CString(c.error)) << c.code;
    EXPECT_EQ(Count(KvRecordingSpooler::Calls(), "AbortDoc"), c.aborts) << c.code;
    EXPECT_EQ(Count(KvRecordingSpooler::Calls(), "StartPage"), 0) << c.code;
    EXPECT_EQ(KvRecordingSpooler::OpenDCs(), 0) << c.code;
  }
}

TEST_F(PrintRoadTest, CancelAfterTheFirstPageAbortsTheDocument) {
  g_kvPrintData.copies = 3;
  KvPrintJob job;
  ASSERT_TRUE(g_kvPrintData.MakeJobParams(job));
  g_kvPrintData.copies = 1;
  // The flag goes up as page 1 of 3 ends, so the job has to look at it between pages; tested just
  // at the start, it would send pages 2 and 3.
  KvRecordingSpooler::OnEndPage([](int page) {
    if (page == 1) {
      Kv::SetPrintAborted(true);  // what the progress dialog's Cancel does
    }
  });
  // An old text is planted so that the empty text after the cancel proves the job cleared it.
  Kv::ErrObj().Set2(u"before");
  EXPECT_EQ(Kv::RunPrintJob(nullptr, DocOf(m_control), job, 0, nullptr, 1), 0);
  EXPECT_TRUE(Kv::ErrObj().Get().IsEmpty());
  EXPECT_EQ(KvRecordingSpooler::Pages().size(), 1u);
  EXPECT_EQ(Count(KvRecordingSpooler::Calls(), "AbortDoc"), 1);
  EXPECT_EQ(Count(KvRecordingSpooler::Calls(), "EndDoc"), 0);
  KvSpoolerPlatform::DeleteDC(job.m_hPrinterDC);

  // A page the spooler refuses stops the job the same way.
  KvRecordingSpooler::OnEndPage(nullptr);
  // Page 1 goes through and the start of page 2 is refused, so this job too has an open document
  // to abort.
  KvRecordingSpooler::FailStartPage(2, -1);
  g_kvPrintData.copies = 3;
  ASSERT_TRUE(g_kvPrintData.MakeJobParams(job));
  g_kvPrintData.copies = 1;
  EXPECT_EQ(Kv::RunPrintJob(nullptr, DocOf(m_control), job, 0, nullptr, 1), 0);
  // The call list was not reset in between: one AbortDoc is from the cancel above, the other from
  // this job.
  EXPECT_EQ(Count(KvRecordingSpooler::Calls(), "AbortDoc"), 2);
  KvSpoolerPlatform::DeleteDC(job.m_hPrinterDC);
}

TEST_F(PrintRoadTest, LayersThatDoNotPlotAreLeftOutAndViewportsKept) {
  const KcDbObjectId hidden = AddLine(10, 10, 90, 40, m_noPlot);
  auto* viewport = new KcDbViewport();
  viewport->setCenterPoint(KcGePoint3d(50, 25, 0));
  viewport->setWidth(20);
  viewport->setHeight(10);
  // The viewport shares the layer of the line above, so the two differ in kind alone when the
  // layer rule is applied.
  viewport->setLayer(m_noPlot);
  const KcDbObjectId port = kvtest::appendEntity(DocOf(m_control)->DataBase()->currentSpaceId(), viewport);
  DocOf(m_control)->CreateLayoutDisplay();
  // One unit larger than the drawing on each side, so nothing is lost for lying on the window's
  // edge.
  const KvPrintWindowBox box{-1, -1, 101, 51};
  // The last argument is what separates the two collections: true applies the layer rule of a
  // single print, false collects for several drawings on one page.
  const std::vector<KcDbObjectId> single = Kv::CollectPrintEntities(DocOf(m_control), box, true);
  const std::vector<KcDbObjectId> nested = Kv::CollectPrintEntities(DocOf(m_control), box, false);
  const auto has = [](const std::vector<KcDbObjectId>& ids, const KcDbObjectId& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  EXPECT_FALSE(has(single, hidden)) << "the single print drops the non-plotting layer";
  EXPECT_TRUE(has(nested, hidden)) << "several drawings on a page keep it";
  EXPECT_EQ(has(single, port), has(nested, port)) << "a viewport prints whatever its layer";
  EXPECT_EQ(single.size() + 1, nested.size()) << "the hidden line is the only difference";
}

//! Whether the page holds a two-point stroke between `a` and `b` (either way, within 2 pixels).
bool HasStroke(const std::vector<std::string>& page, POINT a, POINT b) {
  // Two pixels of slack absorb the rounding between drawing units and device pixels.
  const auto near = [](int x, int y, POINT p) { return std::abs(x - p.x) <= 2 && std::abs(y - p.y) <= 2; };
  return std::any_of(page.begin(), page.end(), [&](const std::string& op) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Reads the first two points of a polyline record; the == 4 guards the comparison, since with
    // fewer numbers read some of the coordinates would still be 0.
    return std::sscanf(op.c_str(), "polyline %d,%d %d,%d", &x1, &y1, &x2, &y2) == 4 &&
           ((near(x1, y1, a) && near(x2, y2, b)) || (near(x1, y1, b) && near(x2, y2, a)));
  });
}

TEST_F(PrintRoadTest, SeveralDrawingsOnAPagePrintLayersThatDoNotPlot) {
  AddLine(10, 10, 90, 40, m_noPlot);
  // And inside a block: a reference on a plotting layer whose line lies on the layer that does not.
  KcDbDatabase* db = DocOf(m_control)->DataBase();
  const KcDbObjectId block = kvtest::makeBlock(*db, u"Inner");
  // Slants the other way from the line added directly, (10,40) to (90,10) against (10,10) to
  // (90,40), so finding one stroke can't be mistaken for the other.
  auto* inner = new KcDbLine(KcGePoint3d(10, 40, 0), KcGePoint3d(90, 10, 0));
  inner->setLayer(m_noPlot);
  kvtest::appendEntity(block, inner);
  kvtest::appendEntity(db->currentSpaceId(), new KcDbBlockReference(KcGePoint3d(0, 0, 0), block));
  DocOf(m_control)->CreateLayoutDisplay();
  // The single print goes first and becomes page 0; the nested job becomes page 1. The two indexes
  // below rest on this order.
  ASSERT_EQ(PrintBox(), 1);
  KvNestedPrintWork work;
  ASSERT_EQ(work.BeginPrint(u"Laser", u"A4", 2, u"", u"Nested"), 1);
  CRect margins(10, 10, 10, 10);
  ASSERT_EQ(work.Print(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0), &margins, u"", 0, nullptr, 1), 1);
  ASSERT_EQ(work.EndPrint(), 1);
  ASSERT_EQ(KvRecordingSpooler::Pages().size(), 2u);
  // Both lay the window out alike: 100 x 50 units in 277 x 190 mm, 10 pixels a millimetre, so 27.7
  // pixels a unit about the page's middle (1485, 1050), y down.
  const double perUnit = 2770.0 / 100;
  // For example x = 10 gives 1485 - 40 x 27.7 = 377, and y = 25 stays on the middle line at 1050.
  const auto at = [&](double x, double y) {
    return POINT{static_cast<LONG>(std::lround(1485 + (x - 50) * perUnit)),
                 static_cast<LONG>(std::lround(1050 - (y - 25) * perUnit))};
  };
  const std::vector<std::string>& single = KvRecordingSpooler::Pages()[0];
  const std::vector<std::string>& nested = KvRecordingSpooler::Pages()[1];
  ASSERT_TRUE(HasStroke(single, at(0, 0), at(100, 50))) << "the diagonal, to show the layout is the one computed";
  EXPECT_TRUE(HasStroke(nested, at(0, 0), at(100, 50)));
  EXPECT_FALSE(HasStroke(single, at(10, 10), at(90, 40))) << "the single print leaves the layer out";
  EXPECT_TRUE(HasStroke(nested, at(10, 10), at(90, 40))) << "several drawings on a page print it";
  EXPECT_FALSE(HasStroke(single, at(10, 40), at(90, 10))) << "nor inside a block";
  EXPECT_TRUE(HasStroke(nested, at(10, 40), at(90, 10))) << "inside a block too";
}

TEST_F(PrintRoadTest, AfterPrintingTheViewShowsTheSameWindow) {
  KcGePoint2d centre;
  double width = 0, height = 0;
  {
    // The inner scope closes the record before the print, which works on the same view.
    KcDbObjectPointer<KcDbAbstractViewTableRecord> before(DocOf(m_control)->GetAcitveViewportId(), KcDb::kForRead);
    ASSERT_EQ(before.openStatus(), Kcad::eOk);
    centre = before->centerPoint();
    width = before->width();
    height = before->height();
  }
  ASSERT_EQ(PrintBox(), 1);
  KcDbObjectPointer<KcDbAbstractViewTableRecord> after(DocOf(m_control)->GetAcitveViewportId(), KcDb::kForRead);
  // Compared exactly, so the old values themselves have to come back; a window worked out anew
  // from a scale could differ in the last digits.
  EXPECT_EQ(after->centerPoint(), centre);
  EXPECT_EQ(after->width(), width);
  EXPECT_EQ(after->height(), height);
}

TEST_F(PrintRoadTest, BadInputPrintsNothing) {
  EXPECT_EQ(PrintBox(nullptr, u"Nobody"), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"连接打印机通信失败..."));
  // Both corners have x = 5, so the window has no width, and no centre point is given to place it
  // by.
  EXPECT_EQ(Tarvo::Print(m_control, KcGePoint3d(5, 0, 0), KcGePoint3d(5, 50, 0), u"Laser", u"A4", 1, nullptr, u"", u"",
                         u"", 0, 1, nullptr, 1, nullptr, false),
            0);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"打印的范围太小,不能进行打印"));
  // 200 + 200 mm of side margins on paper 210 mm wide would leave a negative printable width.
  CRect tooWide(200, 10, 200, 10);
  EXPECT_EQ(Tarvo::Print(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0), u"Laser", u"A4", 1, &tooWide, u"",
                         u"", u"", 0, 1, nullptr, 1, nullptr, false),
            0)
      << "margins wider than the paper";
  // Covers the three refusals above together: each has to be found before a document is started.
  EXPECT_EQ(Count(KvRecordingSpooler::Calls(), "StartDoc"), 0);
  // The same coinciding corners print with a centre point.
  KcGePoint3d centre(50, 25, 0);
  // With a centre point the scale of 0.5 places the window, so the corners that were too close
  // together no longer matter.
  EXPECT_EQ(Tarvo::Print(m_control, KcGePoint3d(5, 0, 0), KcGePoint3d(5, 50, 0), u"Laser", u"A4", 1, nullptr, u"", u"",
                         u"", 0, 1, &centre, 0.5, nullptr, false),
            1);
  EXPECT_EQ(Count(KvRecordingSpooler::Calls(), "StartDoc"), 1);
}

TEST_F(PrintRoadTest, TheHeaderPrintsAfterTheDrawingOutsideTheClip) {
  CKvPrintPageHeader header;
  header.Add(u"Title", u"Arial", 5, CKvPrintPageHeader::kTopLeft);
  header.Add(u"Page 1", u"Arial", 5, CKvPrintPageHeader::kBottomRight);
  ASSERT_EQ(PrintBox(&header), 1);
  const std::vector<std::string>& calls = KvRecordingSpooler::Calls();
  const auto unclip = std::find(calls.begin(), calls.end(), "Unclip");
  ASSERT_NE(unclip, calls.end());
  const std::vector<std::string>& page = KvRecordingSpooler::Pages().at(0);
  // Landscape A4 at 10 pixels a millimetre: 2970 x 2100; 5 mm texts 50 pixels high, 10 pixels in.
  EXPECT_EQ(
      std::count_if(page.begin(), page.end(), [](const std::string& op) { return op.rfind("text 10,10 ", 0) == 0; }),
      1);
  // 2100 - 10 - 50 = 2040 is the text's top. Its x is left out of the test, because it depends on
  // the measured width of the text.
  EXPECT_EQ(std::count_if(page.begin(), page.end(),
                          [](const std::string& op) {
                            return op.rfind("text ", 0) == 0 && op.find(",2040 ") != std::string::npos;
                          }),
            1)
      << "the bottom text's box ends a millimetre above the page's edge";
  CKvPrintPageHeader empty;
  ASSERT_EQ(PrintBox(&empty), 1);
  EXPECT_EQ(InkOf(KvRecordingSpooler::Pages().back()).texts, 0);
}

TEST_F(PrintRoadTest, SeveralWindowsShareOnePageOfOneDocument) {
  KvNestedPrintWork work;
  EXPECT_EQ(work.Print(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0), nullptr, u"", 1, nullptr, 1), 0)
      << "no job yet";
  EXPECT_EQ(work.EndPrint(), 0);
  ASSERT_EQ(work.BeginPrint(u"Laser", u"A4", 1, u"", u"Two"), 1);
  // Here the rectangles are places on the page in millimetres, not four margins: 10, 10, 100, 140
  // must clip to 100,100,1000,1400. The 10, 10, 10, 10 used in other tests acts as margins.
  CRect left(10, 10, 100, 140), right(110, 10, 200, 140);
  EXPECT_EQ(work.Print(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0), &left, u"", 1, nullptr, 1), 1);
  // Half the drawing's width in a rectangle of the same 90 mm doubles the scale: 900 / 50 = 18
  // pixels a unit against 900 / 100 = 9 for the first window.
  EXPECT_EQ(work.Print(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(50, 50, 0), &right, u"", 1, nullptr, 1), 1);
  {
    KvNestedPrintWork copy(work);  // a copy going does not end the shared job
  }
  // The page is still open after two windows and the end of a copy; it closes with EndPrint.
  EXPECT_EQ(Count(KvRecordingSpooler::Calls(), "EndPage"), 0);
  KvNestedPrintWork copy = work;
  // Ending through the copy ends the job for both objects, which is why EndPrint on the first one
  // then returns 0.
  EXPECT_EQ(copy.EndPrint(), 1);
  EXPECT_EQ(work.EndPrint(), 0) << "the shared job ended once";
  const std::vector<std::string>& calls = KvRecordingSpooler::Calls();
  EXPECT_EQ(Count(calls, "StartDoc Two ("), 1);
  EXPECT_EQ(Count(calls, "StartPage"), 1);
  EXPECT_EQ(Count(calls, "EndPage"), 1);
  EXPECT_EQ(Count(calls, "EndDoc"), 1);
  EXPECT_EQ(Count(calls, "Clip 100,100,1000,1400"), 1);
  EXPECT_EQ(Count(calls, "Clip 1100,100,2000,1400"), 1);
  ASSERT_EQ(KvRecordingSpooler::Pages().size(), 1u);
  // The box's left and right edges: the first window (100 units in 90 mm) from 100 to 1000, the second
  // (50 units in 90 mm) from 1100 on; strokes reaching beyond a window are the clip's to cut.
  std::set<int> lefts;
  for (const std::string& op : KvRecordingSpooler::Pages()[0]) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Keeps upright strokes, whose two x values differ by at most a pixel; the horizontal sides
    // and the diagonal fall out.
    if (std::sscanf(op.c_str(), "polyline %d,%d %d,%d", &x1, &y1, &x2, &y2) == 4 && std::abs(x1 - x2) <= 1) {
      lefts.insert(x1);
    }
  }
  const auto near = [&](int x) {
    return std::any_of(lefts.begin(), lefts.end(), [x](int v) { return std::abs(v - x) <= 2; });
  };
  EXPECT_TRUE(near(100) && near(1000)) << "the first window fills its rectangle's width ";
  EXPECT_TRUE(near(1100)) << "the second starts at its rectangle";
  EXPECT_EQ(KvRecordingSpooler::OpenDCs(), 0);
}

TEST_F(PrintRoadTest, ACancelledOrRefusedNestedJobIsAbortedOnce) {
  KvNestedPrintWork work;
  ASSERT_EQ(work.BeginPrint(u"Laser", u"A4", 2, u"", u""), 1);
  EXPECT_EQ(work.Print(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0), nullptr, u"", 0, nullptr, 1), 1);
  // Set after a window has been printed, so EndPrint finds an open document and must abort it
  // rather than end it.
  Kv::SetPrintAborted(true);
  EXPECT_EQ(work.EndPrint(), 0);
  EXPECT_EQ(Count(KvRecordingSpooler::Calls(), "AbortDoc"), 1);
  EXPECT_EQ(Count(KvRecordingSpooler::Calls(), "EndDoc"), 0);
  // Must be cleared before the next job, or that job would count as cancelled too.
  Kv::SetPrintAborted(false);

  KvRecordingSpooler::FailNextStartDoc(-5);
  // Succeeds although the next document start is set to fail, because the document is started by
  // the first Print and not by BeginPrint.
  ASSERT_EQ(work.BeginPrint(u"Laser", u"A4", 1, u"", u""), 1);
  EXPECT_EQ(work.Print(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0), nullptr, u"", 0, nullptr, 1), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"启动打印机失败..."));
  // The spooler was told to fail one start, yet this second Print is refused as well: a job whose
  // start failed stays failed until a new BeginPrint.
  EXPECT_EQ(work.Print(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0), nullptr, u"", 0, nullptr, 1), 0);
  // A second BeginPrint ends the failed job first; that job never started, so nothing is ended.
  ASSERT_EQ(work.BeginPrint(u"Laser", u"A4", 1, u"", u""), 1);
  EXPECT_EQ(Count(KvRecordingSpooler::Calls(), "EndDoc"), 0);
  EXPECT_EQ(work.EndPrint(), 1) << "a job without windows ends without a document";
  EXPECT_EQ(work.BeginPrint(u"Nobody", u"A4", 1, u"", u""), 0);
  EXPECT_EQ(KvRecordingSpooler::OpenDCs(), 0);
}

TEST_F(PrintRoadTest, PrintingIntoTheCallersDeviceContextKeepsOrDropsTheTwist) {
  double twist = 3.14159265358979323846 / 2;
  // A quarter turn swaps the sides of the 100 x 50 window, so whether the twist was applied can be
  // read from the shape of the ink alone.
  ViewDataOf(m_control)->ZoomW(-10, -10, 110, 60, &twist);
  ASSERT_NEAR(Kv::ViewTwistOf(m_control), twist, 1e-12);
  CKvPrintObject printer;
  ASSERT_EQ(printer.SelectPrinter(u"Laser"), 1);
  const auto printInto = [&](double twistSwitch) {
    // Each print gets a fresh device context, which the caller makes and deletes; Print2 does not
    // take it over.
    HDC dc = Kv::CreatePrinterDC(printer.hDevNames, printer.hDevMode);
    const int printed = Tarvo::Print2(m_control, KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0), CRect(0, 0, 0, 0), dc,
                                      printer.hDevMode, printer.hDevNames, 1, twistSwitch);
    KvSpoolerPlatform::DeleteDC(dc);
    return printed;
  };
  // A switch of 0 prints without the twist, while -1 below takes the twist from the view. Each
  // result is read from the last page recorded, so it must be measured before the next print.
  ASSERT_EQ(printInto(0), 1);
  const Ink flat = InkOf(KvRecordingSpooler::Pages().back());
  EXPECT_GT(flat.maxX - flat.minX, flat.maxY - flat.minY) << "unrotated: wider than high";
  ASSERT_EQ(printInto(-1), 1);
  const Ink turned = InkOf(KvRecordingSpooler::Pages().back());
  EXPECT_LT(turned.maxX - turned.minX, turned.maxY - turned.minY) << "with the view's quarter twist: higher than wide";
  // The two shapes must agree with the sides swapped: about 100 / 50 = 2 for both, so the twist
  // turns the drawing without stretching it.
  EXPECT_NEAR(double(flat.maxX - flat.minX) / (flat.maxY - flat.minY),
              double(turned.maxY - turned.minY) / (turned.maxX - turned.minX), 0.05);
}

TEST_F(PrintRoadTest, TheFacadesSwitchesReturnTheirPreviousValues) {
  const bool wasBlack = Kv::GetIsUseBlackAndWhitePrint();
  // A known starting value: the first call must then report false and the second the true just
  // set.
  Kv::SetIsUseBlackAndWhitePrint(false);
  EXPECT_FALSE(Tarvo::SetBlackAndWhitePrint(true));
  EXPECT_TRUE(Tarvo::SetBlackAndWhitePrint(true));
  Kv::SetIsUseBlackAndWhitePrint(wasBlack);
  const double factor = Tarvo::SetPrintLineWidthScale(2.5);
  // Puts the former factor back and in the same call checks that 2.5 had been stored.
  EXPECT_EQ(Tarvo::SetPrintLineWidthScale(factor), 2.5);
  Tarvo::CorrectPrintPageMargin(true);
  EXPECT_TRUE(Tarvo52::Data().m_correctPrintMargin);
  Tarvo::CorrectPrintPageMargin(false);
  Tarvo::SetCorrectPrintValue(3.5);
  EXPECT_EQ(Tarvo52::Data().m_correctPrintValue, 3.5);
  Tarvo::SetCorrectPrintValue(2.0);

  // The dialogs reach the engines printing installs; a null origin passes 10 by 10.
  const TarvoPrintEngines standard = TarvoPrintEngines::Installed();
  EXPECT_TRUE(standard.printDialog != nullptr && standard.batchPrintDialog != nullptr) << "the dialogs are installed";
  // Static, so the lambda below can write to them without a capture.
  static double seen[4];
  static bool given = true;
  TarvoPrintEngines::Installed().printDialog = [](COcxDlg*, double x, double y, double w, double h, bool window) {
    seen[0] = x, seen[1] = y, seen[2] = w, seen[3] = h;
    given = window;
  };
  // Without an origin the 500 x 300 passed in is dropped for 10 x 10, and the last argument tells
  // the dialog that no window was given.
  EXPECT_EQ(Tarvo::PrintDialog(m_control, nullptr, 500, 300), 1);
  EXPECT_EQ(seen[2], 10.0);
  EXPECT_EQ(seen[3], 10.0);
  EXPECT_FALSE(given);
  KcGePoint2d origin(3, 4);
  EXPECT_EQ(Tarvo::PrintDialog(m_control, &origin, 500, 300), 1);
  EXPECT_EQ(seen[0], 3.0);
  EXPECT_EQ(seen[2], 500.0);
  EXPECT_TRUE(given);
  // An empty set has no batch dialog, and the facade must then answer 0 instead of calling through
  // null.
  TarvoPrintEngines::Installed() = TarvoPrintEngines();
  EXPECT_EQ(Tarvo::BatchPrintDialog(m_control, {}), 0);

  // A failing conversion leaves the active document active and its message in the error text.
  Kv::SetActiveDoc(DocOf(m_control));
  TarvoPrintEngines::Installed().convertPdf = [](const CString&, const CString&, CKvConvertPdfParam*,
                                                 CString& message) {
    Kv::SetActiveDoc(nullptr);
    message = u"no pdf";
    return 0;
  };
  EXPECT_EQ(Tarvo::MultiDwgConvertPdf(u"a.dwg", u"out", nullptr), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"no pdf"));
  EXPECT_EQ(Kv::ActiveDoc(), DocOf(m_control));
  // The engines and the active document are shared by the process, so both are put back for the
  // tests that follow.
  TarvoPrintEngines::Installed() = standard;
  Kv::SetActiveDoc(nullptr);
}

}  // namespace

#endif
