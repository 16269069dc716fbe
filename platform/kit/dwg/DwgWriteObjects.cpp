// The objects of DWG files (AC1015 on) as the writer stores them: the common object and entity data, then
// each class's own fields in the order the reader decodes them (DwgRead*.cpp; the basic entities, texts
// and light-weight polylines by the rows of DwgBasicEntities_p.h, DwgTextEntities_p.h and
// DwgPolylines_p.h), with the handle stream after the data. One encoder per class, chosen by the object's
// exact class.
#include "kit/dwg/DwgEncoder_p.h"

#include "kit/OdCharMapper.h"
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbDictionaryVar.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSortentsTable.h"
#include "kit/OdDbSpatialFilter.h"
#include "kit/OdDbSpline.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbViewport.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdDbXrecord.h"
#include "kit/OdResBuf.h"
#include "kit/dwg/DwgBasicEntities_p.h"
#include "kit/dwg/DwgDimStyle_p.h"
#include "kit/dwg/DwgInsert_p.h"
#include "kit/dwg/DwgObjects_p.h"
#include "kit/dwg/DwgPolylines_p.h"
#include "kit/dwg/DwgSymbolRecords_p.h"
#include "kit/dwg/DwgTextEntities_p.h"
#include "kit/dxf/DxfTokens_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>

namespace kitdwg {

// Field rows and the older text forms of extended data and xrecords take their bytes from here:
// UTF-8 from AC1021 on, the plan's code page before. From AC1021 on, eedItem and xrecordItem write
// the UTF-16 units of their texts themselves and do not call this.
std::string WritePlan::bytes(const OdString& text) const {
  if (version >= 1021) return utf8Of(text.view());
  return std::string(OdCharMapper::wideToMultiByte(codePage, text).view());
}

unsigned lineWeightIndex(int weight) { return dwgLineWeightIndex(weight); }

namespace {

// ---- extended data ----

//! The items of one application as the format stores them: RC kind (group code − 1000), then the value.
void eedItem(BitWriter& w, const WritePlan& plan, const OdResBuf& rb) {
  // A code that no branch below handles writes nothing, not even its kind byte. Every value that
  // is written is made of whole bytes, which extendedData relies on when it turns the bit position
  // into a byte count.
  const int code = rb.restype();
  auto handle8 = [&](std::uint64_t v) {
    // Extended data holds a handle as eight bytes with the high byte first: 0x1A2 goes as 00 00 00
    // 00 00 00 01 A2. xrecordItem stores the same value low byte first, so the two loops cannot be
    // exchanged.
    for (int i = 7; i >= 0; --i) w.writeRC(static_cast<std::uint8_t>(v >> (8 * i)));  // big-endian
  };
  switch (code) {
    case 1000: {
      if (plan.version >= 1021) {
        // RS length in UTF-16 units, then the units.
        const std::u16string_view units = rb.getString().view();
        // The limit of 255 is kept here too, although the RS length could hold more. It counts
        // UTF-16 units, so a character stored as a surrogate pair takes two of them.
        const std::size_t n = std::min<std::size_t>(units.size(), 255);
        w.writeRC(0);
        w.writeRS(static_cast<std::uint16_t>(n));
        for (std::size_t i = 0; i < n; ++i) w.writeRS(units[i]);
        return;
      }
      std::string s = plan.bytes(rb.getString());
      // The length below is a single byte, so the text is cut after its conversion, by bytes and
      // not by characters. Without the cut a text of 300 bytes would announce a length of 44 and
      // the reader would take the rest for further items.
      if (s.size() > 255) s.resize(255);
      w.writeRC(0);
      w.writeRC(static_cast<std::uint8_t>(s.size()));
      w.writeRS(static_cast<std::uint16_t>(plan.codePage));
      w.writeBytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
      return;
    }
    case 1002:
      w.writeRC(2);
      // A brace is stored as one byte: 1 for the closing one, and 0 for every other string, which
      // makes 0 the opening brace.
      w.writeRC(rb.getString() == OdString(u"}") ? 1 : 0);
      return;
    case 1003: {
      w.writeRC(3);
      // The item names its layer by a string, but the file stores the layer's handle. It stays 0
      // when the layer table does not open or the plan has no handle for the layer found.
      std::uint64_t layer = 0;
      if (OdDbLayerTablePtr layers = OdDbLayerTable::cast(plan.db->getLayerTableId().openObject())) {
        layer = plan.handleOf(layers->getAt(rb.getString()));
      }
      handle8(layer);
      return;
    }
    case 1005:
      w.writeRC(5);
      handle8(rb.getHandle().value());
      return;
    case 1004: {
      const OdBinaryData& bin = rb.getBinaryChunk();
      // The chunk's length is one byte as well, so a longer chunk is cut to its first 255 bytes.
      // An empty chunk still writes its kind and a length of 0.
      const std::size_t n = std::min<std::size_t>(bin.size(), 255);
      w.writeRC(4);
      w.writeRC(static_cast<std::uint8_t>(n));
      if (n) w.writeBytes(bin.asArrayPtr(), n);
      return;
    }
    default:
      break;
  }
  if (code >= 1010 && code <= 1013) {
    const OdGePoint3d p = rb.getPoint3d();
    // The kind is the group code less 1000, so a point of code 1011 is stored as kind 11 and three
    // raw doubles, 25 bytes in all.
    w.writeRC(static_cast<std::uint8_t>(code - 1000));
    w.writeRD(p.x);
    w.writeRD(p.y);
    w.writeRD(p.z);
  } else if (code >= 1040 && code <= 1042) {
    w.writeRC(static_cast<std::uint8_t>(code - 1000));
    w.writeRD(rb.getDouble());
  } else if (code == 1070) {
    w.writeRC(70);
    w.writeRS(static_cast<std::uint16_t>(rb.getInt16()));
  } else if (code == 1071) {
    w.writeRC(71);
    w.writeRL(static_cast<std::uint32_t>(rb.getInt32()));
  }
}

}  // namespace

// Splits the object's chain of extended data at its 1001 items, each of which names an
// application, and writes one block per application: the size in bytes, the application's handle,
// then the items. A size of 0 ends the list, so an object without extended data writes that alone.
void Encoder::extendedData(const OdDbObject& o) {
  OdResBufPtr chain = o.xData();
  // The walk uses plain pointers into the list, so the smart pointer to its head has to live until
  // the loop is done.
  const OdResBuf* rb = chain.get();
  while (rb) {
    if (rb->restype() != 1001) {
      // Items that stand before the first application name belong to no block and are passed over.
      rb = rb->next().get();
      continue;
    }
    std::u16string name(rb->getString().view());
    // Only the letters a to z are raised, so the names that key the plan's applications have to be
    // folded in the same way or the lookup misses them.
    for (char16_t& c : name) c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    auto app = m_plan.applications.find(name);
    BitWriter items;
    // The items go to a writer of their own because their size has to be written ahead of them.
    // The loop stops at the next 1001 or at the end of the chain, so rb already stands at the next
    // application when the outer loop goes on.
    for (rb = rb->next().get(); rb && rb->restype() != 1001; rb = rb->next().get()) eedItem(items, m_plan, *rb);
    const std::size_t size = items.bitPosition() / 8;
    // The block is dropped whole when the application is not in the plan, when it has no items,
    // since a size of 0 would read as the end of the list, or when the size exceeds 0x7FFF, the
    // largest value the signed 16-bit size can hold.
    if (app == m_plan.applications.end() || size == 0 || size > 0x7FFF) continue;
    d.writeBS(static_cast<std::int16_t>(size));
    d.writeH(5, app->second);
    d.writeBytes(items.bytes().data(), size);
  }
  d.writeBS(0);
}

// Writes what precedes the own fields of every object that is not an entity. The data and the
// handles go to separate streams, so the order within each stream matters: owner, reactors, then
// the extension dictionary. A null owner argument means the owner the object itself reports.
void Encoder::objectCommon(const OdDbObject& o, const OdDbObjectId& owner) {
  extendedData(o);
  std::vector<std::uint64_t> reactors;
  for (const OdDbObjectId& r : o.getPersistentReactors()) {
    // Reactors that are not written to the file are left out before they are counted, so the count
    // in the data equals the number of handles that follow the owner.
    if (m_plan.isWritten(r)) reactors.push_back(r.getHandle().value());
  }
  d.writeBL(static_cast<std::int32_t>(reactors.size()));
  const std::uint64_t xdict = m_plan.handleOf(o.extensionDictionary());
  newerObjectFlags(xdict);
  h.writeH(4, m_plan.handleOf(owner.isNull() ? o.ownerId() : owner));
  for (std::uint64_t r : reactors) h.writeH(4, r);
  // Before AC1018 the dictionary's handle has a fixed place and goes even when it is 0. From
  // AC1018 on newerObjectFlags has told the reader whether it is there, so the condition here and
  // the flag there must change together.
  if (xdict || m_plan.version < 1018) h.writeH(3, xdict);
}

// The flags lie between the reactor count and the rest of the common data, for entities and other
// objects alike. An AC1015 file gets neither, an AC1018 file the first, an AC1027 file both.
void Encoder::newerObjectFlags(std::uint64_t xdict) {
  if (m_plan.version >= 1018) d.writeB(xdict == 0);  // no extension dictionary's handle
  if (m_plan.version >= 1027) d.writeB(false);       // no binary data follows
}

// The common entity data of the marks that have no object in the database: the begin and end of a
// block and the end of a sequence. It follows the layout of entityCommon with fixed values, so a
// change to the order there has to be made here too.
void Encoder::markerCommon(std::uint64_t owner, std::uint64_t layer) {
  d.writeBS(0);     // no extended data
  d.writeB(false);  // no graphics
  d.writeBB(0);     // owner given
  d.writeBL(0);     // reactors
  newerObjectFlags(0);
  // True says that the entity has no neighbours, so no previous and next handles follow.
  // entityCommon writes false at this place and then both handles.
  if (m_plan.version < 1018) d.writeB(true);  // no links
  entityStyle(OdCmColor(), 1.0, 0);
  d.writeBS(0);   // visible
  d.writeRC(29);  // line weight by layer
  h.writeH(4, owner);
  // Before AC1018 the empty extension dictionary still takes its place between the owner and the
  // layer. Later versions leave it out, as newerObjectFlags(0) has announced.
  if (m_plan.version < 1018) h.writeH(3, 0);
  h.writeH(5, layer);
}

//! The colour, linetype scale, linetype and plot style kinds, and from AC1021 the material and shadows,
//! from AC1024 the visual styles: each by layer or by the entity's own value.
void Encoder::entityStyle(const OdCmColor& c, double linetypeScale, unsigned linetypeFlags) {
  // The index is 256 for by layer and 0 for by block. A true colour gets the index nearest to it,
  // which is all that a file before AC1018 keeps of it.
  std::int16_t index = 256;
  if (c.isByBlock())
    index = 0;
  else if (c.isByColor())
    index = OdCmEntityColor::lookUpACI(c.red(), c.green(), c.blue());
  else if (!c.isByLayer())
    index = static_cast<std::int16_t>(c.colorIndex());
  if (m_plan.version < 1018) {
    d.writeCMC(index);
  } else if (c.isByColor()) {
    // The index with the flag of an RGB value, then the value with its method.
    d.writeBS(static_cast<std::int16_t>(0x8000 | (index & 0x1FF)));
    // A red of 255, 0, 0 with index 1 is written as 0x8001 and then 0xC2FF0000: the method in the
    // top byte, with red, green and blue below it. The flag in the index is what tells the reader
    // that this value follows.
    d.writeBL(static_cast<std::int32_t>(0xC2000000u | (unsigned(c.red()) << 16) | (unsigned(c.green()) << 8) |
                                        unsigned(c.blue())));
  } else {
    d.writeBS(index);
  }
  // The scale and the kinds follow the colour in every version. The kind of linetype given here
  // decides whether a linetype handle is expected, and for kind 3 entityCommon adds that handle at
  // the end of its own.
  d.writeBD(linetypeScale);
  d.writeBB(linetypeFlags);
  d.writeBB(0);  // plot style by layer
  if (m_plan.version >= 1021) {
    d.writeBB(0);  // material by layer
    d.writeRC(0);  // casts and receives shadows
  }
  if (m_plan.version >= 1024) {
    for (int i = 0; i < 3; ++i) d.writeB(false);  // no full, face or edge visual style
  }
}

// Writes the data shared by all graphical objects, in the two streams side by side. Each handle
// that may be absent is announced by a value in the data: the mode for the owner, the reactor
// count, the dictionary flag, the links flag and the linetype kind. A condition changed in one
// stream but not in the other shifts every handle after it.
void Encoder::entityCommon(const OdDbEntity& e) {
  extendedData(e);
  d.writeB(false);  // no graphics: readers regenerate them
  const std::uint64_t owner = m_plan.handleOf(e.ownerId());
  // Entities of the model space get mode 2 and those of the paper space mode 1, and both go
  // without an owner handle. Everything else, such as an entity in a named block or an attribute
  // of an insert, gets mode 0 and names its owner. The test for a nonzero owner keeps an entity
  // without a written owner from matching a space whose handle is 0.
  const unsigned mode = owner && owner == m_plan.modelSpace ? 2 : owner && owner == m_plan.paperSpace ? 1 : 0;
  d.writeBB(mode);
  std::vector<std::uint64_t> reactors;
  for (const OdDbObjectId& r : e.getPersistentReactors()) {
    // As in objectCommon, reactors that are not written are dropped before the count.
    if (m_plan.isWritten(r)) reactors.push_back(r.getHandle().value());
  }
  d.writeBL(static_cast<std::int32_t>(reactors.size()));
  const std::uint64_t xdict = m_plan.handleOf(e.extensionDictionary());
  newerObjectFlags(xdict);
  auto link = m_plan.links.find(m_handle);
  if (m_plan.version < 1018) d.writeB(false);  // the links follow in the handle stream
  const OdDbObjectId lt = e.linetypeId();
  // A linetype that has no handle in the plan is written as by layer, so the entity never refers
  // to a missing record. ByLayer, ByBlock and Continuous need only their kind; any other linetype
  // is kind 3.
  const std::uint64_t ltHandle = m_plan.handleOf(lt);
  const unsigned ltFlags = !ltHandle || ltHandle == m_plan.byLayer ? 0
                           : ltHandle == m_plan.byBlock            ? 1
                           : ltHandle == m_plan.continuous         ? 2
                                                                   : 3;
  entityStyle(e.color(), e.linetypeScale(), ltFlags);
  d.writeBS(e.visibility() == OdDb::kInvisible ? 1 : 0);
  d.writeRC(static_cast<std::uint8_t>(lineWeightIndex(e.lineWeight())));
  // The handles go in the order owner, reactors, extension dictionary, neighbours, layer,
  // linetype.
  if (mode == 0) h.writeH(4, owner);
  for (std::uint64_t r : reactors) h.writeH(4, r);
  if (xdict || m_plan.version < 1018) h.writeH(3, xdict);
  if (m_plan.version < 1018) {
    // Later entities are listed by their block.
    const WritePlan::Links none;
    // Before AC1018 the block header names just its first and last entity, and the reader reaches
    // the others through these previous and next handles. An entity without an entry in the plan
    // gets the links of a default record.
    const WritePlan::Links& l = link != m_plan.links.end() ? link->second : none;
    h.writeH(4, l.prev);
    h.writeH(4, l.next);
  }
  const std::uint64_t layer = m_plan.handleOf(e.layerId());
  // Every entity has to name a layer. When its own is not written, the handle of layer 0 takes its
  // place.
  h.writeH(5, layer ? layer : m_plan.layerZero);
  if (ltFlags == 3) h.writeH(5, ltHandle);
}

namespace {

// ---- entities ----

//! A basic entity (a class of DxfBasicEntities_p.h): its record, written by the class's rows.
template <class Class>
void basicEntity(Encoder& x, const OdDbObject& o) {
  // The cast holds because encodeObject picks the row by the object's exact class, and each row
  // pairs a class with the matching record.
  writeDwgFields(x.d, dwgFieldsOf<Class>(), Class::capture(static_cast<const typename Class::Entity&>(o)),
                 x.plan().version);
}

//! A member of the text family (DwgTextEntities_p.h): the text's rows, then an attribute's and a
//! definition's, then the style.
template <class Family>
void textFamily(Encoder& x, const typename Family::Entity& e) {
  const auto bytesOf = [&x](const OdString& text) { return x.plan().bytes(text); };
  const DwgTextData d = Family::capture(e);
  const unsigned version = x.plan().version;
  writeDwgFields<DwgTextData>(x.d, Family::kFields, d, version, bytesOf);
  // A plain text ends with its own rows. An attribute goes on with the attribute rows, and a
  // definition adds its own after those, each group behind the version bytes that newer files
  // expect.
  if constexpr (!std::is_same_v<typename Family::Entity, OdDbText>) {
    if (version >= 1024) x.d.writeRC(0);  // version
    if (version >= 1032) x.d.writeRC(1);  // a single-line attribute
    writeDwgFields<DwgTextData>(x.d, Family::kAttributeFields, d, version, bytesOf);
    if constexpr (std::is_same_v<typename Family::Entity, OdDbAttributeDefinition>) {
      if (version >= 1024) x.d.writeRC(0);  // version
      writeDwgFields<DwgTextData>(x.d, Family::kDefinitionFields, d, version, bytesOf);
    } else if (version >= 1024) {
      // An attribute's values end with the lock flag, but some readers take a definition's second
      // version byte after it too and refuse what they find there. A zero byte before the strings is
      // passed over by readers that find the string and handle streams from the object's end.
      x.d.writeRC(0);
    }
  }
  x.ref(e.textStyle());
}

void text(Encoder& x, const OdDbObject& o) {
  // Attributes and definitions are texts too, so both are tested before the plain text. One
  // encoder serves the three rows of the class table.
  if (const OdDbAttribute* a = OdDbAttribute::cast(&o).get())
    textFamily<DwgAttribute>(x, *a);
  else if (const OdDbAttributeDefinition* def = OdDbAttributeDefinition::cast(&o).get())
    textFamily<DwgAttributeDefinition>(x, *def);
  else
    textFamily<DwgText>(x, static_cast<const OdDbText&>(o));
}

void mtext(Encoder& x, const OdDbObject& o) {
  const auto& m = static_cast<const OdDbMText&>(o);
  writeDwgFields<DwgMTextData>(x.d, DwgMText::kFields, DwgMText::capture(m), x.plan().version,
                               [&x](const OdString& text) { return x.plan().bytes(text); });
  x.ref(m.textStyle());
  if (x.plan().version >= 1032) x.h.writeH(5, 0);  // the application of an annotative text
}

void lwpolyline(Encoder& x, const OdDbObject& o) {
  writeDwgFields<DwgLwPolylineData>(x.d, DwgLwPolyline::kFields,
                                    DwgLwPolyline::capture(static_cast<const OdDbPolyline&>(o)), x.plan().version);
}

void insert(Encoder& x, const OdDbObject& o) { insertFields(x, static_cast<const OdDbBlockReference&>(o)); }

}  // namespace

// Serves single and multiple inserts; dwgInsertFieldsOf picks the rows that suit the reference.
// The attributes and the SEQEND are worked out first because the rows carry the flag and the count
// that announce their handles.
void insertFields(Encoder& x, const OdDbBlockReference& r) {
  std::vector<std::uint64_t> attributes;
  for (const OdDbObjectId& a : r.attributeIds()) {
    if (x.plan().isWritten(a)) attributes.push_back(a.getHandle().value());
  }
  auto seqend = x.plan().sequenceEnds.find(x.handle());
  // Attributes are announced only when the plan also has a SEQEND to close their list. Lacking
  // either, the insert is written as one without attributes and no handle follows the block's.
  const bool has = !attributes.empty() && seqend != x.plan().sequenceEnds.end();
  kitdxf::DxfInsertData data = kitdxf::DxfBlockReference::capture(r);
  data.follows = has ? 1 : 0;
  data.owned = static_cast<int>(attributes.size());
  writeDwgFields(x.d, dwgInsertFieldsOf(r), data, x.plan().version);
  x.ref(r.blockTableRecord());
  if (has && x.plan().version >= 1018) {
    // With attributes A, B and C a file from AC1018 on gets the handles A, B, C and the SEQEND. An
    // older one gets A, C and the SEQEND, and the reader finds B through the links of
    // entityCommon. A single attribute is then named twice, as first and as last.
    for (std::uint64_t a : attributes) x.h.writeH(4, a);
    x.h.writeH(3, seqend->second);
  } else if (has) {
    x.h.writeH(4, attributes.front());
    x.h.writeH(4, attributes.back());
    x.h.writeH(3, seqend->second);
  }
}

namespace {

// ---- tables ----

struct TableKind {
  OdDbDatabase::StandardObject which;
  unsigned type;
};

// Encodes the control object of any symbol table. The records with a place of their own are held
// back and stay out of the count: a block table with both spaces and one block A writes the count
// 1, then A, then the model and the paper space.
void control(Encoder& x, const OdDbObject& o) {
  const auto& t = static_cast<const OdDbSymbolTable&>(o);
  const WritePlan& plan = x.plan();
  std::vector<std::uint64_t> entries, after;
  const bool blocks = OdDbBlockTable::cast(&t).get() != nullptr;
  const bool linetypes = OdDbLinetypeTable::cast(&t).get() != nullptr;
  for (const OdDbObjectId& id : t.recordIds()) {
    const std::uint64_t h = plan.handleOf(id);
    // A record that the plan gives no handle is not listed, so the count matches the records the
    // file holds.
    if (!h) continue;
    // The model and paper space blocks, and the ByBlock and ByLayer linetypes, follow the entries.
    if ((blocks && (h == plan.modelSpace || h == plan.paperSpace)) ||
        (linetypes && (h == plan.byLayer || h == plan.byBlock)))
      continue;
    entries.push_back(h);
  }
  // The places after the entries are fixed, so both handles are written whatever their value, and
  // in this order.
  if (blocks) after = {plan.modelSpace, plan.paperSpace};
  if (linetypes) after = {plan.byBlock, plan.byLayer};
  x.d.writeBL(static_cast<std::int32_t>(entries.size()));
  for (std::uint64_t h : entries) x.h.writeH(2, h);
  for (std::uint64_t h : after) x.h.writeH(3, h);
}

}  // namespace

// Begins every table record and has to run before the record's own rows and handles. The single
// value of AC1021 stands in place of the three older ones, so the two forms cannot be mixed.
void recordCommon(Encoder& x, const OdString& name) {
  x.tv(name);
  if (x.plan().version >= 1021) {
    x.d.writeBS(0);  // not resolved from an external reference
  } else {
    x.d.writeB(false);  // referenced
    x.d.writeBS(0);     // xref index
    x.d.writeB(false);  // xref dependent
  }
  // The empty handle goes in every version and precedes all the handles that a record adds.
  x.h.writeH(5, 0);
}

namespace {

void layer(Encoder& x, const OdDbObject& o) {
  using Layer = kitdxf::DxfLayerRecord;
  const auto& l = static_cast<const OdDbLayerTableRecord&>(o);
  recordCommon(x, l.getName());
  writeDwgFields(x.d, std::span<const DwgField<Layer::Data>>(DwgRecordFields<Layer>::kFields), Layer::capture(l),
                 x.plan().version);
  // The empty handles hold places that the reader counts off. Without them the linetype's
  // reference would be taken for the plot style or the material.
  x.h.writeH(5, 0);                                // plot style
  if (x.plan().version >= 1021) x.h.writeH(5, 0);  // material
  x.ref(l.linetypeObjectId());
  if (x.plan().version >= 1027) x.h.writeH(5, 0);  // visual style
}

void style(Encoder& x, const OdDbObject& o) {
  using Style = kitdxf::DxfTextStyleRecord;
  const auto& s = static_cast<const OdDbTextStyleTableRecord&>(o);
  recordCommon(x, s.getName());
  writeDwgFields(x.d, std::span<const DwgField<Style::Data>>(DwgRecordFields<Style>::kFields), Style::capture(s),
                 x.plan().version, [&x](const OdString& text) { return x.plan().bytes(text); });
}

//! The linetype by the rows of DwgSymbolRecords_p.h, then the strings area and the shapes' styles. Texts
//! of dashes go into the strings area, each at the offset its dash names in place of a shape.
void linetype(Encoder& x, const OdDbObject& o) {
  using Linetype = kitdxf::DxfLinetypeRecord;
  const auto& l = static_cast<const OdDbLinetypeTableRecord&>(o);
  recordCommon(x, l.getName());
  Linetype::Data data = Linetype::capture(l);
  // 256 bytes of code-page texts; from AC1021 512 bytes of UTF-16 texts, only when a dash has one.
  const bool wide = x.plan().version >= 1021;
  const std::size_t areaSize = wide ? 512 : 256, unit = wide ? 2 : 1;
  std::uint8_t area[512] = {};
  // The area starts as all zeros and `used` is the offset, in bytes, of the next free place.
  // Nothing needs to write a terminator, because the unit left free after each text is zero
  // already.
  std::size_t used = 0;
  bool texts = false;
  for (Linetype::Dash& dash : data.dashes) {
    if (!Linetype::Dash::hasText(dash)) continue;
    texts = true;
    std::vector<std::uint8_t> t;
    if (wide) {
      // A UTF-16 unit goes as its low byte and then its high byte, whatever the byte order of the
      // machine.
      for (char16_t c : dash.text.view()) t.insert(t.end(), {std::uint8_t(c & 0xFF), std::uint8_t(c >> 8)});
    } else {
      const std::string b = x.plan().bytes(dash.text);
      t.assign(b.begin(), b.end());
    }
    // One unit at the end of the area is held back for the last terminator. With code-page texts
    // the first one has 255 of the 256 bytes to itself; a text that does not fit is cut, and the
    // division keeps a wide one to whole units.
    const std::size_t room = areaSize - unit - std::min(used, areaSize - unit);
    const std::size_t n = std::min(t.size(), room) / unit * unit;
    // The offset is in bytes for both kinds of text. For "AB" followed by "C" the dashes get 0 and
    // 3 in a code-page area, but 0 and 6 in a wide one. When the area is full, the offset falls on
    // the last unit, which is zero, so the dash names an empty text.
    dash.shapeNumber = static_cast<int>(used);
    if (n) std::memcpy(area + used, t.data(), n);
    used = std::min(areaSize - unit, used + n + unit);
  }
  writeDwgFields(x.d, std::span<const DwgField<Linetype::Data>>(DwgRecordFields<Linetype>::kFields), data,
                 x.plan().version, [&x](const OdString& text) { return x.plan().bytes(text); });
  if (!wide || texts) x.d.writeBytes(area, areaSize);
  // Each dash gets a reference in turn, with or without a shape or text, because the reader pairs
  // the styles with the dashes by position.
  for (const Linetype::Dash& dash : data.dashes) x.ref(dash.style);
}

void appid(Encoder& x, const OdDbObject& o) {
  using RegApp = kitdxf::DxfRegAppRecord;
  const auto& r = static_cast<const OdDbRegAppTableRecord&>(o);
  recordCommon(x, r.getName());
  writeDwgFields(x.d, std::span<const DwgField<RegApp::Data>>(DwgRecordFields<RegApp>::kFields), RegApp::capture(r),
                 x.plan().version);
}

// Writes the record of a block: its flags, the count of its entities, the base point, path,
// comments and preview, then the handles that tie it to its contents. The objects for its begin
// and end marks are written apart, by encodeBlockMark, under the handles named here.
void blockHeader(Encoder& x, const OdDbObject& o) {
  const auto& r = static_cast<const OdDbBlockTableRecord&>(o);
  const WritePlan& plan = x.plan();
  recordCommon(x, r.getName());
  BitWriter& b = x.d;
  const bool xref = r.isFromExternalReference();
  const bool overlaid = r.isFromOverlayReference();
  b.writeB(r.isAnonymous());
  b.writeB(r.hasAttributeDefinitions());
  b.writeB(xref);
  b.writeB(overlaid);
  b.writeB(!r.isUnloaded());
  std::vector<std::uint64_t> entities;
  for (const OdDbObjectId& e : r.entityIds()) {
    if (const std::uint64_t h = plan.handleOf(e)) entities.push_back(h);
  }
  const bool newer = plan.version >= 1018;
  // A block from an external reference or an overlay lists no entities. The count here and the
  // handles further down hang on the same test and have to agree.
  if (newer && !xref && !overlaid) b.writeBL(static_cast<std::int32_t>(entities.size()));
  b.write3BD(p3(r.origin()));
  x.tv(r.pathName());
  b.writeRC(0);  // no inserts listed
  x.tv(r.comments());
  // The preview stays empty when the block has none, and its size is then written as 0 with no
  // bytes after it.
  OdBinaryData preview;
  if (r.hasPreviewIcon()) r.getPreviewIcon(preview);
  b.writeBL(static_cast<std::int32_t>(preview.size()));
  if (preview.size()) b.writeBytes(preview.asArrayPtr(), preview.size());
  using Block = kitdxf::DxfBlockRecord;
  writeDwgFields(b, std::span<const DwgField<Block::Data>>(DwgRecordFields<Block>::kFields), Block::capture(r),
                 x.plan().version);
  // The entity handles lie between those of the begin and the end mark. A block for which the plan
  // has no marks gets the default ones.
  auto marks = plan.blockMarks.find(x.handle());
  const WritePlan::Marks m = marks != plan.blockMarks.end() ? marks->second : WritePlan::Marks{};
  x.h.writeH(3, m.begin);
  if (newer && !xref && !overlaid) {
    for (std::uint64_t h : entities) x.h.writeH(4, h);
  } else if (!xref && !overlaid) {
    // Older files name just the first and the last entity, both 0 for an empty block. The links in
    // each entity's common data lead through the rest.
    x.h.writeH(4, entities.empty() ? 0 : entities.front());
    x.h.writeH(4, entities.empty() ? 0 : entities.back());
  }
  x.h.writeH(3, m.end);
  x.ref(r.getLayoutId());
}

//! The style's variables by the rows of DwgSymbolRecords_p.h, then its handles.
void dimstyle(Encoder& x, const OdDbObject& o) {
  const auto& r = static_cast<const OdDbDimStyleTableRecord&>(o);
  recordCommon(x, r.getName());
  writeDwgFields(x.d, DwgDimStyleFields::fields(x.plan().version), kitdxf::DxfDimStyleRecord::capture(r),
                 x.plan().version, [&x](const OdString& text) { return x.plan().bytes(text); });
  // The handles have no tags of their own, so their order is what tells the text style, the
  // leader's arrow block and the three dimension arrow blocks apart.
  x.ref(r.dimtxsty());
  x.ref(r.dimldrblk());
  x.ref(r.dimblk());
  x.ref(r.dimblk1());
  x.ref(r.dimblk2());
  if (x.plan().version >= 1021) {
    for (int i = 0; i < 3; ++i) x.h.writeH(5, 0);  // the linetypes of dimension and extension lines
  }
}

// ---- named objects ----

void dictionary(Encoder& x, const OdDbObject& o) {
  // A dictionary is stored as two lists, the names in the data and the handles in the handle
  // stream, matched by position. Both are written from `entries`, so an entry whose object is not
  // in the file is missing from both and from the count.
  const auto& dict = static_cast<const OdDbDictionary&>(o);
  std::vector<std::pair<OdString, std::uint64_t>> entries;
  for (OdDbDictionaryIteratorPtr it = dict.newIterator(); !it->done(); it->next()) {
    const std::uint64_t h = x.plan().handleOf(it->objectId());
    if (h) entries.push_back({it->name(), h});
  }
  // The drawing's summary has no object in the database. The plan reserves a handle for it, the
  // named objects dictionary gets this entry for it, and encodeSummary writes the record under
  // that handle.
  if (x.plan().summary && dict.objectId() == x.plan().db->getNamedObjectsDictionaryId())
    entries.push_back({OdString(u"DWGPROPS"), x.plan().summary});
  x.d.writeBL(static_cast<std::int32_t>(entries.size()));
  writeDwgObject<kitdxf::DxfDictionaryObject>(x.d, kitdxf::DxfDictionaryObject::capture(dict), x.plan().version);
  for (const auto& [name, h] : entries) x.tv(name);
  // The handle's code carries the kind of ownership: 3 when the dictionary owns its entries hard,
  // 2 when soft.
  for (const auto& [name, h] : entries) x.h.writeH(dict.isTreatElementsAsHard() ? 3 : 2, h);
  if (const OdDbDictionaryWithDefault* withDefault = OdDbDictionaryWithDefault::cast(&dict).get())
    x.ref(withDefault->defaultId());
}

//! The items of an xrecord: RS group code, then the value in the code's binary form.
void xrecordItem(BitWriter& w, const WritePlan& plan, const OdResBuf& rb) {
  // The ranges tested first have to stay ahead of the switch on the group's kind. Codes 280 to
  // 299, for instance, take one byte here, whatever number kind the switch would give them.
  const int code = rb.restype();
  w.writeRS(static_cast<std::uint16_t>(code));
  if ((code >= 10 && code <= 17) || (code >= 1010 && code <= 1013)) {
    const OdGePoint3d p = rb.getPoint3d();
    w.writeRD(p.x);
    w.writeRD(p.y);
    w.writeRD(p.z);
  } else if ((code >= 310 && code <= 319) || code == 1004) {
    const OdBinaryData& bin = rb.getBinaryChunk();
    // The length is one byte, so a chunk is cut to its first 255 bytes.
    const std::size_t n = std::min<std::size_t>(bin.size(), 255);
    w.writeRC(static_cast<std::uint8_t>(n));
    if (n) w.writeBytes(bin.asArrayPtr(), n);
  } else if ((code >= 320 && code <= 369) || (code >= 390 && code <= 399) || (code >= 480 && code <= 481) ||
             code == 1005) {
    const std::uint64_t v = rb.getHandle().value();
    // The low byte goes first: 0x1A2 is stored as A2 01 and six zero bytes, the reverse of the
    // order in extended data.
    for (int i = 0; i < 8; ++i) w.writeRC(static_cast<std::uint8_t>(v >> (8 * i)));
  } else if (code >= 280 && code <= 299) {
    w.writeRC(static_cast<std::uint8_t>(rb.getInt16()));
  } else {
    switch (kitdxf::groupKind(code)) {
      case kitdxf::GroupKind::Double:
        w.writeRD(rb.getDouble());
        break;
      case kitdxf::GroupKind::Int16:
        w.writeRS(static_cast<std::uint16_t>(rb.getInt16()));
        break;
      case kitdxf::GroupKind::Int32:
        w.writeRL(static_cast<std::uint32_t>(rb.getInt32()));
        break;
      case kitdxf::GroupKind::Int64: {
        const std::int64_t v = rb.getInt64();
        std::uint8_t bytes[8];
        std::memcpy(bytes, &v, 8);
        w.writeBytes(bytes, 8);
        break;
      }
      default: {
        if (plan.version >= 1021) {
          const std::u16string_view units = rb.getString().view();
          // The count is 16 bits wide and counts UTF-16 units, so a longer text is cut to 65535 of
          // them.
          const std::size_t n = std::min<std::size_t>(units.size(), 0xFFFF);
          w.writeRS(static_cast<std::uint16_t>(n));
          for (std::size_t i = 0; i < n; ++i) w.writeRS(units[i]);
          break;
        }
        const std::string s = plan.bytes(rb.getString());
        const std::size_t n = std::min<std::size_t>(s.size(), 0xFFFF);
        w.writeRS(static_cast<std::uint16_t>(n));
        // The code page takes one byte here and follows the length, while eedItem gives it two
        // bytes. The length counts the bytes of the converted text.
        w.writeRC(static_cast<std::uint8_t>(plan.codePage));
        w.writeBytes(reinterpret_cast<const std::uint8_t*>(s.data()), n);
        break;
      }
    }
  }
}

void xrecord(Encoder& x, const OdDbObject& o) {
  const auto& xr = static_cast<const OdDbXrecord&>(o);
  // The items are gathered in a writer of their own so that their size in bytes can go ahead of
  // them. Each item is made of whole bytes, so the size is exact and the block can be copied to
  // any bit position of the data. An empty xrecord writes a size of 0.
  BitWriter items;
  OdResBufPtr chain = xr.rbChain(x.plan().db);
  for (const OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) xrecordItem(items, x.plan(), *rb);
  x.d.writeBL(static_cast<std::int32_t>(items.bytes().size()));
  x.d.writeBytes(items.bytes().data(), items.bytes().size());
  writeDwgObject<kitdxf::DxfXrecordObject>(x.d, kitdxf::DxfXrecordObject::capture(xr), x.plan().version);
}

// ---- the class table ----

//! One written class: its fixed type (0 for the classes the classes section numbers from 500), its
//! encoder, whether it is an entity, and for numbered classes the names the classes section gives.
struct ClassRow {
  // A function and not the class itself, so that the table can be built once while the class
  // objects are asked for anew by planClasses.
  OdRxClass* (*cls)();
  unsigned type;
  Encode encode;
  // Decides which common data encodeObject writes ahead of the encoder, and which of the two
  // entity or object values the classes section gives.
  bool entity;
  // The three names are set in every row of type 0. They may stay null in the others, because
  // classesStream passes those over before it reads a name.
  const char* dxfName = nullptr;
  const char* cppName = nullptr;
  const char* application = nullptr;
};

constexpr const char* kObjectDbx = "ObjectDBX Classes";

// The classes are looked up when a file is planned: they are made anew when the kit starts again.
const std::vector<ClassRow>& classRows() {
  // The order of the rows of type 0 is part of the format written: they are numbered from 500 as
  // they come, so dictionary variables are 500, dictionaries with a default 501 and plot settings
  // 502. typeOf and classesStream both count through this one list, which keeps the numbers in the
  // objects equal to those in the classes section.
  static const std::vector<ClassRow> kRows = {
      {&OdDbText::desc, 1, &text, true},
      {&OdDbAttribute::desc, 2, &text, true},
      {&OdDbAttributeDefinition::desc, 3, &text, true},
      {&OdDbBlockReference::desc, 7, &insert, true},
      {&OdDbMInsertBlock::desc, 8, &minsert, true},
      {&OdDb2dVertex::desc, 10, &vertex2d, true},
      {&OdDb3dPolylineVertex::desc, 11, &vertex3d, true},
      {&OdDbPolygonMeshVertex::desc, 12, &vertex3d, true},
      {&OdDbPolyFaceMeshVertex::desc, 13, &vertex3d, true},
      {&OdDbFaceRecord::desc, 14, &faceRecord, true},
      {&OdDb2dPolyline::desc, 15, &polyline2d, true},
      {&OdDb3dPolyline::desc, 16, &polyline3d, true},
      {&OdDbArc::desc, 17, &basicEntity<kitdxf::DxfArc>, true},
      {&OdDbCircle::desc, 18, &basicEntity<kitdxf::DxfCircle>, true},
      {&OdDbLine::desc, 19, &basicEntity<kitdxf::DxfLine>, true},
      {&OdDbOrdinateDimension::desc, 20, &dimOrdinate, true},
      {&OdDbRotatedDimension::desc, 21, &dimLinear, true},
      {&OdDbAlignedDimension::desc, 22, &dimAligned, true},
      {&OdDb3PointAngularDimension::desc, 23, &dimAngular3Point, true},
      {&OdDb2LineAngularDimension::desc, 24, &dimAngular2Line, true},
      {&OdDbRadialDimension::desc, 25, &dimRadial, true},
      {&OdDbDiametricDimension::desc, 26, &dimDiametric, true},
      {&OdDbPoint::desc, 27, &basicEntity<kitdxf::DxfPoint>, true},
      {&OdDbFace::desc, 28, &basicEntity<kitdxf::DxfFace>, true},
      {&OdDbPolyFaceMesh::desc, 29, &polyfaceMesh, true},
      {&OdDbPolygonMesh::desc, 30, &polygonMesh, true},
      {&OdDbSolid::desc, 31, &basicEntity<kitdxf::DxfSolid>, true},
      {&OdDbTrace::desc, 32, &basicEntity<kitdxf::DxfTrace>, true},
      {&OdDbShape::desc, 33, &shape, true},
      {&OdDbViewport::desc, 34, &viewport, true},
      {&OdDbEllipse::desc, 35, &basicEntity<kitdxf::DxfEllipse>, true},
      {&OdDbSpline::desc, 36, &spline, true},
      {&OdDbRegion::desc, 37, &acisEntity, true},
      {&OdDb3dSolid::desc, 38, &acisEntity, true},
      {&OdDbBody::desc, 39, &acisEntity, true},
      {&OdDbRay::desc, 40, &basicEntity<kitdxf::DxfRay>, true},
      {&OdDbXline::desc, 41, &basicEntity<kitdxf::DxfXline>, true},
      {&OdDbDictionary::desc, 42, &dictionary, false},
      {&OdDbMText::desc, 44, &mtext, true},
      {&OdDbLeader::desc, 45, &leader, true},
      {&OdDbFcf::desc, 46, &tolerance, true},
      {&OdDbMline::desc, 47, &mline, true},
      {&OdDbBlockTable::desc, 48, &control, false},
      {&OdDbBlockTableRecord::desc, 49, &blockHeader, false},
      {&OdDbLayerTable::desc, 50, &control, false},
      {&OdDbLayerTableRecord::desc, 51, &layer, false},
      {&OdDbTextStyleTable::desc, 52, &control, false},
      {&OdDbTextStyleTableRecord::desc, 53, &style, false},
      {&OdDbLinetypeTable::desc, 56, &control, false},
      {&OdDbLinetypeTableRecord::desc, 57, &linetype, false},
      {&OdDbViewTable::desc, 60, &control, false},
      {&OdDbViewTableRecord::desc, 61, &viewRecord, false},
      {&OdDbUCSTable::desc, 62, &control, false},
      {&OdDbUCSTableRecord::desc, 63, &ucsRecord, false},
      {&OdDbViewportTable::desc, 64, &control, false},
      {&OdDbViewportTableRecord::desc, 65, &viewportRecord, false},
      {&OdDbRegAppTable::desc, 66, &control, false},
      {&OdDbRegAppTableRecord::desc, 67, &appid, false},
      {&OdDbDimStyleTable::desc, 68, &control, false},
      {&OdDbDimStyleTableRecord::desc, 69, &dimstyle, false},
      {&OdDbGroup::desc, 72, &group, false},
      {&OdDbMlineStyle::desc, 73, &mlineStyle, false},
      {&OdDbPolyline::desc, 77, &lwpolyline, true},
      {&OdDbHatch::desc, 78, &hatch, true},
      {&OdDbXrecord::desc, 79, &xrecord, false},
      {&OdDbPlaceHolder::desc, 80, &placeHolder, false},
      {&OdDbLayout::desc, 82, &layout, false},
      {&OdDbDictionaryVar::desc, 0, &dictionaryVar, false, "DICTIONARYVAR", "AcDbDictionaryVar", kObjectDbx},
      {&OdDbDictionaryWithDefault::desc, 0, &dictionary, false, "ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault",
       kObjectDbx},
      {&OdDbPlotSettings::desc, 0, &plotSettings, false, "PLOTSETTINGS", "AcDbPlotSettings", kObjectDbx},
      {&OdDbWipeoutVariables::desc, 0, &wipeoutVariables, false, "WIPEOUTVARIABLES", "AcDbWipeoutVariables",
       "WipeOut|AutoCAD Express Tool|expresstools@autodesk.com"},
      {&OdDbRasterVariables::desc, 0, &rasterVariables, false, "RASTERVARIABLES", "AcDbRasterVariables", "ISM"},
      {&OdDbRasterImageDef::desc, 0, &imageDef, false, "IMAGEDEF", "AcDbRasterImageDef", "ISM"},
      {&OdDbRasterImage::desc, 0, &image, true, "IMAGE", "AcDbRasterImage", "ISM"},
      {&OdDbWipeout::desc, 0, &image, true, "WIPEOUT", "AcDbWipeout",
       "WipeOut|AutoCAD Express Tool|expresstools@autodesk.com"},
      {&OdDbSortentsTable::desc, 0, &sortentsTable, false, "SORTENTSTABLE", "AcDbSortentsTable", kObjectDbx},
      {&OdDbSpatialFilter::desc, 0, &spatialFilter, false, "SPATIAL_FILTER", "AcDbSpatialFilter", kObjectDbx},
      {&OdDbArcDimension::desc, 0, &dimArc, true, "ARC_DIMENSION", "AcDbArcDimension", kObjectDbx},
  };
  return kRows;
}

//! The type an object of `row` is written with: its fixed type, or its number in the classes section.
unsigned typeOf(const ClassRow& row) {
  if (row.type) return row.type;
  unsigned number = 500;
  for (const ClassRow& r : classRows()) {
    // The rows are compared by address, so the argument has to be a reference into the table and
    // not a copy. Six numbered rows stand before the raster image, which gives it 506.
    if (&r == &row) break;
    if (!r.type) ++number;
  }
  return number;
}

}  // namespace

// Fills the plan's map from a class to the index of its row. It has to run before encodeObject,
// which refuses each class the map does not hold.
void planClasses(WritePlan& plan) {
  plan.classes.clear();
  for (std::size_t i = 0; i < classRows().size(); ++i) {
    // From AC1027 the modeller's data lives in a data-storage section of its own, which is not written.
    if (plan.version >= 1027 && classRows()[i].encode == &acisEntity) continue;
    plan.classes[classRows()[i].cls()] = i;
  }
}

// Writes one object: common data, then the fields of its class, then the streams joined by finish.
// The class is looked up exactly, with no step to a base class, so an object of a derived class
// without a row is refused rather than written as its base. The exception comes before anything is
// added to the output.
void encodeObject(const WritePlan& plan, const OdDbObject& object, std::vector<std::uint8_t>& out) {
  auto found = plan.classes.find(object.isA());
  const ClassRow* row = found != plan.classes.end() ? &classRows()[found->second] : nullptr;
  if (!row) throw OdError(eNotImplementedYet, u"An object of this class is not written to DWG");
  Encoder x(plan, typeOf(*row), object.objectId().getHandle().value());
  if (row->entity) {
    x.entityCommon(static_cast<const OdDbEntity&>(object));
  } else {
    x.objectCommon(object, OdDbObjectId());
  }
  row->encode(x, object);
  x.finish(out);
}

std::vector<std::uint8_t> classesSection(unsigned version) { return classesStream(version, nullptr).bytes(); }

// Lists the classes of type 0 with their numbers and names. With a string stream given, the writer
// is handed that stream for its texts; classesSection passes none.
BitWriter classesStream(unsigned version, BitWriter* strings) {
  BitWriter w;
  w.setStringStream(strings);
  const auto numbered = static_cast<unsigned>(
      std::count_if(classRows().begin(), classRows().end(), [](const ClassRow& row) { return row.type == 0; }));
  if (version >= 1018) {
    // With the eleven numbered rows of the table this is 500 + 11 - 1 = 510, the number of the
    // last one.
    w.writeBS(static_cast<std::int16_t>(500 + numbered - 1));  // the highest number
    w.writeRC(0);
    w.writeRC(0);
    w.writeB(true);
  }
  unsigned number = 500;
  for (const ClassRow& row : classRows()) {
    if (row.type) continue;
    // The count goes up for the rows that are written, in table order, so each number is the one
    // typeOf finds for the same row.
    w.writeBS(static_cast<std::int16_t>(number++));
    w.writeBS(0);  // proxy flags
    w.writeTV(row.application);
    w.writeTV(row.cppName);
    w.writeTV(row.dxfName);
    w.writeB(false);                        // not a zombie
    w.writeBS(row.entity ? 0x1F2 : 0x1F3);  // entity or object
    if (version >= 1018) {
      w.writeBL(0);  // the count of objects (not kept)
      w.writeBS(static_cast<std::int16_t>(dwgReleaseNumber(version)));
      w.writeBS(0);  // maintenance
      w.writeBL(0);
      w.writeBL(0);
    }
  }
  // The writer is returned and may outlive the caller's string stream, so it lets go of it here.
  w.setStringStream(nullptr);
  return w;
}

// Writes the mark that begins a block (type 4) or ends it (type 5), with the block record as its
// owner and on layer 0. The begin mark alone carries the block's name. A block without marks in
// the plan leaves the output as it was.
void encodeBlockMark(const WritePlan& plan, const OdDbObject& block, bool begin, std::vector<std::uint8_t>& out) {
  const std::uint64_t owner = block.objectId().getHandle().value();
  auto marks = plan.blockMarks.find(owner);
  if (marks == plan.blockMarks.end()) return;
  Encoder x(plan, begin ? 4 : 5, begin ? marks->second.begin : marks->second.end);
  x.markerCommon(owner, plan.layerZero);
  if (begin) x.tv(static_cast<const OdDbBlockTableRecord&>(block).getName());
  x.finish(out);
}

// Writes the SEQEND that closes the list of an entity with attributes or vertices, under the
// handle that the entity's own record names. It lies on the layer of its owner, or on layer 0 when
// that layer is not written. Without an entry in the plan nothing is written.
void encodeSequenceEnd(const WritePlan& plan, const OdDbObject& insert, std::vector<std::uint8_t>& out) {
  const std::uint64_t owner = insert.objectId().getHandle().value();
  auto seqend = plan.sequenceEnds.find(owner);
  if (seqend == plan.sequenceEnds.end()) return;
  Encoder x(plan, 6, seqend->second);
  const std::uint64_t layer = plan.handleOf(static_cast<const OdDbEntity&>(insert).layerId());
  x.markerCommon(owner, layer ? layer : plan.layerZero);
  x.finish(out);
}

void encodeSummary(const WritePlan& plan, std::vector<std::uint8_t>& out) {
  // The handle and the record have to be there together, else nothing is written.
  if (!plan.summary || plan.summaryRecord.isNull()) return;
  Encoder x(plan, 79, plan.summary);
  const std::uint64_t nod = plan.handleOf(plan.db->getNamedObjectsDictionaryId());
  x.d.writeBS(0);  // no extended data
  x.d.writeBL(1);  // the dictionary as its reactor
  // The first handle is the owner and the second the one reactor counted above, both the named
  // objects dictionary. The empty extension dictionary closes the common data in the order
  // objectCommon uses before AC1018.
  x.h.writeH(4, nod);
  x.h.writeH(4, nod);
  x.h.writeH(3, 0);
  // The encoder is called directly and not through encodeObject, since the handle comes from the
  // plan and not from the record.
  xrecord(x, *plan.summaryRecord);
  x.finish(out);
}

void encodeViewportEntityHeaders(const WritePlan& plan, std::vector<std::uint8_t>& out) {
  // The table of viewport headers is written under the plan's handle with no entries, which agrees
  // with the empty header handle that each viewport of an AC1015 file gives.
  Encoder x(plan, 70, plan.viewportEntityHeaders);
  x.d.writeBS(0);  // no extended data
  x.d.writeBL(0);  // reactors
  x.h.writeH(4, 0);
  x.h.writeH(3, 0);
  x.d.writeBL(0);  // entries
  x.finish(out);
}

}  // namespace kitdwg
