// The DXF writer's HEADER and CLASSES sections: the header variables of the kit's table, in the file's
// names and codes, and the class definitions with the proxies' classes.
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

// Turns the database's header variables into the HEADER section and the known classes into
// CLASSES. writeHeader goes from the variables with special handling to the table's variables, the
// dates, the variables the kit does not model and finally defaults for those still absent.
// unlistedWritten keeps the specially handled names out of the unmodelled pass, so that they are
// not written twice. recordName gives the name behind an id, for header values as well as for
// texts, inserts and tables; for a null id it falls back by variable name, and to an empty string
// for the rest.
OdString Writer::recordName(const OdDbObjectId& id, const char* variable) {
  if (id.isNull()) {
    // The current layer, linetype, style and dimension style must name something.
    if (std::strcmp(variable, "CLAYER") == 0) return u"0";
    if (std::strcmp(variable, "CELTYPE") == 0) return u"ByLayer";
    if (std::strcmp(variable, "TEXTSTYLE") == 0 || std::strcmp(variable, "DIMSTYLE") == 0 ||
        std::strcmp(variable, "CMLSTYLE") == 0) {
      return u"Standard";
    }
    return OdString();
  }
  // Erased records are opened too, so a reference to one still yields its name.
  OdDbObjectPtr o = id.openObject(OdDb::kForRead, true);
  if (OdDbSymbolTableRecord* r = OdDbSymbolTableRecord::cast(o).get()) return r->getName();
  if (OdDbMlineStyle* s = OdDbMlineStyle::cast(o).get()) return s->name();
  return OdString();
}

void Writer::writeHeader() {
  section("HEADER");
  m_out.raw(9, "$ACADVER");
  m_out.raw(1, versionTag(m_version));
  m_out.raw(9, "$ACADMAINTVER");
  // Group code and value change together at AC1032.
  m_out.integer(m_version >= OdDb::vAC1032 ? 90 : 70, m_version >= OdDb::vAC1032 ? 105 : 6);
  m_out.raw(9, "$DWGCODEPAGE");
  {
    OdString desc;
    OdCodePageId cp = m_db->getDWGCODEPAGE();
    // An undefined code page is not looked up at all, and a failed lookup ends in the same
    // ANSI_1252.
    if (cp == CP_UNDEFINED || OdCharMapper::codepageIdToDesc(cp, desc) != eOk) desc = u"ANSI_1252";
    std::string upperName = utf8Of(desc);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (char& ch : upperName) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    m_out.raw(3, upperName);
  }
  const int ver = static_cast<int>(m_version);
// Expanded once for each row of the variable tables. A row with version 0 is not written, nor is
// one newer than the file's version or one that headerWritten turns down. NAME serves both as text
// for the lookups and as the end of the getter's name, so a row must match a getter of the
// database.
#define KIT_DXF_HEADER_OUT(NAME, T, code, version, check, english, metric) \
  if ((version) != 0 && (version) <= ver && headerWritten(#NAME)) {        \
    m_out.raw(9, headerName(#NAME));                                       \
    headerValue<T>(#NAME, headerCode(#NAME, code), m_db->get##NAME());     \
  }
// Dimension rows have three more columns; this drops them so that both tables share one output
// path.
#define KIT_DXF_HEADER_DIMOUT(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  KIT_DXF_HEADER_OUT(NAME, T, code, version, check, english, metric)
  KIT_HEADER_VARS(KIT_DXF_HEADER_OUT)
  KIT_DIM_VARS(KIT_DXF_HEADER_DIMOUT)
#undef KIT_DXF_HEADER_OUT
#undef KIT_DXF_HEADER_DIMOUT
  auto date = [&](const char* name, const OdDbDate& d) {
    m_out.raw(9, name);
    m_out.real(40, d.julianFraction());
  };
  date("$TDCREATE", m_db->getTDCREATE());
  date("$TDUCREATE", m_db->getTDUCREATE());
  date("$TDUPDATE", m_db->getTDUPDATE());
  date("$TDUUPDATE", m_db->getTDUUPDATE());
  date("$TDINDWG", m_db->getTDINDWG());
  date("$TDUSRTIMER", m_db->getTDUSRTIMER());
  m_out.raw(9, "$HYPERLINKBASE");
  m_out.text(1, m_summary->getHyperlinkBase());
  // The rest of the version's variables, with their defaults when the drawing never had them.
  struct Default {
    const char16_t* name;
    OdDb::DwgVersion since;
    int code;
    const char* value;
  };
  // Values are kept as text and written as they stand, so each must already be in the form its
  // group code calls for.
  static constexpr Default kDefaults[] = {
      {u"CEPSNTYPE", OdDb::vAC1015, 380, "0"},
      {u"OLESTARTUP", OdDb::vAC1015, 290, "0"},
      {u"UCSORTHOREF", OdDb::vAC1015, 2, ""},
      {u"UCSORTHOVIEW", OdDb::vAC1015, 70, "0"},
      {u"PUCSORTHOREF", OdDb::vAC1015, 2, ""},
      {u"PUCSORTHOVIEW", OdDb::vAC1015, 70, "0"},
      {u"VISRETAIN", OdDb::vAC1015, 70, "1"},
      {u"INTERSECTIONCOLOR", OdDb::vAC1018, 70, "257"},
      {u"INTERSECTIONDISPLAY", OdDb::vAC1018, 280, "0"},
      {u"LASTSAVEDBY", OdDb::vAC1018, 1, ""},
      {u"SORTENTS", OdDb::vAC1018, 280, "127"},
      {u"INTERFERECOLOR", OdDb::vAC1021, 62, "256"},
      {u"LENSLENGTH", OdDb::vAC1021, 40, "50.0"},
      {u"REALWORLDSCALE", OdDb::vAC1021, 290, "1"},
      {u"TILEMODELIGHTSYNCH", OdDb::vAC1021, 280, "1"},
      {u"DIMTXTDIRECTION", OdDb::vAC1024, 70, "0"},
      {u"REQUIREDVERSIONS", OdDb::vAC1027, 160, "0"},
  };
  // Variables the kit does not model, as read, when the version defines them: a drawing of a newer
  // file written in an older version leaves out the variables that version does not have (the current
  // material, for one, would name an object the older version does not carry).
  const auto firstVersion = [&](const OdString& name) {
    for (const Default& d : kDefaults) {
      if (name == OdString(d.name)) return d.since;
    }
    return name == OdString(u"CMATERIAL") ? OdDb::vAC1021 : OdDb::vAC1015;
  };
  for (const OdString& name : m_db->unlistedHeaderVariableNames()) {
    OdResBufPtr chain = m_db->unlistedHeaderVariable(name);
    if (!chain || !unlistedWritten(name) || m_version < firstVersion(name)) continue;
    m_out.raw(9, "$" + utf8Of(name));
    // A variable may hold several groups, and all of them go under the one name.
    for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) resbuf(*rb);
  }
  for (const Default& d : kDefaults) {
    // The drawing's own value was written by the loop above, so a default is added only where the
    // drawing has none.
    if (m_version < d.since || m_db->unlistedHeaderVariable(OdString(d.name))) continue;
    m_out.raw(9, "$" + utf8Of(OdString(d.name)));
    m_out.rawGroup(d.code, d.value);
  }
  // Needs a by-layer material to point at; without one the variable is left out.
  if (m_version >= OdDb::vAC1021 && m_byLayerMaterial && !m_db->unlistedHeaderVariable(u"CMATERIAL")) {
    m_out.raw(9, "$CMATERIAL");
    m_out.handle(347, m_byLayerMaterial);
  }
  m_out.raw(9, "$HANDSEED");
  m_out.handle(5, handseedAfterWrite());
  endsec();
}

bool Writer::unlistedWritten(const OdString& name) const {
  // Names stand here without the dollar sign, as in the unlisted variables they are compared with.
  // A variable that writeHeader starts to write by itself must be added, or a drawing that also
  // carries it unlisted would get it twice.
  static const char16_t* kGenerated[] = {u"ACADVER",  u"ACADMAINTVER", u"DWGCODEPAGE",  u"HANDSEED",
                                         u"TDCREATE", u"TDUCREATE",    u"TDUPDATE",     u"TDUUPDATE",
                                         u"TDINDWG",  u"TDUSRTIMER",   u"HYPERLINKBASE"};
  for (const char16_t* g : kGenerated) {
    if (name == OdString(g)) return false;
  }
  return true;
}

void Writer::writeClasses() {
  section("CLASSES");
  struct Cls {
    const char* dxf;
    const char* cpp;
    int flags;
    bool entity;
  };
  static constexpr Cls kClasses[] = {
      {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", 0, false},
      {"DICTIONARYVAR", "AcDbDictionaryVar", 0, false},
      {"ACDBPLACEHOLDER", "AcDbPlaceHolder", 0, false},
      {"LAYOUT", "AcDbLayout", 0, false},
      {"XRECORD", "AcDbXrecord", 0, false},
      {"IMAGEDEF", "AcDbRasterImageDef", 0, false},
      {"RASTERVARIABLES", "AcDbRasterVariables", 0, false},
      {"SORTENTSTABLE", "AcDbSortentsTable", 0, false},
      {"WIPEOUTVARIABLES", "AcDbWipeoutVariables", 0, false},
      {"LWPOLYLINE", "AcDbPolyline", 0, true},
      {"IMAGE", "AcDbRasterImage", 127, true},
      {"WIPEOUT", "AcDbWipeout", 127, true},
      {"ARC_DIMENSION", "AcDbArcDimension", 1025, true},
      {"LARGE_RADIAL_DIMENSION", "AcDbRadialDimensionLarge", 1025, true},
      {"ACAD_TABLE", "AcDbTable", 1025, true},
      {"HELIX", "AcDbHelix", 4095, true},
      {"MULTILEADER", "AcDbMLeader", 1025, true},
      {"ARCALIGNEDTEXT", "AcDbArcAlignedText", 0, true},
      {"SPATIAL_FILTER", "AcDbSpatialFilter", 0, false},
  };
  // The classes of the objects each version requires (generated or the drawing's own).
  struct VersionCls {
    Cls cls;
    OdDb::DwgVersion since;
  };
  static constexpr VersionCls kStandardClasses[] = {
      {{"MATERIAL", "AcDbMaterial", 1153, false}, OdDb::vAC1018},
      {{"TABLESTYLE", "AcDbTableStyle", 4095, false}, OdDb::vAC1018},
      {{"VISUALSTYLE", "AcDbVisualStyle", 4095, false}, OdDb::vAC1021},
      {{"SCALE", "AcDbScale", 1153, false}, OdDb::vAC1021},
      {{"MLEADERSTYLE", "AcDbMLeaderStyle", 4095, false}, OdDb::vAC1021},
  };
  std::vector<Cls> classes(std::begin(kClasses), std::end(kClasses));
  // The list grows with the version: 19 classes for AC1015, 21 for AC1018 and 24 from AC1021 on.
  for (const VersionCls& c : kStandardClasses) {
    if (m_version >= c.since) classes.push_back(c.cls);
  }
  // Counted before the proxy classes, which follow directly, so this is also the position of the
  // first proxy class. Adding a class after this point or changing the order would shift that
  // position.
  m_fixedClasses = classes.size();
  for (const Cls& c : classes) {
    m_out.raw(0, "CLASS");
    m_out.raw(1, c.dxf);
    m_out.raw(2, c.cpp);
    m_out.raw(3, "ObjectDBX Classes");
    m_out.integer(90, c.flags);
    // The instance count exists from AC1018 on; the fixed classes state 0, while the proxy classes
    // below give their real count.
    if (m_version >= OdDb::vAC1018) m_out.integer(91, 0);
    m_out.integer(280, 0);
    m_out.integer(281, c.entity ? 1 : 0);
  }
  // The original classes of proxy entities, marked as proxies.
  for (const ProxyClass& c : m_proxyClasses) {
    m_out.raw(0, "CLASS");
    m_out.text(1, c.dxf);
    m_out.text(2, c.cpp);
    m_out.text(3, c.application);
    m_out.integer(90, c.flags);
    if (m_version >= OdDb::vAC1018) m_out.integer(91, c.count);
    // Here 280 marks the class as a proxy, and 281 is always 1 because these classes come from
    // proxy entities.
    m_out.integer(280, 1);
    m_out.integer(281, 1);
  }
  endsec();
}

}  // namespace kitdxf::writing
