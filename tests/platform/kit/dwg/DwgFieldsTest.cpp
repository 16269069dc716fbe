// The DWG rows of the basic entities and the table records (DwgBasicEntities_p.h, DwgSymbolRecords_p.h): for
// every described class and every version the reader takes, an object with each field away from its
// default is captured, written by the rows, read back by them and applied to a new object; every member of
// the record (as its DXF groups name them) comes back, and the reader ends where the writer did.
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/dwg/DwgAnnotations_p.h"
#include "kit/dwg/DwgBasicEntities_p.h"
#include "kit/dwg/DwgDimensions_p.h"
#include "kit/dwg/DwgLeaders_p.h"
#include "kit/dwg/DwgSymbolRecords_p.h"
#include "kit/testing/KitFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kitdwg;
using namespace kitdxf;

namespace {

constexpr unsigned kVersions[] = {1012, 1014, 1015, 1018, 1021, 1024, 1027, 1032};

const OdGeVector3d kTilted(0.0, 0.6, 0.8);

//! Entities of each class with every field set away from the record's default (`flat`: heights 0, for the
//! packed forms' other branch, and a face without invisible edges).
OdDbLinePtr makeLine(bool flat) {
  OdDbLinePtr e = OdDbLine::createObject();
  e->setStartPoint(OdGePoint3d(1.5, -2.0, flat ? 0.0 : 3.25));
  e->setEndPoint(OdGePoint3d(1.5, 7.0, flat ? 0.0 : -4.0));  // x repeats: the packed form's default
  e->setThickness(0.75);
  e->setNormal(kTilted);
  return e;
}
OdDbPointPtr makePoint() {
  OdDbPointPtr e = OdDbPoint::createObject();
  e->setPosition(OdGePoint3d(4.0, 5.0, 6.0));
  e->setThickness(-1.5);
  e->setNormal(kTilted);
  e->setEcsRotation(0.3);
  return e;
}
template <class T>
OdSmartPtr<T> makeCircle() {
  OdSmartPtr<T> e = T::createObject();
  e->setNormal(kTilted);
  e->setCenter(OdGePoint3d(-3.0, 2.0, 1.0));
  e->setRadius(2.5);
  e->setThickness(0.125);
  return e;
}
OdDbArcPtr makeArc() {
  OdDbArcPtr e = makeCircle<OdDbArc>();
  e->setStartAngle(0.25);
  e->setEndAngle(1.75);
  return e;
}
OdDbEllipsePtr makeEllipse() {
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  e->set(OdGePoint3d(1.0, 2.0, 3.0), kTilted, OdGeVector3d(3.0, 0.0, 0.0), 0.4, 0.5, 2.5);
  return e;
}
template <class T>
OdSmartPtr<T> makeSolid() {
  OdSmartPtr<T> e = T::createObject();
  const OdGePoint3d corners[] = {{0, 0, 2.5}, {4, 0, 2.5}, {0, 3, 2.5}, {5, 6, 2.5}};
  for (int i = 0; i < 4; ++i) e->setPointAt(i, corners[i]);
  e->setThickness(1.25);
  e->setNormal(kTilted);
  return e;
}
OdDbFacePtr makeFace(bool flat) {
  OdDbFacePtr e = OdDbFace::createObject();
  const double z = flat ? 0.0 : 1.0;
  const OdGePoint3d corners[] = {{1, 2, z}, {1, 6, z}, {5, 6, 2 * z}, {8, 2, 2 * z}};
  for (int i = 0; i < 4; ++i) e->setVertexAt(i, corners[i]);
  if (!flat) {
    e->makeEdgeInvisibleAt(0);
    e->makeEdgeInvisibleAt(2);
  }
  return e;
}
template <class T>
OdSmartPtr<T> makeXline() {
  OdSmartPtr<T> e = T::createObject();
  e->setBasePoint(OdGePoint3d(7.0, -8.0, 9.0));
  e->setUnitDir(OdGeVector3d(0.6, 0.0, 0.8));
  return e;
}

std::string text(const OdGePoint3d& p) {
  return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
}
std::string text(const OdGeVector3d& v) { return text(OdGePoint3d(v.x, v.y, v.z)); }

OdDbTextStyleTableRecordPtr makeStyle() {
  OdDbTextStyleTableRecordPtr r = OdDbTextStyleTableRecord::createObject();
  r->setIsShapeFile(true);
  r->setIsVertical(true);
  r->setTextSize(2.5);
  r->setXScale(0.8);
  r->setObliquingAngle(0.2);
  r->setIsBackwards(true);
  r->setIsUpsideDown(true);
  r->setPriorSize(3.5);
  r->setFileName(u"txt\u00e9.shx");
  r->setBigFontFileName(u"big.shx");
  return r;
}

//! A layer away from the record's defaults: frozen in it and in new viewports, locked, off, not plotted
//! and of a line weight; `older` keeps the two values that AC1012 and AC1014 files do not carry.
OdDbLayerTableRecordPtr makeLayer(bool older) {
  OdDbLayerTableRecordPtr r = OdDbLayerTableRecord::createObject();
  r->setIsFrozen(true);
  r->setVPDFLT(true);
  r->setIsLocked(true);
  r->setIsOff(true);
  r->setColor(OdCmColor::fromIndex(140));
  if (!older) {
    r->setIsPlottable(false);
    r->setLineWeight(OdDb::kLnWt035);
  }
  return r;
}

//! A block record that inserts in metres, does not explode and scales uniformly; `older` keeps the
//! defaults, as files before AC1021 carry none of the three.
OdDbBlockTableRecordPtr makeBlock(bool older) {
  OdDbBlockTableRecordPtr r = OdDbBlockTableRecord::createObject();
  if (!older) {
    r->setBlockInsertUnits(OdDb::kUnitsMeters);
    r->setExplodable(false);
    r->setBlockScaling(OdDbBlockTableRecord::kUniform);
  }
  return r;
}

//! The record's value of a DWG row in text form, for comparison and messages (packed rows: the bits written).
template <class Data>
std::string valueOf(const DwgField<Data>& row, const Data& d) {
  if (row.real) return std::to_string(d.*row.real);
  if (row.point) return text(d.*row.point);
  if (row.vector) return text(d.*row.vector);
  if (row.integer) return std::to_string(d.*row.integer);
  if (row.text) return std::string((d.*row.text).toUtf8().view());
  BitWriter w;
  row.write(w, d);
  return std::string(w.bytes().begin(), w.bytes().end()) + "/" + std::to_string(w.bitPosition());
}

//! The record's value of a DXF group: the groups name every member of the record, independently of the
//! DWG rows, so a member no DWG row carries shows.
template <class Data>
std::string valueOf(const DxfGroup<Data>& row, const Data& d) {
  if (row.real) return std::to_string(d.*row.real);
  if (row.point) return text(d.*row.point);
  if (row.point2) return std::to_string((d.*row.point2).x) + "," + std::to_string((d.*row.point2).y);
  if (row.vector) return text(d.*row.vector);
  if (row.integer) return std::to_string(d.*row.integer);
  if (row.text) return std::string((d.*row.text).toUtf8().view());
  return "";
}

//! Texts as UTF-8 both ways.
struct Utf8Texts {
  OdString operator()(const std::string& bytes) const { return OdString::fromUtf8(bytes); }
  std::string operator()(const OdString& text) const { return std::string(text.toUtf8().view()); }
};

//! Writes `e`'s record by `rows` in `version`, reads it back into a new object of its class and compares.
template <class Class, class Object>
void roundTrip(std::span<const DwgField<typename Class::Data>> rows, const Object& e, unsigned version,
               const std::string& what, bool everyFieldSet = true) {
  SCOPED_TRACE(what + " in AC" + std::to_string(version));
  using Data = typename Class::Data;
  const Data written = Class::capture(e);
  BitWriter w;
  writeDwgFields(w, rows, written, version, Utf8Texts{});
  BitReader r(w.bytes().data(), w.bytes().size());
  r.setVersion(version);
  Data read;
  readDwgFields(r, rows, read, version, Utf8Texts{});
  EXPECT_EQ(r.bitPosition(), w.bitPosition()) << "the reader ends elsewhere than the writer";
  OdSmartPtr<Object> back = Object::createObject();
  Class::apply(*back, read);
  const Data again = Class::capture(*back);
  const Data defaults{};
  for (const DxfGroup<Data>& group : Class::kGroups) {
    EXPECT_EQ(valueOf(group, again), valueOf(group, written)) << "the member of group " << group.code;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const DwgField<Data>& row = rows[i];
    if (!dwgCarries(row.since, row.until, version)) continue;
    // The case is only as strong as its values: each carried field is away from the record's default.
    if (everyFieldSet && row.kind != DwgKind::Packed) {
      EXPECT_NE(valueOf(row, written), valueOf(row, defaults)) << "row " << i;
    }
  }
}

class DwgFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override { odrxInitialize(&system); }
  void TearDown() override { odrxUninitialize(); }

  OdStaticRxObject<ExSystemServices> system;
};

TEST_F(DwgFieldsTest, EveryDescribedClassReadsBackWhatItsRowsWriteInEveryVersion) {
  for (unsigned v : kVersions) {
    for (bool flat : {false, true}) {
      const std::string form = flat ? " (heights 0)" : "";
      roundTrip<DxfLine>(dwgFieldsOf<DxfLine>(), *makeLine(flat), v, "LINE" + form);
      roundTrip<DxfFace>(dwgFieldsOf<DxfFace>(), *makeFace(flat), v, "3DFACE" + form,
                         !flat);  // flat: no invisible edges
    }
    roundTrip<DxfPoint>(dwgFieldsOf<DxfPoint>(), *makePoint(), v, "POINT");
    roundTrip<DxfCircle>(dwgFieldsOf<DxfCircle>(), *makeCircle<OdDbCircle>(), v, "CIRCLE");
    roundTrip<DxfArc>(dwgFieldsOf<DxfArc>(), *makeArc(), v, "ARC");
    roundTrip<DxfEllipse>(dwgFieldsOf<DxfEllipse>(), *makeEllipse(), v, "ELLIPSE");
    roundTrip<DxfSolid>(dwgFieldsOf<DxfSolid>(), *makeSolid<OdDbSolid>(), v, "SOLID");
    roundTrip<DxfTrace>(dwgFieldsOf<DxfTrace>(), *makeSolid<OdDbTrace>(), v, "TRACE");
    roundTrip<DxfRay>(dwgFieldsOf<DxfRay>(), *makeXline<OdDbRay>(), v, "RAY");
    roundTrip<DxfXline>(dwgFieldsOf<DxfXline>(), *makeXline<OdDbXline>(), v, "XLINE");
    roundTrip<DxfTextStyleRecord>(DwgRecordFields<DxfTextStyleRecord>::kFields, *makeStyle(), v, "STYLE");
    roundTrip<DxfLayerRecord>(DwgRecordFields<DxfLayerRecord>::kFields, *makeLayer(v < 1015), v, "LAYER");
    roundTrip<DxfBlockRecord>(DwgRecordFields<DxfBlockRecord>::kFields, *makeBlock(v < 1021), v, "BLOCK_RECORD");
    // The application's one char is written 0 (the record keeps nothing of it): its place alone is checked.
    roundTrip<DxfRegAppRecord>(DwgRecordFields<DxfRegAppRecord>::kFields, *OdDbRegAppTableRecord::createObject(), v,
                               "APPID", false);
  }
}

// ---- dimensions ----

//! A dimension kind with its common part: the kind's conversions and the common part's together.
template <class Kind>
struct WholeDimension {
  using Data = DxfDimensionData;
  static constexpr const auto& kGroups = Kind::kGroups;
  static void apply(typename Kind::Entity& e, const Data& d) {
    Kind::apply(e, d);
    dxfApplyDimensionCommon(e, d);
  }
  static Data capture(const typename Kind::Entity& e) { return Kind::capture(e); }
};

//! A dimension of kind `Kind` with every value its record keeps away from the default (the text's
//! attachment and line spacing only from AC1015 on). The block's position and the 2D arc point lie at the
//! text's elevation, as the file stores them.
template <class Kind>
OdSmartPtr<typename Kind::Entity> makeDimension(bool older) {
  DxfDimensionData d;
  d.definition = OdGePoint3d(1.0, 2.0, 3.0);
  d.textPosition = OdGePoint3d(4.0, 5.0, 6.5);
  d.blockPosition = OdGePoint3d(7.0, 8.0, 6.5);
  d.flags = 128 | 64;
  d.text = u"<> cm";
  d.textRotation = 0.1;
  d.horizontal = 0.2;
  d.normal = kTilted;
  if (!older) {
    d.attachment = 3;
    d.spacingStyle = 2;
    d.spacing = 1.5;
  }
  d.p13 = OdGePoint3d(-1.0, 0.5, 2.0);
  d.p14 = OdGePoint3d(9.0, -3.0, 1.0);
  d.p15 = OdGePoint3d(2.5, 2.5, -2.0);
  d.p16 = OdGePoint3d(3.0, 4.0, 6.5);
  d.rotation = 0.3;
  d.oblique = 0.4;
  d.leader = 1.75;
  OdSmartPtr<typename Kind::Entity> e = Kind::Entity::createObject();
  WholeDimension<Kind>::apply(*e, d);
  return e;
}

// The version byte (AC1024 on), the measurement and the arrows' bits are not kept by the dimension: the
// places of those fields alone are checked.
TEST_F(DwgFieldsTest, EveryDimensionKindReadsBackWhatItsRowsWriteInEveryVersion) {
  for (unsigned v : kVersions) {
    auto check = [&]<class Kind>(Kind) {
      roundTrip<WholeDimension<Kind>>(dwgDimensionFieldsOf<Kind>(), *makeDimension<Kind>(v < 1015), v,
                                      DwgDimensionFields<Kind>::kType, false);
    };
    check(DxfOrdinateDimension{});
    check(DxfRotatedDimension{});
    check(DxfAlignedDimension{});
    check(Dxf3PointAngularDimension{});
    check(Dxf2LineAngularDimension{});
    check(DxfRadialDimension{});
    check(DxfDiametricDimension{});
  }
  // An ordinate dimension along y keeps its axis too.
  OdDbOrdinateDimensionPtr alongY = makeDimension<DxfOrdinateDimension>(false);
  alongY->useYAxis();
  roundTrip<WholeDimension<DxfOrdinateDimension>>(dwgDimensionFieldsOf<DxfOrdinateDimension>(), *alongY, 1015,
                                                  "DIMENSION_ORDINATE along y", false);
}

// ---- leaders ----

//! The leader's rows: its vertices, normal, spline and arrow come back in every version; the bits and
//! sizes it keeps nothing of are checked by their places alone.
TEST_F(DwgFieldsTest, LeaderReadsBackWhatItsRowsWriteInEveryVersion) {
  for (unsigned v : kVersions) {
    for (bool splined : {false, true}) {
      OdDbLeaderPtr l = OdDbLeader::createObject();
      for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 1), OdGePoint3d(4, 3, 1), OdGePoint3d(9, 3, 2)})
        l->appendVertex(p);
      l->setNormal(kTilted);
      if (splined) {
        l->setToSplineLeader();
        l->disableArrowHead();
      }
      roundTrip<DxfLeader>(kDwgLeaderFields, *l, v, splined ? "LEADER (splined, no arrow)" : "LEADER", false);
      BitWriter w;
      writeDwgFields(w, std::span<const DwgField<DwgLeaderData>>(kDwgLeaderFields), DxfLeader::capture(*l), v);
      BitReader r(w.bytes().data(), w.bytes().size());
      r.setVersion(v);
      DwgLeaderData read;
      readDwgFields(r, std::span<const DwgField<DwgLeaderData>>(kDwgLeaderFields), read, v);
      ASSERT_EQ(read.vertices.size(), 3u);
      EXPECT_EQ(read.vertices[2], OdGePoint3d(9, 3, 2));
      EXPECT_EQ(read.splined != 0, splined);
      EXPECT_EQ(read.arrowHead != 0, !splined);
    }
  }
  // A vertex count the object's data cannot hold is refused before any vertex is kept.
  BitWriter w;
  w.writeB(false);
  w.writeBS(3);
  w.writeBS(0);
  w.writeBL(1 << 20);
  BitReader r(w.bytes().data(), w.bytes().size());
  r.setVersion(1015);
  DwgLeaderData read;
  EXPECT_THROW(readDwgFields(r, std::span<const DwgField<DwgLeaderData>>(kDwgLeaderFields), read, 1015), BitOverrun);
  EXPECT_TRUE(read.vertices.empty());
}

// ---- multilines ----

//! A multiline's vertices come back with their element parameters (lists of their own lengths, an
//! element without lists written empty) in every version.
TEST_F(DwgFieldsTest, MlineReadsBackWhatItsRowsWriteInEveryVersion) {
  OdDbMlinePtr m = OdDbMline::createObject();
  m->setScale(2.0);
  m->setJustification(Mline::kBottom);
  m->setNormal(kTilted);
  m->setClosedMline(true);
  m->setSupressStartCaps(true);
  for (const OdGePoint3d& p : {OdGePoint3d(1, 1, 0), OdGePoint3d(6, 1, 0), OdGePoint3d(6, 5, 0)}) m->appendSeg(p);
  for (int i = 0; i < m->numVertices(); ++i) {
    OdMLSegmentArray params;
    OdMLSegment first, second;
    first.m_SegParams.append(0.5 * (i + 1));
    first.m_SegParams.append(-0.25);
    first.m_AreaFillParams.append(1.5);
    if (i != 1) second.m_SegParams.append(-0.5);  // the middle vertex's second element has no lists
    params.append(first);
    params.append(second);
    m->setParametersAt(i, params);
  }
  const DwgMlineData written = DxfMline::capture(*m);
  for (unsigned v : kVersions) {
    roundTrip<DxfMline>(kDwgMlineFields, *m, v, "MLINE");
    BitWriter w;
    writeDwgFields(w, std::span<const DwgField<DwgMlineData>>(kDwgMlineFields), written, v);
    BitReader r(w.bytes().data(), w.bytes().size());
    r.setVersion(v);
    DwgMlineData read;
    readDwgFields(r, std::span<const DwgField<DwgMlineData>>(kDwgMlineFields), read, v);
    EXPECT_EQ(read.elements, 2);
    ASSERT_EQ(read.vertices.size(), written.vertices.size());
    for (std::size_t i = 0; i < read.vertices.size(); ++i) {
      EXPECT_EQ(read.vertices[i].point, written.vertices[i].point) << i;
      EXPECT_TRUE(read.vertices[i].params == written.vertices[i].params) << i;
    }
  }
}

}  // namespace
