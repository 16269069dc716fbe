// Attributes and attribute definitions: defaults, the record (the lock-position flag only above
// entity version 6), a definition drawn and measured with its tag instead of its default value, and
// the link to the multi-line text that carries a multi-line attribute's text.
#include "TextFixture.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbAttribute.h"

#include "kernel/testkit/GraphUnitOptRecorder.h"

#include "tests/drawing/EntityTestKit.h"

#include <vector>

namespace {

class AttributeTest : public TextFixture {};

//! Keeps the strings of the shape-font texts it is given.
class StringBuilder : public GraphUnitOptRecorder {
 public:
  void ShxText(const KcGePoint2d& pos, const CString& str, int h, int v, int32_t fontId, int32_t bigId, double height,
               double rot, double wf, double obl, bool upside, bool backward, bool vertical, const KcGeMatrix2d* matrix,
               double d) override {
    strings.push_back(str);
    GraphUnitOptRecorder::ShxText(pos, str, h, v, fontId, bigId, height, rot, wf, obl, upside, backward, vertical,
                                  matrix, d);
  }
  std::vector<CString> strings;
};

}  // namespace

TEST_F(AttributeTest, DefaultsAndTheConstructorWithArguments) {
  const KcDbAttribute attribute;
  EXPECT_TRUE(attribute.isInvisible());
  EXPECT_FALSE(attribute.isConstant() || attribute.isVerifiable() || attribute.isPreset());
  EXPECT_EQ(attribute.fieldLength(), 0);
  const KcDbAttributeDefinition definition;
  EXPECT_TRUE(definition.isInvisible());
  EXPECT_FALSE(definition.isConstant() || definition.isVerifiable() || definition.isPreset());
  const KcDbAttribute made(KcGePoint3d(1, 2, 0), u"value", u"TAG");
  EXPECT_EQ(made.height(), 3.0);
  EXPECT_EQ(made.rotation(), 0.0);
  EXPECT_EQ(CString(made.tagConst()), CString(u"TAG"));
  EXPECT_TRUE(made.isAlignmentPending());
}

TEST_F(AttributeTest, LockPositionIsFiledOnlyAboveVersionSix) {
  KcDbAttribute attribute(KcGePoint3d(1, 2, 0), u"value", u"TAG");
  attribute.setLockPositionInBlock(true);
  attribute.setFieldLength(7);
  attribute.setInvisible(false);
  for (const int version : {6, 11}) {
    SCOPED_TRACE(version);
    KcDbDwgFiler filer(KcDb::kCopyFiler, KcDb::KcDbKvEntityVersion(version));
    ASSERT_EQ(attribute.dwgOut(&filer), Kcad::eOk);
    filer.seek(0, 0);
    KcDbAttribute copy;
    ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
    EXPECT_EQ(CString(copy.tagConst()), CString(u"TAG"));
    EXPECT_EQ(CString(copy.textStringConst()), CString(u"value"));
    EXPECT_EQ(copy.fieldLength(), 7);
    EXPECT_FALSE(copy.isInvisible());
    EXPECT_EQ(copy.lockPositionInBlock(), version > 6);
  }
  KcDbAttributeDefinition definition;
  definition.setTag(u"T");
  definition.setPrompt(u"Give it");
  definition.setPreset(true);
  KcDbDwgFiler filer(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(definition.dwgOut(&filer), Kcad::eOk);
  filer.seek(0, 0);
  KcDbAttributeDefinition copy;
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  EXPECT_EQ(CString(copy.promptConst()), CString(u"Give it"));
  EXPECT_TRUE(copy.isPreset());
}

TEST_F(AttributeTest, DefinitionIsDrawnAndMeasuredWithItsTag) {
  auto* definition = new KcDbAttributeDefinition();
  definition->setTag(u"AB");
  definition->setTextString(u"BBBB");
  definition->setHeight(8.0);
  definition->setVerticalMode(KcDb::kTextBase);
  const KcDbObjectId id = append(definition);
  StringBuilder builder;
  kvtest::drawInto(builder, m_db, id);
  ASSERT_EQ(builder.strings.size(), 1u);
  EXPECT_EQ(builder.strings[0], CString(u"AB"));
  KcDbObjectPointer<KcDbAttributeDefinition> back(id, KcDb::kForRead);
  EXPECT_EQ(CString(back->textStringConst()), CString(u"BBBB"));
  KcDbExtents box;
  ASSERT_EQ(back->getGeomExtents(box), Kcad::eOk);
  EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 12.0, 1e-9);  // two characters, not four
}

TEST_F(AttributeTest, MultiLineTextIsLinkedOnceAndOwnedInADatabase) {
  // Outside a database: a text that is not in one either is refused.
  {
    KcDbAttributeDefinition loose;
    KcDbMText text;
    EXPECT_EQ(loose.appendMTextAttribute(&text), Kcad::eNotInDatabase);
    EXPECT_TRUE(loose.getMTextAttribute().isNull());
    KcDbAttribute looseAttribute;
    EXPECT_EQ(looseAttribute.appendMTextAttribute(&text), Kcad::eNotInDatabase);
    EXPECT_FALSE(looseAttribute.isMTextAttribute());
  }
  // In a database: a new text is added and owned by the definition; a second one is refused while the
  // first lives.
  const KcDbObjectId definitionId = append(new KcDbAttributeDefinition());
  KcDbObjectId textId;
  {
    KcDbObjectPointer<KcDbAttributeDefinition> definition(definitionId, KcDb::kForWrite);
    ASSERT_EQ(definition.openStatus(), Kcad::eOk);
    auto* text = new KcDbMText();
    text->setContents(u"line one\\Pline two");
    ASSERT_EQ(definition->appendMTextAttribute(text), Kcad::eOk);
    textId = text->objectId();
    ASSERT_FALSE(textId.isNull());
    EXPECT_EQ(definition->getMTextAttribute(), textId);
    EXPECT_EQ(text->ownerId(), definitionId);
    text->close();
    KcDbMText second;
    EXPECT_EQ(definition->appendMTextAttribute(&second), Kcad::eInvalidInput);
    EXPECT_EQ(definition->getMTextAttribute(), textId);
    EXPECT_TRUE(second.objectId().isNull());
  }
  // An attribute outside a database takes a text that is already in one, without owning it.
  KcDbAttribute attribute;
  {
    KcDbObjectPointer<KcDbMText> text(textId, KcDb::kForRead);
    ASSERT_EQ(text.openStatus(), Kcad::eOk);
    EXPECT_EQ(attribute.appendMTextAttribute(text.object()), Kcad::eOk);
    EXPECT_EQ(text->ownerId(), definitionId);
  }
  EXPECT_TRUE(attribute.isMTextAttribute());
  EXPECT_EQ(attribute.getMTextAttribute(), textId);
}
