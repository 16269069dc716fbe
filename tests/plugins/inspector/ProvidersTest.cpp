// The property providers: which provider each class finds, their registration, and the values they
// read and write through property rows, checked on the entities and against independent arithmetic.
#include "tests/plugins/inspector/InspectorTestKit.h"

#include "plugins/inspector/CObjectPropertyData.h"
#include "plugins/inspector/CurvePropertyProviders.h"
#include "plugins/inspector/OtherPropertyProviders.h"
#include "plugins/inspector/TextPropertyProviders.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/runtime/KvRxClassApi.h"

#include "base/KvConstants.h"

#include <cmath>
#include <map>
#include <memory>
#include <typeinfo>

namespace {

using inspectortest::InspectorTest;
using namespace KvPropertyKind;

// The common table is built once per process; this program builds it first with layer editing off.
class LayerEditingOff : public ::testing::Environment {
 public:
  // Google Test runs this before the first test. The steps must keep their order: the library is
  // started, the switch goes off, the table is built, and the switch goes on again.
  void SetUp() override {
    kvtest::StartDrawingLibrary();
    Tarvo::SetIsEditLayerForPE(false);
    // Called only for its side effect: this first call fixes the table while the switch is off,
    // which makes the layer row read-only for the rest of the process.
    CObjectPropertyKcDbEntity::commonMap();
    Tarvo::SetIsEditLayerForPE(true);
  }
};
// The initializer registers the environment before main runs the tests, so no main of its own is
// needed. Google Test takes ownership of the object and deletes it; the pointer must not be
// deleted here.
[[maybe_unused]] const ::testing::Environment* const g_layerEditingOff =
    ::testing::AddGlobalTestEnvironment(new LayerEditingOff);

class ProvidersTest : public InspectorTest {
 protected:
  //! The row of `key` of `propertyClass` for the entity `id` of class `entityClass`.
  std::unique_ptr<CObjectPropertyData> Row(const KcDbObjectId& id, KcRxClass* entityClass, KcRxClass* propertyClass,
                                           std::int32_t key, std::int32_t kind) {
    // The entity's class picks the provider, while propertyClass says whose key is meant: a line
    // with KcDbCurve and key 0 reads the length through the line's provider. Tests mostly build a
    // new row for each access, so a value read back comes from the entity and not from the row
    // that wrote it.
    return std::make_unique<CObjectPropertyData>(key, kind, 1, propertyClass, id, ProviderOf(entityClass), false);
  }
};

TEST_F(ProvidersTest, EveryClassFindsTheNearestProviderAndACustomClassTheCommonOne) {
  const struct {
    KcRxClass* cls;
    // A reference, since std::type_info cannot be copied; the objects typeid names live until the
    // program ends.
    const std::type_info& provider;
  } cases[] = {
      {KcDbEntity::desc(), typeid(CObjectPropertyKcDbEntity)},
      {KcDbCurve::desc(), typeid(CObjectPropertyKcDbCurve)},
      {KcDbLine::desc(), typeid(CObjectPropertyKcDbLine)},
      {KcDbCircle::desc(), typeid(CObjectPropertyKcDbCircle)},
      {KcDbArc::desc(), typeid(CObjectPropertyKcDbArc)},
      {KcDbPolyline::desc(), typeid(CObjectPropertyKcDbPolyine)},
      {KcDbText::desc(), typeid(CObjectPropertyKcDbText)},
      {KcDbMText::desc(), typeid(CObjectPropertyKcDbMText)},
      {KcDbBlockReference::desc(), typeid(CObjectPropertyKcDbBlockReference)},
      {KcDbDimension::desc(), typeid(CObjectPropertyKcDbDimension)},
      {KcDbRotatedDimension::desc(), typeid(CObjectPropertyKcDbDimension)},
      {KcDbRasterImage::desc(), typeid(CObjectPropertyKcDbRasterImage)},
      {KcDbEllipse::desc(), typeid(CObjectPropertyKcDbCurve)},
  };
  // The last entries show the fallback to a base class: a rotated dimension finds the dimension
  // provider, and an ellipse, which has none of its own, finds the curve provider.
  for (const auto& c : cases) {
    ASSERT_NE(c.cls, nullptr);
    SCOPED_TRACE(CString(c.cls->name()).ToUtf8().GetString());
    CObjectPropertyKcDbEntity* provider = ProviderOf(c.cls);
    // Must stop the test on null, because typeid of a dereferenced null pointer throws
    // std::bad_typeid.
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(typeid(*provider), c.provider);
    // isA gives the same protocol class for these providers, so it cannot tell them apart; that is
    // why the dynamic C++ type is compared above.
    EXPECT_EQ(provider->isA(), CObjectPropertyKcDbEntity::protocolClass());
  }
  // The class dictionary outlives the test, so a class left by an earlier run in the same process
  // is used again instead of being registered twice.
  KcRxClass* custom = Kv::ClassDictionaryAt(CString(u"KvInspectorTestEntity"));
  if (custom == nullptr) {
    custom = Kv::newKcRxClass(CString(u"KvInspectorTestEntity"), CString(u"KcDbEntity"), nullptr, u"", u"");
  }
  ASSERT_NE(custom, nullptr);
  // The same object, not merely the same type: the custom class gets the provider attached to its
  // parent.
  EXPECT_EQ(ProviderOf(custom), ProviderOf(KcDbEntity::desc()));
}

TEST_F(ProvidersTest, RegisteringAgainAttachesNothingAndAnotherModulesExtensionStays) {
  // Kept to compare by address: a second registration must leave the very object attached that was
  // there before.
  CObjectPropertyKcDbEntity* line = ProviderOf(KcDbLine::desc());
  registerPropertyProviders();
  EXPECT_EQ(ProviderOf(KcDbLine::desc()), line);

  // Withdrawn: nothing is left on the classes; attached again only while the window is enabled.
  withdrawPropertyProviders();
  EXPECT_EQ(KcDbLine::desc()->queryX(Kv::ClassDictionaryAt(CString(u"CObjectPropertyKcDbEntity"))), nullptr);
  // With the window switched off, registering is a call without effect, so the providers stay
  // withdrawn.
  Tarvo::EnablePropertyEditWindow(false);
  registerPropertyProviders();
  EXPECT_FALSE(arePropertyProvidersRegistered());

  // An extension attached first (by another copy of the plug-in) is kept, and survives the withdrawal.
  Tarvo::EnablePropertyEditWindow(true);
  KcRxClass* protocol = Kv::ClassDictionaryAt(CString(u"CObjectPropertyKcDbEntity"));
  ASSERT_NE(protocol, nullptr);
  // Lives on the stack, so it has to be detached with delX before the test returns; otherwise the
  // line class would keep a dangling pointer.
  CObjectPropertyKcDbLine foreign;
  KcDbLine::desc()->addX(protocol, &foreign);
  registerPropertyProviders();
  // Registration skips a class that already has an extension for the protocol instead of replacing
  // it.
  EXPECT_EQ(ProviderOf(KcDbLine::desc()), &foreign);
  withdrawPropertyProviders();
  // Withdrawal takes off only what registration attached, so the foreign extension is still found.
  EXPECT_EQ(KcDbLine::desc()->queryX(protocol), &foreign);
  EXPECT_EQ(KcDbLine::desc()->delX(protocol), &foreign);
  // The line class has no extension of its own after delX; this attaches the plug-in's providers
  // again before the test ends.
  registerPropertyProviders();
}

TEST_F(ProvidersTest, CircleAndArcSizesAreTakenPositiveAndConvertedToTheRadius) {
  const KcDbObjectId circle = Add(new KcDbCircle(KcGePoint3d(1, 2, 0), KcGeVector3d::kZAxis, 2.0));
  const KcDbObjectId arc = Add(new KcDbArc(KcGePoint3d(0, 0, 0), 3.0, 0.0, 1.0));
  // Reads the entity directly, past the provider under test. cast gives null for another class, so
  // what is not a circle is taken to be an arc; only ids of these two may be passed.
  const auto radiusOf = [](const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
    if (auto* c = KcDbCircle::cast(curve.object())) return c->radius();
    return KcDbArc::cast(curve.object())->radius();
  };
  const struct {
    const char* label;
    KcDbObjectId id;
    KcRxClass* cls;
    std::int32_t key;
    double typed;
    double radius;
  } cases[] = {
      {"circle radius -5", circle, KcDbCircle::desc(), 1, -5.0, 5.0},
      {"circle diameter 7", circle, KcDbCircle::desc(), 2, 7.0, 3.5},
      {"circle area 100", circle, KcDbCircle::desc(), 3, 100.0, std::sqrt(100.0 / KvConst::kPi)},
      {"circle circumference -10", circle, KcDbCircle::desc(), 4, -10.0, 10.0 / (2.0 * KvConst::kPi)},
      {"arc radius -4", arc, KcDbArc::desc(), 1, -4.0, 4.0},
      {"arc diameter 9", arc, KcDbArc::desc(), 2, 9.0, 4.5},
  };
  // The cases share one circle and one arc, and each write sets the whole radius, so no case
  // depends on the one before. For example, diameter 7 gives 3.5, area 100 gives sqrt(100 / pi),
  // about 5.642, and circumference -10 gives 10 / (2 pi), about 1.592.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The sub-index -1 means the property itself; other values address single vertices of a
    // polyline.
    Row(c.id, c.cls, c.cls, c.key, kReal)->setReal(c.typed, -1);
    EXPECT_NEAR(radiusOf(c.id), c.radius, 1e-12);
    // Reading back gives the typed size without its sign. The tolerance is wider than for the
    // radius because area and circumference are converted to a radius and back.
    EXPECT_NEAR(Row(c.id, c.cls, c.cls, c.key, kReal)->getReal(-1), std::fabs(c.typed), 1e-9);
  }
  // The circle keeps the radius of its last case, so the writes to the arc did not reach it.
  EXPECT_NEAR(radiusOf(circle), 10.0 / (2.0 * KvConst::kPi), 1e-12);
  // Ties the formula used for the expected value to a number worked out by hand.
  EXPECT_NEAR(std::sqrt(100.0 / KvConst::kPi), 5.642, 5e-4);
  // The centre, and the curve rows of the arc: its length and (closed by its chord) area.
  Row(circle, KcDbCircle::desc(), KcDbCircle::desc(), 0, kPoint)->setPoint(KcGePoint3d(7, 8, 0), -1);
  EXPECT_TRUE(
      Row(circle, KcDbCircle::desc(), KcDbCircle::desc(), 0, kPoint)->getPoint(-1).isEqualTo(KcGePoint3d(7, 8, 0)));
  // The last arc case left radius 4.5 and the arc spans 1 radian, so its length is 4.5.
  EXPECT_NEAR(Row(arc, KcDbArc::desc(), KcDbCurve::desc(), 0, kReal)->getReal(-1), 4.5 * 1.0, 1e-9);
}

TEST_F(ProvidersTest, LineRowsShowTheIncrementsAndTheAngleFromTheXAxis) {
  // Both increments are negative, so the test tells absolute values from signed ones and needs an
  // angle beyond 180 degrees.
  const KcDbObjectId line = Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(-3, -4, 0)));
  // atan2(-4, -3) is about -126.870 degrees; adding 360 gives 233.130, and fmod would bring an
  // angle that was not negative back below 360.
  const double expected[] = {3.0, 4.0, 0.0, std::fmod(std::atan2(-4.0, -3.0) * 180.0 / KvConst::kPi + 360.0, 360.0)};
  // Keys 2 to 4 are the increments in x, y and z and key 5 is the angle, hence the index key - 2.
  for (std::int32_t key = 2; key <= 5; ++key) {
    EXPECT_NEAR(Row(line, KcDbLine::desc(), KcDbLine::desc(), key, kReal)->getReal(-1), expected[key - 2], 1e-9) << key;
  }
  EXPECT_NEAR(expected[3], 233.130, 5e-4);
  EXPECT_NEAR(Row(line, KcDbLine::desc(), KcDbCurve::desc(), 0, kReal)->getReal(-1), 5.0, 1e-12) << "length";
  // Key 1 moves the end point: the line now runs from the origin to (3, 0, 0), along the x axis.
  Row(line, KcDbLine::desc(), KcDbLine::desc(), 1, kPoint)->setPoint(KcGePoint3d(3, 0, 0), -1);
  EXPECT_NEAR(Row(line, KcDbLine::desc(), KcDbLine::desc(), 5, kReal)->getReal(-1), 0.0, 1e-12);
  // Read-only rows write nothing.
  Row(line, KcDbLine::desc(), KcDbLine::desc(), 2, kReal)->setReal(9.0, -1);
  // The 3 is the increment of the moved line, which the attempt to write 9 has not changed.
  EXPECT_NEAR(Row(line, KcDbLine::desc(), KcDbLine::desc(), 2, kReal)->getReal(-1), 3.0, 1e-12);
}

TEST_F(ProvidersTest, TextRowsKeepTheirRangesAndMoveTheAlignmentPoint) {
  const KcDbObjectId text = Add(new KcDbText(KcGePoint3d(10, 10, 0), u"abc", KcDbObjectId(), 2.5));
  const auto widthFactor = [&] { return Row(text, KcDbText::desc(), KcDbText::desc(), 4, kReal)->getReal(-1); };
  // Out-of-range factors are ignored, not clamped: 0.1 is too small, 3.0 too large, and -3.5 is
  // too large even without its sign.
  for (const double ignored : {3.0, 0.1, -3.5, 0.0}) {
    Row(text, KcDbText::desc(), KcDbText::desc(), 4, kReal)->setReal(ignored, -1);
    EXPECT_DOUBLE_EQ(widthFactor(), 1.0) << ignored;
  }
  // The sign is dropped before the range is checked, so -2.5 is stored as 2.5.
  Row(text, KcDbText::desc(), KcDbText::desc(), 4, kReal)->setReal(-2.5, -1);
  EXPECT_DOUBLE_EQ(widthFactor(), 2.5);
  Row(text, KcDbText::desc(), KcDbText::desc(), 2, kReal)->setReal(0.0, -1);
  // A negative height is taken by its size, so -4 becomes 4.
  Row(text, KcDbText::desc(), KcDbText::desc(), 2, kReal)->setReal(-4.0, -1);
  // The row works in degrees and the entity in radians: 90 is stored as pi / 2 and shown as 90
  // again.
  Row(text, KcDbText::desc(), KcDbText::desc(), 3, kReal)->setReal(90.0, -1);
  Row(text, KcDbText::desc(), KcDbText::desc(), 0, kText)->setString(u"changed");
  {
    // The block closes the text at its end, before later rows write to it.
    KcDbObjectPointer<KcDbText> read(text, KcDb::kForRead);
    EXPECT_DOUBLE_EQ(read->height(), 4.0);
    EXPECT_NEAR(read->rotation(), KvConst::kPi / 2, 1e-15);
    EXPECT_EQ(CString(read->textStringConst()), CString(u"changed"));
  }
  EXPECT_NEAR(Row(text, KcDbText::desc(), KcDbText::desc(), 3, kReal)->getReal(-1), 90.0, 1e-12);
  // A centred text: the row shows the alignment point; moving it shifts the position by the same offset.
  {
    KcDbObjectPointer<KcDbText> write(text, KcDb::kForWrite);
    // The rotation is cleared first, so the centred text lies along the x axis.
    write->setRotation(0.0);
    write->setHorizontalMode(KcDb::kTextCenter);
    write->setVerticalMode(KcDb::kTextBase);
    write->setAlignmentPoint(KcGePoint3d(20, 10, 0));
  }
  KcGePoint3d before;
  {
    KcDbObjectPointer<KcDbText> read(text, KcDb::kForRead);
    // Taken after the text was centred, since the shift must be measured from the position that
    // belongs to the alignment point (20, 10).
    before = read->position();
  }
  // The alignment point moves by (25 - 20, 13 - 10) = (5, 3), and the position has to move by the
  // same amount.
  Row(text, KcDbText::desc(), KcDbText::desc(), 5, kPoint)->setPoint(KcGePoint3d(25, 13, 0), -1);
  KcDbObjectPointer<KcDbText> read(text, KcDb::kForRead);
  EXPECT_TRUE(read->alignmentPoint().isEqualTo(KcGePoint3d(25, 13, 0)));
  EXPECT_NEAR(read->position().x - before.x, 5.0, 1e-9);
  EXPECT_NEAR(read->position().y - before.y, 3.0, 1e-9);
}

TEST_F(ProvidersTest, MultiLineTextRowsAndTheAttachmentByItsName) {
  auto* mtext = new KcDbMText();
  mtext->setContents(u"first");
  mtext->setLocation(KcGePoint3d(1, 1, 0));
  const KcDbObjectId id = Add(mtext);
  auto row = [&](std::int32_t key, std::int32_t kind) {
    return Row(id, KcDbMText::desc(), KcDbMText::desc(), key, kind);
  };
  // The attachment is written by its display name. An unknown name is ignored and the former
  // attachment stays.
  row(7, kAttachment)->setString(u"右下");
  EXPECT_EQ(row(7, kAttachment)->getString(), CString(u"右下"));
  row(7, kAttachment)->setString(u"nowhere");
  EXPECT_EQ(row(7, kAttachment)->getString(), CString(u"右下"));
  row(6, kReal)->setReal(-12.0, -1);
  // Zero is ignored: the row still reads 12, left by the write of -12 without its sign.
  row(6, kReal)->setReal(0.0, -1);
  EXPECT_DOUBLE_EQ(row(6, kReal)->getReal(-1), 12.0);
  row(5, kPoint)->setPoint(KcGePoint3d(4, 5, 0), -1);
  EXPECT_TRUE(row(5, kPoint)->getPoint(-1).isEqualTo(KcGePoint3d(4, 5, 0)));
  EXPECT_EQ(row(4, kReal)->getReal(-1), 0.0) << "there is no key 4";
  KcDbObjectPointer<KcDbMText> read(id, KcDb::kForRead);
  // Checks the stored enumerator too, as the row alone would only show that its two name
  // conversions agree.
  EXPECT_EQ(read->attachment(), KcDbMText::kBottomRight);
}

TEST_F(ProvidersTest, BlockReferenceScaleIsRaisedToTheLeastAndTheNameIsReadOnly) {
  const KcDbObjectId block = kvtest::makeBlock(Db(), u"Door");
  const KcDbObjectId ref = Add(new KcDbBlockReference(KcGePoint3d(1, 1, 0), block));
  auto row = [&](std::int32_t key, std::int32_t kind) {
    return Row(ref, KcDbBlockReference::desc(), KcDbBlockReference::desc(), key, kind);
  };
  // A scale of 0 is not ignored but raised to 1e-7, and -2 loses its sign. Keys 2 and 3 are the x
  // and y factors; key 1 is the rotation in degrees, so 30 becomes pi / 6.
  row(2, kReal)->setReal(0.0, -1);
  row(3, kReal)->setReal(-2.0, -1);
  row(1, kReal)->setReal(30.0, -1);
  KcDbObjectPointer<KcDbBlockReference> read(ref, KcDb::kForRead);
  EXPECT_DOUBLE_EQ(read->scaleFactors().sx, 1e-7);
  EXPECT_DOUBLE_EQ(read->scaleFactors().sy, 2.0);
  EXPECT_NEAR(read->rotation(), KvConst::kPi / 6, 1e-12);
  EXPECT_TRUE(read->position().isEqualTo(KcGePoint3d(1, 1, 0)));
  KcDbBlockReference* none = nullptr;
  read.acquire(none);  // closes it
  EXPECT_EQ(row(4, kText)->getString(), CString(u"Door"));
}

TEST_F(ProvidersTest, PolylineVertexRowsBySubIndexAndTheClosedRow) {
  auto* polyline = new KcDbPolyline();
  for (int i = 0; i < 4; ++i) {
    // Vertex i lies at (10i, i) with start width 0.5i and end width 0.25i, so vertex 2 is at (20,
    // 2) with widths 1.0 and 0.5.
    polyline->addVertexAt(KcGePoint2d(i * 10.0, i * 1.0), 0.0, 0.5 * i, 0.25 * i);
  }
  const KcDbObjectId id = Add(polyline);
  // One row serves the whole polyline. The sub-index picks the part and the vertex: 0x1000 + i is
  // the point, 0x2000 + i the start width, 0x3000 + i the end width, with i counted from 0; getInt
  // gives the number of vertices.
  auto vertices = Row(id, KcDbPolyline::desc(), KcDbPolyline::desc(), 0, kVertices);
  EXPECT_EQ(vertices->getInt(), 4);
  EXPECT_TRUE(vertices->getPoint(0x1002).isEqualTo(KcGePoint3d(20, 2, 0)));
  EXPECT_DOUBLE_EQ(vertices->getReal(0x2002), 1.0);
  EXPECT_DOUBLE_EQ(vertices->getReal(0x3002), 0.5);
  vertices->setPoint(KcGePoint3d(21, 3, 0), 0x1002);
  // Start and end width of vertex 1 are written one after the other, and writing the second must
  // keep the first. The -7 is stored as 7.
  vertices->setReal(-7.0, 0x2001);
  vertices->setReal(8.0, 0x3001);
  vertices->setPoint(KcGePoint3d(99, 99, 0), -1);  // the count row writes nothing
  {
    KcDbObjectPointer<KcDbPolyline> read(id, KcDb::kForRead);
    KcGePoint3d p;
    read->getPointAt(2, p);
    EXPECT_TRUE(p.isEqualTo(KcGePoint3d(21, 3, 0)));
    double s = 0;
    double e = 0;
    read->getWidthsAt(1, s, e);
    EXPECT_DOUBLE_EQ(s, 7.0);
    EXPECT_DOUBLE_EQ(e, 8.0);
    EXPECT_EQ(read->numVerts(), 4u);
  }
  auto closed = Row(id, KcDbPolyline::desc(), KcDbPolyline::desc(), 2, kYesNo);
  EXPECT_EQ(closed->getString(), CString(u"否"));
  closed->setString(u"是");
  EXPECT_EQ(closed->getString(), CString(u"是"));
  // Only the two display texts are understood; another one leaves the flag as it was instead of
  // counting as "no".
  closed->setString(u"yes");
  EXPECT_EQ(closed->getString(), CString(u"是"));
  closed->setString(u"否");
  EXPECT_EQ(closed->getString(), CString(u"否"));
  Row(id, KcDbPolyline::desc(), KcDbPolyline::desc(), 1, kReal)->setReal(-1.5, -1);
  EXPECT_DOUBLE_EQ(Row(id, KcDbPolyline::desc(), KcDbPolyline::desc(), 1, kReal)->getReal(-1), 1.5);
  EXPECT_EQ(Row(id, KcDbPolyline::desc(), KcDbPolyline::desc(), 1, kReal)->getReal(0x1001), 0.0)
      << "a sub-index only reaches the vertex row";
}

TEST_F(ProvidersTest, CommonRowsOfAnyEntity) {
  // The normal has length 1 (0.36 + 0.64), so its three numbers appear in the row unchanged.
  auto* circle = new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d(0.6, 0, 0.8), 1.0);
  const KcDbObjectId tilted = Add(circle);
  const KcDbObjectId flat = Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)));
  auto common = [&](const KcDbObjectId& id, KcRxClass* cls, std::int32_t key, std::int32_t kind) {
    // The provider is the one of the entity's own class, but the keys are KcDbEntity's, so these
    // calls also check that derived providers pass common keys on.
    return Row(id, cls, KcDbEntity::desc(), key, kind);
  };
  EXPECT_EQ(common(tilted, KcDbCircle::desc(), 5, kText)->getString(), CString(u"(0.6,0,0.8)"));
  EXPECT_EQ(common(flat, KcDbLine::desc(), 5, kText)->getString(), CString(u"(0,0,1)"));
  EXPECT_EQ(common(flat, KcDbLine::desc(), 0, kText)->getString(), CString(u"直线")) << "the class's display name";
  // Only the beginning is compared, because the id that follows depends on the database.
  EXPECT_EQ(common(flat, KcDbLine::desc(), 6, kText)->getString().Find(u"(id:"), 0);

  auto scale = common(flat, KcDbLine::desc(), 4, kReal);
  // Unlike radii and heights, a negative scale is ignored rather than taken without its sign.
  for (const double ignored : {0.0, -2.0}) {
    scale->setReal(ignored, -1);
    EXPECT_DOUBLE_EQ(scale->getReal(-1), 1.0);
  }
  scale->setReal(2.5, -1);
  EXPECT_DOUBLE_EQ(scale->getReal(-1), 2.5);

  auto weight = common(flat, KcDbLine::desc(), 7, kLineWeight);
  weight->setString(u"0.35毫米");
  EXPECT_EQ(weight->getString(), CString(u"0.35毫米"));
  // An unknown lineweight text does change the entity: it sets the default weight, whereas an
  // unknown attachment name is ignored.
  weight->setString(u"heavy");
  {
    KcDbObjectPointer<KcDbEntity> read(flat, KcDb::kForRead);
    EXPECT_EQ(read->lineWeight(), KcDb::kLnWtByLwDefault);
  }
  EXPECT_EQ(weight->getString(), CString(u"缺省"));

  KcCmColor red;
  red.setColorIndex(1);
  common(flat, KcDbLine::desc(), 1, kColor)->setColor(red);
  EXPECT_EQ(common(flat, KcDbLine::desc(), 1, kColor)->getColor().colorIndex(), 1);
  // A key that holds no colour yields a default-constructed colour, not an error.
  EXPECT_EQ(common(flat, KcDbLine::desc(), 2, kColor)->getColor().color(), KcCmColor().color()) << "only key 1";
}

TEST_F(ProvidersTest, TheLayerRowIsReadOnlyWhenLayerEditingWasOffAtTheFirstBuild) {
  ASSERT_TRUE(Tarvo::IsEditLayerForPE()) << "switched on again after the build";
  std::map<std::int32_t, bool> readOnly;
  // Two steps of base() lead from the line's definitions over the curve's to the common ones. The
  // entries end with one whose propertyClass is null, so the loop needs no count.
  for (const ObjectPropertyEntry* entry = ProviderOf(KcDbLine::desc())->propertyDefinitions()->base()->base()->entries;
       entry->propertyClass != nullptr; ++entry) {
    readOnly[entry->key] = entry->readOnly;
  }
  // Key 2 is the layer row: read-only here although the switch is on now, because the table keeps
  // the state of its first build.
  EXPECT_EQ(readOnly, (std::map<std::int32_t, bool>{
                          {0, true}, {1, false}, {2, true}, {3, false}, {4, false}, {5, true}, {6, true}, {7, false}}));
}

TEST_F(ProvidersTest, BadInputChangesNothing) {
  const KcDbObjectId circle = Add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 2.0));
  CObjectPropertyKcDbEntity* provider = ProviderOf(KcDbCircle::desc());
  const auto radius = [&] {
    // Calls the provider without a row, so the first node of the result holds the radius as a
    // real. KvxDbgRbList holds the list that readValue returns.
    KvxDbgRbList value(provider->readValue(1, KcDbCircle::desc(), circle, -1));
    return value.data()->resval.rreal;
  };
  // A text node to a real key, a real to a point key, a real to the layer and lineweight.
  KvxDbgRbList text(Kv::kcutBuildList(KvRb::kString, u"5", KvRb::kNone));
  KvxDbgRbList real(Kv::kcutBuildList(KvRb::kReal, 5.0, KvRb::kNone));
  // A null value is refused with false. The mismatched writes that follow are judged by the
  // entity's state alone, not by their return value.
  EXPECT_FALSE(provider->writeValue(1, nullptr, KcDbCircle::desc(), circle, -1));
  // The string "5" is not parsed as a number here; the provider goes by the node's type.
  provider->writeValue(1, text, KcDbCircle::desc(), circle, -1);
  provider->writeValue(0, real, KcDbCircle::desc(), circle, -1);
  provider->writeValue(2, real, KcDbEntity::desc(), circle, -1);
  provider->writeValue(7, real, KcDbEntity::desc(), circle, -1);
  EXPECT_DOUBLE_EQ(radius(), 2.0);
  KcDbObjectPointer<KcDbEntity> read(circle, KcDb::kForRead);
  EXPECT_EQ(read->lineWeight(), KcDb::kLnWtByLayer);
  EXPECT_EQ(read->layerEx(), CString(u"0"));
  KcDbEntity* none = nullptr;
  read.acquire(none);  // closes it
  // A class that is not the provider's own: the common provider refuses it.
  EXPECT_FALSE(ProviderOf(KcDbEntity::desc())->writeValue(1, real, KcDbCircle::desc(), circle, -1));
  // Reading mirrors writing: the common provider has no circle keys, so it returns null instead of
  // a list.
  EXPECT_EQ(ProviderOf(KcDbEntity::desc())->readValue(1, KcDbCircle::desc(), circle, -1), nullptr);
  // Ids that do not reach an entity: no value, nothing written.
  for (const KcDbObjectId& id : {KcDbObjectId(), Db().modelSpace()}) {
    // Neither the null id nor the model space, which is a database object but not an entity,
    // yields a value, for a circle key or for a common one.
    EXPECT_EQ(provider->readValue(1, KcDbCircle::desc(), id, -1), nullptr);
    EXPECT_EQ(provider->readValue(2, KcDbEntity::desc(), id, -1), nullptr);
    provider->writeValue(1, real, KcDbCircle::desc(), id, -1);
  }
  // Raster sizes: 0 is ignored, 640 keeps the direction.
  auto* image = new KcDbRasterImage();
  // The width is the length of the first direction vector: (0, 3, 0) gives 3.
  image->setOrientation(KcGePoint3d(0, 0, 0), KcGeVector3d(0, 3, 0), KcGeVector3d(-2, 0, 0));
  const KcDbObjectId imageId = Add(image);
  auto width = Row(imageId, KcDbRasterImage::desc(), KcDbRasterImage::desc(), 0, kInteger);
  EXPECT_EQ(width->getInt(), 3);
  width->setInt(0);
  EXPECT_EQ(width->getInt(), 3);
  // The sign is dropped, so the vector is lengthened to (0, 640, 0) and not turned round, and the
  // height vector stays as it was.
  width->setInt(-640);
  KcDbObjectPointer<KcDbRasterImage> picture(imageId, KcDb::kForRead);
  KcGePoint3d origin;
  KcGeVector3d u;
  KcGeVector3d v;
  picture->getOrientation(origin, u, v);
  EXPECT_TRUE(u.isEqualTo(KcGeVector3d(0, 640, 0)));
  EXPECT_TRUE(v.isEqualTo(KcGeVector3d(-2, 0, 0)));
}

TEST_F(ProvidersTest, DimensionTextAndHeight) {
  const KcDbObjectId dim =
      Add(new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0)));
  // The provider is looked up for the rotated dimension while the keys belong to KcDbDimension,
  // the base class that defines these rows.
  auto row = [&](std::int32_t key, std::int32_t kind) {
    return Row(dim, KcDbRotatedDimension::desc(), KcDbDimension::desc(), key, kind);
  };
  // Read first because the test assumes no particular default height.
  const double before = row(1, kReal)->getReal(-1);
  // Heights too close to zero and negative ones are both ignored: 1e-7 is not raised to a least
  // value, and -3 is not turned into 3.
  row(1, kReal)->setReal(1e-7, -1);
  row(1, kReal)->setReal(-3.0, -1);
  EXPECT_DOUBLE_EQ(row(1, kReal)->getReal(-1), before);
  row(1, kReal)->setReal(3.0, -1);
  EXPECT_DOUBLE_EQ(row(1, kReal)->getReal(-1), 3.0);
  row(0, kText)->setString(u"<> mm");
  // The text comes back as typed, with "<>" left in place and not replaced by the measured length.
  EXPECT_EQ(row(0, kText)->getString(), CString(u"<> mm"));
}

}  // namespace
