// The DXF writer's objects newer versions require: materials, table, visual and multileader styles and
// the scale list, planned and written when the drawing lacks them.
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

void Writer::planStandardObjects() {
  if (m_version < OdDb::vAC1018) return;
  OdDbDictionaryPtr nod = OdDbDictionary::cast(m_db->getNamedObjectsDictionaryId().openObject());
  if (!nod) return;
  // Returns the handle of the dictionary that holds the entries (0 when the drawing keeps an object of
  // another kind under the key), and whether the drawing has that dictionary already.
  const auto dictionary = [&](const char* key, OdDbDictionaryPtr& existing) -> std::uint64_t {
    bool present = false;
    existing = liveDictionary(*nod, OdString::fromUtf8(key), present);
    if (existing) return existing->objectId().getHandle().value();
    if (present) return 0;
    const std::uint64_t h = fresh();
    m_standardDictionaries.push_back({key, h});
    return h;
  };
  const auto entries = [&](const char* key, Standard kind, const std::vector<OdString>& names) {
    OdDbDictionaryPtr existing;
    const std::uint64_t owner = dictionary(key, existing);
    if (owner == 0) return;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (existing && liveEntry(*existing, names[i])) continue;
      const std::uint64_t h = fresh();
      m_standardObjects.push_back({kind, i, names[i], h, owner});
      m_extraEntries[owner].push_back({names[i], h});
    }
  };
  entries("ACAD_MATERIAL", Standard::Material, {u"ByBlock", u"ByLayer", u"Global"});
  {
    OdDbDictionaryPtr existing;
    dictionary("ACAD_COLOR", existing);  // the colour books: an empty dictionary
  }
  entries("ACAD_TABLESTYLE", Standard::TableStyle, {u"Standard"});
  if (m_version < OdDb::vAC1021) return;
  std::vector<OdString> names;
  for (const VisualStyleDef& v : kVisualStyles) names.push_back(OdString::fromUtf8(v.name));
  entries("ACAD_VISUALSTYLE", Standard::VisualStyle, names);
  {
    // A scale list is a whole: the standard scales go only into a drawing that has none.
    OdDbDictionaryPtr existing;
    const std::uint64_t owner = dictionary("ACAD_SCALELIST", existing);
    if (owner != 0 && (!existing || liveEntries(*existing) == 0)) {
      const std::vector<ScaleDef> scales = standardScales();
      for (std::size_t i = 0; i < scales.size(); ++i) {
        const std::uint64_t h = fresh();
        const OdString key = OdString::fromUtf8("A" + std::to_string(i));
        m_standardObjects.push_back({Standard::Scale, i, key, h, owner});
        m_extraEntries[owner].push_back({key, h});
      }
    }
  }
  entries("ACAD_MLEADERSTYLE", Standard::MLeaderStyle, {u"Standard"});
  // The current material of the header names the material "ByLayer".
  OdDbDictionaryPtr materials;
  bool present = false;
  materials = liveDictionary(*nod, u"ACAD_MATERIAL", present);
  if (materials && liveEntry(*materials, u"ByLayer")) {
    m_byLayerMaterial = materials->getAt(u"ByLayer").getHandle().value();
  }
  for (const StandardObject& o : m_standardObjects) {
    if (o.kind == Standard::Material && o.name == OdString(u"ByLayer")) m_byLayerMaterial = o.handle;
  }
}

bool Writer::leftOutOfVersion(const OdDbObject& o) const {
  const OdDbUnsupportedObject* u = OdDbUnsupportedObject::cast(&o).get();
  if (!u || m_version >= m_db->originalFileVersion()) return false;
  const OdString& n = u->dxfName();
  if (n == OdString(u"MATERIAL") || n == OdString(u"TABLESTYLE")) return m_version < OdDb::vAC1018;
  if (n == OdString(u"VISUALSTYLE") || n == OdString(u"SCALE") || n == OdString(u"MLEADERSTYLE")) {
    return m_version < OdDb::vAC1021;
  }
  return false;
}

void Writer::writeStandardObjects() {
  const std::uint64_t nod = m_db->getNamedObjectsDictionaryId().getHandle().value();
  for (const StandardDictionary& d : m_standardDictionaries) {
    standardHead("DICTIONARY", d.handle, nod);
    m_out.raw(100, "AcDbDictionary");
    m_out.integer(281, 1);
    dictionaryExtras(d.handle);
  }
  const bool english = m_db->getMEASUREMENT() == OdDb::kEnglish;
  for (const StandardObject& o : m_standardObjects) {
    switch (o.kind) {
      case Standard::Material:
        material(o);
        break;
      case Standard::TableStyle:
        tableStyle(o, english);
        break;
      case Standard::VisualStyle:
        visualStyle(o);
        break;
      case Standard::Scale:
        scale(o);
        break;
      case Standard::MLeaderStyle:
        mleaderStyle(o, english);
        break;
    }
  }
}

void Writer::material(const StandardObject& o) {
  standardHead("MATERIAL", o.handle, o.owner);
  m_out.raw(100, "AcDbMaterial");
  m_out.text(1, o.name);
  m_out.raw(2, "");
  m_out.integer(70, 0);  // ambient colour: the object's
  m_out.real(40, 1.0);
  m_out.integer(71, 0);  // diffuse colour: the object's
  m_out.real(41, 1.0);
  // Maps: blend factor, source (1 file), file name, projection, tiling and transform methods.
  const auto map = [&](int blendCode, int sourceCode, int fileCode, int projectionCode, int tilingCode,
                       int transformCode) {
    m_out.real(blendCode, 1.0);
    m_out.integer(sourceCode, 1);
    m_out.raw(fileCode, "");
    m_out.integer(projectionCode, 1);
    m_out.integer(tilingCode, 1);
    m_out.integer(transformCode, 1);
  };
  map(42, 72, 3, 73, 74, 75);  // diffuse
  m_out.real(44, 0.5);         // specular gloss
  m_out.integer(76, 0);        // specular colour: the object's
  m_out.real(45, 1.0);
  map(46, 77, 4, 78, 79, 170);      // specular
  map(48, 171, 6, 172, 173, 174);   // reflection
  m_out.real(140, 1.0);             // opacity
  map(141, 175, 7, 176, 177, 178);  // opacity map
  map(143, 179, 8, 270, 271, 272);  // bump
  m_out.real(145, 1.0);             // refraction index
  map(146, 273, 9, 274, 275, 276);  // refraction
}

void Writer::tableStyle(const StandardObject& o, bool english) {
  standardHead("TABLESTYLE", o.handle, o.owner);
  m_out.raw(100, "AcDbTableStyle");
  if (m_version >= OdDb::vAC1021) m_out.integer(280, 0);
  m_out.text(3, o.name);
  m_out.integer(70, 0);  // rows flow down
  m_out.integer(71, 0);
  const double margin = english ? 0.06 : 1.5;
  m_out.real(40, margin);
  m_out.real(41, margin);
  m_out.integer(280, 0);  // title shown
  m_out.integer(281, 0);  // column headers shown
  struct Cell {
    double englishHeight, metricHeight;
    int alignment;
  };
  static constexpr Cell kCells[] = {{0.18, 4.5, 2}, {0.18, 4.5, 5}, {0.25, 6.0, 5}};  // data, header, title
  for (const Cell& c : kCells) {
    m_out.raw(7, "Standard");
    m_out.real(140, english ? c.englishHeight : c.metricHeight);
    m_out.integer(170, c.alignment);
    m_out.integer(62, 0);   // text colour by block
    m_out.integer(63, 7);   // fill colour
    m_out.integer(283, 0);  // no fill
    m_out.integer(90, 512);
    m_out.integer(91, 0);
    if (m_version >= OdDb::vAC1021) m_out.raw(1, "");
    for (int b = 0; b < 6; ++b) m_out.integer(274 + b, -2);  // border lineweights by block
    for (int b = 0; b < 6; ++b) m_out.integer(284 + b, 1);   // borders shown
    for (int b = 0; b < 6; ++b) m_out.integer(64 + b, 0);    // border colours by block
  }
}

void Writer::visualStyle(const StandardObject& o) {
  const VisualStyleDef& v = kVisualStyles[o.index];
  standardHead("VISUALSTYLE", o.handle, o.owner);
  m_out.raw(100, "AcDbVisualStyle");
  m_out.raw(2, v.name);
  m_out.integer(70, v.type);
  m_out.integer(90, v.faceModifiers);
  m_out.real(40, v.opacity);
  m_out.integer(62, 7);
  m_out.integer(290, 0);
  m_out.integer(291, v.internal ? 1 : 0);
}

void Writer::scale(const StandardObject& o) {
  const ScaleDef s = standardScales()[o.index];
  standardHead("SCALE", o.handle, o.owner);
  m_out.raw(100, "AcDbScale");
  m_out.integer(70, 0);
  m_out.text(300, OdString::fromUtf8(s.name));
  m_out.real(140, s.paper);
  m_out.real(141, s.drawing);
  m_out.integer(290, s.paper == 1 && s.drawing == 1 ? 1 : 0);
}

void Writer::mleaderStyle(const StandardObject& o, bool english) {
  const double unit = english ? 1.0 : 25.0;
  standardHead("MLEADERSTYLE", o.handle, o.owner);
  m_out.raw(100, "AcDbMLeaderStyle");
  m_out.integer(179, 2);
  m_out.integer(170, 2);  // content: multiline text
  m_out.integer(171, 1);
  m_out.integer(172, 0);
  m_out.integer(90, 2);  // points per leader
  m_out.real(40, 0.0);
  m_out.real(41, 0.0);
  m_out.integer(173, 1);           // straight lines
  m_out.integer(91, -1056964608);  // colour by block
  m_out.integer(92, -2);           // lineweight by block
  m_out.integer(290, 1);
  m_out.real(42, 0.09 * unit);  // landing gap
  m_out.integer(291, 1);
  m_out.real(43, 0.36 * unit);  // dogleg length
  m_out.text(3, o.name);
  m_out.real(44, 0.18 * unit);  // arrowhead size
  m_out.raw(300, "");
  if (const std::uint64_t style = standardTextStyle()) m_out.handle(342, style);
  m_out.integer(174, 1);
  m_out.integer(175, 1);
  m_out.integer(176, 0);
  m_out.integer(178, 1);
  m_out.integer(93, -1056964608);  // text colour by block
  m_out.real(45, 0.18 * unit);     // text height
  m_out.integer(292, 0);
  m_out.integer(297, 0);
  m_out.real(46, 0.18 * unit);
  m_out.integer(94, -1056964608);
  m_out.real(47, 1.0);
  m_out.real(49, 1.0);
  m_out.real(140, 1.0);
  m_out.integer(293, 1);
  m_out.real(141, 0.0);
  m_out.integer(294, 1);
  m_out.integer(177, 0);
  m_out.real(142, 1.0);
  m_out.integer(295, 0);
  m_out.integer(296, 0);
  m_out.real(143, 0.125 * unit);  // break gap
  m_out.integer(271, 0);
  m_out.integer(272, 9);
  m_out.integer(273, 9);
}

std::uint64_t Writer::standardTextStyle() const {
  OdDbSymbolTablePtr styles = OdDbSymbolTable::cast(m_db->getTextStyleTableId().openObject());
  if (!styles) return 0;
  OdDbObjectId id = styles->getAt(u"Standard");
  if (id.isNull() || id.isErased()) {
    id = OdDbObjectId();
    for (const OdDbObjectId& r : styles->recordIds()) {
      if (!r.isErased()) {
        id = r;
        break;
      }
    }
  }
  return id.isNull() ? 0 : id.getHandle().value();
}

}  // namespace kitdxf::writing
