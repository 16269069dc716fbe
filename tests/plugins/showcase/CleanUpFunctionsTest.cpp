// Clean-up and style statistics through the function table: the style most entities use (ties to the
// smaller id, a block definition's dimensions counted once, attributes left out, multi-line texts
// counted), "Standard" when nothing counts, the unused-layer test, and the removal of unused layers
// and block records as the saved DXF shows it to ezdxf.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"

#include "dwgbridge/IOdbdImp.h"
#include "kernel/core/KvKernelT.h"

#include "tests/support/KvTestPaths.h"
#if !defined(_WIN32)
#  include "tests/support/RunCommand.h"
#endif

#include <algorithm>
#include <string>

namespace {

// Helpers build styles, blocks and entities directly in the database, and the functions under test
// are reached through Call. What they answer is compared with counts that each test builds up step
// by step, so the order of the additions matters.
class CleanUpFunctionsTest : public ShowcaseFixture {
 protected:
  // For functions that take no arguments and answer with exactly one string, here a style name. It
  // is returned as a CString of its own, since the result list ends with this method.
  CString Answer(const XCHAR* function) {
    KvResbuf none;
    KvResbuf result;
    EXPECT_TRUE(Call(function, none, result));
    EXPECT_EQ(result.GetCount(), 1);
    return result.AtString(0);
  }
  KcDbObjectId DimStyle(const XCHAR* name) {
    auto* record = new KcDbDimStyleTableRecord();
    record->setName(name);
    KcDbObjectId id;
    KcDbSymbolTablePointer<KcDbDimStyleTable> styles(&Db(), KcDb::kForWrite);
    EXPECT_EQ(styles->add(id, record), Kcad::eOk);
    record->close();
    return id;
  }
  // The new dimension belongs to no database yet; the caller must hand it on to Add or Block. The
  // geometry is the same each time because only the style matters to the count.
  static KcDbAlignedDimension* Dimension(const KcDbObjectId& style) {
    return new KcDbAlignedDimension({0, 0, 0}, {10, 0, 0}, {5, 3, 0}, nullptr, style);
  }
  //! A block definition holding `entities`, and its id.
  KcDbObjectId Block(const XCHAR* name, std::initializer_list<KcDbEntity*> entities) {
    auto* record = new KcDbBlockTableRecord();
    record->setName(name);
    KcDbObjectId id;
    {
      KcDbSymbolTablePointer<KcDbBlockTable> blocks(&Db(), KcDb::kForWrite);
      EXPECT_EQ(blocks->add(id, record), Kcad::eOk);
    }
    for (KcDbEntity* entity : entities) {
      KcDbObjectId added;
      EXPECT_EQ(record->appendAcDbEntity(added, entity), Kcad::eOk);
      entity->close();
    }
    record->close();
    return id;
  }
  // The answer is in the result list, 1 for unused and 0 for used; the call itself must succeed in
  // both cases.
  int IsUseless(const XCHAR* name) {
    KvResbuf arguments;
    arguments.AddString(name);
    KvResbuf result;
    EXPECT_TRUE(Call(u"Showcase_isUselessLayer", arguments, result));
    return result.AtLong(0);
  }
};

TEST_F(CleanUpFunctionsTest, TheMostUsedDimensionStyleCountsBlockDefinitionsOnceAndTiesGoToTheSmallerId) {
  EXPECT_EQ(Answer(u"Showcase_GetUseDimensionStylesAtMost"), CString(u"Standard")) << "no dimension";
  const KcDbObjectId first = DimStyle(u"First");
  const KcDbObjectId second = DimStyle(u"Second");
  for (int i = 0; i < 3; ++i) {
    Add(Dimension(second));
    Add(Dimension(first));
  }
  // Which of the two styles has the smaller id is not assumed from the order of creation but
  // compared, here and below, so the test holds however ids are handed out.
  const CString smaller = first < second ? u"First" : u"Second";
  EXPECT_EQ(Answer(u"Showcase_GetUseDimensionStylesAtMost"), smaller) << "three each";
  // Two more of the larger id inside a block used four times: counted twice, not eight times.
  const KcDbObjectId larger = first < second ? second : first;
  const KcDbObjectId block = Block(u"DIMS", {Dimension(larger), Dimension(larger)});
  for (int i = 0; i < 4; ++i) {
    Add(new KcDbBlockReference({i * 50.0, 0, 0}, block));
  }
  EXPECT_EQ(Answer(u"Showcase_GetUseDimensionStylesAtMost"), first < second ? CString(u"Second") : CString(u"First"))
      << "five against three";
  // This step is what proves the single count. With the block's dimensions counted once the larger
  // id has 3 + 2 = 5, and the smaller wins with 3 + 3 = 6. Counted per reference the larger would
  // have 3 + 8 = 11 and would still lead; the check before this one would pass either way.
  Add(Dimension(first < second ? first : second));
  Add(Dimension(first < second ? first : second));
  Add(Dimension(first < second ? first : second));
  EXPECT_EQ(Answer(u"Showcase_GetUseDimensionStylesAtMost"), smaller) << "six against five";
}

TEST_F(CleanUpFunctionsTest, TheMostUsedTextStyleCountsTextsAndMultiLineTextsButNoAttributes) {
  const KcDbObjectId plain = KvxDbgUtils::addTextStyle(u"Plain", u"txt.shx", u"hztxt.shx", 1.0);
  const KcDbObjectId tagged = KvxDbgUtils::addTextStyle(u"Tagged", u"txt.shx", u"hztxt.shx", 1.0);
  ASSERT_FALSE(plain.isNull() || tagged.isNull());
  // Adding gives an entity the drawing's current style: each gets its own afterwards.
  const auto withStyle = [this](KcDbEntity* entity, const KcDbObjectId& style) {
    // The pointer is a temporary, so the entity is closed again at the end of the statement,
    // before any function counts the styles.
    KcDbObjectPointer<KcDbEntity>(Add(entity), KcDb::kForWrite)->setTextStyle(style);
  };
  for (int i = 0; i < 2; ++i) {
    withStyle(new KcDbText({0, i * 10.0, 0}, u"t", plain, 2.0, 0.0), plain);
  }
  // Four definitions against two texts: if they counted, "Tagged" would already win here.
  for (int i = 0; i < 4; ++i) {
    auto* definition = new KcDbAttributeDefinition();
    definition->setTag(u"TAG");
    withStyle(definition, tagged);
  }
  EXPECT_EQ(Answer(u"Showcase_GetUseTextStylesAtMost"), CString(u"Plain")) << "attribute definitions do not count";
  // Three is enough to beat the two plain texts without help from the attribute definitions.
  for (int i = 0; i < 3; ++i) {
    auto* text = new KcDbMText();
    text->setContents(u"m");
    withStyle(text, tagged);
  }
  EXPECT_EQ(Answer(u"Showcase_GetUseTextStylesAtMost"), CString(u"Tagged")) << "three multi-line texts";
}

TEST_F(CleanUpFunctionsTest, UnusedLayersAndBlockRecordsGoAndTheSavedFileShowsIt) {
  KvxDbgUtils::addLayer(u"Empty", KcDbObjectId(), nullptr);
  const KcDbObjectId used = KvxDbgUtils::addLayer(u"Walls", KcDbObjectId(), nullptr);
  auto* wall = new KcDbLine({0, 0, 0}, {10, 0, 0});
  // The wall is what makes "Walls" a used layer; "Empty" gets no entity, so the two differ only in
  // that.
  wall->setLayer(used);
  Add(wall);
  EXPECT_EQ(IsUseless(u""), 1) << "an empty name";
  EXPECT_EQ(IsUseless(u"0"), 0) << "layer 0 never counts as unused";
  EXPECT_EQ(IsUseless(u"Empty"), 1);
  EXPECT_EQ(IsUseless(u"Walls"), 0);

  // Both blocks hold the same line and differ only in that "KEPT" is referenced, so the reference
  // alone decides which record survives.
  const KcDbObjectId kept = Block(u"KEPT", {new KcDbLine({0, 0, 0}, {1, 1, 0})});
  Block(u"UNUSED", {new KcDbLine({0, 0, 0}, {1, 1, 0})});
  Add(new KcDbBlockReference({20, 0, 0}, kept));
  KvResbuf none;
  KvResbuf result;
  EXPECT_TRUE(Call(u"Showcase_DeleteUselessLayer", none, result));
  EXPECT_TRUE(Call(u"Showcase_deleteUselessBlockRecord", none, result));
  EXPECT_EQ(result.GetCount(), 0);
  {
    KcDbSymbolTablePointer<KcDbLayerTable> layers(&Db(), KcDb::kForRead);
    KcDbObjectId id;
    EXPECT_NE(layers->getAt(u"Empty", id), Kcad::eOk) << "erased";
    EXPECT_EQ(layers->getAt(u"Walls", id), Kcad::eOk);
    KcDbSymbolTablePointer<KcDbBlockTable> blocks(&Db(), KcDb::kForRead);
    EXPECT_NE(blocks->getAt(u"UNUSED", id), Kcad::eOk) << "erased";
    EXPECT_EQ(blocks->getAt(u"KEPT", id), Kcad::eOk);
  }
#if !defined(_WIN32)
  static const bool bridge = Init();
  ASSERT_TRUE(bridge);
  kvtest::ScratchFolder folder{KvT::GetTmpFileNameEx(u"KvShowcaseClean")};
  const CString file = folder.file(u"clean.dxf");
  ASSERT_EQ(SaveAs(std::string(file.ToUtf8().GetString())), 1);
  std::string out;
  const std::string script = std::string(KV_SHOWCASE_TEST_DATA) + "/list_layers.py";
  ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 '" + script + "' '" + kvtest::FsPath(file).string() + "' 2>&1", out),
            0)
      << out;
  // The first check alone would also pass on empty output, so the next two require the list to be
  // there: rfind from position 0 matches only at the very start, which makes layer 0 the first
  // line, and "Walls" must fill a whole line. Error text from the script is merged into the same
  // output and shown on failure.
  EXPECT_EQ(out.find("Empty"), std::string::npos) << out;
  EXPECT_EQ(out.rfind("0\n", 0), 0u) << out;
  EXPECT_NE(out.find("\nWalls\n"), std::string::npos) << out;
#endif
}

}  // namespace
