// Drawing entities into graph units: properties resolved at draw time (by layer, by block), the
// traits committed before each primitive, the linetype pattern, the draw-order key, the sink's
// degenerate cases and the entity coordinate-system sink.
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvConstants.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"
#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

namespace {

// A colour set this way comes back from the recorder as the same three numbers (rgb(1, 2, 3)
// prints as col=1,2,3), so expected texts can be written without going through a colour index.
KcCmColor rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  KcCmColor c;
  c.setRGB(r, g, b);
  return c;
}

//! An entity that draws two lines with a colour change between them.
class TwoColourEntity : public KcDbEntity {
 public:
  // Colour 1 is expected to resolve to 255,0,0 and colour 3 to 0,255,0. The change falls between
  // two primitives of one entity, so traits applied once per entity would give both lines the same
  // colour and fail the test.
  bool worldDraw(KcGiWorldDraw* wd) override {
    wd->subEntityTraits().setColor(1);
    wd->geometry().line(KcGePoint2d(0, 0), KcGePoint2d(1, 0));
    wd->subEntityTraits().setColor(3);
    wd->geometry().line(KcGePoint2d(0, 1), KcGePoint2d(1, 1));
    return true;
  }
};

// Googletest builds a new fixture for each test, so every test starts with its own database. Layer
// and linetype names cannot collide between tests, and the first entity appended gets the same
// draw order whichever tests ran before.
class WorldDrawTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture and its database member are constructed, so the classes
  // are registered by the time a database is built.
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  KcDbObjectId addLayer(const XCHAR* name, const KcCmColor& colour, std::int32_t weight) {
    auto* layer = new KcDbLayerTableRecord;
    layer->setName(name);
    layer->setColor(colour);
    layer->setLineWeight(weight);
    return kvtest::addLayerRecord(m_db, layer);
  }

  // The order of calls matters: the draw order in the recorded text depends on the entity's place
  // in model space, so appending something earlier in a test changes the expected order= value.
  KcDbObjectId append(KcDbEntity* entity) { return kvtest::appendEntity(m_db.modelSpace(), entity); }

  //! The recorded calls of drawing the entity `id` in a fresh pass.
  std::string draw(const KcDbObjectId& id) { return kvtest::drawText(m_db, id); }

  KcDbDatabase m_db;
};

// The order key prints in hexadecimal: 2775 is 10101, that is 10000 plus the draw order 101. The
// test draws once, changes the layer, then checks both the units already built and a fresh draw.
TEST_F(WorldDrawTest, ByLayerPropertiesFollowTheLayerAtDrawTimeAndAfter) {
  const KcDbObjectId layer = addLayer(u"Red", rgb(255, 0, 0), 30);
  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  line->setLayer(layer);
  line->setLineWeight(KcDb::kLnWtByLayer);
  const KcDbObjectId id = append(line);
  // The first entity appended to model space draws in order 101 (shown offset by 10000).
  EXPECT_EQ(draw(id), "Line3d (0,0,0) (10,0,0) col=255,0,0 lw=30 order=2775/ffffffff\n");

  // Units already built point into the layer: recolouring it shows without a regeneration.
  GraphUnitOptRecorder kept(nullptr, true);
  EntityWorldDrawOption option(&kept, &m_db);
  {
    // The entity is open only while it is drawn. What is examined afterwards is the property
    // record held by the option's traits, so the option has to stay alive until the last check on
    // prop.
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    option.WorldDraw(entity.object());
  }
  const Kv::stuLineGraphProperty* prop = option.GetEntityTraits()->displayRecord().pProp;
  // An assertion, not an expectation, because the pointer is dereferenced in the lines that
  // follow.
  ASSERT_NE(prop, nullptr);
  ASSERT_TRUE(prop->colourByRef && prop->colourPtr);
  {
    // The scope closes the layer before its values are read back through prop and before draw()
    // runs again.
    KcDbObjectPointer<KcDbLayerTableRecord> open(layer, KcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    open->setColor(rgb(0, 0, 255));
    open->setLineWeight(50);
  }
  // The mask drops the top byte. Red sits in the lowest byte and blue in the third, so rgb(0, 0,
  // 255) reads as 0xFF0000.
  EXPECT_EQ(*prop->colourPtr & 0xFFFFFFu, 0xFF0000u);  // blue in the kernel's order
  EXPECT_EQ(*prop->lwPtr, 50);
  EXPECT_EQ(draw(id), "Line3d (0,0,0) (10,0,0) col=0,0,255 lw=50 order=2775/ffffffff\n");
}

// Each case pairs a colour method with a lineweight: index 0 is by block, index 256 is by layer,
// and the weights -2, -1 and -3 are by block, by layer and default. The third case has explicit
// values, which must win over the layer's green and 25.
TEST_F(WorldDrawTest, ColourAndLineweightResolveByMethod) {
  const KcDbObjectId layer = addLayer(u"Green", rgb(0, 255, 0), 25);
  struct Case {
    KcCmColor colour;
    std::int32_t weight;
    bool onLayer;
    const char* expected;
  };
  KcCmColor byBlock;
  byBlock.setColorIndex(0);
  KcCmColor byLayer;
  byLayer.setColorIndex(256);
  const Case cases[] = {
      {byBlock, -2, true, "col=255,255,255 lw=0"},  // by block outside a reference: white, 0
      {byLayer, -1, true, "col=0,255,0 lw=25"},
      {rgb(1, 2, 3), 40, true, "col=1,2,3 lw=40"},
      // The default lineweight becomes the header's CELWEIGHT (by layer) when appended.
      {rgb(1, 2, 3), -3, true, "col=1,2,3 lw=25"},
  };
  for (const Case& c : cases) {
    auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0));
    line->setLayer(layer);
    line->setColor(c.colour);
    line->setLineWeight(static_cast<KcDb::LineWeight>(c.weight));
    const std::string text = draw(append(line));
    // Only the colour and weight part is searched for, since the full text also holds the geometry
    // and an order key that belongs to the particular entity.
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
  }
  // No layer at all (an entity outside a database): by-layer colour is white, -1 gives 0.
  KcDbLine loose(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
  // The line lives on the stack and is never appended, so there is no layer to follow. Its order
  // prints as 270f, which is 9999, one below the 10000 offset.
  loose.setLineWeight(KcDb::kLnWtByLayer);
  GraphUnitOptRecorder builder;
  EntityWorldDrawOption option(&builder, &m_db);
  option.WorldDraw(&loose);
  EXPECT_EQ(builder.Text(), "Line3d (0,0,0) (1,0,0) col=255,255,255 lw=0 order=270f/ffffffff\n");
}

TEST_F(WorldDrawTest, TraitsAreCommittedBeforeEachPrimitive) {
  TwoColourEntity entity;
  GraphUnitOptRecorder builder;
  EntityWorldDrawOption option(&builder, &m_db);
  option.WorldDraw(&entity);
  EXPECT_EQ(builder.Text(),
            "Line (0,0) (1,0) col=255,0,0 lw=0 order=270f/ffffffff\n"
            "Line (0,1) (1,1) col=0,255,0 lw=0 order=270f/ffffffff\n");
}

// Negative lengths are gaps. Both lengths are multiplied by LTSCALE and by the entity's own scale,
// 2.0 * 1.5 = 3, giving -0.75 and 1.5. The pattern is then turned round to begin with its dash,
// hence "1.5,-0.75".
TEST_F(WorldDrawTest, LinetypePatternIsScaledAndStartsWithADash) {
  KcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(m_db.getSymbolTable(table, KcDb::kForWrite), Kcad::eOk);
  auto* dashed = new KcDbLinetypeTableRecord;
  dashed->setName(u"GapFirst");
  dashed->setNumDashes(2);
  dashed->setDashLengthAt(0, -0.25);
  dashed->setDashLengthAt(1, 0.5);
  KcDbObjectId linetype;
  ASSERT_EQ(table->add(linetype, dashed), Kcad::eOk);
  // Record and table are open for write after add() and are closed here, before an entity refers
  // to the linetype and is drawn with it.
  dashed->close();
  table->close();
  m_db.GetImp()->SysVar()->SetLTSCALE(2.0);

  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  line->setLinetype(linetype);
  line->setLinetypeScale(1.5);
  const KcDbObjectId id = append(line);
  const std::string text = draw(id);
  EXPECT_NE(text.find("dash=1.5,-0.75"), std::string::npos) << text;
}

// Three dashes become four units, because the text at dash 1 gets a unit of its own, placed after
// that dash's gap. With linetype scale 2 the lengths 0.5, -0.2 and -0.3 become 1.0, -0.4 and -0.6,
// and the text unit has length 0.
TEST_F(WorldDrawTest, ComplexLinetypePlacesTextAfterItsOwnAdvance) {
  KcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(m_db.getSymbolTable(table, KcDb::kForWrite), Kcad::eOk);
  auto* pattern = new KcDbLinetypeTableRecord;
  pattern->setName(u"HotWater");
  pattern->setNumDashes(3);
  pattern->setDashLengthAt(0, 0.5);
  pattern->setDashLengthAt(1, -0.2);
  pattern->setDashLengthAt(2, -0.3);
  ASSERT_EQ(pattern->setTextAt(1, u"HW"), Kcad::eOk);
  pattern->setShapeStyleAt(1, m_db.GetImp()->SysVar()->GetCurTextStyleId());
  pattern->setShapeOffsetAt(1, KcGeVector2d(-0.1, -0.05));
  pattern->setShapeScaleAt(1, 0.1);
  pattern->setShapeIsUcsOrientedAt(1, false);
  KcDbObjectId linetype;
  ASSERT_EQ(table->add(linetype, pattern), Kcad::eOk);
  pattern->close();
  table->close();

  KcDbLine line(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  line.setLinetype(linetype);
  line.setLinetypeScale(2.0);
  GraphUnitOptRecorder builder;
  EntityWorldDrawOption option(&builder, &m_db);
  option.WorldDraw(&line);
  const CDisplayParam& record = option.GetEntityTraits()->displayRecord();
  // Must stop the test on failure: the loop and the check of the text unit index the first four
  // elements directly.
  ASSERT_EQ(record.complex.size(), 4u);
  struct Expected {
    int kind;
    double length;
    int shapeNo;
  };
  // Kind 1 is a dash or gap and kind 2 the text. The gap that carries the text is told apart by
  // shapeNo -1, while the plain ones have 0.
  const Expected expected[] = {{1, 1.0, 0}, {1, -0.4, -1}, {2, 0.0, 0}, {1, -0.6, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(record.complex[i].kind, expected[i].kind) << i;
    EXPECT_DOUBLE_EQ(record.complex[i].length, expected[i].length) << i;
    EXPECT_EQ(record.complex[i].shapeNo, expected[i].shapeNo) << i;
  }
  const Kv::stuComplexLineTypeUnit& text = record.complex[2];
  EXPECT_EQ(text.text, CString(u"HW"));
  // Offsets and text size scale with the pattern: -0.1, -0.05 and 0.1 are each doubled. Leaving
  // one of them unscaled would shift or resize the text relative to its gap.
  EXPECT_DOUBLE_EQ(text.xOff, -0.2);
  EXPECT_DOUBLE_EQ(text.yOff, -0.1);
  EXPECT_DOUBLE_EQ(text.scale, 0.2);
  EXPECT_EQ(text.rotKind, 1);
  EXPECT_DOUBLE_EQ(record.largestGap, 0.6);
  EXPECT_DOUBLE_EQ(record.largestLeadIn, 0.4);
}

// At the top level the high word is 10000 plus the order and the low word is all ones. Inside a
// reference the high word is taken from the outer record, and the low word holds two nested orders
// of 16 bits each: the first level fills the upper half, the second the lower half. A third level
// finds no room and leaves the key as it was.
TEST_F(WorldDrawTest, DrawOrderKeyAtTheTopLevelAndInsideReferences) {
  KcGiSubEntityTraitsImp traits(&m_db, nullptr, 1.0, false);
  traits.setDrawOrder(5);
  EXPECT_EQ(traits.displayRecord().drawOrderHigh, 10005u);
  EXPECT_EQ(traits.displayRecord().drawOrderLow, 0xFFFFFFFFu);

  CDisplayParam outer;
  outer.drawOrderHigh = 10014;
  outer.drawOrderLow = 0xFFFFFFFFu;
  traits.setBlockDisplay(&outer);
  traits.setDrawOrder(5);
  EXPECT_EQ(traits.displayRecord().drawOrderHigh, 10014u);
  EXPECT_EQ(traits.displayRecord().drawOrderLow, 10005u << 16);
  // A copy is needed because the next setDrawOrder() writes to the traits' own record, while the
  // enclosing block's record has to keep its values.
  CDisplayParam second(traits.displayRecord());
  traits.setBlockDisplay(&second);
  traits.setDrawOrder(5);
  EXPECT_EQ(traits.displayRecord().drawOrderLow, (10005u << 16) + 10005u);
  CDisplayParam third(traits.displayRecord());
  traits.setBlockDisplay(&third);
  traits.setDrawOrder(5);
  EXPECT_EQ(traits.displayRecord().drawOrderLow, (10005u << 16) + 10005u);
  // The traits were given pointers to local records that are destroyed before the traits are, so
  // the last pointer is taken back here.
  traits.setBlockDisplay(nullptr);
}

// A zero radius still draws, as a line of no length at the centre. An xline through two equal
// points and a ray without direction are refused with false. A polyline of one point reports
// success but draws nothing, so the circle's call is the only one recorded.
TEST_F(WorldDrawTest, SinkDegenerateInputs) {
  GraphUnitOptRecorder builder;
  EntityWorldDrawOption option(&builder, &m_db);
  KcGiWorldGeometry& g = option.GetWorldDraw()->geometry();
  EXPECT_TRUE(g.circle(KcGePoint3d(2, 3, 0), 0.0, KcGeVector3d(0, 0, 1)));
  EXPECT_FALSE(g.xline(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0)));
  EXPECT_FALSE(g.ray(KcGePoint3d(1, 1, 0), KcGeVector3d(0, 0, 0)));
  const KcGePoint3d one[] = {KcGePoint3d(5, 5, 9)};
  EXPECT_TRUE(g.polyline(1, one, nullptr));
  ASSERT_EQ(builder.Calls().size(), 1u);
  EXPECT_EQ(builder.Calls()[0].substr(0, 26), "Line3d (2,3,0) (2,3,0) col");
}

TEST_F(WorldDrawTest, EntityUnderATiltedCoordinateSystemDrawsByTheArbitraryAxisRule) {
  // Independent check of the rule's matrix: orthonormal, right-handed, Z onto the normal, and the
  // X axis perpendicular to world Z (or world Y near the pole).
  const KcGeVector3d normals[] = {KcGeVector3d(1, 0, 0), KcGeVector3d(0.3, -0.4, 0.866),
                                  KcGeVector3d(0.001, 0.002, -1)};
  for (const KcGeVector3d& raw : normals) {
    const KcGeVector3d n = raw.normal();
    // The raw vector is passed on purpose: (0.3, -0.4, 0.866) is not exactly of unit length, yet
    // the axes must come out as unit vectors.
    const KcGeMatrix3d m = KvWorldDrawInitOCS::ocsToWcs(raw);
    const KcGeVector3d x = m * KcGeVector3d(1, 0, 0);
    const KcGeVector3d y = m * KcGeVector3d(0, 1, 0);
    const KcGeVector3d z = m * KcGeVector3d(0, 0, 1);
    EXPECT_NEAR(x.length(), 1.0, 1e-12);
    EXPECT_NEAR(y.length(), 1.0, 1e-12);
    EXPECT_NEAR(x.dotProduct(y), 0.0, 1e-12);
    EXPECT_TRUE(z.isEqualTo(n));
    EXPECT_TRUE(x.crossProduct(y).isEqualTo(z));
    // The bound 1/64 is 0.015625. Of the three normals only (0.001, 0.002, -1) lies under it in
    // both x and y, so it alone takes the branch that uses world Y.
    const bool nearPole = std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64;
    EXPECT_NEAR(nearPole ? x.y : x.z, 0.0, 1e-12);
  }

  // A line in the plane with normal +X: OCS (2, 3, 0) lies at world (0, 2, 3).
  GraphUnitOptRecorder builder;
  EntityWorldDrawOption option(&builder, &m_db);
  KcDbLine line(KcGePoint3d(0, 0, 0), KcGePoint3d(2, 3, 0));
  {
    // With normal +X the rule turns the entity's X axis into world Y and its Y axis into world Z.
    // The guard acts only within this scope, so the same line can be drawn with and without it.
    KvWorldDrawInitOCS ocs(KcGeVector3d(1, 0, 0), option.GetWorldDraw(), KcGePoint3d(0, 0, 0));
    option.WorldDraw(&line);
  }
  option.WorldDraw(&line);  // the guard is gone: drawn untransformed
  ASSERT_EQ(builder.Calls().size(), 2u);
  EXPECT_EQ(builder.Calls()[0].substr(0, 22), "Line3d (0,0,0) (0,2,3)");
  EXPECT_EQ(builder.Calls()[1].substr(0, 22), "Line3d (0,0,0) (2,3,0)");

  // +Z installs nothing.
  KcGiWorldGeometry* before = &option.GetWorldDraw()->geometry();
  KvWorldDrawInitOCS none(KcGeVector3d(0, 0, 1), option.GetWorldDraw(), KcGePoint3d(0, 0, 0));
  EXPECT_EQ(&option.GetWorldDraw()->geometry(), before);
}

// Sinks are stacked: similar scales by 3, notSimilar adds a stretch of 2 along X, and nested adds
// an identity. Scales multiply, and one link that is not similar makes everything above it not
// similar, even a link passed in as similar.
TEST_F(WorldDrawTest, CoordinateSystemSinkKeepsCirclesWhenSimilarAndComposes) {
  GraphUnitOptRecorder builder;
  EntityWorldDrawOption option(&builder, &m_db);
  auto* base = static_cast<KcGiWorldDrawImp*>(option.GetWorldDraw())->geometryImp();
  KcGeMatrix3d scale3;
  scale3.entry[0][0] = scale3.entry[1][1] = scale3.entry[2][2] = 3.0;
  KcGiWorldGeometryImpWithEcs similar(base, scale3, true, -3.0);
  // The scale was passed as -3.0. It is reported as a magnitude, so radii stay positive.
  EXPECT_EQ(similar.scale(), 3.0);
  // Geometry is called directly here, with no entity drawn first, so the traits are applied to the
  // builder by hand.
  option.GetEntityTraits()->applyToGraph();
  similar.circle(KcGePoint3d(1, 0, 0), 2.0, KcGeVector3d(0, 0, 1));
  ASSERT_EQ(builder.Calls().size(), 1u);
  EXPECT_EQ(builder.Calls()[0].substr(0, 22), "circle c=(3,0,0) r=6 c");

  KcGeMatrix3d stretch;
  stretch.entry[0][0] = 2.0;
  KcGiWorldGeometryImpWithEcs notSimilar(&similar, stretch, false, 1.0);
  EXPECT_FALSE(notSimilar.isSimilar());
  EXPECT_EQ(notSimilar.scale(), 3.0);
  KcGiWorldGeometryImpWithEcs nested(&notSimilar, KcGeMatrix3d(), true, 1.0);
  EXPECT_FALSE(nested.isSimilar());
  builder.Clear();
  // A unit circle becomes an ellipse with half axes 6 and 3, which a circle call cannot express,
  // so it is recorded as line segments.
  notSimilar.circle(KcGePoint3d(0, 0, 0), 1.0, KcGeVector3d(0, 0, 1));
  ASSERT_EQ(builder.Calls().size(), 1u);
  EXPECT_EQ(builder.Calls()[0].substr(0, 5), "Lines");
  // Under 3 × (2, 1): every dispersed point lies on the ellipse x²/36 + y²/9 = 1.
  const std::string& call = builder.Calls()[0];
  std::size_t at = 0;
  int checked = 0;
  while ((at = call.find('(', at)) != std::string::npos) {
    double x = 0.0, y = 0.0;
    // Each opening bracket is tried as the start of a point, and text that does not parse as two
    // numbers is passed over. The step past the bracket after this keeps find() from returning the
    // same place for ever.
    if (std::sscanf(call.c_str() + at, "(%lf,%lf)", &x, &y) == 2) {
      EXPECT_NEAR(x * x / 36 + y * y / 9, 1.0, 1e-6);
      ++checked;
    }
    ++at;
  }
  // Without a minimum count the loop would pass even if no point had been parsed.
  EXPECT_GE(checked, 8);
}

TEST_F(WorldDrawTest, EllipsesWholeOrDispersedAndPassThroughPrimitives) {
  GraphUnitOptRecorder builder;
  EntityWorldDrawOption option(&builder, &m_db);
  KcGiWorldGeometry& g = option.GetWorldDraw()->geometry();
  const double pi = KvConst::kPi;
  struct Case {
    double start, end;
    const char* kind;
  };
  // The first two cases sit just inside their tolerances. 6.28 is about 0.003 short of a full
  // turn, well outside 0.0001, so it stays an arc.
  const Case cases[] = {
      {0.0, 2 * pi - 5e-5, "Ellipse"},  // within 0.0001 of the full turn
      {1.0, 1.0 + 5e-8, "Ellipse"},     // ends meet
      {0.0, 6.28, "Lines"},             // short of the turn: an arc
      {0.0, -pi / 2, "Lines"},          // the end is taken as 3π/2
  };
  for (const Case& c : cases) {
    builder.Clear();
    EXPECT_TRUE(g.Ellipse(KcGePoint3d(1, 2, 0), 4.0, 2.0, 0.0, c.start, c.end));
    ASSERT_EQ(builder.Calls().size(), 1u);
    // The comparison includes the space after the name, so a longer call name with the same
    // beginning does not match.
    EXPECT_EQ(builder.Calls()[0].substr(0, std::string(c.kind).size() + 1), std::string(c.kind) + " ");
  }
  // The arc to -π/2 covers three quarters: it reaches (1, 2 - 2) but no point lies in the fourth
  // quadrant about the centre.
  const std::string& run = builder.Calls()[0];
  std::size_t at = 0;
  bool fourth = false;
  while ((at = run.find('(', at)) != std::string::npos) {
    double x = 0.0, y = 0.0;
    if (std::sscanf(run.c_str() + at, "(%lf,%lf)", &x, &y) == 2) {
      EXPECT_NEAR((x - 1) * (x - 1) / 16 + (y - 2) * (y - 2) / 4, 1.0, 1e-6);
      // The margin of 1e-6 keeps the arc's own ends, (5, 2) and (1, 0), from counting as points of
      // the fourth quadrant through rounding.
      fourth = fourth || (x > 1 + 1e-6 && y < 2 - 1e-6);
    }
    ++at;
  }
  EXPECT_FALSE(fourth);

  builder.Clear();
  g.PermanentGrid(KcGePoint3d(1, 1, 0), 5, 7);
  ASSERT_EQ(builder.Calls().size(), 1u);
  EXPECT_NE(builder.Calls()[0].find("colour=7 size=5"), std::string::npos) << builder.Calls()[0];
  KcArray<KcGePoint3d> two;
  two.append(KcGePoint3d(0, 0, 0));
  two.append(KcGePoint3d(1, 0, 0));
  builder.Clear();
  // Two points enclose no area: the call reports success and records nothing.
  EXPECT_TRUE(g.Wiepout(two, true));
  EXPECT_TRUE(builder.Calls().empty());
  // Without a view the document bounds are 0..1 by 0..1: an unbounded line reaches 2 each way.
  EXPECT_TRUE(g.xline(KcGePoint3d(10, 10, 0), KcGePoint3d(11, 10, 0)));
  ASSERT_EQ(builder.Calls().size(), 1u);
  EXPECT_EQ(builder.Calls()[0].substr(0, 26), "Line3d (8,10,0) (12,10,0) ");

  // Under a coordinate system a whole ellipse is dispersed as well.
  auto* base = static_cast<KcGiWorldDrawImp*>(option.GetWorldDraw())->geometryImp();
  // The matrix is the identity and is marked similar, the condition under which a circle stays
  // whole, yet the ellipse is still recorded as segments.
  KcGiWorldGeometryImpWithEcs ecs(base, KcGeMatrix3d(), true, 1.0);
  builder.Clear();
  ecs.Ellipse(KcGePoint3d(0, 0, 0), 3.0, 1.0, 0.0, 0.0, 2 * pi);
  ASSERT_EQ(builder.Calls().size(), 1u);
  EXPECT_EQ(builder.Calls()[0].substr(0, 6), "Lines ");
}

TEST_F(WorldDrawTest, GuardsRestoreWhatTheyChange) {
  KcGiSubEntityTraitsImp traits(&m_db, nullptr, 1.0, false);
  {
    KcGiSetJustDrawHighlight highlight(&traits);
    EXPECT_TRUE(traits.displayRecord().justDrawHighlight);
    // Declared before the guard that points to it, so it outlives that guard when the scope
    // unwinds in reverse order.
    KvClipPoints clip;
    KvSetClipPoints clipped(&traits, &clip, true);
    EXPECT_EQ(traits.displayRecord().clip, &clip);
    KcGiSubEntityTraitsImpNoTratisDatabase noDb(&traits);
    // With the database switched off the id is not taken up, although it names a real linetype,
    // and lineTypeId() stays null.
    traits.setLineType(m_db.GetImp()->SysVar()->GetCurLineTypeId());
    EXPECT_TRUE(traits.lineTypeId().isNull());
    traits.setViewportLinetypeScale(4.0);
    KvSetViewPortLinetypeSclae vpScale(&traits);
  }
  EXPECT_FALSE(traits.displayRecord().justDrawHighlight);
  EXPECT_EQ(traits.displayRecord().clip, nullptr);
  EXPECT_TRUE(traits.databaseSwitch());
  // The value is -1.0 and not the 4.0 in force when the guard was made: this guard resets the
  // scale, it does not put back what it found.
  EXPECT_EQ(traits.viewportLinetypeScale(), -1.0);

  // Two nested references: each push guard pops its own id.
  std::deque<std::int64_t>& stack = traits.displayRecord().subEntityStack;
  stack.push_back(11);
  {
    // The guard pushes nothing itself. The id is pushed first and the guard removes it at the end
    // of the scope, so two pushes and two guards leave a size of 2 inside and an empty stack
    // afterwards.
    KvSubEntityIdPush outer(&traits);
    stack.push_back(22);
    KvSubEntityIdPush inner(&traits);
    EXPECT_EQ(stack.size(), 2u);
  }
  EXPECT_TRUE(stack.empty());
}

TEST_F(WorldDrawTest, TraitsReadTheDrawingsSwitchesAtConstruction) {
  // Both variables are set before the traits are built, because the constructor is where they are
  // read.
  ASSERT_TRUE(m_db.GetImp()->SysVar()->SetSysVar(u"XCLIPFRAME", 1));
  ASSERT_TRUE(m_db.GetImp()->SysVar()->SetSysVar(u"PDMODE", 35));
  KcGiSubEntityTraitsImp traits(&m_db, nullptr, 1.0, true);
  KcGiSubEntityTraits& asInterface = traits;
  EXPECT_EQ(asInterface.clipFrameMode(), 1);
  EXPECT_EQ(asInterface.pointDisplayMode(), 35);
  EXPECT_TRUE(asInterface.canUseCachedGraphics());
  EXPECT_FALSE(asInterface.isMarkerWhite());
  EXPECT_FALSE(asInterface.isSkipImageFrame());
  asInterface.setSkipImageFrame(true);
  EXPECT_TRUE(asInterface.isSkipImageFrame());
  // Without a database the defaults stay.
  KcGiSubEntityTraitsImp bare(nullptr, nullptr, 1.0, false);
  // These traits have no database to read from, so the XCLIPFRAME value of 1 set above does not
  // reach them.
  EXPECT_EQ(bare.clipFrameMode(), 0);
  EXPECT_FALSE(bare.canUseCachedGraphics());
}

}  // namespace
