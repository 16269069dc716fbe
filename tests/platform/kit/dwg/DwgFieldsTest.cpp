// The DWG rows of the basic entities, block references, splines, texts, polylines, the table records,
// the named objects, hatches and spatial filters (DwgBasicEntities_p.h, DwgInsert_p.h, DwgCurves_p.h,
// DwgTextEntities_p.h, DwgPolylines_p.h, DwgSymbolRecords_p.h, DwgObjects_p.h, DwgHatch_p.h,
// DwgSpatialFilter_p.h): for every described class and every version the reader takes, an object with each
// field away from its default is captured, written by the rows, read back by them and applied to a new
// object; every member of the record (as its DXF groups name them) comes back, and the reader ends where
// the writer did.
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/dwg/DwgAnnotations_p.h"
#include "kit/dwg/DwgBasicEntities_p.h"
#include "kit/dwg/DwgCurves_p.h"
#include "kit/dwg/DwgDimensions_p.h"
#include "kit/dwg/DwgHatch_p.h"
#include "kit/dwg/DwgImages_p.h"
#include "kit/dwg/DwgInsert_p.h"
#include "kit/dwg/DwgLeaders_p.h"
#include "kit/dwg/DwgObjects_p.h"
#include "kit/dwg/DwgPolylines_p.h"
#include "kit/dwg/DwgSpatialFilter_p.h"
#include "kit/dwg/DwgSymbolRecords_p.h"
#include "kit/dwg/DwgTextEntities_p.h"
#include "kit/dwg/DwgViewports_p.h"
#include "kit/testing/KitFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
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

//! The coordinate system record as the DWG filers convert it, with its elevation.
struct DwgUcs : DxfUcsRecord {
  static Data capture(const OdDbUCSTableRecord& r) { return DwgRecordFields<DxfUcsRecord>::capture(r); }
  static void apply(OdDbUCSTableRecord& r, const Data& d) { DwgRecordFields<DxfUcsRecord>::apply(r, d); }
};

//! `older`: no elevation, as files before AC1015 carry none.
OdDbUCSTableRecordPtr makeUcs(bool older) {
  OdDbUCSTableRecordPtr r = OdDbUCSTableRecord::createObject();
  r->setOrigin(OdGePoint3d(1.0, -2.0, 3.0));
  r->setXAxis(OdGeVector3d(0.0, 1.0, 0.0));
  r->setYAxis(OdGeVector3d(0.0, 0.0, 1.0));
  if (!older) r->setElevation(4.5);
  return r;
}
OdDbViewTableRecordPtr makeView() {
  OdDbViewTableRecordPtr r = OdDbViewTableRecord::createObject();
  r->setHeight(12.0);
  r->setWidth(20.0);
  r->setCenterPoint(OdGePoint2d(3.0, 4.0));
  r->setTarget(OdGePoint3d(1.0, 2.0, 3.0));
  r->setViewDirection(kTilted);
  r->setViewTwist(0.3);
  r->setLensLength(35.0);
  r->setFrontClipDistance(1.5);
  r->setBackClipDistance(-2.5);
  return r;
}

//! A linetype of `count` dashes, turning among a plain dash, a shape turning with the drawing and a text.
OdDbLinetypeTableRecordPtr makeLinetype(int count) {
  OdDbLinetypeTableRecordPtr r = OdDbLinetypeTableRecord::createObject();
  r->setComments(u"gas line \u00e9");
  r->setPatternLength(2.5 * count);
  r->setNumDashes(count);
  for (int i = 0; i < count; ++i) {
    r->setDashLengthAt(i, i % 2 ? -0.5 - i : 1.0 + i);
    if (i % 3 == 1) {
      r->setShapeNumberAt(i, static_cast<OdUInt16>(130 + i));
      r->setShapeIsUcsOrientedAt(i, true);
    } else if (i % 3 == 2) {
      r->setTextAt(i, u"GAS");
    }
    if (i % 3) {
      r->setShapeScaleAt(i, 0.5 * i);
      r->setShapeRotationAt(i, 0.1 * i);
      r->setShapeOffsetAt(i, OdGeVector2d(0.25 * i, -0.125 * i));
    }
  }
  return r;
}

// ---- named objects, each away from a new object's values ----

OdDbDictionaryVarPtr makeDictionaryVar() {
  OdDbDictionaryVarPtr v = OdDbDictionaryVar::createObject();
  v->setSchema(3);
  v->setValue(u"2.5\u00e9");
  return v;
}
OdDbWipeoutVariablesPtr makeWipeoutVariables() {
  OdDbWipeoutVariablesPtr v = OdDbWipeoutVariables::createObject();
  v->setFrame(2);
  return v;
}
OdDbRasterVariablesPtr makeRasterVariables() {
  OdDbRasterVariablesPtr v = OdDbRasterVariables::createObject();
  v->setImageFrame(OdDbRasterVariables::kImageFrameBelow);
  v->setImageQuality(OdDbRasterVariables::kImageQualityDraft);
  v->setUserScale(OdDbRasterImageDef::kInch);
  return v;
}
OdDbRasterImageDefPtr makeImageDef() {
  OdDbRasterImageDefPtr d = OdDbRasterImageDef::createObject();
  d->setSourceFileName(u"photos/site\u00e9.png");
  d->setSize(OdGeVector2d(640.0, 480.0));
  d->setResolutionMMPerPixel(OdGeVector2d(0.25, 0.5));
  d->setResolutionUnits(OdDbRasterImageDef::kCentimeter);
  return d;
}
OdDbGroupPtr makeGroup() {
  OdDbGroupPtr g = OdDbGroup::createObject();
  g->setDescription(u"doors");
  g->setAnonymous();
  g->setSelectable(false);
  return g;
}
//! `older`: the new object's merge style (and soft entries), as files before AC1015 carry neither.
OdDbXrecordPtr makeXrecord(bool older) {
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  if (!older) x->setMergeStyle(OdDb::kDrcMangleName);
  return x;
}
OdDbDictionaryPtr makeDictionary(bool older) {
  OdDbDictionaryPtr d = OdDbDictionary::createObject();
  if (!older) {
    d->setMergeStyle(OdDb::kDrcUnmangleName);
    d->setTreatElementsAsHard(true);
  }
  return d;
}
//! Settings with every field the rows carry set; `withView`: the view to plot by name (to AC1015; later
//! files give it by handle).
void setPlotSettings(OdDbPlotSettings& p, bool withView) {
  p.setPlotSettingsName(u"A3 \u00e9");
  OdDbPlotSettings::Data s;
  s.cfgName = u"plotter.pc3";
  s.mediaName = u"ISO_A3";
  if (withView) s.viewName = u"front";
  s.styleSheet = u"mono.ctb";
  s.paperWidth = 420.0;
  s.paperHeight = 297.0;
  s.marginLeft = 5.0;
  s.marginBottom = 6.0;
  s.marginRight = 7.0;
  s.marginTop = 8.0;
  s.originX = 1.5;
  s.originY = 2.5;
  s.windowXMin = -1.0;
  s.windowYMin = -2.0;
  s.windowXMax = 30.0;
  s.windowYMax = 40.0;
  s.scaleNumerator = 2.0;
  s.scaleDenominator = 3.0;
  s.stdScaleType = 4;
  s.stdScale = 0.5;
  s.paperUnits = OdDbPlotSettings::kInches;
  s.rotation = OdDbPlotSettings::k270degrees;
  s.plotType = OdDbPlotSettings::kWindow;
  s.flags = 0x2A;
  p.setData(s);
}
OdDbPlotSettingsPtr makePlotSettings(bool withView) {
  OdDbPlotSettingsPtr p = OdDbPlotSettings::createObject();
  setPlotSettings(*p, withView);
  return p;
}
OdDbLayoutPtr makeLayout() {
  OdDbLayoutPtr l = OdDbLayout::createObject();
  l->setLayoutNameUnchecked(u"Sheet \u00e9");
  l->setTabOrder(3);
  l->setLIMMIN(OdGePoint2d(-1.0, -2.0));
  l->setLIMMAX(OdGePoint2d(420.0, 297.0));
  l->setINSBASE(OdGePoint3d(1.0, 2.0, 3.0));
  l->setEXTMIN(OdGePoint3d(-5.0, -6.0, -7.0));
  l->setEXTMAX(OdGePoint3d(50.0, 60.0, 70.0));
  return l;
}
OdDbMlineStylePtr makeMlineStyle() {
  OdDbMlineStylePtr s = OdDbMlineStyle::createObject();
  s->setNameUnchecked(u"WALL\u00e9");
  s->setDescription(u"two lines");
  s->setFlags(0x10 | 0x100);
  s->setFillColor(OdCmColor::fromIndex(30));
  s->setStartAngle(1.2);
  s->setEndAngle(2.0);
  return s;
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

//! Writes `e`'s record by `rows` in `version`, reads it back into a new object of its class and compares;
//! `constantRows` are the rows of values the record always writes as its default.
template <class Class, class Object>
void roundTrip(std::span<const DwgField<typename Class::Data>> rows, const Object& e, unsigned version,
               const std::string& what, bool everyFieldSet = true,
               std::initializer_list<std::size_t> constantRows = {}) {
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
    const bool constant = std::find(constantRows.begin(), constantRows.end(), i) != constantRows.end();
    if (everyFieldSet && row.kind != DwgKind::Packed && !constant) {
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
    roundTrip<DwgUcs>(DwgRecordFields<DxfUcsRecord>::kFields, *makeUcs(v < 1015), v, "UCS");
    roundTrip<DxfViewRecord>(DwgRecordFields<DxfViewRecord>::kFields, *makeView(), v, "VIEW");
  }
}

//! The dashes' packed row: every dash's values come back (a plain dash's scale, stored 1, as 0), a text
//! dash keeps its shape number for the strings area, and those beyond the record's twelve are passed over.
TEST_F(DwgFieldsTest, LinetypeDashesReadBackAndThoseBeyondTwelveArePassedOver) {
  using Linetype = DxfLinetypeRecord;
  for (unsigned v : kVersions) {
    for (int count : {3, 14}) {
      SCOPED_TRACE("AC" + std::to_string(v) + ", " + std::to_string(count) + " dashes");
      Linetype::Data written = Linetype::capture(*makeLinetype(count));
      written.dashes[2].shapeNumber = 7;  // the text's place in the strings area, as the writer sets it
      BitWriter w;
      writeDwgFields(w, std::span<const DwgField<Linetype::Data>>(DwgRecordFields<Linetype>::kFields), written, v,
                     Utf8Texts{});
      BitReader r(w.bytes().data(), w.bytes().size());
      r.setVersion(v);
      Linetype::Data read;
      readDwgFields(r, std::span<const DwgField<Linetype::Data>>(DwgRecordFields<Linetype>::kFields), read, v,
                    Utf8Texts{});
      EXPECT_EQ(r.bitPosition(), w.bitPosition());
      EXPECT_EQ(read.numDashes, count);
      EXPECT_EQ(read.comments, written.comments);
      EXPECT_EQ(read.patternLength, written.patternLength);
      ASSERT_EQ(read.dashes.size(), static_cast<std::size_t>(std::min(count, 12)));
      for (std::size_t i = 0; i < read.dashes.size(); ++i) {
        const Linetype::Dash& a = read.dashes[i];
        const Linetype::Dash& b = written.dashes[i];
        EXPECT_EQ(a.length, b.length) << i;
        EXPECT_EQ(a.shapeNumber, b.shapeNumber) << i;
        EXPECT_EQ(a.type, b.type) << i;
        EXPECT_EQ(a.scale, b.scale) << i;
        EXPECT_EQ(a.rotation, b.rotation) << i;
        EXPECT_EQ(a.offsetX, b.offsetX) << i;
        EXPECT_EQ(a.offsetY, b.offsetY) << i;
      }
      EXPECT_EQ(read.dashes[0].type, 0);
      EXPECT_EQ(read.dashes[1].type, 5);  // a shape, turning with the drawing
      EXPECT_EQ(read.dashes[2].type, 2);  // a text
      EXPECT_EQ(read.dashes[0].scale, 0.0);
    }
  }
}

//! A viewport record with its view, corners, drawing aids and coordinate system away from a new record's;
//! the width is not a round multiple of the height.
OdDbViewportTableRecordPtr makeViewport() {
  OdDbViewportTableRecordPtr r = OdDbViewportTableRecord::createObject();
  r->setHeight(3.0);
  r->setWidth(7.0);
  r->setCenterPoint(OdGePoint2d(5.0, -6.0));
  r->setTarget(OdGePoint3d(1.0, 2.0, 3.0));
  r->setViewDirection(kTilted);
  r->setViewTwist(0.4);
  r->setLensLength(85.0);
  r->setFrontClipDistance(2.0);
  r->setBackClipDistance(-3.0);
  r->setLowerLeftCorner(OdGePoint2d(0.25, 0.5));
  r->setUpperRightCorner(OdGePoint2d(0.75, 1.0));
  r->setGridIncrements(OdGeVector2d(2.0, 3.0));
  r->setSnapAngle(0.5);
  r->setSnapBase(OdGePoint2d(-1.0, -2.0));
  r->setSnapIncrements(OdGeVector2d(0.5, 0.25));
  r->setUcs(OdGePoint3d(1.0, 2.0, 3.0), OdGeVector3d(0.0, 1.0, 0.0), OdGeVector3d(-1.0, 0.0, 0.0));
  r->setElevation(4.5);
  return r;
}

//! The viewport's rows: what the record keeps comes back with the width as stored (7 over 3 would round
//! as a ratio), the settings the DXF record writes as constants travel as the record has them, and
//! every row's value is away from the default.
TEST_F(DwgFieldsTest, ViewportRecordReadsBackWithItsWidthAsStored) {
  using Viewport = DwgRecordFields<DxfViewportRecord>;
  OdDbViewportTableRecordPtr record = makeViewport();
  record->setPerspectiveEnabled(true);
  record->setFrontClipEnabled(true);
  record->setBackClipEnabled(true);
  record->setFrontClipAtEye(false);
  record->setUcsFollowMode(true);
  record->setRenderMode(3);
  record->setCircleSides(500);
  record->setFastZoomsEnabled(false);
  record->setIconEnabled(false);
  record->setGridEnabled(true);
  record->setSnapEnabled(true);
  record->setIsometricSnapEnabled(true);
  record->setSnapIsoPair(2);
  const Viewport::Data written = Viewport::capture(*record);
  const Viewport::Data defaults{};
  const std::span<const DwgField<Viewport::Data>> rows(Viewport::kFields);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].kind != DwgKind::Packed) {
      EXPECT_NE(valueOf(rows[i], written), valueOf(rows[i], defaults)) << "row " << i;
    }
  }
  for (unsigned v : kVersions) {
    SCOPED_TRACE("AC" + std::to_string(v));
    BitWriter w;
    writeDwgFields(w, rows, written, v);
    BitReader r(w.bytes().data(), w.bytes().size());
    r.setVersion(v);
    Viewport::Data read;
    readDwgFields(r, rows, read, v);
    EXPECT_EQ(r.bitPosition(), w.bitPosition());
    for (const DwgField<Viewport::Data>& row : rows) {
      if (dwgCarries(row.since, row.until, v)) {
        EXPECT_EQ(valueOf(row, read), valueOf(row, written));
      }
    }
    OdDbViewportTableRecordPtr back = OdDbViewportTableRecord::createObject();
    Viewport::apply(*back, read);
    EXPECT_EQ(back->width(), 7.0);
    const Viewport::Data again = Viewport::capture(*back);
    for (const DxfGroup<DxfViewportRecord::Data>& group : DxfViewportRecord::kGroups) {
      if (group.out == DxfOut::Constant || group.out == DxfOut::WrittenOnly) continue;  // not applied
      // The coordinate system and elevation travel from AC1015.
      const bool ucs = group.code == 110 || group.code == 111 || group.code == 112 || group.code == 146;
      if (ucs && v < 1015) continue;
      EXPECT_EQ(valueOf(group, static_cast<const DxfViewportRecord::Data&>(again)),
                valueOf(group, static_cast<const DxfViewportRecord::Data&>(written)))
          << "the member of group " << group.code;
    }
  }
}

//! The DWG viewport stops at the first value the record refuses (a zero view direction): those before it
//! are set, those after it keep the new record's.
TEST_F(DwgFieldsTest, AViewportStopsAtItsFirstRefusedValue) {
  using Viewport = DwgRecordFields<DxfViewportRecord>;
  Viewport::Data d = Viewport::capture(*makeViewport());
  d.direction = OdGeVector3d();
  OdDbViewportTableRecordPtr r = OdDbViewportTableRecord::createObject();
  const OdDbViewportTableRecordPtr fresh = OdDbViewportTableRecord::createObject();
  EXPECT_THROW(Viewport::apply(*r, d), OdError);
  EXPECT_EQ(r->width(), 7.0);
  EXPECT_EQ(r->target(), OdGePoint3d(1.0, 2.0, 3.0));
  EXPECT_EQ(r->viewDirection(), fresh->viewDirection());
  EXPECT_EQ(r->lensLength(), fresh->lensLength());
  EXPECT_EQ(r->lowerLeftCorner(), fresh->lowerLeftCorner());
}

//! The dimension style's rows, both tables: a record with every kept variable the rows carry moved off its
//! value (reals by 1.5, integers by 1, flags flipped, texts and colours set) comes back, the reader ends
//! where the writer did, and applied to a new record the values it accepts are the record's.
TEST_F(DwgFieldsTest, DimensionStyleVariablesReadBackInEveryVersion) {
  using Style = DxfDimStyleRecord;
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
  record->setDefaults(OdDb::kMetric);
  record->setDimclrd(OdCmColor::fromIndex(1));
  record->setDimclre(OdCmColor::fromIndex(2));
  record->setDimclrt(OdCmColor::fromIndex(3));
  record->setDimtfillclr(OdCmColor::fromIndex(4));
  for (unsigned v : kVersions) {
    SCOPED_TRACE("AC" + std::to_string(v));
    const std::span<const DwgField<Style::Data>> rows = DwgDimStyleFields::fields(v);
    Style::Data written = Style::capture(*record);
    std::size_t carried = 0;
    for (const DwgField<Style::Data>& row : rows) {
      if (!dwgCarries(row.since, row.until, v)) continue;
      ++carried;
      if (row.real) written.*row.real += 1.5;
      if (row.integer)
        written.*row.integer = row.kind == DwgKind::FlagBit ? !(written.*row.integer) : written.*row.integer + 1;
      if (row.text) written.*row.text += u"x\u00e9";
    }
    // Each variable of the version's table travels in one row.
    std::size_t variables = 0;
#define KIT_TEST_COUNT(kind, NAME, first) variables += (first) <= v ? 1 : 0;
    if (v < 1015) {
      KIT_DWG_DIMSTYLE_AC1014(KIT_TEST_COUNT)
    } else {
      KIT_DWG_DIMSTYLE(KIT_TEST_COUNT)
    }
#undef KIT_TEST_COUNT
    EXPECT_EQ(carried, variables);
    BitWriter w;
    writeDwgFields(w, rows, written, v, Utf8Texts{});
    BitReader r(w.bytes().data(), w.bytes().size());
    r.setVersion(v);
    Style::Data read = Style::capture(*OdDbDimStyleTableRecord::createObject());
    readDwgFields(r, rows, read, v, Utf8Texts{});
    EXPECT_EQ(r.bitPosition(), w.bitPosition());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (dwgCarries(rows[i].since, rows[i].until, v)) {
        EXPECT_EQ(valueOf(rows[i], read), valueOf(rows[i], written)) << "row " << i;
      }
    }
    // A record takes what its checks accept: those values come back through the record.
    OdDbDimStyleTableRecordPtr back = OdDbDimStyleTableRecord::createObject();
    Style::apply(*back, read);
    EXPECT_EQ(back->dimpost(), written.dimpost);
    EXPECT_EQ(back->dimscale(), written.dimscale);
    EXPECT_EQ(back->dimclrt(), OdCmColor::fromIndex(3));
    EXPECT_EQ(back->dimtol(), written.dimtol != 0);
  }
}

TEST_F(DwgFieldsTest, EveryDescribedObjectReadsBackWhatItsRowsWriteInEveryVersion) {
  for (unsigned v : kVersions) {
    const bool older = v < 1015;
    roundTrip<DxfDictionaryVarObject>(DwgObjectFields<DxfDictionaryVarObject>::kFields, *makeDictionaryVar(), v,
                                      "DICTIONARYVAR");
    roundTrip<DxfWipeoutVariablesObject>(DwgObjectFields<DxfWipeoutVariablesObject>::kFields, *makeWipeoutVariables(),
                                         v, "WIPEOUTVARIABLES");
    roundTrip<DxfRasterVariablesObject>(DwgObjectFields<DxfRasterVariablesObject>::kFields, *makeRasterVariables(), v,
                                        "RASTERVARIABLES");
    // The loaded flag is written as the definition has it (not loaded: no file behind it) and not read.
    roundTrip<DxfImageDefObject>(DwgObjectFields<DxfImageDefObject>::kFields, *makeImageDef(), v, "IMAGEDEF", true,
                                 {3});
    roundTrip<DxfGroupObject>(DwgObjectFields<DxfGroupObject>::kFields, *makeGroup(), v, "GROUP");
    roundTrip<DxfXrecordObject>(DwgObjectFields<DxfXrecordObject>::kFields, *makeXrecord(older), v, "XRECORD");
    roundTrip<DxfDictionaryObject>(DwgObjectFields<DxfDictionaryObject>::kFields, *makeDictionary(older), v,
                                   "DICTIONARY");
    // The paper image's origin is written 0.
    roundTrip<DxfPlotSettingsObject>(DwgObjectFields<DxfPlotSettingsObject>::kFields, *makePlotSettings(v <= 1015), v,
                                     "PLOTSETTINGS", true, {25, 26});
    // The layout's flags travel beside the record (its 70 is written 1), its coordinate system as the world's.
    roundTrip<DxfLayoutObject>(DwgObjectFields<DxfLayoutObject>::kFields, *makeLayout(), v, "LAYOUT", true,
                               {2, 3, 7, 8, 9, 10});
    roundTrip<DxfMlineStyleObject>(DwgObjectFields<DxfMlineStyleObject>::kFields, *makeMlineStyle(), v, "MLINESTYLE");
  }
}

// ---- texts, shapes, tolerance frames and polylines (DwgTextEntities_p.h, DwgPolylines_p.h) ----

//! The values of `rows` (of one object, in order) that `d` gives in files of `version`.
template <class Data>
std::vector<std::string> rowValues(std::initializer_list<std::span<const DwgField<Data>>> rows, const Data& d,
                                   unsigned version) {
  std::vector<std::string> values;
  for (std::span<const DwgField<Data>> part : rows) {
    for (const DwgField<Data>& row : part) {
      if (dwgCarries(row.since, row.until, version)) values.push_back(valueOf(row, d));
    }
  }
  return values;
}

//! Whether `row` holds the flags of the values a form leaves out at their defaults (0 with every value set).
template <class Data>
bool namesWhatIsLeftOut(const DwgField<Data>&) {
  return false;
}
bool namesWhatIsLeftOut(const DwgField<DwgTextData>& row) { return row.integer == &DwgTextData::dataFlags; }

//! `Dwg`'s record of `e` (with `unkept`, the values the kit does not keep, set away from their defaults)
//! written by `rows` in `version` and read back: the record read gives every row's value again, and so
//! does the record of a new object it is applied to once `unkept` is set on it too. `everyFieldSet`: each
//! carried row that is not packed is away from the record's default.
template <class Dwg, class Object>
void roundTripRows(std::initializer_list<std::span<const DwgField<typename Dwg::Data>>> rows, const Object& e,
                   unsigned version, const std::string& what, bool everyFieldSet,
                   const std::function<void(typename Dwg::Data&)>& unkept = {}) {
  SCOPED_TRACE(what + " in AC" + std::to_string(version));
  using Data = typename Dwg::Data;
  Data written = Dwg::capture(e);
  if (unkept) unkept(written);
  BitWriter w;
  for (std::span<const DwgField<Data>> part : rows) writeDwgFields(w, part, written, version, Utf8Texts{});
  BitReader r(w.bytes().data(), w.bytes().size());
  r.setVersion(version);
  Data read;
  for (std::span<const DwgField<Data>> part : rows) readDwgFields(r, part, read, version, Utf8Texts{});
  EXPECT_EQ(r.bitPosition(), w.bitPosition()) << "the reader ends elsewhere than the writer";
  EXPECT_EQ(rowValues(rows, read, version), rowValues(rows, written, version)) << "as read";
  OdSmartPtr<Object> back = Object::createObject();
  Dwg::apply(*back, read);
  Data again = Dwg::capture(*back);
  if (unkept) unkept(again);
  EXPECT_EQ(rowValues(rows, again, version), rowValues(rows, written, version)) << "as applied";
  if (!everyFieldSet) return;
  const Data defaults{};
  for (std::span<const DwgField<Data>> part : rows) {
    for (std::size_t i = 0; i < part.size(); ++i) {
      const DwgField<Data>& row = part[i];
      if (dwgCarries(row.since, row.until, version) && row.kind != DwgKind::Packed && !namesWhatIsLeftOut(row)) {
        EXPECT_NE(valueOf(row, written), valueOf(row, defaults)) << "row " << i;
      }
    }
  }
}

//! A text with every value away from its default (`plain`: every value the AC1015 flags leave out at it).
template <class T>
OdSmartPtr<T> makeText(bool plain) {
  OdSmartPtr<T> e = T::createObject();
  e->setPosition(OdGePoint3d(1.5, -2.5, plain ? 0.0 : 3.0));
  e->setTextString(u"Wert \u00fc");
  e->setHeight(plain ? 1.0 : 2.5);
  if (plain) return e;
  e->setNormal(kTilted);
  e->setThickness(0.5);
  e->setAlignmentPoint(OdGePoint3d(7.0, 8.0, 3.0));
  e->setRotation(0.5);
  e->setWidthFactor(0.8);
  e->setOblique(0.2);
  e->mirrorInX(true);
  e->setHorizontalMode(OdDbText::kTextCenter);
  e->setVerticalMode(OdDbText::kTextTop);
  return e;
}
OdDbAttributePtr makeAttribute(bool plain) {
  OdDbAttributePtr e = makeText<OdDbAttribute>(plain);
  e->setTag(u"TAG");
  e->setFieldLength(12);
  e->setInvisible(true);
  e->setConstant(true);
  e->setLockPositionInBlock(!plain);
  return e;
}
OdDbAttributeDefinitionPtr makeDefinition(bool plain) {
  OdDbAttributeDefinitionPtr e = makeText<OdDbAttributeDefinition>(plain);
  e->setTag(u"TAG");
  e->setPrompt(u"Wie?");
  e->setFieldLength(7);
  e->setInvisible(true);
  e->setConstant(true);
  e->setLockPositionInBlock(!plain);
  e->setVerifiable(true);
  e->setPreset(true);
  return e;
}
OdDbMTextPtr makeMText() {
  OdDbMTextPtr e = OdDbMText::createObject();
  e->setLocation(OdGePoint3d(1.0, 2.0, 3.0));
  e->setNormal(kTilted);
  e->setDirection(OdGeVector3d(1.0, 0.0, 0.0));
  e->setWidth(10.0);
  e->setTextHeight(2.0);
  e->setAttachment(OdDbMText::kMiddleCenter);
  e->setFlowDirection(OdDbMText::kTtoB);
  e->setContents(u"erste\\Pzweite \u00e9");
  e->setLineSpacingStyle(2);
  e->setLineSpacingFactor(1.5);
  return e;
}
OdDbShapePtr makeShape() {
  OdDbShapePtr e = OdDbShape::createObject();
  e->setPosition(OdGePoint3d(4.0, 5.0, 6.0));
  e->setSize(2.0);
  e->setRotation(0.4);
  e->setWidthFactor(0.7);
  e->setOblique(0.1);
  e->setThickness(0.3);
  e->setShapeNumber(135);
  e->setNormal(kTilted);
  return e;
}
OdDbFcfPtr makeFrame() {
  OdDbFcfPtr e = OdDbFcf::createObject();
  e->setLocation(OdGePoint3d(1.0, 1.0, 2.0));
  e->setNormal(kTilted);
  e->setDirection(OdGeVector3d(0.0, 0.8, -0.6));
  e->setText(u"{\\Fgdt;j}%%v0.5");
  return e;
}
//! Three vertices with bulges and (`widths`) widths of their own, else a constant width.
OdDbPolylinePtr makeLwPolyline(bool widths) {
  OdDbPolylinePtr e = OdDbPolyline::createObject();
  e->addVertexAt(0, OdGePoint2d(1.0, 2.0), 0.5, widths ? 0.25 : 0.0, widths ? 0.75 : 0.0);
  e->addVertexAt(1, OdGePoint2d(1.0, 6.0), 0.0, widths ? 1.0 : 0.0, widths ? 0.5 : 0.0);  // x repeats
  e->addVertexAt(2, OdGePoint2d(4.0, 6.0), -1.0, 0.0, 0.0);
  if (!widths) e->setConstantWidth(0.4);
  e->setClosed(true);
  e->setElevation(2.5);
  e->setThickness(0.5);
  e->setNormal(kTilted);
  return e;
}
OdDb2dPolylinePtr make2dPolyline() {
  OdDb2dPolylinePtr e = OdDb2dPolyline::createObject();
  e->setNormal(kTilted);
  e->setElevation(1.5);
  e->setThickness(0.25);
  e->setDefaultStartWidth(0.5);
  e->setDefaultEndWidth(0.75);
  e->setPolyType(OdDb::k2dQuadSplinePoly);
  e->makeClosed();
  return e;
}
OdDb3dPolylinePtr make3dPolyline(OdDb::Poly3dType type) {
  OdDb3dPolylinePtr e = OdDb3dPolyline::createObject();
  e->setPolyType(type);
  e->makeClosed();
  return e;
}
OdDbPolygonMeshPtr makeMesh() {
  OdDbPolygonMeshPtr e = OdDbPolygonMesh::createObject();
  e->setMSize(3);
  e->setNSize(4);
  e->makeMClosed();
  e->makeNClosed();
  e->setPolyMeshType(OdDb::kBezierSurfaceMesh);
  return e;
}
//! A spline-fit vertex with a tangent and two widths (`equal`: a curve-fit one without a tangent whose
//! widths are equal, stored once).
OdDb2dVertexPtr make2dVertex(bool equal) {
  OdDb2dVertexPtr e = OdDb2dVertex::createObject();
  e->setPosition(OdGePoint3d(1.0, 2.0, 3.0));
  e->setStartWidth(equal ? 0.4 : 0.5);
  e->setEndWidth(equal ? 0.4 : 0.25);
  e->setBulge(0.3);
  if (!equal) {
    e->setTangent(0.7);
    e->useTangent();
  }
  e->setVertexType(equal ? OdDb::k2dCurveFitVertex : OdDb::k2dSplineFitVertex);
  return e;
}
template <class T>
OdSmartPtr<T> make3dVertex() {
  OdSmartPtr<T> e = T::createObject();
  e->setPosition(OdGePoint3d(-1.0, 2.0, -3.0));
  if constexpr (std::is_same_v<T, OdDb3dPolylineVertex>) e->setVertexType(OdDb::k3dControlVertex);
  return e;
}
OdDbFaceRecordPtr makeFaceRecord() {
  OdDbFaceRecordPtr e = OdDbFaceRecord::createObject();
  const OdInt16 indices[] = {1, -2, 3, 4};  // the edge after vertex 2 invisible
  for (int i = 0; i < 4; ++i) e->setVertexAt(i, indices[i]);
  return e;
}

template <class Dwg>
using Rows = std::span<const DwgField<typename Dwg::Data>>;

TEST_F(DwgFieldsTest, TextAndPolylineClassesReadBackWhatTheirRowsWriteInEveryVersion) {
  for (unsigned v : kVersions) {
    for (bool plain : {false, true}) {
      const std::string form = plain ? " (defaults)" : "";
      roundTripRows<DwgText>({Rows<DwgText>(DwgText::kFields)}, *makeText<OdDbText>(plain), v, "TEXT" + form, !plain);
      roundTripRows<DwgAttribute>({DwgAttribute::kFields, DwgAttribute::kAttributeFields}, *makeAttribute(plain), v,
                                  "ATTRIB" + form, !plain);
      roundTripRows<DwgAttributeDefinition>({DwgAttributeDefinition::kFields, DwgAttributeDefinition::kAttributeFields,
                                             DwgAttributeDefinition::kDefinitionFields},
                                            *makeDefinition(plain), v, "ATTDEF" + form, !plain);
    }
    roundTripRows<DwgMText>({Rows<DwgMText>(DwgMText::kFields)}, *makeMText(), v, "MTEXT", true, [](DwgMTextData& d) {
      d.frameHeight = 4.5;
      d.extentsHeight = 3.0;
      d.extentsWidth = 9.5;
      d.trailingBit = 1;
    });
    roundTripRows<DwgShape>({Rows<DwgShape>(DwgShape::kFields)}, *makeShape(), v, "SHAPE", true);
    roundTripRows<DwgTolerance>({Rows<DwgTolerance>(DwgTolerance::kFields)}, *makeFrame(), v, "TOLERANCE", true,
                                [](DwgToleranceData& d) {
                                  d.olderShort = 1;
                                  d.olderHeight = 0.18;
                                  d.olderGap = 0.09;
                                });
    for (bool widths : {true, false}) {
      roundTripRows<DwgLwPolyline>({Rows<DwgLwPolyline>(DwgLwPolyline::kFields)}, *makeLwPolyline(widths), v,
                                   widths ? "LWPOLYLINE (widths)" : "LWPOLYLINE (constant width)", false);
    }
    roundTripRows<Dwg2dPolyline>({Rows<Dwg2dPolyline>(Dwg2dPolyline::kFields)}, *make2dPolyline(), v, "POLYLINE 2D",
                                 true);
    for (OdDb::Poly3dType type : {OdDb::k3dQuadSplinePoly, OdDb::k3dCubicSplinePoly}) {
      roundTripRows<Dwg3dPolyline>({Rows<Dwg3dPolyline>(Dwg3dPolyline::kFields)}, *make3dPolyline(type), v,
                                   "POLYLINE 3D", false);
    }
    roundTripRows<DwgPolygonMesh>({Rows<DwgPolygonMesh>(DwgPolygonMesh::kFields)}, *makeMesh(), v, "POLYLINE mesh",
                                  true, [](DwgPolylineData& d) {
                                    d.densityM = 6;
                                    d.densityN = 8;
                                  });
    for (bool equal : {false, true}) {
      roundTripRows<Dwg2dVertex>({Rows<Dwg2dVertex>(Dwg2dVertex::kFields)}, *make2dVertex(equal), v,
                                 equal ? "VERTEX 2D (equal widths)" : "VERTEX 2D", false);
    }
    roundTripRows<Dwg3dVertex>({Rows<Dwg3dVertex>(Dwg3dVertex::kFields)}, *make3dVertex<OdDb3dPolylineVertex>(), v,
                               "VERTEX 3D", true);
    roundTripRows<DwgPolygonMeshVertex>({Rows<DwgPolygonMeshVertex>(DwgPolygonMeshVertex::kFields)},
                                        *make3dVertex<OdDbPolygonMeshVertex>(), v, "VERTEX mesh", true);
    roundTripRows<DwgPolyFaceMeshVertex>({Rows<DwgPolyFaceMeshVertex>(DwgPolyFaceMeshVertex::kFields)},
                                         *make3dVertex<OdDbPolyFaceMeshVertex>(), v, "VERTEX polyface", true);
    roundTripRows<DwgFaceRecord>({Rows<DwgFaceRecord>(DwgFaceRecord::kFields)}, *makeFaceRecord(), v, "face record",
                                 true);
  }
}

//! The sizes of the text's two forms counted by hand from the bit-stream kinds: AC1015's flags leave out
//! each value at its default, AC1014 stores them all.
// A light-weight polyline's record laid out by hand as the format has it: thickness a bit double and
// normal three, in every version; from AC1024 on, flag 1024 brings vertex ids (a count between those of
// the bulges and the widths, the ids between the bulges and the widths), which the points and widths
// after them must not swallow.
TEST_F(DwgFieldsTest, ALightweightPolylineReadsEveryFlagOfTheFormat) {
  for (unsigned version : {1015u, 1018u, 1024u, 1032u}) {
    SCOPED_TRACE(version);
    const bool ids = version >= 1024;
    BitWriter w;
    w.writeBS(static_cast<std::int16_t>(1 | 2 | 16 | 32 | 128 | (ids ? 1024 : 0)));
    w.writeBD(2.5);  // thickness
    w.write3BD(Point3{0.0, 0.6, 0.8});
    w.writeBL(2);  // points
    w.writeBL(2);  // bulges
    if (ids) w.writeBL(2);
    w.writeBL(2);  // widths
    w.write2RD(Point2{3, 4});
    w.writeDD(7, 3);
    w.writeDD(4, 4);
    w.writeBD(0.25);
    w.writeBD(0.0);
    if (ids) {
      w.writeBL(11);
      w.writeBL(12);
    }
    for (double width : {0.5, 0.75, 1.0, 1.25}) w.writeBD(width);
    BitReader r(w.bytes().data(), w.bytes().size());
    r.setVersion(version);
    DwgLwPolyline::Data d;
    readDwgFields(r, std::span<const DwgField<DwgLwPolyline::Data>>(DwgLwPolyline::kFields), d, version, Utf8Texts{});
    EXPECT_EQ(r.bitPosition(), w.bitPosition());
    EXPECT_EQ(d.thickness, 2.5);
    EXPECT_EQ(d.normal, OdGeVector3d(0.0, 0.6, 0.8));
    ASSERT_EQ(d.vertices.size(), 2u);
    EXPECT_EQ(d.vertices[1].point, OdGePoint2d(7, 4));
    EXPECT_EQ(d.vertices[0].bulge, 0.25);
    EXPECT_EQ(d.vertices[1].startWidth, 1.0);
    EXPECT_EQ(d.vertices[1].endWidth, 1.25);
  }
}

TEST_F(DwgFieldsTest, PlainTextsTakeTheBitsTheirFormCounts) {
  // The text "a": a bit short of its length 1 (2 + 8 bits), one char.
  const std::size_t value = 10 + 8;
  struct Case {
    unsigned version;
    std::size_t bits;
  } cases[] = {
      // flags, 2RD position, BE (the Z axis), BT (0), RD height, the value
      {1015, 8 + 128 + 1 + 1 + 64 + value},
      // BD elevation 0, 2RD position and alignment, 3BD normal (0, 0, 1), BD thickness, oblique, rotation,
      // height 1 and width factor 1, the value, three BS 0
      {1014, 2 + 128 + 128 + 6 + 2 + 2 + 2 + 2 + 2 + value + 3 * 2},
  };
  OdDbTextPtr e = OdDbText::createObject();
  e->setPosition(OdGePoint3d(3.25, -1.0, 0.0));
  e->setTextString(u"a");
  e->setHeight(1.0);
  const DwgTextData d = DwgText::capture(*e);
  EXPECT_EQ(d.dataFlags, 0xFF);
  for (const Case& c : cases) {
    BitWriter w;
    writeDwgFields<DwgTextData>(w, DwgText::kFields, d, c.version, Utf8Texts{});
    EXPECT_EQ(w.bitPosition(), c.bits) << "AC" << c.version;
  }
}

//! What the DWG form of a value says beyond the rows' round trip: a line spacing of 0 or less keeps the
//! text's (as from DXF), a light-weight polyline with widths at its vertices keeps no constant width the
//! file gives too, and counts the data cannot hold are refused before anything is made for them.
TEST_F(DwgFieldsTest, ReadValuesFollowTheRulesOfTheirRecords) {
  for (double spacing : {0.0, -2.0}) {
    DwgMTextData written = DwgMText::capture(*makeMText());
    written.spacingFactor = spacing;
    BitWriter w;
    writeDwgFields<DwgMTextData>(w, DwgMText::kFields, written, 1015, Utf8Texts{});
    BitReader r(w.bytes().data(), w.bytes().size());
    r.setVersion(1015);
    DwgMTextData read;
    readDwgFields<DwgMTextData>(r, DwgMText::kFields, read, 1015, Utf8Texts{});
    OdDbMTextPtr e = OdDbMText::createObject();
    DwgMText::apply(*e, read);
    EXPECT_EQ(e->lineSpacingFactor(), 1.0) << spacing;
  }

  // Widths at the vertices (all "unset") and a constant width: the list of widths wins, as it always has.
  DwgLwPolylineData both = DwgLwPolyline::capture(*makeLwPolyline(true));
  both.dataFlags |= 4;
  both.constantWidth = 3.0;
  for (DwgLwPolylineData::Vertex& v : both.vertices) v.startWidth = v.endWidth = -1.0;
  BitWriter w;
  writeDwgFields<DwgLwPolylineData>(w, DwgLwPolyline::kFields, both, 1015);
  BitReader r(w.bytes().data(), w.bytes().size());
  r.setVersion(1015);
  DwgLwPolylineData read;
  readDwgFields<DwgLwPolylineData>(r, DwgLwPolyline::kFields, read, 1015);
  OdDbPolylinePtr e = OdDbPolyline::createObject();
  DwgLwPolyline::apply(*e, read);
  EXPECT_NE(e->getConstantWidth(), 3.0);
  ASSERT_EQ(e->numVerts(), 3u);

  // A million vertices, bulges or widths in data of a few bytes.
  struct Counts {
    int flags;
    std::int32_t points, bulges, widths;
  } counts[] = {{0, 1 << 20, 0, 0}, {16, 2, 1 << 20, 0}, {32, 2, 0, 1 << 20}};
  for (const Counts& c : counts) {
    BitWriter huge;
    huge.writeBS(static_cast<std::int16_t>(c.flags));
    huge.writeBL(c.points);
    if (c.flags & 16) huge.writeBL(c.bulges);
    if (c.flags & 32) huge.writeBL(c.widths);
    BitReader in(huge.bytes().data(), huge.bytes().size());
    in.setVersion(1015);
    DwgLwPolylineData d;
    EXPECT_THROW(readDwgFields<DwgLwPolylineData>(in, DwgLwPolyline::kFields, d, 1015), BitOverrun) << c.flags;
  }
}

// ---- block references and multiple inserts ----

//! A reference's record as its writer fills it: attributes follow, two of them.
template <class Class>
struct WithAttributes : Class {
  static typename Class::Data capture(const OdDbBlockReference& r) {
    typename Class::Data d = Class::capture(r);
    d.follows = 1;
    d.owned = 2;
    return d;
  }
};

template <class T>
OdSmartPtr<T> makeInsert(const OdGeScale3d& scale) {
  OdSmartPtr<T> e = T::createObject();
  e->setPosition(OdGePoint3d(3.0, -4.0, 5.5));
  e->setScaleFactors(scale);
  e->setRotation(0.75);
  e->setNormal(kTilted);
  return e;
}

TEST_F(DwgFieldsTest, InsertsReadBackWhatTheirRowsWriteInEveryVersion) {
  // Each packed form of the scale: 1, x 1, uniform, each its own.
  const OdGeScale3d scales[] = {{1.0, 1.0, 1.0}, {1.0, 2.0, -3.0}, {2.5, 2.5, 2.5}, {2.0, -3.0, 0.5}};
  for (unsigned v : kVersions) {
    for (const OdGeScale3d& s : scales) {
      const std::string form =
          " scaled " + std::to_string(s.sx) + "," + std::to_string(s.sy) + "," + std::to_string(s.sz);
      roundTrip<WithAttributes<DxfBlockReference>>(kDwgInsertFields, *makeInsert<OdDbBlockReference>(s), v,
                                                   "INSERT" + form, false);
      OdDbMInsertBlockPtr m = makeInsert<OdDbMInsertBlock>(s);
      m->setColumns(3);
      m->setRows(4);
      m->setColumnSpacing(1.5);
      m->setRowSpacing(-2.25);
      roundTrip<WithAttributes<DxfMInsert>>(kDwgMInsertFields, *m, v, "MINSERT" + form, false);
    }
    // Whether attributes follow, and from AC1018 on how many: a reference without them stores no count.
    for (int follows : {0, 1}) {
      DxfInsertData d;
      d.follows = follows;
      d.owned = follows ? 7 : 0;
      BitWriter w;
      writeDwgFields<DxfInsertData>(w, kDwgInsertFields, d, v);
      BitReader r(w.bytes().data(), w.bytes().size());
      r.setVersion(v);
      DxfInsertData read;
      read.owned = -1;
      readDwgFields<DxfInsertData>(r, kDwgInsertFields, read, v);
      EXPECT_EQ(r.bitPosition(), w.bitPosition()) << v;
      EXPECT_EQ(read.follows, follows) << v;
      EXPECT_EQ(read.owned, v < 1018 ? -1 : follows ? 7 : 0) << v;  // (-1: not read)
    }
  }
}

// ---- splines ----

//! Splines of each stored form (DWG keeps no normal: these have none): rational control points with their
//! own tolerances, a closed cubic, fit points with tangents, fit points of degree 2 without.
std::vector<OdDbSplinePtr> makeSplines() {
  OdGePoint3dArray control;
  for (const OdGePoint3d& p :
       {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0.5), OdGePoint3d(3, 2, 0), OdGePoint3d(4, 0, 1)})
    control.append(p);
  OdGeDoubleArray knots, weights;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
  for (double w : {1.0, 0.5, 2.0, 1.0}) weights.append(w);
  std::vector<OdDbSplinePtr> all;
  all.push_back(OdDbSpline::createObject());
  all.back()->setNurbsData(3, true, false, false, control, knots, weights, 1e-9, 1e-8);
  all.push_back(OdDbSpline::createObject());
  all.back()->setNurbsData(3, false, true, false, control, knots, OdGeDoubleArray());
  OdGePoint3dArray fit;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 1), OdGePoint3d(5, -1, 0)}) fit.append(p);
  all.push_back(OdDbSpline::createObject());
  all.back()->setFitData(fit, 3, 0.01, OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0.5));
  all.push_back(OdDbSpline::createObject());
  all.back()->setFitData(fit, 2, 0.0, OdGeVector3d(), OdGeVector3d());
  return all;
}

TEST_F(DwgFieldsTest, SplinesReadBackWhatTheirRowsWriteInEveryVersion) {
  const std::vector<OdDbSplinePtr> splines = makeSplines();
  for (unsigned v : kVersions) {
    for (std::size_t i = 0; i < splines.size(); ++i) {
      const OdDbSpline& original = *splines[i];
      roundTrip<DxfSpline>(kDwgSplineFields, original, v, "SPLINE " + std::to_string(i), false);
      // The lists and the curve, which the rows' members do not name.
      const DxfSplineData written = DxfSpline::capture(original);
      BitWriter w;
      writeDwgFields<DxfSplineData>(w, kDwgSplineFields, written, v);
      BitReader r(w.bytes().data(), w.bytes().size());
      r.setVersion(v);
      DxfSplineData read;
      readDwgFields<DxfSplineData>(r, kDwgSplineFields, read, v);
      OdDbSplinePtr back = OdDbSpline::createObject();
      ASSERT_TRUE(DxfSpline::apply(*back, read)) << i << " in " << v;
      const DxfSplineData again = DxfSpline::capture(*back);
      EXPECT_EQ(again.fitDegree, written.fitDegree) << i << " in " << v;
      EXPECT_EQ(again.fit.size(), written.fit.size()) << i << " in " << v;
      EXPECT_EQ(again.weights.size(), written.weights.size()) << i << " in " << v;
      EXPECT_EQ(again.knots.size(), written.knots.size()) << i << " in " << v;
      double far = 0.0;
      for (int k = 0; k <= 200; ++k) {
        const double t = original.startParam() + (original.endParam() - original.startParam()) * k / 200.0;
        far = std::max(far, original.evalPoint(t).distanceTo(back->evalPoint(t)));
      }
      EXPECT_LT(far, 1e-12) << i << " in " << v;
    }
  }
  // A count the data cannot hold is an overrun, not a list that long: a million control points in 8 bytes.
  BitWriter w;
  w.writeBL(1);
  w.writeBL(3);
  for (int flag = 0; flag < 3; ++flag) w.writeB(false);
  w.writeBD(1e-10);
  w.writeBD(1e-10);
  w.writeBL(0);
  w.writeBL(1000000);
  w.writeB(false);
  for (int k = 0; k < 8; ++k) w.writeRC(0);
  BitReader r(w.bytes().data(), w.bytes().size());
  DxfSplineData read;
  EXPECT_THROW(readDwgFields<DxfSplineData>(r, kDwgSplineFields, read, 1015), BitOverrun);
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
  d.p17 = OdGePoint3d(-4.0, 7.0, 6.5);
  d.arcStart = 0.6;
  d.arcEnd = 2.25;
  d.partial = 1;
  d.hasLeader = 1;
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
    check(DxfArcDimension{});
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

// ---- hatches and spatial filters (DwgHatch_p.h, DwgSpatialFilter_p.h) ----

//! The hatch's conversions with the DWG form's capture (spline edges as themselves); a step the kit
//! refuses fails the test.
struct WholeHatch {
  using Data = DwgHatchData;
  static constexpr const auto& kGroups = DxfHatch::kGroups;
  static void apply(OdDbHatch& h, const Data& d) {
    DxfHatch::apply(h, d, [](auto&& set) { set(); });
  }
  static Data capture(const OdDbHatch& h) { return DwgHatch::capture(h); }
};

std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.12g", v);
  return buffer;
}
std::string text(const OdGePoint2d& p) { return number(p.x) + "," + number(p.y); }

//! Everything a hatch record holds but the gradient, as text (reals to 12 digits: a clockwise arc's
//! angles come back as 2 pi minus what the file stores); a polyline's bulges one a vertex, as the file
//! gives them.
std::string describe(const DwgHatchData& d, bool pixelSize = true) {
  std::string s = "elevation " + number(d.elevation.z) + " normal " + text(d.normal) + " name " +
                  std::string(d.name.toUtf8().view()) + " solid " + std::to_string(d.solid) + " associative " +
                  std::to_string(d.associative) + " style " + std::to_string(d.style) + " type " +
                  std::to_string(d.patternType) + " angle " + number(d.angle) + " scale " + number(d.scale) +
                  " double " + std::to_string(d.isDouble);
  if (pixelSize) s += " pixel " + number(d.pixelSize);
  for (const DwgHatchData::Loop& l : d.loops) {
    s += "\nloop " + std::to_string(l.type);
    for (std::size_t k = 0; k < l.vertices.size(); ++k)
      s += " " + text(l.vertices[k]) + "/" + number(k < l.bulges.size() ? l.bulges[k] : 0.0);
    for (const DwgHatchData::Edge& e : l.edges) {
      s += "\n  edge " + std::to_string(e.kind) + " " + text(e.a) + " " + text(e.b) + " " + number(e.size) + " " +
           number(e.start) + ".." + number(e.end) + (e.ccw ? " ccw" : " cw") + " degree " + std::to_string(e.degree) +
           (e.rational ? " rational" : "") + (e.periodic ? " periodic" : "");
      for (double k : e.knots) s += " k" + number(k);
      for (const OdGePoint2d& p : e.points) s += " p" + text(p);
      for (double w : e.weights) s += " w" + number(w);
    }
  }
  for (const DwgHatchData::PatternLine& l : d.lines) {
    s += "\nline " + number(l.angle) + " " + text(l.base) + " " + number(l.offset.x) + "," + number(l.offset.y);
    for (double dash : l.dashes) s += " " + number(dash);
  }
  for (const OdGePoint2d& p : d.seeds) s += "\nseed " + text(p);
  return s;
}

DwgHatchData::Edge edge(int kind, OdGePoint2d a, OdGePoint2d b, double size, double start, double end, bool ccw) {
  DwgHatchData::Edge e;
  e.kind = kind;
  e.a = a;
  e.b = b;
  e.size = size;
  e.start = start;
  e.end = end;
  e.ccw = ccw;
  return e;
}
DwgHatchData::Edge splineEdge(bool rational) {
  DwgHatchData::Edge e;
  e.kind = 4;
  e.degree = rational ? 2 : 3;
  e.rational = rational;
  e.knots = rational ? std::vector<double>{0, 0, 0, 1, 1, 1} : std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1};
  e.points = {{10, 10}, {12, 13}, {11, 17}};
  if (!rational) e.points.push_back({10, 20});
  if (rational) e.weights = {1.0, 0.5, 1.0};
  return e;
}

//! A patterned hatch with every kind of loop and edge (a bulged polyline; lines, arcs and elliptical arcs
//! turning both ways, splines with and without weights in a derived loop), pattern lines and seed points;
//! and a solid fill of one polyline without bulges.
OdDbHatchPtr makeHatch(bool solid) {
  DwgHatchData d;
  d.elevation = OdGePoint3d(0, 0, 2.5);
  d.normal = kTilted;
  d.associative = 1;
  d.style = 1;
  DwgHatchData::Loop outer;
  outer.type = OdDbHatch::kExternal | OdDbHatch::kPolyline;
  outer.vertices = {{0, 0}, {30, 0}, {30, 25}, {0, 25}};
  if (!solid) outer.bulges = {0.3, 0.0, -0.5, 0.0};
  d.loops.push_back(outer);
  if (solid) {
    d.solid = 1;
    d.name = u"SOLID";
  } else {
    d.name = u"MINE\u00e9";
    d.patternType = OdDbHatch::kCustomDefined;
    d.angle = 0.4;
    d.scale = 2.5;
    d.isDouble = 1;
    DwgHatchData::Loop edges;
    edges.type = OdDbHatch::kDerived | OdDbHatch::kOutermost;
    edges.edges = {edge(1, {2, 2}, {8, 2}, 0, 0, 0, false),
                   edge(2, {8, 4}, {}, 2.0, 0.25, 2.5, true),
                   edge(2, {5, 8}, {}, 1.5, 0.5, 4.0, false),
                   edge(3, {5, 12}, {3, 1}, 0.5, 0.2, 3.0, true),
                   edge(3, {5, 16}, {-1, 2}, 0.25, 1.0, 5.5, false),
                   splineEdge(false),
                   splineEdge(true)};
    d.loops.push_back(edges);
    d.lines = {{0.0, {0.5, 0.25}, {0.1, 3.175}, {}}, {0.7853981634, {1, 2}, {-2.245, 2.245}, {3.0, -1.5, 0.0}}};
    d.seeds = {{1, 1}, {20, 20}};
  }
  OdDbHatchPtr h = OdDbHatch::createObject();
  WholeHatch::apply(*h, d);
  return h;
}

//! A hatch's values before its loops: elevation, normal, name, not solid, not associative.
void writeHatchHead(BitWriter& w) {
  w.writeBD(0.0);
  w.write3BD(Point3{0, 0, 1});
  w.writeTV("X");
  w.writeB(false);
  w.writeB(false);
}

//! The rows write and read back every part of the record (loops, edges, pattern lines and seed points
//! compared whole), and the kit hatch made from what was read captures the same record.
TEST_F(DwgFieldsTest, HatchesReadBackWhatTheirRowsWriteInEveryVersion) {
  for (bool solid : {false, true}) {
    const OdDbHatchPtr h = makeHatch(solid);
    const DwgHatchData written = DwgHatch::capture(*h);
    ASSERT_EQ(written.loops.size(), solid ? 1u : 2u);
    if (!solid) {
      ASSERT_EQ(written.loops[1].edges.back().kind, 4) << "the capture keeps spline edges";
    }
    for (unsigned v : kVersions) {
      SCOPED_TRACE(std::string(solid ? "solid" : "patterned") + " in AC" + std::to_string(v));
      roundTrip<WholeHatch>(DwgHatch::kFields, *h, v, "HATCH", false);
      BitWriter w;
      writeDwgFields<DwgHatchData>(w, DwgHatch::kGradientFields, written, v, Utf8Texts{});
      writeDwgFields<DwgHatchData>(w, DwgHatch::kFields, written, v, Utf8Texts{});
      BitReader r(w.bytes().data(), w.bytes().size());
      r.setVersion(v);
      DwgHatchData read;
      readDwgFields<DwgHatchData>(r, DwgHatch::kGradientFields, read, v, Utf8Texts{});
      EXPECT_FALSE(read.gradient);
      readDwgFields<DwgHatchData>(r, DwgHatch::kFields, read, v, Utf8Texts{});
      EXPECT_EQ(r.bitPosition(), w.bitPosition());
      EXPECT_EQ(describe(read), describe(written));
      OdDbHatchPtr back = OdDbHatch::createObject();
      WholeHatch::apply(*back, read);
      EXPECT_EQ(describe(DwgHatch::capture(*back), false), describe(written, false));
    }
  }
}

//! The gradient ahead of the hatch data from AC1018 on (colours by index); earlier files store none.
TEST_F(DwgFieldsTest, AHatchsGradientReadsBackFromAC1018On) {
  DwgHatchData written;
  written.gradient = true;
  written.gradientAngle = 0.5;
  written.gradientShift = 0.25;
  written.oneColour = 1;
  written.shadeTint = 0.75;
  written.gradientColours = {OdCmColor::fromIndex(5), OdCmColor::fromIndex(140)};
  written.gradientValues = {0.0, 1.0};
  written.gradientName = u"CYLINDER";
  for (unsigned v : kVersions) {
    SCOPED_TRACE("AC" + std::to_string(v));
    BitWriter w;
    writeDwgFields<DwgHatchData>(w, DwgHatch::kGradientFields, written, v, Utf8Texts{});
    if (v < 1018) {
      EXPECT_EQ(w.bitPosition(), 0u);
      continue;
    }
    BitReader r(w.bytes().data(), w.bytes().size());
    r.setVersion(v);
    DwgHatchData read;
    readDwgFields<DwgHatchData>(r, DwgHatch::kGradientFields, read, v, Utf8Texts{});
    EXPECT_EQ(r.bitPosition(), w.bitPosition());
    EXPECT_TRUE(read.gradient);
    EXPECT_EQ(read.gradientAngle, 0.5);
    EXPECT_EQ(read.gradientShift, 0.25);
    EXPECT_EQ(read.oneColour, 1);
    EXPECT_EQ(read.shadeTint, 0.75);
    ASSERT_EQ(read.gradientColours.size(), 2u);
    EXPECT_EQ(read.gradientColours[1].colorIndex(), 140);
    EXPECT_EQ(read.gradientValues[1], 1.0);
    EXPECT_EQ(read.gradientName, OdString(u"CYLINDER"));
  }
}

//! Counts the data cannot hold and an edge of no known kind stop the read (nothing is kept for them).
TEST_F(DwgFieldsTest, AHatchsCountsBeyondItsDataAndUnknownEdgesAreOverruns) {
  struct Case {
    const char* what;
    std::function<void(BitWriter&)> loops;
  };
  const Case cases[] = {
      {"a million loops", [](BitWriter& w) { w.writeBL(1 << 20); }},
      {"a million vertices",
       [](BitWriter& w) {
         w.writeBL(1);
         w.writeBL(OdDbHatch::kPolyline);
         w.writeB(false);
         w.writeB(true);
         w.writeBL(1 << 20);
       }},
      {"an edge of kind 9",
       [](BitWriter& w) {
         w.writeBL(1);
         w.writeBL(OdDbHatch::kExternal);
         w.writeBL(1);
         w.writeRC(9);
       }},
      {"a spline edge of a million points",
       [](BitWriter& w) {
         w.writeBL(1);
         w.writeBL(OdDbHatch::kExternal);
         w.writeBL(1);
         w.writeRC(4);
         w.writeBL(3);
         w.writeB(false);
         w.writeB(false);
         w.writeBL(0);
         w.writeBL(1 << 20);
       }},
  };
  for (const Case& c : cases) {
    BitWriter w;
    writeHatchHead(w);
    c.loops(w);
    for (int k = 0; k < 16; ++k) w.writeRC(0);
    BitReader r(w.bytes().data(), w.bytes().size());
    DwgHatchData read;
    EXPECT_THROW(readDwgFields<DwgHatchData>(r, DwgHatch::kFields, read, 1015, Utf8Texts{}), BitOverrun) << c.what;
    const std::size_t kept = read.loops.empty() ? 0 : read.loops[0].vertices.size() + read.loops[0].edges.size();
    EXPECT_EQ(kept, 0u) << c.what;
  }
}

//! The filter's values and both matrices come back in every version; a clip's distance is stored only
//! while the clip is on.
TEST_F(DwgFieldsTest, SpatialFiltersReadBackWhatTheirRowsWriteInEveryVersion) {
  using Filter = DxfSpatialFilterObject;
  OdDbSpatialFilterDefinition def;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 3), OdGePoint2d(-1, 2)})
    def.points.append(p);
  def.normal = kTilted;
  def.origin = OdGePoint3d(1, 2, 3);
  def.enabled = false;
  def.frontClipOn = true;
  def.frontClip = 2.5;
  def.backClipOn = true;
  def.backClip = -1.5;
  def.inverseBlockXform(0, 3) = 5.0;
  def.inverseBlockXform(1, 1) = 0.5;
  def.clipSpaceToWcs(2, 3) = -7.0;
  def.clipSpaceToWcs(0, 1) = 0.25;
  OdDbSpatialFilterPtr f = OdDbSpatialFilter::createObject();
  f->setDefinition(def);
  const Filter::Data written = Filter::capture(*f);
  for (unsigned v : kVersions) {
    roundTrip<Filter>(DwgObjectFields<Filter>::kFields, *f, v, "SPATIAL_FILTER");
    BitWriter w;
    writeDwgFields<Filter::Data>(w, DwgObjectFields<Filter>::kFields, written, v);
    BitReader r(w.bytes().data(), w.bytes().size());
    r.setVersion(v);
    Filter::Data read;
    readDwgFields<Filter::Data>(r, DwgObjectFields<Filter>::kFields, read, v);
    EXPECT_EQ(read.matrices, written.matrices) << v;
    EXPECT_EQ(read.points, written.points) << v;
  }
  Filter::Data off = written;
  off.frontClipOn = off.backClipOn = 0;
  BitWriter w;
  writeDwgFields<Filter::Data>(w, DwgObjectFields<Filter>::kFields, off, 1015);
  BitReader r(w.bytes().data(), w.bytes().size());
  Filter::Data read;
  readDwgFields<Filter::Data>(r, DwgObjectFields<Filter>::kFields, read, 1015);
  EXPECT_EQ(r.bitPosition(), w.bitPosition());
  EXPECT_EQ(read.frontClip, 0.0);
  EXPECT_EQ(read.backClip, 0.0);
  EXPECT_EQ(read.matrices, written.matrices);
  // A point count the data cannot hold is an overrun.
  BitWriter big;
  big.writeBS(30000);
  for (int k = 0; k < 16; ++k) big.writeRC(0);
  BitReader bad(big.bytes().data(), big.bytes().size());
  EXPECT_THROW(readDwgFields<Filter::Data>(bad, DwgObjectFields<Filter>::kFields, read, 1015), BitOverrun);
}

// ---- images, wipeouts and paper-space viewports (DwgImages_p.h, DwgViewports_p.h) ----

//! An image (or wipeout) of 256 by 128 pixels (powers of two: the pixel vectors divide and multiply back
//! exactly) with every value the rows carry away from the record's default, clipped by `clip`.
template <class T>
OdSmartPtr<T> makeImage(OdDbRasterImage::ClipBoundaryType clip) {
  OdSmartPtr<T> im = T::createObject();
  im->setImageSize(OdGeVector2d(256.0, 128.0));
  EXPECT_TRUE(
      im->setOrientation(OdGePoint3d(1.5, -2.0, 0.25), OdGeVector3d(64.0, 32.0, 0.0), OdGeVector3d(-8.0, 16.0, 0.0)));
  im->setDisplayOpt(OdDbRasterImage::kShowUnAligned, false);
  im->setDisplayOpt(OdDbRasterImage::kClip, true);
  im->setDisplayOpt(OdDbRasterImage::kTransparent, true);
  im->setBrightness(70);
  im->setContrast(30);
  im->setFade(20);
  im->setClipInverted(true);
  OdGePoint2dArray boundary;
  if (clip == OdDbRasterImage::kRect) {
    for (const OdGePoint2d& p : {OdGePoint2d(10, 20), OdGePoint2d(200, 100)}) boundary.append(p);
  } else if (clip == OdDbRasterImage::kPoly) {
    for (const OdGePoint2d& p : {OdGePoint2d(10, 10), OdGePoint2d(240, 10), OdGePoint2d(128, 120), OdGePoint2d(10, 10)})
      boundary.append(p);
  }
  if (!boundary.isEmpty()) im->setClipBoundary(clip, boundary);
  return im;
}

//! Writes `d` by the image rows in `version` and reads it back.
DwgImageData imageBack(const DwgImageData& d, unsigned version) {
  BitWriter w;
  writeDwgFields(w, std::span<const DwgField<DwgImageData>>(DwgImage::kFields), d, version);
  BitReader r(w.bytes().data(), w.bytes().size());
  r.setVersion(version);
  DwgImageData read;
  readDwgFields(r, std::span<const DwgField<DwgImageData>>(DwgImage::kFields), read, version);
  EXPECT_EQ(r.bitPosition(), w.bitPosition());
  return read;
}

TEST_F(DwgFieldsTest, ImagesAndWipeoutsReadBackWhatTheirRowsWriteInEveryVersion) {
  const std::pair<OdDbRasterImage::ClipBoundaryType, const char*> clips[] = {{OdDbRasterImage::kInvalid, "no boundary"},
                                                                             {OdDbRasterImage::kRect, "rectangle"},
                                                                             {OdDbRasterImage::kPoly, "polygon"}};
  for (unsigned v : kVersions) {
    for (const auto& [clip, name] : clips) {
      roundTripRows<DwgImage>({DwgImage::kFields}, *makeImage<OdDbRasterImage>(clip), v, std::string("IMAGE, ") + name,
                              true);
      roundTripRows<DwgImage>({DwgImage::kFields}, *makeImage<OdDbWipeout>(clip), v, std::string("WIPEOUT, ") + name,
                              true);
    }
  }
}

//! What the DWG form stores otherwise than DXF: a polygon open (read back closed, also when a file closes
//! it), the whole image's frame
//! when there is no boundary, one pixel as the size of an image without one, the switches unsigned.
TEST_F(DwgFieldsTest, ImageRowsKeepTheFormsOfTheDwgFile) {
  const DwgImageData polygon = DwgImage::capture(*makeImage<OdDbRasterImage>(OdDbRasterImage::kPoly));
  EXPECT_EQ(polygon.u, OdGeVector3d(0.25, 0.125, 0.0));
  EXPECT_EQ(polygon.v, OdGeVector3d(-0.0625, 0.125, 0.0));
  BitWriter clipBits;
  writeDwgImageClip(clipBits, polygon);
  BitReader clipBack(clipBits.bytes().data(), clipBits.bytes().size());
  EXPECT_EQ(clipBack.readBS(), 2);
  EXPECT_EQ(clipBack.readBL(), 3) << "the closing point is not stored";
  DwgImageData open = polygon;
  open.clip.pop_back();
  for (const DwgImageData& d : {polygon, open}) {
    const DwgImageData closed = imageBack(d, 1015);
    ASSERT_EQ(closed.clip.size(), 4u);
    EXPECT_EQ(closed.clip.back(), OdGePoint2d(10, 10));
  }
  const DwgImageData closed = imageBack(polygon, 1015);
  EXPECT_EQ(closed.inverted, 0) << "AC1015 files do not carry the inverted clip";
  EXPECT_EQ(imageBack(polygon, 1024).inverted, 1);

  const DwgImageData whole = DwgImage::capture(*makeImage<OdDbRasterImage>(OdDbRasterImage::kInvalid));
  EXPECT_EQ(whole.clipType, 1);
  ASSERT_EQ(whole.clip.size(), 2u);
  EXPECT_EQ(whole.clip[0], OdGePoint2d(-0.5, -0.5));
  EXPECT_EQ(whole.clip[1], OdGePoint2d(255.5, 127.5));

  OdDbRasterImagePtr bare = OdDbRasterImage::createObject();
  ASSERT_TRUE(bare->setOrientation(OdGePoint3d(), OdGeVector3d(3, 0, 0), OdGeVector3d(0, 2, 0)));
  const DwgImageData pixel = DwgImage::capture(*bare);
  EXPECT_EQ(pixel.size, OdGePoint2d(1, 1));
  EXPECT_EQ(pixel.u, OdGeVector3d(3, 0, 0));
  EXPECT_EQ(pixel.clip[1], OdGePoint2d(0.5, 0.5));

  // A short with its high bit set still applies its low bits.
  DwgImageData switches = pixel;
  switches.display = 0x800F;
  const DwgImageData read = imageBack(switches, 1015);
  EXPECT_EQ(read.display, 0x800F);
  OdDbRasterImagePtr back = OdDbRasterImage::createObject();
  DwgImage::apply(*back, read);
  for (auto option :
       {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned, OdDbRasterImage::kClip, OdDbRasterImage::kTransparent})
    EXPECT_TRUE(back->isSetDisplayOpt(option)) << option;

  // A polygon's count the data cannot hold is refused before any point is kept.
  BitWriter w;
  w.writeBS(2);
  w.writeBL(1 << 20);
  BitReader r(w.bytes().data(), w.bytes().size());
  DwgImageData refused;
  EXPECT_THROW(readDwgImageClip(r, refused), BitOverrun);
  EXPECT_TRUE(refused.clip.empty());
}

//! A viewport with every value the rows carry away from the record's default; `off`: switched off.
OdDbViewportPtr makeViewportEntity(bool off) {
  OdDbViewportPtr v = OdDbViewport::createObject();
  v->setCenterPoint(OdGePoint3d(100.0, 80.0, 0.5));
  v->setWidth(120.0);
  v->setHeight(90.0);
  v->setViewTarget(OdGePoint3d(1.0, 2.0, 3.0));
  v->setViewDirection(kTilted);
  v->setTwistAngle(0.3);
  v->setViewHeight(45.0);
  v->setLensLength(35.0);
  v->setFrontClipDistance(1.5);
  v->setBackClipDistance(-2.5);
  v->setSnapAngle(0.2);
  v->setViewCenter(OdGePoint2d(10.0, 20.0));
  v->setSnapBasePoint(OdGePoint2d(0.5, 0.25));
  v->setSnapIncrement(OdGeVector2d(2.0, 3.0));
  v->setGridIncrement(OdGeVector2d(4.0, 6.0));
  v->setCircleSides(500);
  v->setPerspectiveOn();
  v->setGridOn();
  v->setLocked();
  v->setUcsIconAtOrigin();
  if (off) v->setOff();
  v->setPlotStyleSheet(u"mono\u00e9.ctb");
  v->setRenderMode(OdDbViewport::kGouraudShaded);
  v->setUcs(OdGePoint3d(5.0, 6.0, 7.0), OdGeVector3d(0.0, 1.0, 0.0), OdGeVector3d(0.0, 0.0, 1.0));
  return v;
}

//! The values the kit keeps nothing of: set on both sides of the comparison (two frozen layers by count,
//! their references being the handle stream's).
void viewportUnkept(DwgViewportEntityData& d) {
  d.ucsPerViewport = 1;
  d.gridMajor = 5;
  d.elevation = 2.5;
  d.orthographic = 3;
  d.frozen.assign(2, OdDbObjectId());
}

TEST_F(DwgFieldsTest, ViewportEntityReadsBackWhatItsRowsWriteInEveryVersion) {
  for (unsigned v : kVersions) {
    for (bool off : {false, true}) {
      roundTripRows<DwgViewportEntity>({DwgViewportEntity::kFields}, *makeViewportEntity(off), v,
                                       off ? "VIEWPORT (off)" : "VIEWPORT", true, &viewportUnkept);
      DwgViewportEntityData written = DwgViewportEntity::capture(*makeViewportEntity(off));
      viewportUnkept(written);
      BitWriter w;
      writeDwgFields(w, std::span<const DwgField<DwgViewportEntityData>>(DwgViewportEntity::kFields), written, v,
                     Utf8Texts{});
      BitReader r(w.bytes().data(), w.bytes().size());
      r.setVersion(v);
      DwgViewportEntityData read;
      readDwgFields(r, std::span<const DwgField<DwgViewportEntityData>>(DwgViewportEntity::kFields), read, v,
                    Utf8Texts{});
      if (v < 1015) {
        // The frame alone: the rest keeps the record's defaults.
        EXPECT_EQ(read.width, 120.0);
        EXPECT_EQ(read.lensLength, 50.0);
        EXPECT_TRUE(read.frozen.empty());
        continue;
      }
      EXPECT_EQ(read.status, off ? 0 : 1) << v;
      EXPECT_EQ((read.flags & 0x20000) != 0, off) << v;
      EXPECT_EQ(read.frozen.size(), 2u);
      EXPECT_EQ(read.gridMajor, v >= 1021 ? 5 : 0);
      EXPECT_EQ(read.plotStyleSheet, OdString(u"mono\u00e9.ctb"));
    }
  }
}

//! Each value the kit refuses (zero increments, parallel axes) is refused alone: the reader's `keep`
//! sees each refusal, the other values are applied.
TEST_F(DwgFieldsTest, AViewportEntityRefusesEachBadValueAlone) {
  DwgViewportEntityData d = DwgViewportEntity::capture(*makeViewportEntity(false));
  d.snap = OdGePoint2d(0.0, 1.0);
  d.grid = OdGePoint2d(2.0, 0.0);
  d.ucsY = d.ucsX;
  OdDbViewportPtr v = OdDbViewport::createObject();
  int refused = 0;
  DwgViewportEntity::apply(*v, d, [&](auto&& set) {
    try {
      set();
    } catch (const OdError&) {
      ++refused;
    }
  });
  EXPECT_EQ(refused, 3);
  EXPECT_EQ(v->snapIncrement(), OdGeVector2d(0.5, 0.5));
  EXPECT_EQ(v->lensLength(), 35.0);
  EXPECT_TRUE(v->isLocked());
}

//! The frozen layers' count is bounded by the handle stream, whose references take a byte at least.
TEST_F(DwgFieldsTest, ViewportFrozenLayersFitInTheHandleStream) {
  BitWriter w;
  w.writeBL(2);
  for (std::size_t bits : {std::size_t(15), std::size_t(16)}) {
    BitReader r(w.bytes().data(), w.bytes().size());
    DwgViewportEntityData d;
    d.handleBits = bits;
    if (bits < 16) {
      EXPECT_THROW(readDwgViewportEntityFrozen(r, d), BitOverrun);
      EXPECT_TRUE(d.frozen.empty());
    } else {
      readDwgViewportEntityFrozen(r, d);
      EXPECT_EQ(d.frozen.size(), 2u);
    }
  }
}

}  // namespace
