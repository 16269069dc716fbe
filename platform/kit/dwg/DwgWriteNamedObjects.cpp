// The view records and the named objects of AC1015 DWG files beyond dictionaries and xrecords
// (DwgWriteObjects.cpp): VPORT, VIEW and UCS records, groups, multiline styles, plot settings and layouts,
// dictionary variables, placeholders, raster and wipeout variables, image definitions, draw-order tables
// and spatial filters, each in the order the reader decodes it (DwgRead*.cpp). Values the reader passes
// over are written as the format expects them.
#include "kit/dwg/DwgEncoder_p.h"

#include "kit/OdDbDictionaryVar.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbSortentsTable.h"
#include "kit/OdDbSpatialFilter.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbViewportTableRecord.h"

namespace kitdwg {

namespace {

Point2 p2(const OdGePoint2d& p) { return Point2{p.x, p.y}; }
Point2 p2(const OdGeVector2d& v) { return Point2{v.x, v.y}; }

//! The view every view record starts with: size, centre, target, direction, twist, lens and clipping,
//! the view-mode bits and the render mode.
void viewCommon(Encoder& x, const OdDbAbstractViewTableRecord& r) {
  BitWriter& b = x.d;
  b.writeBD(r.height());
  b.writeBD(r.width());
  b.write2RD(p2(r.centerPoint()));
  b.write3BD(p3(r.target()));
  b.write3BD(p3(r.viewDirection()));
  b.writeBD(r.viewTwist());
  b.writeBD(r.lensLength());
  b.writeBD(r.frontClipDistance());
  b.writeBD(r.backClipDistance());
  b.writeB(r.perspectiveEnabled());
  b.writeB(r.frontClipEnabled());
  b.writeB(r.backClipEnabled());
  b.writeB(!r.frontClipAtEye());
  b.writeRC(static_cast<std::uint8_t>(r.renderMode()));
}

void ucsValues(Encoder& x, const OdDbAbstractViewTableRecord& r) {
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  r.getUcs(origin, xAxis, yAxis);
  x.d.write3BD(p3(origin));
  x.d.write3BD(p3(xAxis));
  x.d.write3BD(p3(yAxis));
  x.d.writeBD(r.elevation());
  x.d.writeBS(0);  // orthographic view
}

}  // namespace

// ---- view records ----

void viewportRecord(Encoder& x, const OdDbObject& o) {
  const auto& r = static_cast<const OdDbViewportTableRecord&>(o);
  BitWriter& b = x.d;
  recordCommon(x, r.getName());
  viewCommon(x, r);
  b.write2RD(p2(r.lowerLeftCorner()));
  b.write2RD(p2(r.upperRightCorner()));
  b.writeB(r.ucsFollowMode());
  b.writeBS(static_cast<std::int16_t>(r.circleSides()));
  b.writeB(r.fastZoomsEnabled());
  b.writeBB((r.iconEnabled() ? 1u : 0u) | (r.iconAtOrigin() ? 2u : 0u));
  b.writeB(r.isGridEnabled());
  b.write2RD(p2(r.gridIncrements()));
  b.writeB(r.isSnapEnabled());
  b.writeB(r.isometricSnapEnabled());
  b.writeBS(r.snapIsoPair());
  b.writeBD(r.snapAngle());
  b.write2RD(p2(r.snapBase()));
  b.write2RD(p2(r.snapIncrements()));
  b.writeB(false);
  b.writeB(!r.ucsName().isNull());  // UCS per viewport
  ucsValues(x, r);
  x.h.writeH(5, 0);  // base UCS
  x.ref(r.ucsName());
}

void viewRecord(Encoder& x, const OdDbObject& o) {
  const auto& r = static_cast<const OdDbViewTableRecord&>(o);
  recordCommon(x, r.getName());
  viewCommon(x, r);
  x.d.writeB(r.isPaperspaceView());
  x.d.writeB(false);  // no UCS of its own follows
}

void ucsRecord(Encoder& x, const OdDbObject& o) {
  const auto& r = static_cast<const OdDbUCSTableRecord&>(o);
  recordCommon(x, r.getName());
  x.d.write3BD(p3(r.origin()));
  x.d.write3BD(p3(r.xAxis()));
  x.d.write3BD(p3(r.yAxis()));
  x.d.writeBD(r.elevation());
  x.d.writeBS(0);    // orthographic view
  x.d.writeBS(0);    // orthographic origins
  x.h.writeH(5, 0);  // base UCS
  x.h.writeH(5, 0);  // named UCS
}

// ---- groups and multiline styles ----

void group(Encoder& x, const OdDbObject& o) {
  const auto& g = static_cast<const OdDbGroup&>(o);
  std::vector<std::uint64_t> members;
  for (const OdDbObjectId& id : g.memberIds()) {
    if (x.plan().isWritten(id)) members.push_back(id.getHandle().value());
  }
  x.tv(g.description());
  x.d.writeBS(g.isAnonymous() ? 1 : 0);
  x.d.writeBS(g.isSelectable() ? 1 : 0);
  x.d.writeBL(static_cast<std::int32_t>(members.size()));
  for (std::uint64_t h : members) x.h.writeH(5, h);
}

namespace {

//! A multiline element's linetype: its place among the linetype table's entries (as the control object
//! lists them), 32767 by layer, 32766 by block.
std::int16_t linetypeIndex(const WritePlan& plan, const OdDbObjectId& id) {
  const std::uint64_t h = plan.handleOf(id);
  if (!h || h == plan.byLayer) return 32767;
  if (h == plan.byBlock) return 32766;
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(plan.db->getLinetypeTableId().openObject());
  if (!table) return 32767;
  std::int16_t index = 0;
  for (const OdDbObjectId& r : table->recordIds()) {
    const std::uint64_t rh = plan.handleOf(r);
    if (!rh || rh == plan.byLayer || rh == plan.byBlock) continue;
    if (rh == h) return index;
    ++index;
  }
  return 32767;
}

}  // namespace

void mlineStyle(Encoder& x, const OdDbObject& o) {
  const auto& s = static_cast<const OdDbMlineStyle&>(o);
  BitWriter& b = x.d;
  x.tv(s.name());
  x.tv(s.description());
  b.writeBS(static_cast<std::int16_t>(s.flags()));
  b.writeCMC(static_cast<std::int16_t>(s.fillColor().colorIndex()));
  b.writeBD(s.startAngle());
  b.writeBD(s.endAngle());
  b.writeRC(static_cast<std::uint8_t>(s.numElements()));
  for (int i = 0; i < s.numElements(); ++i) {
    double offset = 0;
    OdCmColor color;
    OdDbObjectId linetype;
    s.getElementAt(i, offset, color, linetype);
    b.writeBD(offset);
    b.writeCMC(static_cast<std::int16_t>(color.colorIndex()));
    b.writeBS(linetypeIndex(x.plan(), linetype));
  }
}

// ---- plot settings and layouts ----

namespace {

void plotSettingsFields(Encoder& x, const OdDbPlotSettings& p) {
  BitWriter& b = x.d;
  const OdDbPlotSettings::Data data = p.data();
  x.tv(p.getPlotSettingsName());
  x.tv(data.cfgName);
  b.writeBS(static_cast<std::int16_t>(data.flags));
  b.writeBD(data.marginLeft);
  b.writeBD(data.marginBottom);
  b.writeBD(data.marginRight);
  b.writeBD(data.marginTop);
  b.writeBD(data.paperWidth);
  b.writeBD(data.paperHeight);
  x.tv(data.mediaName);
  b.writeBD(data.originX);
  b.writeBD(data.originY);
  b.writeBS(static_cast<std::int16_t>(data.paperUnits));
  b.writeBS(static_cast<std::int16_t>(data.rotation));
  b.writeBS(static_cast<std::int16_t>(data.plotType));
  b.writeBD(data.windowXMin);
  b.writeBD(data.windowYMin);
  b.writeBD(data.windowXMax);
  b.writeBD(data.windowYMax);
  x.tv(data.viewName);
  b.writeBD(data.scaleNumerator);
  b.writeBD(data.scaleDenominator);
  x.tv(data.styleSheet);
  b.writeBS(static_cast<std::int16_t>(data.stdScaleType));
  b.writeBD(data.stdScale);
  b.writeBD(0.0);  // the paper image's origin
  b.writeBD(0.0);
}

}  // namespace

void plotSettings(Encoder& x, const OdDbObject& o) { plotSettingsFields(x, static_cast<const OdDbPlotSettings&>(o)); }

void layout(Encoder& x, const OdDbObject& o) {
  const auto& l = static_cast<const OdDbLayout&>(o);
  BitWriter& b = x.d;
  plotSettingsFields(x, l);
  x.tv(l.getLayoutName());
  b.writeBL(l.getTabOrder());
  b.writeBS(static_cast<std::int16_t>((l.getPSLTSCALE() ? 1 : 0) | (l.getLIMCHECK() ? 2 : 0)));
  b.write3BD(Point3{});  // UCS origin
  b.write2RD(p2(l.getLIMMIN()));
  b.write2RD(p2(l.getLIMMAX()));
  b.write3BD(p3(l.getINSBASE()));
  b.write3BD(Point3{1.0, 0.0, 0.0});  // UCS X axis
  b.write3BD(Point3{0.0, 1.0, 0.0});  // UCS Y axis
  b.writeBD(0.0);                     // elevation
  b.writeBS(0);                       // orthographic view
  b.write3BD(p3(l.getEXTMIN()));
  b.write3BD(p3(l.getEXTMAX()));
  x.ref(l.getBlockTableRecordId(), 4);
  x.h.writeH(4, 0);  // the last active viewport
  x.h.writeH(5, 0);  // base UCS
  x.h.writeH(5, 0);  // named UCS
}

// ---- small named objects ----

void dictionaryVar(Encoder& x, const OdDbObject& o) {
  const auto& v = static_cast<const OdDbDictionaryVar&>(o);
  x.d.writeRC(static_cast<std::uint8_t>(v.schema()));
  x.tv(v.value());
}

void placeHolder(Encoder&, const OdDbObject&) {}

void wipeoutVariables(Encoder& x, const OdDbObject& o) {
  x.d.writeBS(static_cast<const OdDbWipeoutVariables&>(o).frame());
}

void rasterVariables(Encoder& x, const OdDbObject& o) {
  const auto& r = static_cast<const OdDbRasterVariables&>(o);
  x.d.writeBL(0);  // class version
  x.d.writeBS(static_cast<std::int16_t>(r.imageFrame()));
  x.d.writeBS(static_cast<std::int16_t>(r.imageQuality()));
  x.d.writeBS(static_cast<std::int16_t>(r.userScale()));
}

void imageDef(Encoder& x, const OdDbObject& o) {
  const auto& def = static_cast<const OdDbRasterImageDef&>(o);
  x.d.writeBL(0);  // class version
  x.d.write2RD(p2(def.size()));
  x.tv(def.sourceFileName());
  x.d.writeB(def.isLoaded());
  x.d.writeRC(static_cast<std::uint8_t>(def.resolutionUnits()));
  x.d.write2RD(p2(def.resolutionMMPerPixel()));
}

//! The draw order of a block: sort handles in the data, the block and the entities in the handle stream.
void sortentsTable(Encoder& x, const OdDbObject& o) {
  const auto& t = static_cast<const OdDbSortentsTable&>(o);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;
  for (const auto& [entity, sort] : t.entries()) {
    if (x.plan().isWritten(entity)) entries.push_back({entity.getHandle().value(), sort.value()});
  }
  x.d.writeBL(static_cast<std::int32_t>(entries.size()));
  for (const auto& e : entries) x.d.writeH(0, e.second);
  x.ref(t.blockId(), 4);
  for (const auto& e : entries) x.h.writeH(4, e.first);
}

void spatialFilter(Encoder& x, const OdDbObject& o) {
  const auto& f = static_cast<const OdDbSpatialFilter&>(o);
  OdDbSpatialFilterDefinition def;
  f.getDefinition(def);
  BitWriter& b = x.d;
  b.writeBS(static_cast<std::int16_t>(def.points.size()));
  for (const OdGePoint2d& p : def.points) b.write2RD(p2(p));
  b.write3BD(p3(def.normal));
  b.write3BD(p3(def.origin));
  b.writeBS(def.enabled ? 1 : 0);
  b.writeBS(def.frontClipOn ? 1 : 0);
  if (def.frontClipOn) b.writeBD(def.frontClip);
  b.writeBS(def.backClipOn ? 1 : 0);
  if (def.backClipOn) b.writeBD(def.backClip);
  for (const OdGeMatrix3d* m : {&def.inverseBlockXform, &def.clipSpaceToWcs}) {
    // Three rows of four values (the translation last in each row), as in DXF files.
    for (unsigned k = 0; k < 12; ++k) b.writeBD((*m)(k / 4, k % 4));
  }
}

}  // namespace kitdwg
