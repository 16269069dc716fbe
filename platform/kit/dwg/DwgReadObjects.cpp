// The DWG reader's named objects: groups, multiline styles, plot settings and layouts, the small objects
// of the named dictionary, image definitions, sort tables, spatial filters, dictionaries and xrecords.
#include "kit/dwg/DwgReader_p.h"

namespace kitdwg::reading {

void Reader::group(Decoded& d) {
  BitReader& b = d.bits;
  OdDbGroupPtr g = OdDbGroup::createObject();
  g->setDescription(text(b.readTV()));
  if (b.readBS()) g->setAnonymous();
  g->setSelectable(b.readBS() != 0);
  const std::int32_t count = b.readBL();
  if (count < 0 || std::size_t(count) * 8 > d.h.bitsLeft()) throw BitOverrun{b.bitPosition()};
  addObject(g.get(), d.o);
  std::vector<std::uint64_t> members;
  for (std::int32_t i = 0; i < count; ++i) members.push_back(d.h.readH().absolute(d.o.handle));
  m_groups.push_back({g, std::move(members)});
}

void Reader::mlineStyle(Decoded& d) {
  BitReader& b = d.bits;
  OdDbMlineStylePtr s = OdDbMlineStyle::createObject();
  s->setNameUnchecked(text(b.readTV()));
  guard([&] { s->setDescription(text(b.readTV())); });
  s->setFlags(b.readBS());
  OdCmColor fill;
  const int fillIndex = std::abs(b.readCMC());
  if (fillIndex <= 257) fill.setColorIndex(static_cast<OdUInt16>(fillIndex));
  s->setFillColor(fill);
  const double start = b.readBD();
  const double end = b.readBD();
  guard([&] { s->setStartAngle(start); });
  guard([&] { s->setEndAngle(end); });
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
  BitReader& b = d.bits;
  OdDbPlotSettings::Data data;
  settings.setPlotSettingsName(text(b.readTV()));
  data.cfgName = text(b.readTV());
  data.flags = b.readBS();
  data.marginLeft = b.readBD();
  data.marginBottom = b.readBD();
  data.marginRight = b.readBD();
  data.marginTop = b.readBD();
  data.paperWidth = b.readBD();
  data.paperHeight = b.readBD();
  data.mediaName = text(b.readTV());
  data.originX = b.readBD();
  data.originY = b.readBD();
  data.paperUnits = static_cast<OdDbPlotSettings::PlotPaperUnits>(std::clamp<int>(b.readBS(), 0, 2));
  data.rotation = static_cast<OdDbPlotSettings::PlotRotation>(std::clamp<int>(b.readBS(), 0, 3));
  data.plotType = static_cast<OdDbPlotSettings::PlotType>(std::clamp<int>(b.readBS(), 0, 5));
  data.windowXMin = b.readBD();
  data.windowYMin = b.readBD();
  data.windowXMax = b.readBD();
  data.windowYMax = b.readBD();
  if (m_version <= 1015) data.viewName = text(b.readTV());
  data.scaleNumerator = b.readBD();
  data.scaleDenominator = b.readBD();
  data.styleSheet = text(b.readTV());
  data.stdScaleType = b.readBS();
  data.stdScale = b.readBD();
  (void)b.readBD();  // the paper image's origin
  (void)b.readBD();
  guard([&] { settings.setData(data); });
  if (m_version >= 1018) {
    for (int i = 0; i < 3; ++i) (void)b.readBS();  // shaded plot mode, resolution level and DPI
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

//! A layout: its plot settings, then its own values, in the order the file stores them.
void Reader::layout(Decoded& d) {
  BitReader& b = d.bits;
  OdDbLayoutPtr l = OdDbLayout::createObject();
  readPlotSettings(d, *l);
  l->setLayoutNameUnchecked(text(b.readTV()));
  l->setTabOrder(b.readBL());
  const int flags = b.readBS();
  l->setPSLTSCALE(flags & 1);
  l->setLIMCHECK(flags & 2);
  (void)b.read3BD();  // UCS origin
  const Point2 limMin = b.read2RD();
  const Point2 limMax = b.read2RD();
  l->setLIMMIN(OdGePoint2d(limMin.x, limMin.y));
  l->setLIMMAX(OdGePoint2d(limMax.x, limMax.y));
  l->setINSBASE(pt(b.read3BD()));
  (void)b.read3BD();  // UCS X axis
  (void)b.read3BD();  // UCS Y axis
  (void)b.readBD();   // elevation
  (void)b.readBS();   // orthographic view
  l->setEXTMIN(pt(b.read3BD()));
  l->setEXTMAX(pt(b.read3BD()));
  const std::uint64_t block = d.h.readH().absolute(d.o.handle);
  if (block) l->setBlockTableRecordId(idOf(block));
  addObject(l.get(), d.o);
  if (block) m_layoutBlocks.push_back({l, block});
}

void Reader::dictionaryVar(Decoded& d) {
  OdDbDictionaryVarPtr v = OdDbDictionaryVar::createObject();
  v->setSchema(static_cast<OdInt16>(d.bits.readRC()));
  v->setValue(text(d.bits.readTV()));
  addObject(v.get(), d.o);
}

void Reader::placeHolder(Decoded& d) {
  OdDbPlaceHolderPtr p = OdDbPlaceHolder::createObject();
  addObject(p.get(), d.o);
}

void Reader::wipeoutVariables(Decoded& d) {
  OdDbWipeoutVariablesPtr w = OdDbWipeoutVariables::createObject();
  const int frame = d.bits.readBS();
  if (frame >= 0 && frame <= 2)
    w->setFrame(static_cast<OdInt16>(frame));
  else
    ++m_refusedValues;
  addObject(w.get(), d.o);
}

void Reader::rasterVariables(Decoded& d) {
  BitReader& b = d.bits;
  (void)b.readBL();  // class version
  const int frame = b.readBS();
  const int quality = b.readBS();
  const int units = b.readBS();
  OdDbRasterVariablesPtr r = OdDbRasterVariables::createObject();
  if (frame >= 0 && frame <= 2) r->setImageFrame(static_cast<OdDbRasterVariables::FrameSettings>(frame));
  if (quality >= 0 && quality <= 1) r->setImageQuality(static_cast<OdDbRasterVariables::ImageQuality>(quality));
  if (units >= 0 && units <= 5) r->setUserScale(static_cast<OdDbRasterImageDef::Units>(units));
  addObject(r.get(), d.o);
}

void Reader::imageDef(Decoded& d) {
  BitReader& b = d.bits;
  (void)b.readBL();  // class version
  const Point2 size = b.read2RD();
  const std::string path = b.readTV();
  (void)b.readB();  // loaded
  const int units = b.readRC();
  const Point2 pixel = b.read2RD();
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  guard([&] { def->setSourceFileName(text(path)); });
  if (units == 0 || units == 2 || units == 5) def->setResolutionUnits(static_cast<OdDbRasterImageDef::Units>(units));
  def->setSize(OdGeVector2d(size.x, size.y));
  def->setResolutionMMPerPixel(OdGeVector2d(pixel.x, pixel.y));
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

void Reader::spatialFilter(Decoded& d) {
  BitReader& b = d.bits;
  OdDbSpatialFilterDefinition def;
  const int count = b.readBS();
  if (count < 0 || std::size_t(count) * 128 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
  for (int i = 0; i < count; ++i) {
    const Point2 p = b.read2RD();
    def.points.append(OdGePoint2d(p.x, p.y));
  }
  def.normal = vec(b.read3BD());
  def.origin = pt(b.read3BD());
  def.enabled = b.readBS() != 0;
  def.frontClipOn = b.readBS() != 0;
  if (def.frontClipOn) def.frontClip = b.readBD();
  def.backClipOn = b.readBS() != 0;
  if (def.backClipOn) def.backClip = b.readBD();
  for (OdGeMatrix3d* m : {&def.inverseBlockXform, &def.clipSpaceToWcs}) {
    // Three rows of four values (the translation last in each row), as in DXF files.
    for (unsigned k = 0; k < 12; ++k) (*m)(k / 4, k % 4) = b.readBD();
  }
  OdDbSpatialFilterPtr f = OdDbSpatialFilter::createObject();
  guard([&] { f->setDefinition(def); });
  addObject(f.get(), d.o);
}

void Reader::dictionary(Decoded& d) {
  BitReader& b = d.bits;
  const std::int32_t count = b.readBL();
  if (count < 0 || std::size_t(count) * 2 > b.textBitsLeft()) throw BitOverrun{b.bitPosition()};
  if (m_version == 1014) (void)b.readRC();
  // AC1015 on: the merge style and whether the entries are owned hard.
  const int cloning = m_version >= 1015 ? b.readBS() : 1;
  const bool hard = m_version >= 1015 && b.readRC() != 0;
  OdDbDictionaryWithDefaultPtr withDefault;
  OdDbDictionaryPtr dict;
  if (d.o.typeName == "ACDBDICTIONARYWDFLT")
    dict = withDefault = OdDbDictionaryWithDefault::createObject();
  else
    dict = OdDbDictionary::createObject();
  dict->setTreatElementsAsHard(hard);
  guard([&] { dict->setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(cloning)); });
  const OdDbObjectId id = addObject(dict.get(), d.o);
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
  const int cloning = m_version >= 1015 ? b.readBS() : 1;
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  guard([&] { x->setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(cloning)); });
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
