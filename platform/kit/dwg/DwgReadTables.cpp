// The DWG reader's symbol tables: the control objects and the records of the nine tables (block headers,
// layers, text styles, linetypes, applications, dimension styles, viewports, views and UCSs).
#include "kit/dwg/DwgReader_p.h"

#include "kit/dwg/DwgSymbolRecords_p.h"

namespace kitdwg::reading {

void Reader::control(Decoded& d) {
  const std::int32_t count = d.bits.readBL();
  if (count < 0 || std::size_t(count) * 8 > d.h.bitsLeft()) throw BitOverrun{d.bits.bitPosition()};
  const std::string& name = d.o.typeName;
  OdDbSymbolTablePtr table;
  OdDbDatabase::StandardObject which;
  if (name == "BLOCK_CONTROL")
    table = OdDbBlockTable::createObject(), which = OdDbDatabase::kBlockTable;
  else if (name == "LAYER_CONTROL")
    table = OdDbLayerTable::createObject(), which = OdDbDatabase::kLayerTable;
  else if (name == "STYLE_CONTROL")
    table = OdDbTextStyleTable::createObject(), which = OdDbDatabase::kTextStyleTable;
  else if (name == "LTYPE_CONTROL")
    table = OdDbLinetypeTable::createObject(), which = OdDbDatabase::kLinetypeTable;
  else if (name == "VIEW_CONTROL")
    table = OdDbViewTable::createObject(), which = OdDbDatabase::kViewTable;
  else if (name == "UCS_CONTROL")
    table = OdDbUCSTable::createObject(), which = OdDbDatabase::kUCSTable;
  else if (name == "VPORT_CONTROL")
    table = OdDbViewportTable::createObject(), which = OdDbDatabase::kViewportTable;
  else if (name == "APPID_CONTROL")
    table = OdDbRegAppTable::createObject(), which = OdDbDatabase::kRegAppTable;
  else
    table = OdDbDimStyleTable::createObject(), which = OdDbDatabase::kDimStyleTable;
  std::vector<std::uint64_t> entries;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint64_t h = d.h.readH().absolute(d.o.handle);
    if (h) entries.push_back(h);
  }
  d.o.owner = 0;
  const OdDbObjectId id = addObject(table.get(), d.o);
  m_db->setStandardObjectId(which, id);
  if (name == "BLOCK_CONTROL" || name == "LTYPE_CONTROL") {
    // The two layout blocks (ByBlock and ByLayer linetypes) follow the entries.
    for (int i = 0; i < 2; ++i) {
      const std::uint64_t h = d.h.readH().absolute(d.o.handle);
      // A null first handle leaves no entry, so a second one goes first.
      if (h) entries.insert(entries.begin() + std::min<std::size_t>(i, entries.size()), h);
    }
  }
  if (name == "LTYPE_CONTROL")
    m_linetypeEntries.assign(entries.begin() + std::min<std::size_t>(2, entries.size()), entries.end());
  m_tables.push_back({table, std::move(entries)});
}

//! The name and flags every table record starts with; the record is added to the database.
OdString Reader::recordCommon(Decoded& d, OdDbSymbolTableRecord* r) {
  const OdString name = text(d.bits.readTV());
  if (m_version >= 1021) {
    (void)d.bits.readBS();  // xref resolved (256), which makes the record xref dependent
  } else {
    (void)d.bits.readB();   // 64-flag
    (void)d.bits.readBS();  // xref index
    (void)d.bits.readB();   // xref dependent
  }
  addObject(r, d.o);
  r->setNameUnchecked(name);
  m_recordNames[d.o.handle] = name;
  m_records[d.o.handle] = r;
  return name;
}

//! The layer's fields by the rows of DwgSymbolRecords_p.h, then its handles; a record that runs past its
//! data is left with its name alone.
void Reader::layer(Decoded& d) {
  using Layer = kitdxf::DxfLayerRecord;
  OdDbLayerTableRecordPtr r = OdDbLayerTableRecord::createObject();
  recordCommon(d, r.get());
  Layer::Data data;
  readDwgFields(d.bits, std::span<const DwgField<Layer::Data>>(DwgRecordFields<Layer>::kFields), data, m_version);
  (void)d.h.readH();                         // xref block
  if (m_version >= 1015) (void)d.h.readH();  // plot style
  if (m_version >= 1021) (void)d.h.readH();  // material
  const std::uint64_t ltype = d.h.readH().absolute(d.o.handle);
  Layer::apply(*r, data);
  m_layerLtypes.push_back({r, ltype});
}

//! The record's fields by the rows of DwgSymbolRecords_p.h, over the new record's own values. A field
//! that runs past the data leaves those read before it set, as the record goes on to the error.
void Reader::style(Decoded& d) {
  using Style = kitdxf::DxfTextStyleRecord;
  OdDbTextStyleTableRecordPtr r = OdDbTextStyleTableRecord::createObject();
  recordCommon(d, r.get());
  Style::Data data = Style::capture(*r);
  try {
    readDwgFields(d.bits, std::span<const DwgField<Style::Data>>(DwgRecordFields<Style>::kFields), data, m_version,
                  [this](const std::string& bytes) { return text(bytes); });
  } catch (const BitOverrun&) {
    Style::apply(*r, data);
    throw;
  }
  Style::apply(*r, data);
}

//! The strings area: 256 bytes before AC1021; from AC1021 512 bytes of UTF-16, only with texts. A text
//! dash's text sits in it at the dash's shape number, which becomes 0.
template <class Dash>
void Reader::readDashTexts(BitReader& b, std::vector<Dash>& dashes) {
  const bool wide = m_version >= 1021;
  const bool texts = std::any_of(dashes.begin(), dashes.end(), Dash::hasText);
  std::uint8_t area[512];
  const std::size_t areaSize = wide ? (texts ? 512 : 0) : 256;
  b.readBytes(area, areaSize);
  for (Dash& dash : dashes) {
    const std::size_t at = static_cast<OdUInt16>(dash.shapeNumber);
    if (!Dash::hasText(dash) || at >= areaSize) continue;
    dash.text = wide ? areaText16(area + at, areaSize - at) : text(areaText8(area + at, areaSize - at));
    dash.shapeNumber = 0;
  }
}

//! The linetype's fields by the rows of DwgSymbolRecords_p.h, then the texts of its text dashes from the
//! strings area and the shapes' styles. A field that runs past
//! the data leaves those read before it set (the whole dashes among them), as the record goes on to the
//! error.
void Reader::linetype(Decoded& d) {
  using Linetype = kitdxf::DxfLinetypeRecord;
  OdDbLinetypeTableRecordPtr r = OdDbLinetypeTableRecord::createObject();
  recordCommon(d, r.get());
  Linetype::Data data;
  const auto apply = [&] { Linetype::apply(*r, data); };
  try {
    readDwgFields(d.bits, std::span<const DwgField<Linetype::Data>>(DwgRecordFields<Linetype>::kFields), data,
                  m_version, texts());
    readDashTexts(d.bits, data.dashes);
  } catch (const BitOverrun&) {
    apply();
    throw;
  }
  apply();
  (void)d.h.readH();  // xref block
  for (int i = 0; i < data.numDashes; ++i) {
    const std::uint64_t shapeStyle = d.h.readH().absolute(d.o.handle);
    if (i < Linetype::kMaxDashes && shapeStyle) r->setShapeStyleAt(i, idOf(shapeStyle));
  }
}

std::string Reader::areaText8(const std::uint8_t* p, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), size));
}

OdString Reader::areaText16(const std::uint8_t* p, std::size_t size) {
  std::u16string s;
  for (std::size_t i = 0; i + 1 < size && (p[i] || p[i + 1]); i += 2)
    s += static_cast<char16_t>(p[i] | (p[i + 1] << 8));
  return OdString(s.c_str());
}

void Reader::appid(Decoded& d) {
  using RegApp = kitdxf::DxfRegAppRecord;
  OdDbRegAppTableRecordPtr r = OdDbRegAppTableRecord::createObject();
  recordCommon(d, r.get());
  RegApp::Data data = RegApp::capture(*r);
  readDwgFields(d.bits, std::span<const DwgField<RegApp::Data>>(DwgRecordFields<RegApp>::kFields), data, m_version);
  RegApp::apply(*r, data);
}

void Reader::blockHeader(Decoded& d) {
  OdDbBlockTableRecordPtr r = OdDbBlockTableRecord::createObject();
  recordCommon(d, r.get());
  BitReader& b = d.bits;
  (void)b.readB();  // anonymous
  r->setHasAttributeDefinitions(b.readB());
  const bool xref = b.readB();
  const bool overlaid = b.readB();
  if (m_version >= 1015) (void)b.readB();  // loaded
  if (xref) r->setIsFromExternalReference(true, overlaid);
  const std::int32_t owned = m_version >= 1018 && !xref && !overlaid ? b.readBL() : 0;
  r->setOrigin(pt(b.read3BD()));
  r->setPathName(text(b.readTV()));
  // AC1015 on: the inserts' count, a description and the preview.
  std::size_t inserts = 0;
  if (m_version >= 1015) readBlockExtras(b, *r, inserts);
  readBlockFields(b, *r);
  BitReader& h = d.h;
  (void)h.readH();                                             // xref block
  const std::uint64_t begin = h.readH().absolute(d.o.handle);  // the BLOCK entity
  std::uint64_t first = 0, last = 0;
  std::vector<std::uint64_t> entities;
  if (m_version >= 1018) {
    entities = ownedHandles(d, owned);
  } else if (!xref && !overlaid) {
    first = h.readH().absolute(d.o.handle);
    last = h.readH().absolute(d.o.handle);
  }
  const std::uint64_t end = h.readH().absolute(d.o.handle);  // the ENDBLK entity
  m_db->impl().dwgMarkers[d.o.handle] = {begin, end};
  if (inserts * 8 > h.bitsLeft()) throw BitOverrun{h.bitPosition()};
  for (std::size_t i = 0; i < inserts; ++i) (void)h.readH();
  const std::uint64_t layout = m_version >= 1015 ? h.readH().absolute(d.o.handle) : 0;
  if (layout) r->setLayoutId(idOf(layout));
  m_blocks[d.o.handle] = {r, first, last, std::move(entities)};
}

//! The block record's fields by the rows of DwgSymbolRecords_p.h, over the record's values so far; those
//! read before a field that runs past the data are set.
void Reader::readBlockFields(BitReader& b, OdDbBlockTableRecord& r) {
  using Block = kitdxf::DxfBlockRecord;
  Block::Data data = Block::capture(r);
  try {
    readDwgFields(b, std::span<const DwgField<Block::Data>>(DwgRecordFields<Block>::kFields), data, m_version);
  } catch (const BitOverrun&) {
    Block::apply(r, data);
    throw;
  }
  Block::apply(r, data);
}

void Reader::readBlockExtras(BitReader& b, OdDbBlockTableRecord& r, std::size_t& inserts) {
  while (b.readRC() != 0) ++inserts;
  r.setComments(text(b.readTV()));
  const std::int32_t previewSize = b.readBL();
  if (previewSize < 0 || std::size_t(previewSize) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
  if (previewSize > 0) {
    OdBinaryData preview;
    preview.resize(static_cast<unsigned>(previewSize));
    b.readBytes(preview.asArrayPtr(), static_cast<std::size_t>(previewSize));
    r.setPreviewIcon(preview);
  }
}

//! AC1018 on: the handles of the entities a block or insert owns, `count` of them.
std::vector<std::uint64_t> Reader::ownedHandles(Decoded& d, std::int32_t count) {
  if (count < 0 || std::size_t(count) * 8 > d.h.bitsLeft()) throw BitOverrun{d.h.bitPosition()};
  std::vector<std::uint64_t> out(static_cast<std::size_t>(count));
  for (auto& v : out) v = d.h.readH().absolute(d.o.handle);
  return out;
}

void Reader::keepSequenceEnd(Decoded& d) {
  if (d.h.bitsLeft() < 8) return;
  const std::uint64_t seqend = d.h.readH().absolute(d.o.handle);
  if (seqend) m_db->impl().dwgMarkers[d.o.handle].begin = seqend;
}

//! The style's variables by the rows of DwgSymbolRecords_p.h over the English defaults (each the record
//! refuses keeps the default), then its handles, resolved once every object is read.
void Reader::dimstyle(Decoded& d) {
  using Style = kitdxf::DxfDimStyleRecord;
  OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::createObject();
  recordCommon(d, r.get());
  Style::Data data = Style::readStart(*r);
  try {
    readDwgFields(d.bits, DwgDimStyleFields::fields(m_version), data, m_version, texts());
  } catch (const BitOverrun&) {
    Style::apply(*r, data);
    throw;
  }
  Style::apply(*r, data);
  (void)d.h.readH();  // xref block
  static const char* const kHandles[] = {"DIMTXSTY", "DIMLDRBLK", "DIMBLK",   "DIMBLK1",
                                         "DIMBLK2",  "DIMLTYPE",  "DIMLTEX1", "DIMLTEX2"};
  // The linetypes of dimension lines and extension lines are stored from AC1021; before AC1015 the arrow
  // blocks are stored by name.
  const std::size_t handles = m_version >= 1021 ? std::size(kHandles) : m_version >= 1015 ? 5 : 1;
  for (const char* n : std::span(kHandles, handles)) {
    const std::uint64_t h = d.h.readH().absolute(d.o.handle);
    Value v(Kind::H);
    v.h = h;
    m_dimStyleIds.push_back({r, {n, v}});
  }
}

void Reader::setDimVariable(OdDbDimStyleTableRecord* r, const std::string& name, const Value& value) {
  using Setter = std::function<void(Reader&, OdDbDimStyleTableRecord*, const Value&)>;
  static const std::unordered_map<std::string, Setter> kSetters = [] {
    std::unordered_map<std::string, Setter> map;
#define KIT_DWG_DIM_SET(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  map.emplace(#NAME,                                                                              \
              [](Reader& rd, OdDbDimStyleTableRecord* rec, const Value& v) { rec->set##Camel(rd.convert<T>(v)); });
    KIT_DIM_VARS(KIT_DWG_DIM_SET)
    KIT_DIM_RECORD_VARS(KIT_DWG_DIM_SET)
#undef KIT_DWG_DIM_SET
    return map;
  }();
  auto it = kSetters.find(name);
  if (it == kSetters.end()) return;
  guard([&] { it->second(*this, r, value); });
}

//! The viewport's values by the rows of DwgSymbolRecords_p.h (AC1015 and AC1018 with its coordinate system
//! and elevation); the first the record refuses leaves the rest.
void Reader::viewportRecord(Decoded& d) {
  using Viewport = DwgRecordFields<kitdxf::DxfViewportRecord>;
  OdDbViewportTableRecordPtr r = OdDbViewportTableRecord::createObject();
  recordCommon(d, r.get());
  Viewport::Data data;
  readDwgFields(d.bits, std::span<const DwgField<Viewport::Data>>(Viewport::kFields), data, m_version);
  guard([&] { Viewport::apply(*r, data); });
}

//! The view's values by the rows of DwgSymbolRecords_p.h.
void Reader::viewRecord(Decoded& d) {
  using View = kitdxf::DxfViewRecord;
  OdDbViewTableRecordPtr r = OdDbViewTableRecord::createObject();
  recordCommon(d, r.get());
  View::Data data;
  readDwgFields(d.bits, std::span<const DwgField<View::Data>>(DwgRecordFields<View>::kFields), data, m_version);
  guard([&] { View::apply(*r, data); });
}

//! The coordinate system's values by the rows of DwgSymbolRecords_p.h (to AC1014 without an elevation).
void Reader::ucsRecord(Decoded& d) {
  using Ucs = DwgRecordFields<kitdxf::DxfUcsRecord>;
  OdDbUCSTableRecordPtr r = OdDbUCSTableRecord::createObject();
  recordCommon(d, r.get());
  Ucs::Data data;
  readDwgFields(d.bits, std::span<const DwgField<Ucs::Data>>(Ucs::kFields), data, m_version);
  Ucs::apply(*r, data);
}

}  // namespace kitdwg::reading
