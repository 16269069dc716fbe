// The DXF reader's HEADER and CLASSES sections: header variables into the database (through the kit's
// table of variables), dates, handles named by the header, and the class definitions.
#include "kit/dxf/DxfReader_p.h"

namespace kitdxf::reading {

// Walks the HEADER section as runs of groups: a code 9 group names a variable, and the groups
// after it are its values, handed to headerVariable when the next name or the section's end
// arrives. headerVariable handles a few names itself, tries the setter table of readHeaderVariable
// for the others, and stores what the table does not know on the database as a chain of result
// buffers. Version, code page and handle seed are also kept in the reader's members. readClasses
// gathers the class definitions into m_classes.
void Reader::readHeader() {
  m_sawSection = true;
  Group g;
  std::vector<Group> values;
  std::string name;
  // Runs before the new name is assigned, so the collected values still belong to the old one.
  // Groups ahead of the first code 9 have no name and are dropped.
  auto flush = [&] {
    if (!name.empty()) headerVariable(name, values);
    values.clear();
  };
  while (true) {
    g = m_tok.need();
    if (g.code == 0) {
      if (g.text != "ENDSEC" && !sectionEnded(g)) bad(g, "Missing ENDSEC");
      flush();
      return;
    }
    if (g.code == 9) {
      flush();
      name.assign(g.text);
      continue;
    }
    values.push_back(g);
  }
}

void Reader::headerVariable(const std::string& dollarName, const std::vector<Group>& values) {
  // Past this test `front()` is valid and the name without its `$` is not empty; a lone "$" is
  // dropped by the size check.
  if (values.empty() || dollarName.size() < 2 || dollarName[0] != '$') return;
  const std::string name = dollarName.substr(1);
  const Group& v = values.front();
  if (name == "ACADVER") {
    m_version = versionOfTag(v.text);
    m_sawVersion = true;
    // DXF text is UTF-8 from AC1021 on and in a code page before that, so the flag follows the
    // version.
    m_utf8 = m_version >= OdDb::vAC1021;
    m_db->setOriginalFileVersion(m_version);
    return;
  }
  if (name == "HANDSEED") {
    // Objects the reader makes itself (tables a file lacks) take handles from here on, above the
    // file's own.
    m_handseed = handleOf(v);
    // The seed is only ever raised here: a file seed of 50 against a database already at 80 leaves
    // 80, and a zero seed leaves it alone too.
    if (m_handseed && OdDbHandle(m_handseed) > m_db->handseed()) m_db->setHandseed(OdDbHandle(m_handseed));
    reserveForHandles(m_handseed);
    return;
  }
  if (name == "HYPERLINKBASE") {
    // The drawing keeps its hyperlink base in the summary information.
    if (!v.text.empty()) {
      OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(m_db.get());
      info->setHyperlinkBase(str(v));
      oddbPutSummaryInfo(info.get());
    }
    return;
  }
  if (name == "DWGCODEPAGE") {
    const OdCodePageId cp = odCodePageFromName(OdString::fromUtf8(v.text));
    // An unknown code page name leaves both the reader's and the database's code page as they
    // were.
    if (cp != CP_UNDEFINED) {
      m_codePage = cp;
      m_db->setDWGCODEPAGE(cp);
    }
    return;
  }
  if (name == "ACADMAINTVER") return;
  if (name == "TDCREATE" || name == "TDUCREATE" || name == "TDUPDATE" || name == "TDUUPDATE" || name == "TDINDWG" ||
      name == "TDUSRTIMER") {
    dateVariable(name, parseDouble(v));
    return;
  }
  if (readHeaderVariable(name, values)) return;
  // Variables the kit does not carry: kept by name and written back.
  OdResBufPtr chain;
  OdResBufPtr last;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Group& g = values[i];
    OdResBufPtr rb = OdResBuf::newRb(g.code);
    switch (groupKind(g.code)) {
      case GroupKind::Double:
        rb->setDouble(parseDouble(g));
        break;
      case GroupKind::Int16:
        rb->setInt16(static_cast<OdInt16>(parseInt(g)));
        break;
      case GroupKind::Int32:
        rb->setInt32(static_cast<OdInt32>(parseInt(g)));
        break;
      case GroupKind::Int64:
        rb->setInt64(parseInt(g));
        break;
      case GroupKind::Bool:
        rb->setBool(parseInt(g) != 0);
        break;
      case GroupKind::Handle:
        rb->setHandle(OdDbHandle(handleOf(g)));
        break;
      default:
        rb->setString(str(g));
        break;
    }
    // `chain` keeps the head and `last` the tail, so the buffers stay in the file's order.
    if (last)
      last->setNext(rb.get());
    else
      chain = rb;
    last = rb;
  }
  try {
    m_db->setUnlistedHeaderVariable(OdString::fromUtf8(name), chain.get());
  } catch (const OdError&) {
  }
}

// The four names tested here go straight into the database. TDCREATE and TDUPDATE, the other two
// the caller lets through, are put aside in m_localDates with their unconverted number.
void Reader::dateVariable(const std::string& name, double julian) {
  const OdDbDate date = OdDbDate::fromJulianFraction(julian);
  if (name == "TDUCREATE")
    m_db->setTDUCREATE(date);
  else if (name == "TDUUPDATE")
    m_db->setTDUUPDATE(date);
  else if (name == "TDINDWG")
    m_db->setTDINDWG(date);
  else if (name == "TDUSRTIMER")
    m_db->setTDUSRTIMER(date);
  else
    m_localDates.push_back({name, julian});
}

// The decade of the code picks the coordinate: 10 gives x, 20 gives y and 30 gives z, and likewise
// 11, 21 and 31. A coordinate the file leaves out keeps its starting value, and a repeated one
// takes the last value.
OdGePoint3d Reader::headerPoint(const std::vector<Group>& values) {
  OdGePoint3d p;
  for (const Group& g : values) {
    if (g.code >= 10 && g.code <= 19)
      p.x = parseDouble(g);
    else if (g.code >= 20 && g.code <= 29)
      p.y = parseDouble(g);
    else if (g.code >= 30 && g.code <= 39)
      p.z = parseDouble(g);
  }
  return p;
}

bool Reader::readHeaderVariable(const std::string& name, const std::vector<Group>& values) {
  using Setter = std::function<void(Reader&, const std::vector<Group>&)>;
  // Built once, on the first call, and shared by all readers, which is why the setters take the
  // reader as a parameter instead of capturing one.
  static const std::unordered_map<std::string, Setter> kSetters = [] {
    std::unordered_map<std::string, Setter> map;
#define KIT_DXF_HEADER_SET(NAME, T, code, version, check, english, metric)          \
  map.emplace(#NAME, [](Reader& r, const std::vector<Group>& v) {                   \
    r.headerSet<T>(#NAME, v, [&](const auto& value) { r.m_db->set##NAME(value); }); \
  });
// Dimension variables have extra columns in their list; they are dropped here so that both lists
// end in the same kind of setter.
#define KIT_DXF_HEADER_DIMSET(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  KIT_DXF_HEADER_SET(NAME, T, code, version, check, english, metric)
    KIT_HEADER_VARS(KIT_DXF_HEADER_SET)
    KIT_DIM_VARS(KIT_DXF_HEADER_DIMSET)
#undef KIT_DXF_HEADER_SET
#undef KIT_DXF_HEADER_DIMSET
    return map;
  }();
  auto it = kSetters.find(name);
  if (it == kSetters.end()) {
    // Names the header writes differently from the variable.
    if (name == "OBSCOLOR") return readHeaderVariable("OBSCUREDCOLOR", values);
    if (name == "OBSLTYPE") return readHeaderVariable("OBSCUREDLTYPE", values);
    return false;
  }
  try {
    it->second(*this, values);
  } catch (const OdError& e) {
    // A value the file breaks (a bad or non-finite number) fails a strict read as it does anywhere else.
    if (e.code() == eBadDxfSequence && !m_recover) throw;
    // A value the kit refuses keeps the default; the drawing still opens.
    ++m_refusedHeaderValues;
  }
  // True even when the value was refused: the name is known, so the caller must not store it a
  // second time as an unlisted variable.
  return true;
}

void Reader::readClasses() {
  m_sawSection = true;
  Group g;
  while (true) {
    g = m_tok.need();
    if (g.code == 0 && g.text == "ENDSEC") return;
    if (g.code == 0 && sectionEnded(g)) return;
    if (g.code == 0 && g.text == "CLASS") {
      ClassDef def;
      // A definition runs to the next group 0, which is pushed back so that the outer loop sees
      // the following CLASS or ENDSEC. Fields the file leaves out keep the defaults of ClassDef.
      while (m_tok.next(g)) {
        if (g.code == 0) {
          m_tok.pushBack();
          break;
        }
        if (g.code == 1)
          def.dxfName = str(g);
        else if (g.code == 2)
          def.className = str(g);
        else if (g.code == 3)
          def.application = str(g);
        else if (g.code == 90)
          def.flags = static_cast<OdUInt32>(parseInt(g));
        else if (g.code == 281)
          def.isEntity = parseInt(g) != 0;
      }
      m_classes.push_back(def);
      continue;
    }
    bad(g, "CLASS expected");
  }
}

void Reader::headerId(const std::string& name, const OdString& value) {
  // An empty name means "nothing given" and is skipped, except for the arrow blocks, where it is a
  // real value that selects the default arrowhead. The prefix test covers DIMBLK, DIMBLK1 and
  // DIMBLK2.
  if (value.isEmpty() && name.rfind("DIMBLK", 0) != 0 && name != "DIMLDRBLK") return;
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtString, value);
  try {
    m_db->setSysVar(OdString::fromUtf8(name), rb.get());
  } catch (const OdError&) {
    ++m_refusedHeaderValues;  // a name without record keeps the default
  }
}

}  // namespace kitdxf::reading
