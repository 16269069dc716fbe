// The custom functions as a host script calls them: arguments built here, Kv::CallCustomFunction on
// the loaded module, results and the drawing checked afterwards. Comments made and listed, their
// colours, heights and layers; erasing and clearing; a new text; the bounding box of an entity named
// by handle or id; the bar-code picture near a window's first corner.
#include "tests/plugins/expresstools/ExpressToolsTestKit.h"

#include "plugins/expresstools/CommentFunctions.h"
#include "plugins/expresstools/DrawingQueries.h"
#include "plugins/expresstools/KvCommentEntity.h"

#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"

#include "tests/drawing/more-entities/ImageFixtures.h"
#include "tests/support/KvTestPaths.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using expresstest::ExpressToolsTest;

// Loads the module ahead of each test body and calls its functions by name, then compares the
// result items and the entities in model space. One Call overload wraps a packed string, the other
// passes separately typed items; both empty m_result first, so it holds only what the latest call
// returned. BarCodeTest extends the fixture with an image definition and two layers. The last test
// uses the base fixture directly, because it loads and unloads the module itself.
class FunctionsTest : public ExpressToolsTest {
 protected:
  void SetUp() override {
    ExpressToolsTest::SetUp();
    ASSERT_TRUE(LoadModule());
  }
  //! Calls `name` with one packed string item; the result items stay in m_result.
  bool Call(const XCHAR* name, const XCHAR* packed) {
    // The whole argument list travels as one comma-separated string item, with texts in double
    // quotes, as in 0,0,"first",0.
    KvResbuf arguments;
    arguments.AddString(packed);
    m_result.RemoveAll();
    return Kv::CallCustomFunction(name, &arguments, &m_result);
  }
  // Serves the functions that take handles, ids, numbers or points as items of their own, and the
  // case of no items at all.
  bool Call(const XCHAR* name, KvResbuf& arguments) {
    m_result.RemoveAll();
    return Kv::CallCustomFunction(name, &arguments, &m_result);
  }
  //! The comments of the drawing that are not erased, in the order they were made (by handle: an id's
  //! value is an address, whose order depends on what the heap held before).
  std::vector<KcDbObjectId> Comments() {
    std::vector<KcDbObjectId> out;
    for (const KcDbObjectId& id : expresstest::ModelEntities(Db())) {
      // Opening an entity of another class as KvCommentEntity does not give eOk, which filters out
      // lines, texts and pictures. The ids arrive sorted by handle, so index 0 is the comment
      // drawn first; the tests rely on that.
      KcDbObjectPointer<KvCommentEntity> comment(id, KcDb::kForRead);
      if (comment.openStatus() == Kcad::eOk) {
        out.push_back(id);
      }
    }
    return out;
  }
  KcDbObjectId AddText(double height) {
    // The height also serves as the x coordinate, so texts of different heights do not lie on top
    // of each other.
    return Add(new KcDbText(KcGePoint3d(height, 0, 0), u"t", KcDbObjectId(), height, 0.0));
  }
  // Gives the text form of a handle, which the functions accept as the name of an entity.
  CString HandleOf(KcDbObjectId id) {
    CString text;
    KvxDbgUtils::objIdToHandleStr(id, text);
    return text;
  }

  KvResbuf m_result;
};

TEST_F(FunctionsTest, TheDefaultHeightLeavesOutTheLowestAndHighestSixteenPercent) {
  // With no text to measure the query answers -1, and a comment drawn with height 0 then gets 15.
  EXPECT_EQ(ExpressTools::GetDefaultCommentHeight(), -1.0) << "no text";
  ASSERT_TRUE(Call(u"KvET_DrawComment", u"0,0,\"first\",0"));
  std::vector<KcDbObjectId> comments = Comments();
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(KcDbObjectPointer<KvCommentEntity>(comments[0], KcDb::kForRead)->textHeight(), 15.0);

  std::vector<KcDbObjectId> texts;
  // The heights sum to 46. The comment drawn above, 15 high, is not among them, so comments do not
  // influence the default. Sixteen percent of six is 0.96, which is less than one whole text, so
  // nothing is dropped at either end.
  for (const double h : {6.0, 1.0, 2.0, 30.0, 3.0, 4.0}) {
    texts.push_back(AddText(h));
  }
  EXPECT_DOUBLE_EQ(ExpressTools::GetDefaultCommentHeight(), 46.0 / 6.0) << "six texts: none left out";
  for (const double h : {5.0, 7.0, 8.0, 9.0}) {
    texts.push_back(AddText(h));
  }
  // Index 3 is the text of height 30. The temporary pointer closes it at the end of the statement,
  // so the query that follows can read the new height. Sixteen percent of ten is 1.6, which drops
  // one text at each end: (55 - 1 - 10) / 8 = 5.5.
  KcDbObjectPointer<KcDbText>(texts[3], KcDb::kForWrite)->setHeight(10.0);
  EXPECT_DOUBLE_EQ(ExpressTools::GetDefaultCommentHeight(), 5.5) << "1 to 10: the mean of 2 to 9";
  // A height as small as 0.0005 is treated like 0 and replaced by the default.
  ASSERT_TRUE(Call(u"KvET_DrawComment", u"0,0,\"second\",0.0005"));
  EXPECT_EQ(KcDbObjectPointer<KvCommentEntity>(Comments()[1], KcDb::kForRead)->textHeight(), 5.5);
}

TEST_F(FunctionsTest, CommentsTakeTheirColourLayerAndOneTextStyle) {
  // The last packed field is a colour number with red in the lowest byte: 255 is red, 65280 = 255
  // * 256 is green and 16711680 = 255 * 65536 is blue.
  struct Case {
    const XCHAR* packed;
    std::uint8_t red, green, blue;
  } cases[] = {{u"1,2,\"red\",3,\"Marks\",255", 255, 0, 0},
               {u"1,2,\"green\",3,\"Marks\",65280", 0, 255, 0},
               {u"1,2,\"blue\",3,\"\",16711680", 0, 0, 255}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Call(u"KvET_DrawComment", c.packed));
  }
  // Neither layer nor colour is given here, so this comment is checked apart from the table of
  // cases. This function takes a single point, which becomes both base point and text point.
  ASSERT_TRUE(Call(u"KvET_DrawComment", u"5,6,\"current\",2"));
  const std::vector<KcDbObjectId> comments = Comments();
  ASSERT_EQ(comments.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    KcDbObjectPointer<KvCommentEntity> comment(comments[i], KcDb::kForRead);
    const KcCmColor color = comment->color();
    EXPECT_EQ(color.red(), cases[i].red) << i;
    EXPECT_EQ(color.green(), cases[i].green) << i;
    EXPECT_EQ(color.blue(), cases[i].blue) << i;
    // The third case passes an empty layer name and ends up on layer "0".
    EXPECT_EQ(KvxDbgUtils::getSymbolTableRecordName(comment->layerId(), false), CString(i < 2 ? u"Marks" : u"0")) << i;
  }
  KcDbObjectPointer<KvCommentEntity> plain(comments[3], KcDb::kForRead);
  EXPECT_TRUE(plain->color() == Db().cecolor()) << "not given: the current colour";
  EXPECT_TRUE(kvtest::samePoint(plain->basePoint(), {5, 6, 0}));
  EXPECT_TRUE(kvtest::samePoint(plain->textPoint(), {5, 6, 0}));
  EXPECT_EQ(plain->text(), CString(u"current"));
  // One "CommentTextStyle" record, with its typeface, however many comments.
  KcDbObjectId style;
  {
    KcDbSymbolTablePointer<KcDbTextStyleTable> styles(&Db(), KcDb::kForRead);
    ASSERT_EQ(styles->getAt(u"CommentTextStyle", style), Kcad::eOk);
  }
  for (const KcDbObjectId& id : comments) {
    EXPECT_EQ(KcDbObjectPointer<KvCommentEntity>(id, KcDb::kForRead)->textStyleId(), style);
  }
  // Asking again returns the id of the existing record instead of making a second one.
  EXPECT_EQ(ExpressTools::GetCommentTextStyle(&Db(), 0.0), style);
  EXPECT_FALSE(Call(u"KvET_DrawComment", u"")) << "an empty argument";
  KvResbuf none;
  EXPECT_FALSE(Call(u"KvET_DrawComment", none));
  EXPECT_EQ(Comments().size(), 4u);
}

TEST_F(FunctionsTest, CommentsAreListedRetextedErasedAndCleared) {
  ASSERT_TRUE(Call(u"KvET_DrawComment", u"1,2,\"one\",3,\"A\""));
  ASSERT_TRUE(Call(u"KvET_DrawComment", u"4,5,\"two\",6,\"B\""));
  ASSERT_TRUE(Call(u"KvET_DrawComment", u"7,8,\"three\",9,\"B\""));
  // A bystander: the listing must skip it, the retexting must refuse it and the clearing must
  // leave it in place.
  const KcDbObjectId line = Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)));
  std::vector<KcDbObjectId> comments = Comments();
  ASSERT_EQ(comments.size(), 3u);

  ASSERT_TRUE(Call(u"KvET_GetAllComment", u""));
  // Each comment yields five items in a fixed order: x, y, text, handle, height. Three comments
  // make 15, and the second one occupies indices 5 to 9.
  ASSERT_EQ(m_result.GetCount(), 15);
  EXPECT_EQ(m_result.AtDouble(5), 4.0);
  EXPECT_EQ(m_result.AtDouble(6), 5.0);
  EXPECT_EQ(m_result.AtString(7), CString(u"two"));
  EXPECT_EQ(m_result.AtString(8), HandleOf(comments[1]));
  EXPECT_EQ(m_result.AtDouble(9), 6.0);
  // 1040 is the group code of a real number and 1000 that of a string, so the height is returned
  // as a number and the handle as text.
  EXPECT_EQ(m_result.ItemDataType(9), 1040);
  EXPECT_EQ(m_result.ItemDataType(8), 1000);

  KvResbuf byHandle;
  byHandle.AddString(HandleOf(comments[0]).GetString());
  byHandle.AddString(u"renamed");
  EXPECT_TRUE(Call(u"KvET_SetCommentText", byHandle));
  EXPECT_EQ(KcDbObjectPointer<KvCommentEntity>(comments[0], KcDb::kForRead)->text(), CString(u"renamed"));
  KvResbuf byId;
  // The entity may also be named by its id. With no second item the text is set to empty, and the
  // call still succeeds.
  byId.AddObjectId(comments[1].asOldId());
  EXPECT_TRUE(Call(u"KvET_SetCommentText", byId));
  EXPECT_EQ(KcDbObjectPointer<KvCommentEntity>(comments[1], KcDb::kForRead)->text(), CString()) << "no text given";
  KvResbuf onALine;
  onALine.AddString(HandleOf(line).GetString());
  onALine.AddString(u"x");
  EXPECT_FALSE(Call(u"KvET_SetCommentText", onALine));
  KvResbuf nothing;
  // A well-formed handle that belongs to no object in this small drawing.
  nothing.AddString(u"FFFFFF");
  EXPECT_FALSE(Call(u"KvET_SetCommentText", nothing));
  EXPECT_FALSE(Call(u"KvET_DeleteComment", HandleOf(comments[0]).GetString()));
  EXPECT_EQ(Comments().size(), 3u);

  // The second field limits the clearing to one layer. "two" and "three" lie on B and go; the
  // renamed comment on A stays.
  ASSERT_TRUE(Call(u"KvET_DeleteAllComment", u"\"clear\",\"B\""));
  EXPECT_EQ(Comments(), std::vector<KcDbObjectId>{comments[0]}) << "only the layer's comments";
  ASSERT_TRUE(Call(u"KvET_DrawComment", u"1,1,\"again\",1,\"B\""));
  // This removes the comment on A, so the one left is "again" on B.
  ASSERT_TRUE(Call(u"KvET_DeleteAllComment", u"\"Clear\",\"A\"")) << "a capital C erases";
  EXPECT_EQ(Comments().size(), 1u);
  // An empty argument names no layer and clears the comments of all layers.
  ASSERT_TRUE(Call(u"KvET_DeleteAllComment", u""));
  EXPECT_TRUE(Comments().empty());
  EXPECT_FALSE(KcDbObjectPointer<KcDbLine>(line, KcDb::kForRead).openStatus() != Kcad::eOk) << "the line stays";
  // Having nothing to list is a success with zero items, not a failure.
  ASSERT_TRUE(Call(u"KvET_GetAllComment", u""));
  EXPECT_EQ(m_result.GetCount(), 0);
}

TEST_F(FunctionsTest, AHandleTextAndItsIntegerIdGiveOneBox) {
  const KcDbObjectId line = Add(new KcDbLine(KcGePoint3d(-1, 2, 0), KcGePoint3d(3, -4, 0)));
  KvResbuf byHandle;
  byHandle.AddString(HandleOf(line).GetString());
  ASSERT_TRUE(Call(u"KvET_GetBoundingBox", byHandle));
  ASSERT_EQ(m_result.GetCount(), 4);
  const std::vector<double> box = {m_result.AtDouble(0), m_result.AtDouble(1), m_result.AtDouble(2),
                                   m_result.AtDouble(3)};
  // The order is least x, least y, greatest x, greatest y. The line runs from (-1, 2) to (3, -4),
  // so the y values are sorted per axis and not taken from the end points in turn.
  EXPECT_EQ(box, (std::vector<double>{-1, -4, 3, 2}));
  KvResbuf byId;
  byId.AddObjectId(line.asOldId());
  ASSERT_TRUE(Call(u"KvET_GetBoundingBox", byId));
  ASSERT_EQ(m_result.GetCount(), 4);
  EXPECT_EQ(m_result.AtDouble(3), 2.0);
  // An integer item is the id value widened with its sign (ids of this build may not fit 32 bits).
  const std::int64_t value = line.asOldId();
  // AddLong carries 32 bits. A larger id would be cut and no longer name the line, so the check
  // runs only when the value survives the conversion unchanged.
  if (value == static_cast<std::int32_t>(value)) {
    KvResbuf byInteger;
    byInteger.AddLong(static_cast<std::int32_t>(value));
    EXPECT_TRUE(Call(u"KvET_GetBoundingBox", byInteger));
  }
  // An unknown handle, an empty text and a text that is no hexadecimal number are refused alike,
  // and no result item is added.
  for (const XCHAR* text : {u"FFFFFF", u"", u"not a handle"}) {
    KvResbuf unknown;
    unknown.AddString(text);
    EXPECT_FALSE(Call(u"KvET_GetBoundingBox", unknown));
    EXPECT_EQ(m_result.GetCount(), 0);
  }
  KvResbuf real;
  real.AddDouble(1.0);
  EXPECT_FALSE(Call(u"KvET_GetBoundingBox", real)) << "neither a handle text nor an integer";
}

// Puts into the drawing what a picture depends on: a bitmap file, an image definition that refers
// to it, and the two layers. The definition and the layers must exist before AddPicture, which
// uses their ids.
class BarCodeTest : public FunctionsTest {
 protected:
  void SetUp() override {
    FunctionsTest::SetUp();
    const CString path = m_folder.file(u"code.bmp");
    std::FILE* f = std::fopen(kvtest::FsPath(path).string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(kvimages::kBmp4x2, 1, sizeof kvimages::kBmp4x2, f);
    // The file is closed before the definition refers to it, so its bytes are written out by then.
    std::fclose(f);
    KcDbObjectPointer<KcDbDictionary> named(Db().namedObjectsDictionaryId(), KcDb::kForWrite);
    ASSERT_EQ(named.openStatus(), Kcad::eOk);
    auto* def = new KcDbRasterImageDef();
    def->setSourceFileName(path.GetString());
    ASSERT_EQ(named->setAt(u"", def, m_def), Kcad::eOk);
    // setAt has handed the definition to the drawing and stored its id in m_def. It is still open
    // at this point and has to be closed before the pictures can use it.
    def->close();
    // The name comes from the module's own constant, so fixture and function agree on the layer.
    m_codeLayer = kvtest::makeLayer(Db(), ExpressTools::kBarCodeLayer);
    m_otherLayer = kvtest::makeLayer(Db(), u"Other");
  }
  //! A 4 by 2 picture with its lower left corner at `lowerLeft`.
  void AddPicture(const KcGePoint3d& lowerLeft, bool onCodeLayer = true) {
    auto* picture = new KcDbRasterImage();
    picture->setOrientation(lowerLeft, KcGeVector3d(4, 0, 0), KcGeVector3d(0, 2, 0));
    picture->setImageDefId(m_def);
    picture->setLayer(onCodeLayer ? m_codeLayer : m_otherLayer);
    Add(picture);
  }
  // Passes the corners as two point items, p1 first; the order matters because distances are taken
  // from the first one.
  bool Near(const KcGePoint3d& p1, const KcGePoint3d& p2) {
    KvResbuf arguments;
    arguments.AddPoint(p1);
    arguments.AddPoint(p2);
    return Call(u"KvET_IsHaveBarCode", arguments);
  }

  kvtest::ScratchFolder m_folder{Kv::GetAppPath() + u"\\expresstools-barcode"};
  KcDbObjectId m_def;
  KcDbObjectId m_codeLayer;
  KcDbObjectId m_otherLayer;
};

TEST_F(BarCodeTest, APictureCountsWithinAFifthOfTheDiagonalOfTheFirstCorner) {
  // A window of diagonal 50 (30 by 40): the limit is 10.
  const KcGePoint3d p1(0, 0, 0);
  const KcGePoint3d p2(30, 40, 0);
  EXPECT_FALSE(Near(p1, p2)) << "nothing there";
  // The distance runs to the picture's lower left corner: (6.3, 8.4) is 10.5 away, just over the
  // limit. Pictures stay in the drawing from here on, so each later answer covers all those added
  // so far.
  AddPicture({6.3, 8.4, 0});  // 10.5 from p1
  EXPECT_FALSE(Near(p1, p2));
  AddPicture({6, 8, 0}, false);  // 10 from p1, on another layer
  // About 7 from p2 but 43 from p1, which shows that closeness to the second corner does not
  // count.
  AddPicture({25, 35, 0});       // near p2
  EXPECT_FALSE(Near(p1, p2));
  // Exactly on the limit, which is inclusive. The picture's centre, (8, 9), is about 12 away and
  // would not have counted.
  AddPicture({6, 8, 0});  // 10 from p1
  EXPECT_TRUE(Near(p1, p2));
  EXPECT_EQ(m_result.GetCount(), 0) << "no results";
  EXPECT_TRUE(Near(p1, p2 + KcGeVector3d(0, 0, 100))) << "the corners' z is dropped";
  // The nearest picture is 0.5 away, which already exceeds a limit of 0.
  EXPECT_FALSE(Near({6.5, 8, 0}, {6.5, 8, 0})) << "equal corners: the limit is 0";
  KvResbuf onePoint;
  onePoint.AddPoint(p1);
  EXPECT_FALSE(Call(u"KvET_IsHaveBarCode", onePoint));
  EXPECT_FALSE(Call(u"KvET_IsHaveBarCode", u"0,0,30,40")) << "a packed string is not two points";
}

TEST_F(ExpressToolsTest, AfterMessageTwoTheFunctionsAnswerFalseWhileCommentsStillDraw) {
  ASSERT_TRUE(LoadModule());
  KvResbuf arguments;
  arguments.AddString(u"3,4,\"kept\",2");
  KvResbuf result;
  ASSERT_TRUE(Kv::CallCustomFunction(u"KvET_DrawComment", &arguments, &result));
  ASSERT_TRUE(Kv::CallCustomFunction(u"KvET_GetAllComment", &arguments, &result));
  // This also marks the module as unloaded, so the call in TearDown finds nothing left to do.
  UnloadModule();
  // The same two calls succeeded before the unloading, with the same arguments, so only the
  // unloading can explain the refusal.
  EXPECT_FALSE(Kv::CallCustomFunction(u"KvET_GetAllComment", &arguments, &result));
  EXPECT_FALSE(Kv::CallCustomFunction(u"KvET_DrawComment", &arguments, &result));
  const std::vector<KcDbObjectId> model = expresstest::ModelEntities(Db());
  ASSERT_EQ(model.size(), 1u);
  // Base point and text point coincide at (3, 4), so the comment's line is drawn with zero length,
  // from that point to itself.
  EXPECT_NE(kvtest::drawText(Db(), model[0]).find("Line3d (3,4,0) (3,4,0)"), std::string::npos);
}

}  // namespace
