// The DXF writer's objects newer versions require: materials, table, visual and multileader styles and
// the scale list, planned and written when the drawing lacks them.
#include "kit/dxf/DxfWriter_p.h"

#include "kit/dxf/DxfObjects_p.h"
#include "kit/dxf/DxfStandardObjects_p.h"

namespace kitdxf::writing {

// Decides which objects to add without writing them. It runs at the end of collect(), because the
// handles must be known before any dictionary that lists the new objects is written.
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
  // Plans the names that the dictionary lacks. With only "ByLayer" present among the three
  // materials, it adds "ByBlock" with index 0 and "Global" with index 2: the index is the place in
  // the full list, not among the additions.
  const auto entries = [&](const char* key, Standard kind, const std::vector<OdString>& names) {
    OdDbDictionaryPtr existing;
    const std::uint64_t owner = dictionary(key, existing);
    // Zero means the key is taken by something other than a dictionary. The drawing keeps that
    // object and gets no entries.
    if (owner == 0) return;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (existing && liveEntry(*existing, names[i])) continue;
      const std::uint64_t h = fresh();
      m_standardObjects.push_back({kind, i, names[i], h, owner});
      // The same handle is recorded twice: in m_standardObjects for the object itself, and here,
      // under its owner's handle, for the entry that names it.
      m_extraEntries[owner].push_back({names[i], h});
    }
  };
  entries("ACAD_MATERIAL", Standard::Material, {u"ByBlock", u"ByLayer", u"Global"});
  {
    OdDbDictionaryPtr existing;
    // Only the dictionary is wanted, so the returned handle is dropped and no entries are planned.
    dictionary("ACAD_COLOR", existing);  // the colour books: an empty dictionary
  }
  entries("ACAD_TABLESTYLE", Standard::TableStyle, {u"Standard"});
  if (m_version < OdDb::vAC1021) return;
  std::vector<OdString> names;
  // The names keep the order of kVisualStyles, since writeStandardObjects() finds a style's
  // definition again by its index.
  for (const VisualStyleDef& v : kVisualStyles) names.push_back(OdString::fromUtf8(v.name));
  entries("ACAD_VISUALSTYLE", Standard::VisualStyle, names);
  {
    // A scale list is a whole: the standard scales go only into a drawing that has none.
    OdDbDictionaryPtr existing;
    const std::uint64_t owner = dictionary("ACAD_SCALELIST", existing);
    // One live scale in the drawing is enough to plan none. Otherwise the keys count up from "A0",
    // "A1" and so on, in the order of standardScales().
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
  // entries() plans a "ByLayer" material only when the drawing has no live one, so the handle
  // comes either from the drawing here or from the plan in the loop below.
  if (materials && liveEntry(*materials, u"ByLayer")) {
    m_byLayerMaterial = materials->getAt(u"ByLayer").getHandle().value();
  }
  for (const StandardObject& o : m_standardObjects) {
    if (o.kind == Standard::Material && o.name == OdString(u"ByLayer")) m_byLayerMaterial = o.handle;
  }
}

// Concerns only objects kept as raw groups, and only when writing to a version older than the one
// the drawing came from. An AC1021 drawing written as AC1018, for example, keeps its MATERIAL and
// TABLESTYLE objects but loses VISUALSTYLE, SCALE and MLEADERSTYLE.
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

// Writes what planStandardObjects() decided, using the handles and owners stored there. No handle
// is taken here, since the entries that refer to these objects may already be in the file.
void Writer::writeStandardObjects() {
  const std::uint64_t nod = m_db->getNamedObjectsDictionaryId().getHandle().value();
  // One value serves all planned dictionaries: their rows are the same, and only the handle and
  // the entries differ.
  DxfDictionaryObject::Data dictionary;
  dictionary.mergeStyle = OdDb::kDrcIgnore;
  for (const StandardDictionary& d : m_standardDictionaries) {
    standardHead("DICTIONARY", d.handle, nod);
    writeDxfGroups<DxfDictionaryObject::Data>(m_out, DxfDictionaryObject::kGroups, dictionary, m_version);
    dictionaryExtras(d.handle);
  }
  // The measurement setting of the drawing is handed to the table and multileader styles, whose
  // data is built for one system of units or the other.
  const bool english = m_db->getMEASUREMENT() == OdDb::kEnglish;
  for (const StandardObject& o : m_standardObjects) {
    switch (o.kind) {
      case Standard::Material:
        standardObject<DxfMaterialObject>("MATERIAL", o, DxfMaterialObject::of(o.name));
        break;
      case Standard::TableStyle:
        standardObject<DxfTableStyleObject>("TABLESTYLE", o, DxfTableStyleObject::of(o.name, english, m_version));
        break;
      case Standard::VisualStyle: {
        const VisualStyleDef& v = kVisualStyles[o.index];
        standardObject<DxfVisualStyleObject>(
            "VISUALSTYLE", o, DxfVisualStyleObject::of(v.name, v.type, v.faceModifiers, v.opacity, v.internal));
        break;
      }
      case Standard::Scale: {
        // The list is built anew, so standardScales() must return the same order as it did during
        // planning for the index to find the right scale.
        const ScaleDef s = standardScales()[o.index];
        standardObject<DxfScaleObject>("SCALE", o, DxfScaleObject::of(s.name, s.paper, s.drawing));
        break;
      }
      case Standard::MLeaderStyle:
        standardObject<DxfMLeaderStyleObject>("MLEADERSTYLE", o,
                                              DxfMLeaderStyleObject::of(o.name, english, standardTextStyle()));
        break;
    }
  }
}

// Common tail of the cases above: the head takes its handle and owner from the plan, and the rows
// of Class follow.
template <class Class>
void Writer::standardObject(const char* type, const StandardObject& o, const typename Class::Data& d) {
  standardHead(type, o.handle, o.owner);
  writeDxfGroups<typename Class::Data>(m_out, Class::kGroups, d, m_version);
}

// Gives the handle of the text style that the multileader style refers to: "Standard" if it is
// live, else the first live record of the table. The result is 0 when there is no table or no live
// style.
std::uint64_t Writer::standardTextStyle() const {
  OdDbSymbolTablePtr styles = OdDbSymbolTable::cast(m_db->getTextStyleTableId().openObject());
  if (!styles) return 0;
  OdDbObjectId id = styles->getAt(u"Standard");
  if (id.isNull() || id.isErased()) {
    // An erased "Standard" still has a valid id, so it is cleared first; a table with no live
    // record then ends in 0 and not in an erased handle.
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
