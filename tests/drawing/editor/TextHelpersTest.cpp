// Text helpers: text boxes measured with the synthetic shape font (each character 6 wide at height 8,
// 8 above the baseline and 2 below), malformed argument chains, the status-bar progress meter of the
// active document, and class names from the language texts.
#include "drawing/editor/KvTextHelpers.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvRecordingObservers.h"
#include "kernel/testkit/KvShxTestFontWriter.h"
#include "kernel/testkit/KvTestKernel.h"

#include "tests/support/KvTestPaths.h"

#include <filesystem>

namespace {

// Gives each test its own folder with a freshly written shape font, its own document made active
// in place of the base kernel's, and that document's text style pointed at the font. The sizes
// asserted in the tests hold only with this font in the style.
class TextHelpersTest : public KvTestKernel {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  void SetUp() override {
    KvTestKernel::SetUp();
    m_folder = KvT::GetTmpFileNameEx(u"KvTextHelpers");
    std::filesystem::create_directories(kvtest::FsPath(m_folder));
    // The font manager is shared between tests, so it is emptied before the folder changes and
    // again in TearDown. A font held from an earlier test could otherwise answer for this one's
    // file.
    Kv::ShxFilesManager()->Reset();
    Kv::SetShxFileDir(m_folder);
    // The font file has to be in the folder before the style below names it, without its
    // extension, as "two".
    ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(m_folder + u"\\two.shx"));
    m_doc = std::make_unique<KvDocArx>();
    Kv::SetActiveDoc(m_doc.get());
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(m_doc->DataBase()->textstyle(), KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    ASSERT_EQ(style->setFileName(u"two"), Kcad::eOk);
  }

  void TearDown() override {
    // The base kernel's document becomes active again before m_doc is destroyed, so the
    // active-document pointer does not outlive its target.
    Kv::SetActiveDoc(Doc());
    m_doc.reset();
    Kv::ShxFilesManager()->Reset();
    std::error_code ignored;
    // The error_code overload does not throw, so a folder that cannot be deleted does not fail the
    // test.
    std::filesystem::remove_all(kvtest::FsPath(m_folder), ignored);
    KvTestKernel::TearDown();
  }

  std::unique_ptr<KvDocArx> m_doc;
  CString m_folder;
};

}  // namespace

TEST_F(TextHelpersTest, TextBoxOfAMeasuredText) {
  // Codes and values alternate and 5000 ends the list: 1 carries the text, 40 the height and 41
  // the width factor. Height 8 is the font's own height, so its advances apply unscaled.
  resbuf* args = Kv::kcutBuildList(1, u"AB", 40, 8.0, 41, 1.0, 5000);
  // Both points start at 9 so that a zero found afterwards must have been written by the call.
  double first[3] = {9, 9, 9};
  double second[3] = {9, 9, 9};
  ASSERT_EQ(Kv::kcedTextBox(args, first, second), KvRb::kRtNorm);
  EXPECT_EQ(first[0], 0.0);
  EXPECT_EQ(first[1], 0.0);
  EXPECT_EQ(first[2], 0.0);
  // Two characters of advance 6 from the baseline's start; the box's height covers 8 above and 2
  // below the baseline at the most.
  EXPECT_GT(second[0], 6.0);
  EXPECT_LE(second[0], 12.0 + 1e-9);
  EXPECT_GT(second[1], 0.0);
  EXPECT_LE(second[1], 10.0 + 1e-9);
  EXPECT_EQ(second[2], 0.0);
  Kv::kcutRelRb(args);

  // Twice the height doubles the box; width factor 2 doubles only its width.
  double twice[3] = {};
  args = Kv::kcutBuildList(1, u"AB", 40, 16.0, 41, 1.0, 5000);
  ASSERT_EQ(Kv::kcedTextBox(args, first, twice), KvRb::kRtNorm);
  Kv::kcutRelRb(args);
  // The comparison is with the first measurement, not with fixed numbers, so it checks the scaling
  // alone: a width of 12 at height 8 would have to become 24 at height 16.
  EXPECT_NEAR(twice[0], 2 * second[0], 1e-9);
  EXPECT_NEAR(twice[1], 2 * second[1], 1e-9);
  double wide[3] = {};
  args = Kv::kcutBuildList(1, u"AB", 40, 8.0, 41, 2.0, 5000);
  ASSERT_EQ(Kv::kcedTextBox(args, first, wide), KvRb::kRtNorm);
  Kv::kcutRelRb(args);
  EXPECT_NEAR(wide[0], 2 * second[0], 1e-9);
  EXPECT_NEAR(wide[1], second[1], 1e-9);
}

TEST_F(TextHelpersTest, MalformedTextBoxArguments) {
  double a[3] = {};
  double b[3] = {};
  EXPECT_EQ(Kv::kcedTextBox(nullptr, a, b), KvRb::kRtRejected);
  // The chains are built when the array is initialised and released one by one in the loop, so
  // each entry must be visited exactly once.
  const struct {
    resbuf* chain;
  } cases[] = {
      {Kv::kcutBuildList(1, u"A", 40, 2.5, 5000)},           // two nodes
      {Kv::kcutBuildList(1, u"A", 90, 3, 41, 1.0, 5000)},    // an integer second
      {Kv::kcutBuildList(40, 2.5, 40, 2.5, 41, 1.0, 5000)},  // a real first
      {Kv::kcutBuildList(1, u"A", 40, 2.5, 1, u"x", 5000)},  // a string third
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Kv::kcedTextBox(c.chain, a, b), KvRb::kRtRejected);
    Kv::kcutRelRb(c.chain);
  }
  // Blank text cannot be measured.
  resbuf* blank = Kv::kcutBuildList(1, u" ", 40, 2.5, 41, 1.0, 5000);
  // The chain itself is well formed here, which is why the result is kRtError and not the
  // kRtRejected of the cases above.
  EXPECT_EQ(Kv::kcedTextBox(blank, a, b), KvRb::kRtError);
  Kv::kcutRelRb(blank);
}

TEST_F(TextHelpersTest, CornersOfTextsAndOtherEntities) {
  // The text lives on the stack and is not appended to the database; only its style comes from
  // there.
  KcDbText text(KcGePoint3d(10, 20, 0), u"AB", m_doc->DataBase()->textstyle(), 8.0);
  KcGePoint3d c1(0, 0, 5), c2, c3, c4;
  ASSERT_TRUE(Kv::GetTextBox(&text, c1, c2, c3, c4));
  EXPECT_EQ(c1.z, 5.0);  // z left alone
  // Taking the extremes of all four corners keeps the test independent of the order in which they
  // are returned.
  double x0 = std::min({c1.x, c2.x, c3.x, c4.x}), x1 = std::max({c1.x, c2.x, c3.x, c4.x});
  double y0 = std::min({c1.y, c2.y, c3.y, c4.y}), y1 = std::max({c1.y, c2.y, c3.y, c4.y});
  // From the insertion point (10, 20), two advances of 6 reach x = 22, and 2 below and 8 above the
  // baseline give y from 18 to 28.
  EXPECT_GE(x0, 10.0 - 1e-9);
  EXPECT_LE(x1, 22.0 + 1e-9);
  EXPECT_GE(y0, 18.0 - 1e-9);
  EXPECT_LE(y1, 28.0 + 1e-9);
  EXPECT_GT(x1 - x0, 6.0);

  KcDbLine line(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0));
  EXPECT_FALSE(Kv::GetTextBox(&line, c1, c2, c3, c4));

  // With a null first argument the new text goes into no database, as its null id below confirms,
  // so the test must delete it itself.
  KcDbMText* mtext = Kv::AddMText(nullptr, u"AB", KcGePoint3d(100, 0, 0), 0.0, 8.0, 0.0, KcGeVector3d::kXAxis,
                                  KcDbMText::kBottomLeft, KcDbMText::kLtoR, 1.0, KcDb::kAtLeast);
  ASSERT_NE(mtext, nullptr);
  EXPECT_EQ(mtext->contents(), CString(u"AB"));
  EXPECT_EQ(mtext->textHeight(), 8.0);
  EXPECT_EQ(mtext->attachment(), KcDbMText::kBottomLeft);
  EXPECT_TRUE(mtext->objectId().isNull());
  // The style with the test font is set before measuring, because the limit of 112 is 100 plus two
  // advances of 6.
  mtext->setTextStyle(m_doc->DataBase()->textstyle());
  ASSERT_TRUE(Kv::GetTextBox(mtext, c1, c2, c3, c4));
  EXPECT_GE(std::min({c1.x, c2.x, c3.x, c4.x}), 100.0 - 1e-6);
  EXPECT_LE(std::max({c1.x, c2.x, c3.x, c4.x}), 112.0 + 1e-6);
  delete mtext;
}

TEST_F(TextHelpersTest, StatusBarProgressMeter) {
  CInformationFace* face = m_doc->GetInformationFace();
  KvRecordingInfoObserver observer(face);
  EXPECT_EQ(Kv::kcedSetStatusBarProgressMeter(u"Reading", 50), 0);
  EXPECT_TRUE(face->IsShowProgressBar());
  EXPECT_EQ(face->GetTipInfo(), CString(u"Reading"));
  EXPECT_EQ(face->GetProgressBarRange(), 50);
  // Setting the position to 20 and then stepping once gives the 21 expected below.
  EXPECT_EQ(Kv::kcedSetStatusBarProgressMeterPos(20), 0);
  EXPECT_EQ(Kv::kcedSetStatusBarProgressStep(), 0);
  EXPECT_EQ(face->GetProgressBarPos(), 21);
  // The same maximum again keeps the position.
  EXPECT_EQ(Kv::kcedSetStatusBarProgressMeter(u"Reading", 50), 0);
  EXPECT_EQ(face->GetProgressBarPos(), 21);
  // Another maximum starts over.
  EXPECT_EQ(Kv::kcedSetStatusBarProgressMeter(u"Writing", 10), 0);
  EXPECT_EQ(face->GetProgressBarPos(), 0);
  EXPECT_EQ(face->GetTipInfo(), CString(u"Writing"));
  EXPECT_FALSE(observer.updates.empty());
  Kv::kcedRestoreStatusBar();
  EXPECT_FALSE(face->IsShowProgressBar());

  // A suppressed status bar and no active document: 1 and nothing done.
  m_doc->SetSuppressStatusBar(true);
  EXPECT_EQ(Kv::kcedSetStatusBarProgressMeter(u"X", 5), 1);
  EXPECT_FALSE(face->IsShowProgressBar());
  // Suppression is lifted first, so that the following results of 1 can come only from the missing
  // active document.
  m_doc->SetSuppressStatusBar(false);
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(Kv::kcedSetStatusBarProgressStep(), 1);
  EXPECT_EQ(Kv::kcedSetStatusBarProgressMeterPos(3), 1);
}

TEST_F(TextHelpersTest, ClassNamesFromTheLanguageTexts) {
  // The names are copied before upArxLanguage replaces them, because the class descriptors are
  // shared with the other tests and must get their own names back at the end.
  const CString lineName = KcDbLine::desc()->App();
  const CString circleName = KcDbCircle::desc()->App();
  const CString imageName = KcDbRasterImage::desc()->App();
  const CString imageBaseName = KcDbImage::desc()->App();
  FakeKernel()->SetLanguageText("ID_ARX_LINE", u"Line");
  FakeKernel()->SetLanguageText("ID_ARX_IMAGE", u"Image");
  FakeKernel()->SetLanguageText("ID_ARX_kRed", u"Red");
  Kv::upArxLanguage();
  EXPECT_EQ(ArxData::current()->colorName(1), CString(u"Red"));
  EXPECT_EQ(ArxData::current()->colorName(7), CString(u"\u767d"));  // no text for it: the built-in name
  EXPECT_EQ(CString(KcDbLine::desc()->App()), CString(u"Line"));
  EXPECT_EQ(CString(KcDbRasterImage::desc()->App()), CString(u"Image"));
  // The single text ID_ARX_IMAGE names both image classes.
  EXPECT_EQ(CString(KcDbImage::desc()->App()), CString(u"Image"));
  EXPECT_EQ(CString(KcDbCircle::desc()->App()), circleName);  // no text for it: unchanged
  // The colour name is put back by supplying its text and applying the texts again. That call also
  // applies "Line" and "Image" once more, so the class names have to be restored after it.
  FakeKernel()->SetLanguageText("ID_ARX_kRed", u"\u7ea2");
  Kv::upArxLanguage();
  KcDbLine::desc()->setAppName(lineName.GetString());
  KcDbRasterImage::desc()->setAppName(imageName.GetString());
  KcDbImage::desc()->setAppName(imageBaseName.GetString());
}
