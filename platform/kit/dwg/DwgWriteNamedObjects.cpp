// The view records and the named objects of DWG files (AC1015 on) beyond dictionaries and xrecords
// (DwgWriteObjects.cpp): VPORT, VIEW and UCS records, groups, multiline styles, plot settings and layouts,
// dictionary variables, placeholders, raster and wipeout variables, image definitions, draw-order tables
// and spatial filters, each in the order the reader decodes it (DwgRead*.cpp). Values the reader passes
// over are written as the format expects them.
#include "kit/dwg/DwgEncoder_p.h"
#include "kit/dwg/DwgObjects_p.h"
#include "kit/dwg/DwgSpatialFilter_p.h"
#include "kit/dwg/DwgSymbolRecords_p.h"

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

//! The rows' conversion of a text to the file's bytes.
auto bytesOf(Encoder& x) {
  return [&x](const OdString& text) { return x.plan().bytes(text); };
}

//! The view-mode bits and the render mode after a view's values.
void viewModes(Encoder& x, const OdDbAbstractViewTableRecord& r) {
  BitWriter& b = x.d;
  b.writeB(r.perspectiveEnabled());
  b.writeB(r.frontClipEnabled());
  b.writeB(r.backClipEnabled());
  b.writeB(!r.frontClipAtEye());
  b.writeRC(static_cast<std::uint8_t>(r.renderMode()));
}

}  // namespace

// ---- view records ----

//! The viewport by the rows of DwgSymbolRecords_p.h (its coordinate system among them), then its handles.
void viewportRecord(Encoder& x, const OdDbObject& o) {
  using Viewport = DwgRecordFields<kitdxf::DxfViewportRecord>;
  const auto& r = static_cast<const OdDbViewportTableRecord&>(o);
  recordCommon(x, r.getName());
  writeDwgFields(x.d, std::span<const DwgField<Viewport::Data>>(Viewport::kFields), Viewport::capture(r),
                 x.plan().version);
  x.h.writeH(5, 0);  // base UCS
  x.ref(r.ucsName());
}

//! The view by the rows of DwgSymbolRecords_p.h, then the view-mode bits and render mode (the DXF record
//! writes them as constants) and the rest.
void viewRecord(Encoder& x, const OdDbObject& o) {
  using View = DwgRecordFields<kitdxf::DxfViewRecord>;
  const auto& r = static_cast<const OdDbViewTableRecord&>(o);
  recordCommon(x, r.getName());
  writeDwgFields(x.d, std::span<const DwgField<View::Data>>(View::kFields), kitdxf::DxfViewRecord::capture(r),
                 x.plan().version);
  viewModes(x, r);
  x.d.writeB(r.isPaperspaceView());
  x.d.writeB(false);  // no UCS of its own follows
}

void ucsRecord(Encoder& x, const OdDbObject& o) {
  using Ucs = DwgRecordFields<kitdxf::DxfUcsRecord>;
  const auto& r = static_cast<const OdDbUCSTableRecord&>(o);
  recordCommon(x, r.getName());
  writeDwgFields(x.d, std::span<const DwgField<Ucs::Data>>(Ucs::kFields), Ucs::capture(r), x.plan().version);
  x.d.writeBS(0);    // orthographic view
  x.d.writeBS(0);    // orthographic origins
  x.h.writeH(5, 0);  // base UCS
  x.h.writeH(5, 0);  // named UCS
}

// ---- groups and multiline styles ----

void group(Encoder& x, const OdDbObject& o) {
  using Group = kitdxf::DxfGroupObject;
  const auto& g = static_cast<const OdDbGroup&>(o);
  std::vector<std::uint64_t> members;
  for (const OdDbObjectId& id : g.memberIds()) {
    if (x.plan().isWritten(id)) members.push_back(id.getHandle().value());
  }
  writeDwgObject<Group>(x.d, Group::capture(g), x.plan().version, bytesOf(x));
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

//! The style's own values by the rows of DwgObjects_p.h, then its elements. A true fill colour goes as its
//! nearest index (the DXF record gives 256 for it).
void mlineStyle(Encoder& x, const OdDbObject& o) {
  using Style = kitdxf::DxfMlineStyleObject;
  const auto& s = static_cast<const OdDbMlineStyle&>(o);
  BitWriter& b = x.d;
  Style::Data data = Style::capture(s);
  data.fillColor = s.fillColor().colorIndex();
  writeDwgObject<Style>(b, data, x.plan().version, bytesOf(x));
  b.writeRC(static_cast<std::uint8_t>(s.numElements()));
  for (int i = 0; i < s.numElements(); ++i) {
    double offset = 0;
    OdCmColor color;
    OdDbObjectId linetype;
    s.getElementAt(i, offset, color, linetype);
    b.writeBD(offset);
    x.cmc(static_cast<std::int16_t>(color.colorIndex()));
    if (x.plan().version >= 1032)
      x.ref(linetype);
    else
      b.writeBS(linetypeIndex(x.plan(), linetype));
  }
}

// ---- plot settings and layouts ----

namespace {

void plotSettingsFields(Encoder& x, const OdDbPlotSettings& p) {
  using Settings = kitdxf::DxfPlotSettingsObject;
  writeDwgObject<Settings>(x.d, Settings::capture(p), x.plan().version, bytesOf(x));
  // From AC1018 the view to plot is the view record's handle, from AC1021 a visual style's follows.
  if (x.plan().version >= 1018) {
    OdDbViewTablePtr views = OdDbViewTable::cast(x.plan().db->getViewTableId().openObject());
    const OdString& name = p.getPlotViewName();
    x.ref(views && !name.isEmpty() ? views->getAt(name) : OdDbObjectId(), 4);
  }
  if (x.plan().version >= 1021) x.h.writeH(5, 0);
}

}  // namespace

void plotSettings(Encoder& x, const OdDbObject& o) { plotSettingsFields(x, static_cast<const OdDbPlotSettings&>(o)); }

void layout(Encoder& x, const OdDbObject& o) {
  using Layout = kitdxf::DxfLayoutObject;
  const auto& l = static_cast<const OdDbLayout&>(o);
  plotSettingsFields(x, l);
  Layout::Data data = Layout::capture(l);
  data.flags = DwgObjectFields<Layout>::flagsOf(l);
  writeDwgObject<Layout>(x.d, data, x.plan().version, bytesOf(x));
  x.ref(l.getBlockTableRecordId(), 4);
  x.h.writeH(4, 0);  // the last active viewport
  x.h.writeH(5, 0);  // base UCS
  x.h.writeH(5, 0);  // named UCS
}

// ---- small named objects ----

void dictionaryVar(Encoder& x, const OdDbObject& o) {
  using Var = kitdxf::DxfDictionaryVarObject;
  writeDwgObject<Var>(x.d, Var::capture(static_cast<const OdDbDictionaryVar&>(o)), x.plan().version, bytesOf(x));
}

void placeHolder(Encoder&, const OdDbObject&) {}

void wipeoutVariables(Encoder& x, const OdDbObject& o) {
  using Vars = kitdxf::DxfWipeoutVariablesObject;
  writeDwgObject<Vars>(x.d, Vars::capture(static_cast<const OdDbWipeoutVariables&>(o)), x.plan().version);
}

void rasterVariables(Encoder& x, const OdDbObject& o) {
  using Vars = kitdxf::DxfRasterVariablesObject;
  writeDwgObject<Vars>(x.d, Vars::capture(static_cast<const OdDbRasterVariables&>(o)), x.plan().version);
}

//! The definition by the rows of DwgObjects_p.h, its units and pixel size as it holds them (the DXF
//! record writes a pixel size of 0 as 1 millimetre and units of no DXF value as none).
void imageDef(Encoder& x, const OdDbObject& o) {
  using Def = kitdxf::DxfImageDefObject;
  const auto& def = static_cast<const OdDbRasterImageDef&>(o);
  Def::Data data = Def::capture(def);
  data.units = def.resolutionUnits();
  data.mmPerPixel = OdGePoint2d(def.resolutionMMPerPixel().x, def.resolutionMMPerPixel().y);
  writeDwgObject<Def>(x.d, data, x.plan().version, bytesOf(x));
}

//! The draw order of a block: sort handles in the data, the block and the entities in the handle stream.
void sortentsTable(Encoder& x, const OdDbObject& o) {
  const auto& t = static_cast<const OdDbSortentsTable&>(o);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;
  // An entity drawn in its own handle's place needs no entry: a table that lists every entity of a large
  // block in handle order says nothing, and readers refuse tables of more than 50,000 entries.
  for (const auto& [entity, sort] : t.entries()) {
    const std::uint64_t h = entity.getHandle().value();
    if (x.plan().isWritten(entity) && sort.value() != h) entries.push_back({h, sort.value()});
  }
  x.d.writeBL(static_cast<std::int32_t>(entries.size()));
  for (const auto& e : entries) x.d.writeH(0, e.second);
  x.ref(t.blockId(), 4);
  for (const auto& e : entries) x.h.writeH(4, e.first);
}

//! A spatial filter by the rows of DwgSpatialFilter_p.h.
void spatialFilter(Encoder& x, const OdDbObject& o) {
  using Filter = kitdxf::DxfSpatialFilterObject;
  writeDwgObject<Filter>(x.d, Filter::capture(static_cast<const OdDbSpatialFilter&>(o)), x.plan().version);
}

}  // namespace kitdwg
