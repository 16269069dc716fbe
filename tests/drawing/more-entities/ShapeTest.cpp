// Shape: drawn with the font of its text style (the database's current one when it has none), the
// style's vertical flag, its own size, rotation and number; the record through every filer.
#include "FilerRoundTrip.h"

#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/more-entities/KcDbShape.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"

#include "kernel/testkit/GraphUnitOptRecorder.h"
#include "tests/drawing/entities/TextFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records drawing calls so that tests can compare them with what was set on a shape. A test wraps
// the builder in an EntityWorldDrawOption and passes that to worldDraw; each ShapText call is
// stored in calls, then handed to the base recorder. The other tests need no builder: they check
// the class registration and the copies made through the filers.
class ShapeBuilder : public GraphUnitOptRecorder {
 public:
  struct Call {
    double x, y;
    int shapeNo;
    int32_t fontId;
    double height, rot, wf;
    bool vertical;
  };
  void ShapText(double x, double y, int shapeNo, int h, int v, int32_t fontId, int32_t bigId, double height, double rot,
                double wf, double obl, bool upside, bool backward, bool vertical, const KcGeMatrix2d* matrix) override {
    calls.push_back({x, y, shapeNo, fontId, height, rot, wf, vertical});
    GraphUnitOptRecorder::ShapText(x, y, shapeNo, h, v, fontId, bigId, height, rot, wf, obl, upside, backward, vertical,
                                   matrix);
  }
  std::vector<Call> calls;
};

class ShapeTest : public TextFixture {};

TEST_F(ShapeTest, RegistersWithItsFileId) {
  EXPECT_EQ(ArxData::current()->classHierarchy()->findByFileId(103), KcDbShape::desc());
  EXPECT_EQ(KcDbShape::desc()->myParent(), KcDbEntity::desc());
}

TEST_F(ShapeTest, DrawsWithTheStyleFontAndVerticalFlag) {
  auto* shape = new KcDbShape;
  shape->setPosition(KcGePoint3d(3, 4, 0));
  shape->setSize(8);
  shape->setRotation(0.5);
  shape->setWidthFactor(2);
  shape->setShapeNumber(65);
  shape->setName2(u"not used for drawing");
  const KcDbObjectId id = append(shape);
  // A negative id stops the test here, so a failed lookup can't be matched by an equally invalid
  // fontId below.
  const int32_t two = Kv::ShxFilesManager()->GetIdForShxFileName(u"two");
  ASSERT_GE(two, 0);
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical);
    {
      // The inner braces end this write open before the shape is drawn, since drawing has to read
      // the same style record.
      KcDbObjectPointer<KcDbTextStyleTableRecord> style(m_db.textstyle(), KcDb::kForWrite);
      ASSERT_EQ(style.openStatus(), Kcad::eOk);
      style->setIsVertical(vertical);
    }
    // A fresh builder for each pass keeps the expected count at one; a shared one would hold two
    // calls on the second pass.
    ShapeBuilder builder;
    EntityWorldDrawOption option(&builder, &m_db);
    KcDbObjectPointer<KcDbShape> open(id, KcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    EXPECT_EQ(open->styleId(), m_db.textstyle()) << "given the current style when added";
    EXPECT_TRUE(open->worldDraw(option.GetWorldDraw()));
    ASSERT_EQ(builder.calls.size(), 1u);
    const ShapeBuilder::Call& c = builder.calls[0];
    EXPECT_EQ(c.shapeNo, 65);
    EXPECT_EQ(c.fontId, two);
    EXPECT_EQ(c.height, 8.0);
    EXPECT_EQ(c.rot, 0.5);
    EXPECT_EQ(c.wf, 2.0);
    EXPECT_EQ(c.vertical, vertical);
  }

  // Without a style that opens nothing is drawn.
  KcDbShape loose;
  // loose was never appended, so it was not given the current style as the first shape was.
  // worldDraw still returns true; only the empty call list shows that nothing was drawn.
  ShapeBuilder builder;
  EntityWorldDrawOption option(&builder, &m_db);
  EXPECT_TRUE(loose.worldDraw(option.GetWorldDraw()));
  EXPECT_TRUE(builder.calls.empty());
}

TEST_F(ShapeTest, RecordRoundTripsThroughEveryFiler) {
  KcDbShape shape;
  shape.setPosition(KcGePoint3d(1, -2, 3));
  shape.setSize(2.5);
  shape.setName(CString(u"BOX"));
  shape.setRotation(1.25);
  shape.setWidthFactor(0.75);
  shape.setOblique(0.1);
  // Negative and wider than a byte, so a narrowed or unsigned field shows up: -300 would come back
  // as -44 from 8 bits, or as 65236 from unsigned 16 bits.
  shape.setShapeNumber(-300);
  kvtest::forEachFilerCopy<KcDbShape>(shape, [](const KcDbShape& copy) {
    EXPECT_TRUE(copy.position() == KcGePoint3d(1, -2, 3));
    EXPECT_EQ(copy.size(), 2.5);
    EXPECT_EQ(copy.name(), CString(u"BOX"));
    EXPECT_EQ(copy.rotation(), 1.25);
    EXPECT_EQ(copy.widthFactor(), 0.75);
    // 0.1 has no exact binary form, so this exact comparison fails if a filer drops digits of the
    // double.
    EXPECT_EQ(copy.oblique(), 0.1);
    EXPECT_EQ(copy.shapeNumber(), -300);
  });
}

}  // namespace
