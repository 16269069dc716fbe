// The DWG reader's named objects: groups, multiline styles, plot settings and layouts, the small objects
// of the named dictionary, image definitions, sort tables, spatial filters, dictionaries and xrecords.
#include "kit/dwg/DwgReader_p.h"

#include "kit/dwg/DwgObjects_p.h"
#include "kit/dwg/DwgSpatialFilter_p.h"

namespace kitdwg::reading {

//! The group's fields by the rows of DwgObjects_p.h, then its members' count and handles.
void Reader::group(Decoded& d) {
  using Group = kitdxf::DxfGroupObject;
  BitReader& b = d.bits;
  OdDbGroupPtr g = OdDbGroup::createObject();
  Group::Data data = Group::readStart(*g);
  readDwgObject<Group>(b, data, m_version, texts());
  Group::apply(*g, data);
  const std::int32_t count = b.readBL();
  if (count < 0 || std::size_t(count) * 8 > d.h.bitsLeft()) throw BitOverrun{b.bitPosition()};
  addObject(g.get(), d.o);
  std::vector<std::uint64_t> members;
  for (std::int32_t i = 0; i < count; ++i) members.push_back(d.h.readH().absolute(d.o.handle));
  m_groups.push_back({g, std::move(members)});
}

//! The style's own values by the rows of DwgObjects_p.h, then its elements. A description the style
//! refuses (too long) leaves it without one and the rest as read, so it is set beside `apply`.
void Reader::mlineStyle(Decoded& d) {
  using Style = kitdxf::DxfMlineStyleObject;
  BitReader& b = d.bits;
  OdDbMlineStylePtr s = OdDbMlineStyle::createObject();
  Style::Data data = Style::readStart(*s);
  readDwgObject<Style>(b, data, m_version, texts());
  const OdString description = std::exchange(data.description, s->description());
  Style::apply(*s, data);
  guard([&] { s->setDescription(description); });
  const int count = b.readRC();
  std::vector<MlineElement> elements;
  for (int i = 0; i < count; ++i) {
    MlineElement e;
    e.offset = b.readBD();
    const int index = std::abs(b.readCMC());
    if (index <= 257) e.color.setColorIndex(static_cast<OdUInt16>(index));
    if (m_version >= 1032)
      e.linetypeHandle = d.h.readH().absolute(d.o.handle);
    else
      e.linetype = b.readBS();
    elements.push_back(e);
  }
  addObject(s.get(), d.o);
  m_mlineStyles.push_back({s, std::move(elements)});
}

//! Plot settings, alone or as the start of a layout, in the order the file stores them. From AC1018 the
//! view to plot is a handle (its name comes once the view records are read).
void Reader::readPlotSettings(Decoded& d, OdDbPlotSettings& settings) {
  using Settings = kitdxf::DxfPlotSettingsObject;
  Settings::Data data = Settings::readStart(settings);
  readDwgObject<Settings>(d.bits, data, m_version, texts());
  Settings::apply(settings, data);
  if (m_version >= 1018) {
    const std::uint64_t view = d.h.readH().absolute(d.o.handle);
    if (view) m_plotViews.push_back({OdDbPlotSettingsPtr(&settings), view});
  }
  if (m_version >= 1021) (void)d.h.readH();  // the visual style
}

void Reader::plotSettings(Decoded& d) {
  OdDbPlotSettingsPtr p = OdDbPlotSettings::createObject();
  readPlotSettings(d, *p);
  addObject(p.get(), d.o);
}

//! A layout: its plot settings, then its own values by the rows of DwgObjects_p.h, then its block.
void Reader::layout(Decoded& d) {
  using Layout = kitdxf::DxfLayoutObject;
  OdDbLayoutPtr l = OdDbLayout::createObject();
  readPlotSettings(d, *l);
  Layout::Data data = Layout::readStart(*l);
  readDwgObject<Layout>(d.bits, data, m_version, texts());
  Layout::apply(*l, data);
  DwgObjectFields<Layout>::applyFlags(*l, data.flags);
  const std::uint64_t block = d.h.readH().absolute(d.o.handle);
  if (block) l->setBlockTableRecordId(idOf(block));
  addObject(l.get(), d.o);
  if (block) m_layoutBlocks.push_back({l, block});
}

void Reader::dictionaryVar(Decoded& d) {
  using Var = kitdxf::DxfDictionaryVarObject;
  OdDbDictionaryVarPtr v = OdDbDictionaryVar::createObject();
  Var::Data data = Var::readStart(*v);
  readDwgObject<Var>(d.bits, data, m_version, texts());
  Var::apply(*v, data);
  addObject(v.get(), d.o);
}

void Reader::placeHolder(Decoded& d) {
  OdDbPlaceHolderPtr p = OdDbPlaceHolder::createObject();
  addObject(p.get(), d.o);
}

void Reader::wipeoutVariables(Decoded& d) {
  using Vars = kitdxf::DxfWipeoutVariablesObject;
  OdDbWipeoutVariablesPtr w = OdDbWipeoutVariables::createObject();
  Vars::Data data = Vars::readStart(*w);
  readDwgObject<Vars>(d.bits, data, m_version);
  if (!Vars::isFrame(data.frame)) ++m_refusedValues;
  Vars::apply(*w, data);
  addObject(w.get(), d.o);
}

void Reader::rasterVariables(Decoded& d) {
  using Vars = kitdxf::DxfRasterVariablesObject;
  OdDbRasterVariablesPtr r = OdDbRasterVariables::createObject();
  Vars::Data data = Vars::readStart(*r);
  readDwgObject<Vars>(d.bits, data, m_version);
  Vars::apply(*r, data);
  addObject(r.get(), d.o);
}

void Reader::imageDef(Decoded& d) {
  using Def = kitdxf::DxfImageDefObject;
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  Def::Data data = Def::readStart(*def);
  readDwgObject<Def>(d.bits, data, m_version, texts());
  Def::apply(*def, data);
  addObject(def.get(), d.o);
}

//! The draw order of a block: sort handles in the data, the block and the entities in the handle stream.
void Reader::sortentsTable(Decoded& d) {
  BitReader& b = d.bits;
  const std::int32_t count = b.readBL();
  if (count < 0 || std::size_t(count) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
  std::vector<std::uint64_t> sortHandles;
  for (std::int32_t i = 0; i < count; ++i) sortHandles.push_back(b.readH().value);
  OdDbSortentsTablePtr table = OdDbSortentsTable::createObject();
  addObject(table.get(), d.o);
  table->setBlockId(idOf(d.h.readH().absolute(d.o.handle)));
  if (std::size_t(count) * 8 > d.h.bitsLeft()) throw BitOverrun{d.h.bitPosition()};
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint64_t entity = d.h.readH().absolute(d.o.handle);
    if (entity && sortHandles[static_cast<std::size_t>(i)])
      table->setSortHandle(idOf(entity), OdDbHandle(sortHandles[static_cast<std::size_t>(i)]));
  }
}

//! A spatial filter by the rows of DwgSpatialFilter_p.h; a definition the kit refuses leaves the filter
//! without it.
void Reader::spatialFilter(Decoded& d) {
  using Filter = kitdxf::DxfSpatialFilterObject;
  Filter::Data data;
  readDwgObject<Filter>(d.bits, data, m_version);
  OdDbSpatialFilterPtr f = OdDbSpatialFilter::createObject();
  guard([&] { Filter::apply(*f, data); });
  addObject(f.get(), d.o);
}

void Reader::dictionary(Decoded& d) {
  BitReader& b = d.bits;
  const std::int32_t count = b.readBL();
  if (count < 0 || std::size_t(count) * 2 > b.textBitsLeft()) throw BitOverrun{b.bitPosition()};
  if (m_version == 1014) (void)b.readRC();
  OdDbDictionaryWithDefaultPtr withDefault;
  OdDbDictionaryPtr dict;
  if (d.o.typeName == "ACDBDICTIONARYWDFLT")
    dict = withDefault = OdDbDictionaryWithDefault::createObject();
  else
    dict = OdDbDictionary::createObject();
  // AC1015 on: the merge style and whether the entries are owned hard, by the rows of DwgObjects_p.h.
  using Dictionary = kitdxf::DxfDictionaryObject;
  Dictionary::Data data = Dictionary::readStart(*dict);
  readDwgObject<Dictionary>(b, data, m_version);
  Dictionary::apply(*dict, data);
  const OdDbObjectId id = addObject(dict.get(), d.o);
  if (!d.o.owner && !m_ownerlessDictionary) m_ownerlessDictionary = d.o.handle;
  for (std::int32_t i = 0; i < count; ++i) {
    const OdString name = text(b.readTV());
    m_dictEntries.push_back({id, name, 0});
  }
  for (std::int32_t i = 0; i < count; ++i) {
    m_dictEntries[m_dictEntries.size() - count + i].target = d.h.readH().absolute(d.o.handle);
  }
  if (withDefault) m_dictDefaults.push_back({withDefault, d.h.readH().absolute(d.o.handle)});
}

void Reader::xrecord(Decoded& d) {
  BitReader& b = d.bits;
  const std::int32_t bytes = b.readBL();
  if (bytes < 0 || std::size_t(bytes) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
  std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes));
  b.readBytes(data.data(), data.size());
  using Xrecord = kitdxf::DxfXrecordObject;
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  Xrecord::Data fields = Xrecord::readStart(*x);
  readDwgObject<Xrecord>(b, fields, m_version);
  Xrecord::apply(*x, fields);
  addObject(x.get(), d.o);
  OdResBufPtr chain = xrecordChain(data, b);
  // Handles of the data (codes 330-369) are in the handle stream.
  m_xrecords.push_back({x, chain});
}

//! From AC1021 texts of xrecords and extended data: `count` UTF-16 units.
OdString Reader::wideText(BitReader& r, std::size_t count) {
  if (count * 16 > r.bitsLeft()) throw BitOverrun{r.bitPosition()};
  std::u16string s(count, u'\0');
  for (auto& c : s) c = static_cast<char16_t>(r.readRS());
  return OdString(s.c_str());
}

//! The items of an xrecord: RS group code, then the value in the code's binary form.
//! Non-finite numbers of the data count in `record`, the object's reader.
OdResBufPtr Reader::xrecordChain(const std::vector<std::uint8_t>& data, BitReader& record) {
  BitReader r(data.data(), data.size());
  OdResBufPtr chain;
  OdResBuf* last = nullptr;
  while (r.bitsLeft() >= 16) {
    const int code = r.readRS();
    OdResBufPtr rb = OdResBuf::newRb(code);
    if ((code >= 10 && code <= 17) || (code >= 1010 && code <= 1013)) {
      const double x = r.readRD(), y = r.readRD(), z = r.readRD();
      rb->setPoint3d(OdGePoint3d(x, y, z));
    } else if ((code >= 310 && code <= 319) || code == 1004) {
      const int n = r.readRC();
      OdBinaryData bin;
      bin.resize(static_cast<unsigned>(n));
      if (n) r.readBytes(bin.asArrayPtr(), static_cast<std::size_t>(n));
      rb->setBinaryChunk(bin);
    } else if ((code >= 320 && code <= 369) || (code >= 390 && code <= 399) || (code >= 480 && code <= 481) ||
               code == 1005) {
      std::uint8_t h[8];
      r.readBytes(h, 8);
      std::uint64_t v = 0;
      for (int i = 7; i >= 0; --i) v = (v << 8) | h[i];
      rb->setHandle(OdDbHandle(v));
    } else if ((code >= 280 && code <= 299)) {
      rb->setInt16(static_cast<OdInt16>(r.readRC()));
    } else {
      switch (kitdxf::groupKind(code)) {
        case kitdxf::GroupKind::Double:
          rb->setDouble(r.readRD());
          break;
        case kitdxf::GroupKind::Int16:
          rb->setInt16(static_cast<OdInt16>(r.readRS()));
          break;
        case kitdxf::GroupKind::Int32:
          rb->setInt32(static_cast<OdInt32>(r.readRL()));
          break;
        case kitdxf::GroupKind::Int64: {
          std::uint8_t v[8];
          r.readBytes(v, 8);
          std::int64_t value;
          std::memcpy(&value, v, 8);
          rb->setInt64(value);
          break;
        }
        default: {
          const std::uint16_t n = r.readRS();
          if (m_version >= 1021) {
            rb->setString(wideText(r, n));
            break;
          }
          (void)r.readRC();  // code page
          std::string s(n, '\0');
          if (n) r.readBytes(reinterpret_cast<std::uint8_t*>(s.data()), n);
          rb->setString(text(s));
          break;
        }
      }
    }
    if (last)
      last->setNext(rb.get());
    else
      chain = rb;
    last = rb.get();
  }
  record.addNonFinite(r.nonFinite(), record.bitPosition());
  return chain;
}

//! Extended data of one object: for each application its items after a 1001 group with the name.
//! `nonFinite` counts the NaN and infinities among the numbers, each read as 0.
OdResBufPtr Reader::eedChain(const std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>>& eed,
                             unsigned& nonFinite) {
  OdResBufPtr chain, last;
  auto append = [&](const OdResBufPtr& rb) {
    if (last)
      last->setNext(rb.get());
    else
      chain = rb;
    last = rb;
  };
  for (const auto& [app, bytes] : eed) {
    auto name = m_recordNames.find(app);
    if (name == m_recordNames.end()) continue;
    append(OdResBuf::newRb(1001, name->second));
    BitReader r(bytes.data(), bytes.size());
    while (r.bitsLeft() >= 8) {
      const int code = r.readRC();
      OdResBufPtr rb = OdResBuf::newRb(code + 1000);
      switch (code) {
        case 0: {
          if (m_version >= 1021) {
            rb->setString(wideText(r, r.readRS()));
            break;
          }
          const int n = r.readRC();
          (void)r.readRS();  // code page
          std::string s(static_cast<std::size_t>(n), '\0');
          if (n) r.readBytes(reinterpret_cast<std::uint8_t*>(s.data()), static_cast<std::size_t>(n));
          rb->setString(text(s));
          break;
        }
        case 2:
          rb->setString(r.readRC() ? OdString(u"}") : OdString(u"{"));
          break;
        case 3:
        case 5: {
          std::uint8_t h[8];
          r.readBytes(h, 8);
          std::uint64_t v = 0;
          for (int i = 0; i < 8; ++i) v = (v << 8) | h[i];
          if (code == 3) {
            auto layer = m_recordNames.find(v);
            rb->setString(layer != m_recordNames.end() ? layer->second : OdString());
          } else {
            rb->setHandle(OdDbHandle(v));
          }
          break;
        }
        case 4: {
          const int n = r.readRC();
          OdBinaryData bin;
          bin.resize(static_cast<unsigned>(n));
          if (n) r.readBytes(bin.asArrayPtr(), static_cast<std::size_t>(n));
          rb->setBinaryChunk(bin);
          break;
        }
        case 10:
        case 11:
        case 12:
        case 13: {
          const double x = r.readRD(), y = r.readRD(), z = r.readRD();
          rb->setPoint3d(OdGePoint3d(x, y, z));
          break;
        }
        case 40:
        case 41:
        case 42:
          rb->setDouble(r.readRD());
          break;
        case 70:
          rb->setInt16(static_cast<OdInt16>(r.readRS()));
          break;
        case 71:
          rb->setInt32(static_cast<OdInt32>(r.readRL()));
          break;
        default:
          throw BitOverrun{r.bitPosition()};  // not an item kind: the rest cannot be read
      }
      append(rb);
    }
    nonFinite += r.nonFinite();
  }
  return chain;
}

}  // namespace kitdwg::reading
