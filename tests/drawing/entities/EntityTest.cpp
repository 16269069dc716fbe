// Entity base: defaults from the header variables when appended, the common record through each
// filer kind with extended data, extended-data rules, property checks and the curve defaults.
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/entities/KcDbLeader.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "geometry/KcGePlane.h"
#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests what drawing entities inherit, mostly through KcDbLine, with a bare KcDbEntity, KcDbCurve
// and KcDbLeader where the base answers are wanted. Tests that need layers, header variables or
// drawing append to the fixture's database; the others use free-standing entities. Extended data
// comes back as a resbuf chain, which is flattened to one string so that a single comparison
// covers codes, values and order, and is then released by the test. Record tests write to a filer,
// rewind it and read into a fresh entity, in that order.
std::string narrow(const XCHAR* text) {
  std::string out;
  for (; text && *text; ++text) {
    // One character comes out per UTF-16 unit, and anything outside ASCII turns into '?', so two
    // different non-ASCII names can compare equal after narrowing.
    out += *text < 0x80 ? static_cast<char>(*text) : '?';
  }
  return out;
}

//! "code=value;" for each node of a chain (strings and 16/32-bit integers).
std::string describe(const resbuf* chain) {
  std::string out;
  for (; chain; chain = chain->rbnext) {
    out += std::to_string(chain->restype) + "=";
    // The group code decides which resval member holds the value. Other string codes, such as
    // 1002, would fall through to rint, so a chain holding one needs a branch here before it can
    // be described.
    if (chain->restype == 1001 || chain->restype == 1000) {
      out += narrow(chain->resval.rstring);
    } else if (chain->restype == 1071) {
      out += std::to_string(chain->resval.rlong);
    } else {
      out += std::to_string(chain->resval.rint);
    }
    out += ";";
  }
  return out;
}

KcCmColor rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  KcCmColor c;
  c.setRGB(r, g, b);
  return c;
}

// GoogleTest builds a new fixture for each test, so layers and header variables set in one test do
// not reach the next.
class EntityTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture and therefore before any m_db is constructed.
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  KcDbObjectId addLayer(const XCHAR* name) { return kvtest::makeLayer(m_db, name); }

  //! Appends `entity` to model space and closes it; its id.
  KcDbObjectId append(KcDbEntity* entity) { return kvtest::appendEntity(m_db.modelSpace(), entity); }

  // Points into m_db's implementation object, so it is not to be deleted or kept beyond the
  // fixture.
  KvDabebaseSystemVariable* vars() { return m_db.GetImp()->SysVar(); }

  KcDbDatabase m_db;
};

TEST_F(EntityTest, NewEntityHasTheBaseDefaults) {
  KcDbLine line;
  EXPECT_TRUE(line.color().isByLayer());
  EXPECT_EQ(line.colorIndex(), 256);
  // Layer, linetype and text style stay null until the entity joins a database; the next test
  // shows the layer and linetype being filled in.
  EXPECT_TRUE(line.layerId().isNull());
  EXPECT_TRUE(line.linetypeId().isNull());
  EXPECT_TRUE(line.textStyle().isNull());
  EXPECT_EQ(line.linetypeScale(), 1.0);
  EXPECT_EQ(line.lineWeight(), -3);
  EXPECT_EQ(line.getDrawOrder(), -1);
  EXPECT_EQ(line.visibility(), KcDb::kVisible);
  EXPECT_FALSE(line.isOCS());
  EXPECT_EQ(line.xData(nullptr), nullptr);
  EXPECT_EQ(narrow(line.isA()->name()), "KcDbLine");
  // Literal numbers pin the class ids, so renumbering a class fails here even if the code stays
  // consistent with itself.
  EXPECT_EQ(line.isA()->GetFileId(), 33);
  EXPECT_EQ(KcDbCurve::desc()->GetFileId(), 32);
  EXPECT_EQ(KcDbEntity::desc()->GetFileId(), 31);
}

TEST_F(EntityTest, AppendedLineTakesItsDefaultsFromTheHeaderVariables) {
  const KcDbObjectId walls = addLayer(u"Walls");
  // These must be set before append, because a line picks up the current values as it joins the
  // database, not when it is constructed.
  vars()->SetCurLayerId(walls);
  vars()->SetCurColor(rgb(255, 0, 0));
  vars()->SetLineWeight(50);
  vars()->setCeltscale(2.5);

  const KcDbObjectId plain = append(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)));
  // This line differs from the current settings in both respects: zero layer instead of Walls,
  // by-block lineweight instead of 50. Either current value showing up later means that append
  // overwrote an explicit choice.
  auto* own = new KcDbLine;
  own->setLayer(m_db.GetImp()->SysVar()->GetZeroLayerId());
  own->setLineWeight(KcDb::kLnWtByBlock);
  const KcDbObjectId explicitLayer = append(own);

  KcDbObjectPointer<KcDbLine> a(plain, KcDb::kForRead);
  ASSERT_EQ(a.openStatus(), Kcad::eOk);
  EXPECT_EQ(a->layerId(), walls);
  EXPECT_EQ(narrow(a->layerEx()), "Walls");
  EXPECT_EQ(a->color().color(), rgb(255, 0, 0).color());
  EXPECT_EQ(a->lineWeight(), 50);
  EXPECT_EQ(a->linetypeScale(), 2.5);
  EXPECT_EQ(a->linetypeId(), vars()->GetCurLineTypeId());
  // Without this check the comparison above would also pass if both ids were null.
  EXPECT_FALSE(a->linetypeId().isNull());

  // An entity with a layer of its own keeps its by-layer colour and its lineweight.
  KcDbObjectPointer<KcDbLine> b(explicitLayer, KcDb::kForRead);
  ASSERT_EQ(b.openStatus(), Kcad::eOk);
  EXPECT_EQ(b->layerId(), vars()->GetZeroLayerId());
  EXPECT_TRUE(b->color().isByLayer());
  EXPECT_EQ(b->lineWeight(), KcDb::kLnWtByBlock);
}

TEST_F(EntityTest, RecordRoundTripsThroughEachFilerKind) {
  const KcDbObjectId layer = addLayer(u"L1");
  KcDbLine source(KcGePoint3d(1, 2, 3), KcGePoint3d(4, 5, 6));
  source.setColor(rgb(10, 20, 30));
  // Written straight into the implementation object, because setLinetype refuses a layer id. One
  // id serves all three fields, so the test shows whether each travels but would not notice two of
  // them being swapped.
  source.GetEntityImp()->m_layerId = layer;
  source.GetEntityImp()->m_linetypeId = layer;  // unchecked here: any id shows whether it travels
  source.GetEntityImp()->m_textStyleId = layer;
  source.setLinetypeScale(3.0);
  source.setVisibility(KcDb::kInvisible);
  source.setLineWeight(static_cast<KcDb::LineWeight>(35));
  source.setNormal(KcGeVector3d(0, 1, 0));
  source.setThickness(7.0);
  source.setTransparency(KcCmTransparency(static_cast<std::uint8_t>(77)));
  source.setDrawOrder(12);
  // The applications are listed with APPB first and in mixed case, so the expected text further
  // down also proves that the chain is reordered by name.
  resbuf* chain = Kv::kcutBuildList(1001, u"APPB", 1000, u"b-text", 1001, u"AppA", 1070, 5, 5000);
  ASSERT_EQ(source.setXData(chain), Kcad::eOk);
  // The list is released before anything is read back, so setXData must have kept a copy of its
  // own.
  Kv::kcutRelRb(chain);

  struct Case {
    KcDb::FilerType type;
    bool full;       // ids, extended data and transparency travel
    bool drawOrder;  // the draw order travels
  };
  // The two flags are independent. A file filer keeps draw order 12 but loses ids, transparency
  // and extended data; copy and undo filers do the reverse, leaving the draw order at -1; a deep
  // clone keeps both, and a custom entity filer neither.
  const Case cases[] = {
      {KcDb::kCustomEntityFiler, false, false}, {KcDb::kFileFiler, false, true},     {KcDb::kCopyFiler, true, false},
      {KcDb::kUndoFiler, true, false},          {KcDb::kDeepCloneFiler, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("filer type " + std::to_string(c.type));
    KcDbDwgFiler filer(c.type, KcDb::kKvEntityVersionCurrent);
    ASSERT_EQ(source.dwgOut(&filer), Kcad::eOk);
    // The same filer is written and then read, so its position has to return to the start first.
    filer.seek(0, 0);
    KcDbLine copy;
    ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
    EXPECT_EQ(copy.startPoint(), KcGePoint3d(1, 2, 3));
    EXPECT_EQ(copy.endPoint(), KcGePoint3d(4, 5, 6));
    EXPECT_EQ(copy.color().color(), rgb(10, 20, 30).color());
    EXPECT_EQ(copy.linetypeScale(), 3.0);
    EXPECT_EQ(copy.visibility(), KcDb::kInvisible);
    EXPECT_EQ(copy.lineWeight(), 35);
    EXPECT_TRUE(copy.normal().isEqualTo(KcGeVector3d(0, 1, 0)));
    // Comparing against the flag checks both directions: an id that leaks through a filer meant to
    // drop it fails just as a lost one does.
    EXPECT_EQ(copy.layerId() == layer, c.full);
    EXPECT_EQ(copy.linetypeId() == layer, c.full);
    EXPECT_EQ(copy.textStyle() == layer, c.full);
    EXPECT_EQ(copy.transparency().alpha(), c.full ? 77 : 0);
    EXPECT_EQ(copy.getDrawOrder(), c.drawOrder ? 12 : -1);
    resbuf* xdata = copy.xData(nullptr);
    // APPA sorts before APPB although it was added second, and each name keeps the spelling it was
    // given.
    EXPECT_EQ(describe(xdata), c.full ? "1001=AppA;1070=5;1001=APPB;1000=b-text;" : "");
    Kv::kcutRelRb(xdata);
  }
}

TEST_F(EntityTest, ExtendedDataKeepsOneChainPerApplication) {
  KcDbLine line;
  // Data has to start with an application name (1001); a chain that opens with a value is refused.
  resbuf* none = Kv::kcutBuildList(1000, u"x", 5000);
  EXPECT_EQ(line.setXData(none), Kcad::eInvalidInput);
  Kv::kcutRelRb(none);

  resbuf* two = Kv::kcutBuildList(1001, u"Beta", 1000, u"b", 1001, u"alpha", 1070, 1, 5000);
  ASSERT_EQ(line.setXData(two), Kcad::eOk);
  Kv::kcutRelRb(two);
  // An empty name asks for all applications, as a null one does further down.
  resbuf* all = line.xData(u"");
  EXPECT_EQ(describe(all), "1001=alpha;1070=1;1001=Beta;1000=b;");  // upper-cased names order the map
  Kv::kcutRelRb(all);
  // Lookup ignores case, while the returned chain carries the name as it was first stored.
  resbuf* beta = line.xData(u"bEtA");
  EXPECT_EQ(describe(beta), "1001=Beta;1000=b;");
  Kv::kcutRelRb(beta);

  // The name alone deletes that application's data.
  resbuf* drop = Kv::kcutBuildList(1001, u"ALPHA", 5000);
  ASSERT_EQ(line.setXData(drop), Kcad::eOk);
  Kv::kcutRelRb(drop);
  all = line.xData(nullptr);
  EXPECT_EQ(describe(all), "1001=Beta;1000=b;");
  Kv::kcutRelRb(all);

  EXPECT_FALSE(line.isAlwaysShowLineWeight());
  line.setAlwaysShowLineWeight(true);
  EXPECT_TRUE(line.isAlwaysShowLineWeight());
  line.setAlwaysShowLineWeight(false);
  EXPECT_FALSE(line.isAlwaysShowLineWeight());
  // A null name removes the data of all applications; Beta's was still attached until here.
  EXPECT_EQ(line.delXData(nullptr), Kcad::eOk);
  EXPECT_EQ(line.xData(nullptr), nullptr);
}

TEST_F(EntityTest, LayerAndLinetypeSettersRefuseWhatDoesNotOpen) {
  const KcDbObjectId walls = addLayer(u"Walls");
  auto* line = new KcDbLine;
  append(line);  // closed; reopen for write
  // The line belongs to the database once appended, so the raw pointer serves only to fetch the id
  // for reopening.
  KcDbObjectPointer<KcDbLine> open(line->objectId(), KcDb::kForWrite);
  ASSERT_EQ(open.openStatus(), Kcad::eOk);
  EXPECT_EQ(open->setLayer(u"Walls"), Kcad::eOk);
  EXPECT_EQ(open->layerId(), walls);
  EXPECT_EQ(open->setLayer(u"NoSuchLayer"), Kcad::eInvalidInput);
  EXPECT_EQ(open->layerId(), walls);
  // A linetype id is not a layer, and a layer id is not a linetype.
  EXPECT_EQ(open->setLayer(vars()->GetCurLineTypeId()), Kcad::eInvalidInput);
  EXPECT_EQ(open->layerId(), walls);
  // Remembered before the refused call, to show that a failed setter leaves the old linetype in
  // place.
  const KcDbObjectId linetype = open->linetypeId();
  EXPECT_EQ(open->setLinetype(walls), Kcad::eInvalidInput);
  EXPECT_EQ(open->linetypeId(), linetype);
}

TEST_F(EntityTest, OcsTestAndMirrorRefusal) {
  KcDbLine line(KcGePoint3d(1, 1, 0), KcGePoint3d(2, 2, 0));
  // isOCS compares the normal with +Z within a tolerance: a deviation of 5e-7 still counts as +Z,
  // while 2e-6 does not, so the limit lies between the two.
  line.setNormal(KcGeVector3d(0, 0, 1 + 5e-7));
  EXPECT_FALSE(line.isOCS());
  line.setNormal(KcGeVector3d(0, 2e-6, 1));
  EXPECT_TRUE(line.isOCS());
  // Two equal points give no mirror direction, so the call is refused, and the start point checked
  // next must not have moved.
  EXPECT_EQ(line.Mirror(KcGePoint3d(3, 3, 0), KcGePoint3d(3, 3, 0)), Kcad::eInvalidInput);
  EXPECT_EQ(line.startPoint(), KcGePoint3d(1, 1, 0));
  // Mirroring in the Y axis.
  EXPECT_EQ(line.Mirror(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 1, 0)), Kcad::eOk);
  EXPECT_TRUE(line.startPoint().isEqualTo(KcGePoint3d(-1, 1, 0)));
  EXPECT_TRUE(line.endPoint().isEqualTo(KcGePoint3d(-2, 2, 0)));
}

TEST_F(EntityTest, PlainCurveAnswersItsDefaultsWithoutTouchingOutputs) {
  KcDbCurve curve;
  // The outputs start at values no default would plausibly produce, so the checks after the calls
  // reveal any write to them.
  double value = 42.0;
  KcGePoint3d point(7, 7, 7);
  KcGeVector3d vec(9, 9, 9);
  EXPECT_EQ(curve.getStartParam(value), Kcad::eNothingDone);
  EXPECT_EQ(curve.getPointAtParam(0.5, point), Kcad::eNothingDone);
  EXPECT_EQ(curve.getDistAtPoint(point, value), Kcad::eNothingDone);
  EXPECT_EQ(curve.getFirstDeriv(0.0, vec), Kcad::eNothingDone);
  EXPECT_EQ(curve.getClosestPointTo(KcGePoint3d(), KcGeVector3d(1, 0, 0), point, true), Kcad::eNothingDone);
  EXPECT_EQ(curve.getArea(value), Kcad::eNothingDone);
  // The base refuses in different ways: eNothingDone for most queries, eNotProvidedByBase for
  // extend and the second derivative, eInvalidInput for offsets. A caller that tests for one
  // status will miss the others.
  EXPECT_EQ(curve.extend(true, point), Kcad::eNotProvidedByBase);
  EXPECT_EQ(curve.getSecondDeriv(0.0, vec), Kcad::eNotProvidedByBase);
  KcArray<void*> curves;
  EXPECT_EQ(curve.getOffsetCurvesEx(1.0, curves, point), Kcad::eInvalidInput);
  EXPECT_EQ(curve.getOffsetCurves(1.0, curves), Kcad::eInvalidInput);
  EXPECT_EQ(value, 42.0);
  EXPECT_EQ(point, KcGePoint3d(7, 7, 7));
  EXPECT_TRUE(vec.isEqualTo(KcGeVector3d(9, 9, 9)));
  EXPECT_TRUE(curves.isEmpty());
  KcDbExtents extents;
  EXPECT_EQ(curve.getGeomExtents(extents), Kcad::eNoOwnExtents);
  // Even the identity matrix is refused, so a plain curve cannot be transformed at all.
  EXPECT_EQ(curve.transformBy(KcGeMatrix3d()), Kcad::eInvalidInput);
}

// A leader is a curve in all but name: the curve's class, record, drawing and defaults.
TEST_F(EntityTest, LeaderIsAPlainCurve) {
  KcDbLeader leader;
  // The runtime class is the curve's own, so isA cannot tell a leader from a plain curve.
  EXPECT_EQ(leader.isA(), KcDbCurve::desc());
  double value = 42.0;
  KcGePoint3d point(7, 7, 7);
  KcGeVector3d vec(9, 9, 9);
  EXPECT_EQ(leader.getEndParam(value), Kcad::eNothingDone);
  EXPECT_EQ(leader.getPointAtDist(1.0, point), Kcad::eNothingDone);
  EXPECT_EQ(leader.getFirstDeriv(point, vec), Kcad::eNothingDone);
  EXPECT_EQ(leader.getSecondDeriv(point, vec), Kcad::eNotProvidedByBase);
  KcArray<void*> curves;
  EXPECT_EQ(leader.getSplitCurves(KcArray<double>(), curves), Kcad::eInvalidInput);
  EXPECT_EQ(value, 42.0);
  EXPECT_EQ(point, KcGePoint3d(7, 7, 7));
  EXPECT_TRUE(vec.isEqualTo(KcGeVector3d(9, 9, 9)));
  EXPECT_TRUE(curves.isEmpty());

  leader.setColor(rgb(1, 2, 3));
  leader.setLinetypeScale(4.0);
  KcDbDwgFiler filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(leader.dwgOut(&filer), Kcad::eOk);
  filer.seek(0, 0);
  KcDbLeader copy;
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  EXPECT_EQ(copy.color().color(), rgb(1, 2, 3).color());
  EXPECT_EQ(copy.linetypeScale(), 4.0);

  const KcDbObjectId id = append(new KcDbLeader);
  EXPECT_EQ(kvtest::drawText(m_db, id), "");
}

TEST_F(EntityTest, FlagsAndLinksKeptAsExtendedData) {
  KcDbLine line(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
  EXPECT_FALSE(line.isDrawSelectLine());
  line.setDrawSelectLine(true);
  EXPECT_TRUE(line.isDrawSelectLine());
  line.SetHyperlinks(CString(u"https://example.com/a"));
  EXPECT_EQ(narrow(line.GetHyperlinks().GetString()), "https://example.com/a");
  resbuf* all = line.xData(nullptr);
  // The link and the flag share the extended data with everything else, each under its own
  // application name. 'K' (0x4B) sorts before '_' (0x5F), which puts the hyperlink first.
  EXPECT_EQ(describe(all), "1001=KVCAD_ENEITY_HYPERLINKS;1000=https://example.com/a;1001=_KvIsDrawSelectLine;1071=1;");
  Kv::kcutRelRb(all);
  line.SetHyperlinks(CString());
  line.setDrawSelectLine(false);
  // Clearing the link and the flag removes their entries entirely instead of storing blanks, so no
  // chain is left.
  EXPECT_EQ(line.xData(nullptr), nullptr);

  EXPECT_FALSE(line.isAnnotativeByXdata());
  resbuf* annotative = Kv::kcutBuildList(1001, u"AcadAnnotative", 1000, u"x", 1002, u"{", 1070, 1, 5000);
  ASSERT_EQ(line.setXData(annotative), Kcad::eOk);
  Kv::kcutRelRb(annotative);
  EXPECT_TRUE(line.isAnnotativeByXdata());
}

TEST_F(EntityTest, TransformedCopyAndExtraDrawingDataRecord) {
  KcDbLine line(KcGePoint3d(1, 0, 0), KcGePoint3d(2, 0, 0));
  KcDbEntity* copy = nullptr;
  ASSERT_EQ(line.getTransformedCopy(KcGeMatrix3d::translation(KcGeVector3d(0, 5, 0)), copy), Kcad::eOk);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(static_cast<KcDbLine*>(copy)->startPoint().isEqualTo(KcGePoint3d(1, 5, 0)));
  EXPECT_TRUE(line.startPoint().isEqualTo(KcGePoint3d(1, 0, 0)));
  // The transformed copy never joined a database, so the caller has to delete it.
  delete copy;

  auto* data = new ExDrawingData;
  // The two parts fill different lists and leave the rest empty, so mixing up lists or miscounting
  // an empty one shows after reading.
  data->parts.resize(2);
  data->parts[0].points = {KcGePoint3d(1, 2, 3), KcGePoint3d(4, 5, 6)};
  data->parts[0].values = {7, 8, 9};
  data->parts[1].points2 = {KcGePoint3d(-1, -2, -3)};
  // The line holds the data from here on; the test must not delete it.
  line.internalSetOpenGLData(data);
  {
    KcDbDwgFiler copyFiler(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
    EXPECT_EQ(line.dwgOutFieldsForExDrawingEntity(&copyFiler, 5), Kcad::eOk);
    EXPECT_EQ(copyFiler.tell(), 0);  // only file filers carry it (tell: the items written)
  }
  KcDbDwgFiler filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(line.dwgOutFieldsForExDrawingEntity(&filer, 5), Kcad::eOk);
  filer.seek(0, 0);
  KcDbLine back;
  ASSERT_EQ(back.dwgInFieldsForExDrawingEntity(&filer, 5), Kcad::eOk);
  ASSERT_NE(back.exDrawingData(), nullptr);
  ASSERT_EQ(back.exDrawingData()->parts.size(), 2u);
  EXPECT_EQ(back.exDrawingData()->parts[0].values, (std::vector<std::uint16_t>{7, 8, 9}));
  ASSERT_EQ(back.exDrawingData()->parts[0].points.size(), 2u);
  EXPECT_TRUE(back.exDrawingData()->parts[0].points[1].isEqualTo(KcGePoint3d(4, 5, 6)));
  ASSERT_EQ(back.exDrawingData()->parts[1].points2.size(), 1u);
  // A newer minimum version than the filer's writes and reads nothing; reading frees the data.
  KcDbDwgFiler old(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  // `back` still holds the two parts read above, so the null pointer afterwards proves that old
  // data is dropped even when the version check skips the record.
  EXPECT_EQ(back.dwgInFieldsForExDrawingEntity(&old, 99), Kcad::eOk);
  EXPECT_EQ(back.exDrawingData(), nullptr);
}

}  // namespace

TEST_F(EntityTest, IntersectionThroughTheEntityWithAndWithoutAPlane) {
  KcDbLine a(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  // Runs along x = 4 from y = -2 to y = -1, stopping one unit short of the first line; extended
  // upwards it crosses at (4, 0, 0).
  KcDbLine b(KcGePoint3d(4, -2, 0), KcGePoint3d(4, -1, 0));
  KcArray<KcGePoint3d> points;
  // The second line reaches the first only when it is extended.
  EXPECT_EQ(a.intersectWith(&b, KcDb::kOnBothOperands, points), Kcad::eInvalidInput);
  EXPECT_EQ(points.length(), 0);
  EXPECT_EQ(a.intersectWith(&b, KcDb::kExtendArg, points), Kcad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(points[0].isEqualTo(KcGePoint3d(4, 0, 0)));
  // The plane is not used: the same answer, appended.
  EXPECT_EQ(a.intersectWith(&b, KcDb::kExtendArg, KcGePlane(), points), Kcad::eOk);
  // The array was not cleared between calls, so two points means that results are added after
  // existing ones; callers reusing an array must empty it themselves.
  ASSERT_EQ(points.length(), 2);
  EXPECT_TRUE(points[1].isEqualTo(KcGePoint3d(4, 0, 0)));
  // A class the fast intersection does not know.
  KcDbEntity plain;
  EXPECT_EQ(plain.intersectWith(&a, KcDb::kOnBothOperands, points), Kcad::eInvalidInput);
  // A refused call leaves the points already collected untouched.
  EXPECT_EQ(points.length(), 2);
}
