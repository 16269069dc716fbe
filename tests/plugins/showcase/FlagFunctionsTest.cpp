// Flag blocks, polyline colours and number display through the registry: a flag drawing beside the
// control's library read once into one block for two labelled references, labels found within 50
// units (nearest first, a label that is no string passed over), polylines of a layer recoloured,
// number texts blinking with their fill and zoomed to; bad packed items and names that leave the
// library's folder answer false with the drawing unchanged.
#include "tests/plugins/showcase/NumberTextKit.h"
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "control/api/Tarvo.h"
#include "control/view/ViewTools.h"

#include "dwgbridge/IOdbdImp.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"

#include "tests/support/KvTestPaths.h"

#include <cmath>
#include <filesystem>
#include <random>
#include <set>
#include <string>

namespace {

// Drives InsertFlag, GetFlagBh, ModifyRectColor, AAAA and BBBB by name, giving each one string
// that packs its items with commas, bare or inside parentheses. CallPacked wraps that string as
// the single argument, and the tests then read the drawing, the blinking set or the view back to
// see what the call did. AddFlagReference and AddNumberText put entities in directly, so the
// searches and the blinking are tested without InsertFlag. A test that works with a second control
// makes m_control current again before it calls a function.
class FlagFunctionsTest : public ShowcaseFixture {
 protected:
  static bool CallPacked(const XCHAR* name, const XCHAR* packed, KvResbuf& result) {
    KvResbuf arguments;
    arguments.AddString(packed);
    return Call(name, arguments, result);
  }
  // Also checks that the result stayed empty. It serves functions that answer only true or false
  // and calls that must be refused, so a refused call that leaves items behind fails here.
  static bool CallPacked(const XCHAR* name, const XCHAR* packed) {
    KvResbuf result;
    const bool answer = CallPacked(name, packed, result);
    EXPECT_EQ(result.GetCount(), 0) << CString(name).ToUtf8().GetString();
    return answer;
  }
  //! A block reference at the point carrying "FlagBh" data (the label, or an integer item).
  KcDbObjectId AddFlagReference(const KcGePoint3d& at, resbuf* data) {
    // The block is made on the first call and shared by later references. GoogleTest builds a new
    // fixture object for each test, so the cached id does not pass from one test's drawing to the
    // next.
    if (m_flagBlock.isNull()) {
      m_flagBlock = kvtest::makeBlock(Db(), u"Flag");
      kvtest::appendEntity(m_flagBlock, new KcDbCircle({0, 0, 0}, {0, 0, 1}, 1.0));
    }
    auto* reference = new KcDbBlockReference(at, m_flagBlock);
    reference->setXData(data);
    // The helper takes the list over and frees the whole chain here. Callers pass a fresh
    // kcutBuildList result and must not use or free it afterwards.
    Kv::kcutRelRb(data);
    return Add(reference);
  }
  KcDbObjectId AddNumberText(std::int32_t number, const KcGePoint3d& at) {
    return Add(kvtest::NewNumberText(number, at, kvtest::TriangleAbout(at)));
  }
  KcDbObjectId m_flagBlock;
  // The count takes in the records the drawing has from the start, so tests compare two counts and
  // do not expect a fixed number.
  int BlockCount() const {
    KcDbSymbolTablePointer<KcDbBlockTable> blocks(&Db(), KcDb::kForRead);
    KcDbBlockTableIterator* walk = nullptr;
    blocks->newIterator(walk);
    int count = 0;
    for (; !walk->done(); walk->step()) {
      ++count;
    }
    // The iterator comes from newIterator as a raw pointer that the caller must delete; the table
    // itself closes when its smart pointer leaves scope.
    delete walk;
    return count;
  }
};

TEST_F(FlagFunctionsTest, AFlagDrawingIsReadOnceForTwoLabelledReferences) {
#if !defined(_WIN32)
  // The static runs Init once per process, however often the test is repeated. If it fails the
  // test stops here, because the later steps write and read a DWG.
  static const bool bridge = Init();
  ASSERT_TRUE(bridge);
#endif
  // The flag drawing beside the library: a circle of radius 2 about its origin.
  COcxDlg* scratch = AddControl(100, 100);
  // The circle goes into a second control's drawing, so the drawing under test can get it only by
  // way of the saved file.
  kvtest::appendEntity(DocOf(scratch)->DataBase()->modelSpace(), new KcDbCircle({0, 0, 0}, {0, 0, 1}, 2.0));
  // The file lies in the library's own folder, not in a temporary one, so a random number in the
  // name keeps it apart from other files and other runs.
  const CString name =
      CString(u"ShowcaseFlag-") + CString::FromUtf8(std::to_string(std::random_device{}()).c_str()) + u".dwg";
  const CString path = Tarvo::GetOcxAppPath() + u"\\" + name;
  // SaveDwg takes wide characters while CString holds u"" units; the range constructor converts
  // them one by one.
  const std::wstring wide(path.GetString(), path.GetString() + path.GetLength());
  ASSERT_EQ(Tarvo::SaveDwg(scratch, wide.c_str(), nullptr, 409, nullptr, nullptr), 1);
  // The registry calls below are not told which control to work on, so m_control has to be current
  // before the first of them.
  Tarvo::SetCurOcxHandle(m_control);

  const int blocks = BlockCount();
  // The concatenated CString is a temporary that lives until the whole expression ends, so the
  // pointer from GetString stays valid during the call.
  EXPECT_TRUE(CallPacked(u"InsertFlag", (u"\"" + name + u"\",\"A-1\",100,100").GetString()));
  const int afterFirst = BlockCount();
  EXPECT_GT(afterFirst, blocks);
  // Deleting the file between the two insertions is the proof: the second can succeed only if it
  // takes the block already in the drawing.
  std::filesystem::remove(kvtest::FsPath(path));
  EXPECT_TRUE(CallPacked(u"InsertFlag", (u"(\"" + name + u"\", \"B-2\", 300, 100)").GetString()))
      << "the second reads no file: the block is taken by its name";
  EXPECT_EQ(BlockCount(), afterFirst) << "no second block definition";
  const std::vector<KcDbObjectId> references = EntitiesOf<KcDbBlockReference>();
  ASSERT_EQ(references.size(), 2u);
  KcDbObjectId block;
  for (const KcDbObjectId& id : references) {
    KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForRead);
    ASSERT_EQ(reference.openStatus(), Kcad::eOk);
    // The first reference sets the block id and the next one is compared with it, so the test
    // needs no knowledge of the block's name.
    block = block.isNull() ? reference->blockTableRecord() : block;
    EXPECT_EQ(reference->blockTableRecord(), block);
    KcDbExtents box;
    ASSERT_EQ(reference->getGeomExtents(box), Kcad::eOk);
    // Radius 2 gives a width of 4, which also shows that the reference is inserted unscaled.
    EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 4.0, 1e-6) << "the circle of the file";
  }

  // Labels are found within 50 units of the insertion point.
  KvResbuf result;
  // The flags stand at (100, 100) and (300, 100), so this point is 49 from the first and 151 from
  // the second.
  ASSERT_TRUE(CallPacked(u"GetFlagBh", u"149,100", result));
  EXPECT_EQ(CString(result.AtString(0)), CString(u"A-1"));
  EXPECT_FALSE(CallPacked(u"GetFlagBh", u"151,100")) << "51 from A";
  KvResbuf between;
  ASSERT_TRUE(CallPacked(u"GetFlagBh", u"(251, 100)", between));
  EXPECT_EQ(CString(between.AtString(0)), CString(u"B-2")) << "49 from B";
  // The point is 100 across and 51 up from both flags, a distance of about 112.
  EXPECT_FALSE(CallPacked(u"GetFlagBh", u"200,151")) << "more than 50 from both";

  // The file is gone now: a new drawing does not find it, and nothing is added.
  Tarvo::ClearAllData(m_control);
  // Clearing the drawing took the block with it, so the name has to be looked for on disk again,
  // where the file no longer is.
  EXPECT_FALSE(CallPacked(u"InsertFlag", (u"\"" + name + u"\",\"C\",0,0").GetString()));
  EXPECT_TRUE(EntitiesOf<KcDbBlockReference>().empty());
}

TEST_F(FlagFunctionsTest, MalformedItemsAndNamesOutsideTheFolderAreRefused) {
  const int blocks = BlockCount();
  // In turn: no items, y missing, an x that is no number, a step up, a subfolder, a drive prefix,
  // and ".." alone.
  for (const XCHAR* packed : {u"", u"\"flag.dwg\",\"A\",1", u"\"flag.dwg\",\"A\",x,1", u"\"..\\flag.dwg\",\"A\",1,1",
                              u"\"sub/flag.dwg\",\"A\",1,1", u"\"C:flag.dwg\",\"A\",1,1", u"\"..\",\"A\",1,1"}) {
    EXPECT_FALSE(CallPacked(u"InsertFlag", packed)) << CString(packed).ToUtf8().GetString();
  }
  for (const XCHAR* packed : {u"", u"1", u"a,b"}) {
    EXPECT_FALSE(CallPacked(u"GetFlagBh", packed)) << CString(packed).ToUtf8().GetString();
  }
  // In turn: blue missing, 256 above the top of the range, -1 below it, and an empty layer name.
  // Each colour part must be from 0 to 255.
  for (const XCHAR* packed : {u"\"L\",1,2", u"\"L\",1,2,256", u"\"L\",-1,2,3", u"\"\",1,2,3"}) {
    EXPECT_FALSE(CallPacked(u"ModifyRectColor", packed)) << CString(packed).ToUtf8().GetString();
  }
  KvResbuf none;
  KvResbuf result;
  // Here even the packed string is missing, which each function must refuse before it reads item
  // 0.
  for (const XCHAR* name : {u"InsertFlag", u"GetFlagBh", u"ModifyRectColor", u"AAAA", u"BBBB"}) {
    EXPECT_FALSE(Call(name, none, result)) << CString(name).ToUtf8().GetString();
  }
  EXPECT_EQ(BlockCount(), blocks);
  EXPECT_TRUE(Entities().empty());
  // With good items ModifyRectColor adds a missing layer, so the colour parts have to be checked
  // before the layer is made.
  KcDbSymbolTablePointer<KcDbLayerTable> layers(&Db(), KcDb::kForRead);
  EXPECT_FALSE(layers->has(u"L")) << "no layer added for a refused call";
}

TEST_F(FlagFunctionsTest, TheNearestFlagWithAStringLabelWins) {
  // Extended data goes by DXF group codes: 1001 the application name, 1000 a string, 1070 a 16-bit
  // integer; the final 0 ends the list.
  AddFlagReference({100, 100, 0}, Kv::kcutBuildList(1001, u"FlagBh", 1070, 7, 0));
  AddFlagReference({130, 100, 0}, Kv::kcutBuildList(1001, u"FlagBh", 1000, u"far", 0));
  AddFlagReference({140, 100, 0}, Kv::kcutBuildList(1001, u"FlagBh", 1000, u"farther", 0));
  AddFlagReference({60, 100, 0}, Kv::kcutBuildList(1001, u"Other", 1000, u"none", 0));
  KvResbuf result;
  // From (95, 100) the integer item is 5 away, "far" 35, "farther" 45, and the reference of
  // "Other" also 35. Distance alone would pick the first, so the kind of item and the application
  // must count too.
  ASSERT_TRUE(CallPacked(u"GetFlagBh", u"95,100", result));
  ASSERT_EQ(result.GetCount(), 1);
  EXPECT_EQ(CString(result.AtString(0)), CString(u"far")) << "the nearest flag's item is no string; the next wins";
  // The reference of "Other" is 40 away, within reach, while the nearest "FlagBh" one is 80 away.
  EXPECT_FALSE(CallPacked(u"GetFlagBh", u"20,100")) << "only the reference of another application is near";
}

TEST_F(FlagFunctionsTest, PolylinesOfTheLayerTakeTheTrueColour) {
  auto makePolyline = [this](const XCHAR* layerName, int vertices) {
    auto* polyline = new KcDbPolyline();
    for (int i = 0; i < vertices; ++i) {
      polyline->addVertexAt(polyline->numVerts(), KcGePoint2d(i * 10.0, 0));
    }
    KcDbObjectId id = Add(polyline);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    entity->setLayer(layerName);
    return id;
  };
  // This call also prepares the rest: "Rooms" must exist before setLayer can name it below. It
  // answers true although the layer holds no polyline yet.
  ASSERT_TRUE(CallPacked(u"ModifyRectColor", u"\"Rooms\",0,0,0")) << "a missing layer is added";
  KcDbObjectId line;
  {
    line = Add(new KcDbLine({0, 0, 0}, {5, 5, 0}));
    // The pointer holds the line open for write, so it has to leave scope before ModifyRectColor
    // goes through the layer's entities.
    KcDbObjectPointer<KcDbEntity> entity(line, KcDb::kForWrite);
    entity->setLayer(u"Rooms");
  }
  const KcDbObjectId room = makePolyline(u"Rooms", 4);
  const KcDbObjectId other = makePolyline(u"0", 4);
  ASSERT_TRUE(CallPacked(u"ModifyRectColor", u"(\"Rooms\", 10, 20, 30)"));
  auto colourOf = [](const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity->color();
  };
  // Three different values are used so that swapped colour parts would show.
  const KcCmColor changed = colourOf(room);
  EXPECT_TRUE(changed.isByColor());
  EXPECT_EQ(changed.red(), 10);
  EXPECT_EQ(changed.green(), 20);
  EXPECT_EQ(changed.blue(), 30);
  EXPECT_TRUE(colourOf(other).isByLayer()) << "another layer";
  EXPECT_TRUE(colourOf(line).isByLayer()) << "a line of the layer";
}

TEST_F(FlagFunctionsTest, ANumberBlinksWithItsFillAndIsZoomedTo) {
  ViewTools::Install();  // as start-up does: the blinking of a document goes with it
  const KcDbObjectId plain = AddNumberText(3, {50, 50, 0});
  const KcDbObjectId filled = AddNumberText(7, {200, 150, 0});
  const KcDbObjectId fill = Add(new KcDbCircle({200, 150, 0}, {0, 0, 1}, 5.0));
  {
    CString handle;
    KvxDbgUtils::objIdToHandleStr(fill, handle);
    KcDbObjectPointer<KcDbEntity> text(filled, KcDb::kForWrite);
    // The text names its fill by handle string under "FillObj". AAAA follows this link, which is
    // how the circle comes to blink with the text.
    resbuf* data = Kv::kcutBuildList(1001, u"FillObj", 1000, handle.GetString(), 0);
    text->setXData(data);
    Kv::kcutRelRb(data);
  }
  // The second item switches blinking on with 1 and off with 0. A number without a fill is still
  // found, so the answer is true, yet nothing starts to blink.
  EXPECT_TRUE(CallPacked(u"AAAA", u"3,1")) << "never filled";
  EXPECT_TRUE(Tarvo::GetAllTwinkleEnt(m_control).empty());
  EXPECT_TRUE(CallPacked(u"AAAA", u"7,1"));
  EXPECT_EQ(Tarvo::GetAllTwinkleEnt(m_control), (std::set<KcDbObjectId>{filled, fill}));
  EXPECT_TRUE(CallPacked(u"AAAA", u"7,0"));
  EXPECT_TRUE(Tarvo::GetAllTwinkleEnt(m_control).empty());
  EXPECT_FALSE(CallPacked(u"AAAA", u"4,1")) << "no such number";
  EXPECT_FALSE(CallPacked(u"BBBB", u"4"));

  // The view shows the text's box with 15 units on every side: centred on it, the tighter side exact.
  ASSERT_TRUE(CallPacked(u"BBBB", u"3"));
  KcDbExtents box;
  {
    KcDbObjectPointer<KcDbText> text(plain, KcDb::kForRead);
    ASSERT_EQ(text->getGeomExtents(box), Kcad::eOk);
  }
  // The view is taken as 400 by 300 pixels. Pixel y grows downwards and drawing y upwards, so the
  // top left corner has the larger drawing y.
  const KcGePoint3d topLeft = Tarvo::ViewToDocCoord(m_control, CPoint(0, 0));
  const KcGePoint3d bottomRight = Tarvo::ViewToDocCoord(m_control, CPoint(400, 300));
  const double w = box.maxPoint().x - box.minPoint().x + 30;
  const double h = box.maxPoint().y - box.minPoint().y + 30;
  const double shownW = bottomRight.x - topLeft.x;
  const double shownH = topLeft.y - bottomRight.y;
  // Units per pixel: the larger ratio wins so that both sides fit. A text box of 10 by 5 gives w
  // 40 and h 35, ratios 0.1 and 0.117; the height decides, and about 46.7 by 35 units are shown.
  const double scale = std::max(w / 400.0, h / 300.0);
  // The tolerance of 2 * scale is two pixels, which leaves room for rounding to whole pixels.
  EXPECT_NEAR(shownW, 400 * scale, 2 * scale);
  EXPECT_NEAR(shownH, 300 * scale, 2 * scale);
  EXPECT_NEAR((topLeft.x + bottomRight.x) / 2, (box.minPoint().x + box.maxPoint().x) / 2, 2 * scale);
  EXPECT_NEAR((topLeft.y + bottomRight.y) / 2, (box.minPoint().y + box.maxPoint().y) / 2, 2 * scale);
}

}  // namespace
