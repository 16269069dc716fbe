// Multi-line text content to rich text and back, over the in-memory rich text: what loading shows
// (text, sizes, faces, colours, paragraphs) and what writing back gives, as a table of contents; the
// shape-font substitution and the shown sizes of the editor.
#include "control/commands/KvMTextConverter.h"

#include "control/commands/KvMTextBuffer.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/document/KvColorServices.h"
#include "drawing/runtime/ArxData.h"

#include "tests/control/commands/CommandsTestKit.h"
#include "tests/control/commands/MTextCases.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/drawing/TextTestKit.h"

#include <map>
#include <string>

namespace {

using namespace KvMTextFormatBits;

class MTextConvertTest : public CommandsTestFixture {
 protected:
  static void SetUpTestSuite() {
    CommandsTestFixture::SetUpTestSuite();
    ArxData::current()->initialise();  // the exact palette map behind colour indexes
  }
  KcDbObjectId MText(const XCHAR* contents, double height = 2.5) {
    auto* mtext = new KcDbMText();
    mtext->setTextHeight(height);
    mtext->setContents(contents);
    return kvtest::appendEntity(Db()->currentSpaceId(), mtext);
  }
};

std::string narrow(const std::u16string& s) { return kvtest::narrow(reinterpret_cast<const XCHAR*>(s.c_str())); }

// Each content is loaded into the rich text and written back. `shown` is the text the editor shows
// ("?" for characters beyond ASCII), `written` the content written back (null: the content itself).
TEST_F(MTextConvertTest, ContentsRoundTripThroughTheRichText) {
  for (const kvtest::MTextCase& c : kvtest::MTextCases()) {
    SCOPED_TRACE(c.name);
    KcDbObjectPointer<KcDbMText> mtext(MText(c.contents), KcDb::kForRead);
    KvMTextBuffer model;
    KvMTextConverter converter(model);
    std::map<long, double> heights;
    EXPECT_EQ(converter.InitData(mtext.object(), heights), 0);
    EXPECT_EQ(narrow(model.Text()), c.shown);
    double height = 0.0;
    const CString written = converter.GetMTextString(u"Tahoma", heights, height);
    EXPECT_EQ(kvtest::narrow(written.GetString()), kvtest::narrow(c.written ? c.written : c.contents));
    EXPECT_EQ(written, CString(c.written ? c.written : c.contents));
    EXPECT_DOUBLE_EQ(height, c.base);
  }
}

// What loading shows: sizes by height (and the map from size to height), the group's font and its end,
// the colour of an index, underline, and the paragraph's indents in twips.
TEST_F(MTextConvertTest, LoadingFormatsEveryCharacter) {
  KvMTextBuffer model;
  KvMTextConverter converter(model);
  std::map<long, double> heights;
  KcDbObjectPointer<KcDbMText> mtext(MText(u"\\pi1,l2;{\\H2x;\\fArial|b1|c134;B}\\C1;\\LR\\lP"), KcDb::kForRead);
  converter.InitData(mtext.object(), heights);
  ASSERT_EQ(narrow(model.Text()), "BRP");
  const long base = KvMTextConverter::ShowSize(1.0, 2.5);
  const long big = KvMTextConverter::ShowSize(1.0, 5.0);
  EXPECT_EQ(model.At(0).height, big);
  EXPECT_EQ(model.At(1).height, base);
  EXPECT_EQ(heights, (std::map<long, double>{{big, 5.0}, {base, 2.5}}));
  EXPECT_EQ(kvtest::narrow(model.At(0).face.GetString()), "Arial");
  EXPECT_EQ(model.At(0).charSet, 134);
  EXPECT_TRUE(model.At(0).effects & kBold);
  EXPECT_FALSE(model.At(1).effects & kBold);
  EXPECT_EQ(kvtest::narrow(model.At(1).face.GetString()), "Tahoma");
  EXPECT_EQ(model.At(1).textColor, static_cast<uint32_t>(Kv::kcedGetRGB(1)) & 0xFFFFFF);
  EXPECT_TRUE(model.At(1).effects & kUnderline);
  EXPECT_FALSE(model.At(2).effects & kUnderline);
  // The entity is by layer: its colour word carries the flag in bit 7 of the style.
  EXPECT_EQ(model.At(0).style & 0xC0, 0x80);
  EXPECT_EQ(model.At(1).style & 0xC0, 0);
  KvMTextParaFormat para;
  model.SetSel(0, 0);
  model.GetParaFormat(para);
  EXPECT_EQ(para.startIndent, 3 * 456);
  EXPECT_EQ(para.offset, -456);
  EXPECT_TRUE(model.notifiesSelection);
  EXPECT_EQ(model.limit, static_cast<long>(KvMTextConverter::kMaxContents));
  EXPECT_EQ(model.background, 0u);
}

TEST_F(MTextConvertTest, EmptyAndOverlongContents) {
  {
    KvMTextBuffer model;
    KvMTextConverter converter(model);
    std::map<long, double> heights;
    KcDbObjectPointer<KcDbMText> mtext(MText(u""), KcDb::kForRead);
    converter.InitData(mtext.object(), heights);
    EXPECT_EQ(model.TextLength(), 0);
    KvMTextCharFormat defaults;
    model.GetDefaultFormat(defaults);
    EXPECT_EQ(defaults.style & 0xC0, 0x80);  // by layer
    double height = 0.0;
    EXPECT_TRUE(converter.GetMTextString(u"Tahoma", heights, height).IsEmpty());
  }
  for (long length : {static_cast<long>(KvMTextConverter::kMaxContents), KvMTextConverter::kMaxContents - 1}) {
    SCOPED_TRACE(length);
    CString contents;
    XCHAR* buffer = contents.GetBufferSetLength(static_cast<int>(length));
    std::fill(buffer, buffer + length, u'a');
    contents.ReleaseBuffer(static_cast<int>(length));
    KcDbObjectPointer<KcDbMText> mtext(MText(contents.GetString()), KcDb::kForRead);
    KvMTextBuffer model;
    KvMTextConverter converter(model);
    std::map<long, double> heights;
    converter.InitData(mtext.object(), heights);
    EXPECT_EQ(model.TextLength(), length < KvMTextConverter::kMaxContents ? length : 0);
  }
}

// Shape fonts show as "Arial" with their number in the style (the first gets 2); reading gives the real
// name; the 62nd distinct font gets 63 and keeps its name; a format without a face keeps the marks.
TEST_F(MTextConvertTest, ShapeFontsAreNumberedAndShownAsArial) {
  KvMTextBuffer model;
  model.SetSel(0, 0);
  model.ReplaceSel(u"xy");
  KvMTextConverter converter(model);
  auto setFace = [&](long at, const CString& face) {
    model.SetSel(at, at + 1);
    KvMTextCharFormat f;
    f.mask = kFace;
    f.face = face;
    converter.SetSelectionCharFormat(f);
  };
  setFace(0, u"txt.shx");
  setFace(1, u"GBCBIG.SHX");
  EXPECT_EQ(kvtest::narrow(model.At(0).face.GetString()), "Arial");
  EXPECT_EQ(model.At(0).style & 0x3F, 2);
  EXPECT_EQ(model.At(1).style & 0x3F, 3);
  KvMTextCharFormat read;
  model.SetSel(1, 2);
  converter.GetSelectionCharFormat(read);
  EXPECT_EQ(kvtest::narrow(read.face.GetString()), "GBCBIG.SHX");
  // A colour set keeps the font number; a format without a face leaves it.
  KvMTextCharFormat bold;
  bold.mask = kBold;
  bold.effects = kBold;
  converter.SetSelectionCharFormat(bold);
  converter.SetTextColor(KcCmColor());
  EXPECT_EQ(model.At(1).style & 0x3F, 3);
  EXPECT_EQ(model.At(1).style & 0xC0, 0x80);
  for (int i = 3; i <= 61; ++i) {
    CString face;
    face.Format(u"font%d.shx", i);
    setFace(0, face);
  }
  EXPECT_EQ(model.At(0).style & 0x3F, 62);
  setFace(0, u"sixty-second.shx");
  EXPECT_EQ(kvtest::narrow(model.At(0).face.GetString()), "sixty-second.shx");
  EXPECT_EQ(model.At(0).style & 0x3F, 0);
}

TEST_F(MTextConvertTest, ShownSizesFollowHeightTimesZoom) {
  EXPECT_EQ(KvMTextConverter::ShowSize(1.0, 0.0), 55);
  EXPECT_EQ(KvMTextConverter::ShowSize(1.0, 1.0), 87);
  EXPECT_EQ(KvMTextConverter::ShowSize(1.0, 10.0), 370);
  EXPECT_EQ(KvMTextConverter::ShowSize(2.0, 2.5), KvMTextConverter::ShowSize(1.0, 5.0));
  KvMTextBuffer model;
  KvMTextConverter converter(model);
  converter.SetZoom(2.0);
  EXPECT_EQ(converter.TextHeightToShowHeight(2.5), KvMTextConverter::ShowSize(1.0, 5.0));
}

}  // namespace
