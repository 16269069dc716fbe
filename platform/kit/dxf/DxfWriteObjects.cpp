// The DXF writer's OBJECTS, ACDSDATA and THUMBNAILIMAGE sections: dictionaries, layouts, plot settings,
// xrecords and the other named objects.
#include "kit/dxf/DxfWriter_p.h"

#include "kit/dxf/DxfAcisEntities_p.h"
#include "kit/dxf/DxfObjects_p.h"
#include "kit/dxf/DxfSpatialFilter_p.h"
#include "kit/dxf/DxfSummaryInfo_p.h"

namespace kitdxf::writing {

namespace {

//! The rows `rows` of class `Class` (DxfObjects_p.h) with the values of `o`.
template <class Class, std::size_t N>
void objectRows(DxfGroupWriter& out, const DxfGroup<typename Class::Data> (&rows)[N], const typename Class::Object& o,
                OdDb::DwgVersion version) {
  // capture() reads the object into a plain Data value first and the rows are then written from
  // that copy, so the row tables never touch the database object itself.
  writeDxfGroups<typename Class::Data>(out, rows, Class::capture(o), version);
}

}  // namespace

// Writes the DWGPROPS record under the handle that collect() took with fresh(). The values come
// from m_summary and not from an opened object, so the reactor group and the owner are spelled out
// here, and both name the named-objects dictionary.
void Writer::summaryXrecord(std::uint64_t nod) {
  const OdDbDatabaseSummaryInfo& s = *m_summary;
  m_out.raw(0, "XRECORD");
  m_out.handle(5, m_summaryHandle);
  m_out.raw(102, "{ACAD_REACTORS");
  m_out.handle(330, nod);
  m_out.raw(102, "}");
  m_out.handle(330, nod);
  writeDxfGroups<DxfSummaryInfoObject::Data>(m_out, DxfSummaryInfoObject::kGroups,
                                             DxfSummaryInfoObject::capture(s, *m_db), m_version);
}

// Uses m_acisRecords as the earlier steps of run() left it. Without records the whole section is
// left out, schemas included.
void Writer::writeAcdsData() {
  if (m_acisRecords.empty()) return;
  section("ACDSDATA");
  m_out.integer(70, 2);
  m_out.integer(71, 2);
  // The schemas go out before the records, one for each id from 0 to kCount - 1.
  for (int id = 0; id < DxfAcdsSchema::kCount; ++id) {
    m_out.raw(0, "ACDSSCHEMA");
    writeDxfGroups<DxfAcdsSchema::Data>(m_out, DxfAcdsSchema::kGroups, DxfAcdsSchema::of(id, m_version), m_version);
  }
  for (const auto& [handle, data] : m_acisRecords) {
    m_out.raw(0, "ACDSRECORD");
    writeDxfGroups<DxfAcdsRecord::Data>(m_out, DxfAcdsRecord::kGroups, DxfAcdsRecord::of(handle, data), m_version);
  }
  endsec();
}

void Writer::writeObjects() {
  section("OBJECTS");
  // The named-objects dictionary goes first and the loop below skips it, so that it is not written
  // twice.
  const OdDbObjectId nod = m_db->getNamedObjectsDictionaryId();
  namedObject(nod);
  // A zero handle means collect() found no summary information to write. The owner becomes 0 when
  // the database has no named-objects dictionary.
  if (m_summaryHandle) summaryXrecord(nod.isNull() ? 0 : nod.getHandle().value());
  const std::size_t n = m_db->numObjects();
  for (std::size_t i = 0; i < n; ++i) {
    const OdDbObjectId id = m_db->objectIdAt(i);
    if (id == nod) continue;
    namedObject(id);
  }
  // These have no object in the database, so the loop above cannot reach them. Their handles were
  // fixed in planStandardObjects(), which lets the dictionaries written earlier already refer to
  // them.
  writeStandardObjects();
  endsec();
}

// Picks the writer by class. Entities, symbol tables and their records return silently because
// other sections carry them, and so does an object in the left-out set. The order of the casts
// matters: a derived class must be tested before its base, or it would be written as the base.
void Writer::namedObject(const OdDbObjectId& id) {
  if (id.isNull() || id.isErased()) return;
  OdDbObjectPtr o = id.openObject();
  if (!o || o->isKindOf(OdDbEntity::desc()) || o->isKindOf(OdDbSymbolTable::desc()) ||
      o->isKindOf(OdDbSymbolTableRecord::desc()) || isLeftOut(id)) {
    return;
  }
  // Filters the entries of dictionaries, groups and sort tables, so that they do not point at
  // handles the file will not contain.
  const auto kept = [&](const OdDbObjectId& entry) { return !isLeftOut(entry); };
  if (OdDbDictionary* d = OdDbDictionary::cast(o).get()) {
    // A dictionary with a default is also a dictionary, so one branch serves both. The second cast
    // only decides the type name and whether the default's rows follow.
    OdDbDictionaryWithDefault* dd = OdDbDictionaryWithDefault::cast(o).get();
    head(*d, dd ? "ACDBDICTIONARYWDFLT" : "DICTIONARY");
    objectRows<DxfDictionaryObject>(m_out, DxfDictionaryObject::kGroups, *d, m_version);
    DxfDictionaryObject::writeEntries(m_out, DxfDictionaryObject::entriesOf(*d, kept));
    // The entry for the record of summaryXrecord(). It is added only when the drawing has no
    // DWGPROPS key of its own, as the key would otherwise appear twice.
    if (m_summaryHandle && d->objectId() == m_db->getNamedObjectsDictionaryId() && !d->has(u"DWGPROPS")) {
      m_out.raw(3, "DWGPROPS");
      m_out.handle(360, m_summaryHandle);
    }
    // Links the dictionaries that planStandardObjects() added. A drawing without ACAD_MATERIAL,
    // for example, gets group 3 with that key and group 350 with the planned handle.
    if (d->objectId() == m_db->getNamedObjectsDictionaryId()) {
      for (const StandardDictionary& g : m_standardDictionaries) {
        m_out.raw(3, g.key);
        m_out.handle(350, g.handle);
      }
    }
    // Takes a handle and not an object, because writeStandardObjects() makes the same call for
    // planned dictionaries that exist only as a handle.
    dictionaryExtras(d->objectId().getHandle().value());
    // The default belongs to the derived class, so its rows come after the entries of the base
    // dictionary.
    if (dd) objectRows<DxfDictionaryObject>(m_out, DxfDictionaryObject::kDefaultGroups, *d, m_version);
  } else if (OdDbXrecord* x = OdDbXrecord::cast(o).get()) {
    head(*x, "XRECORD");
    objectRows<DxfXrecordObject>(m_out, DxfXrecordObject::kGroups, *x, m_version);
    // The contents of an xrecord are typed by their group codes just as xdata is, so both go
    // through resbuf().
    OdResBufPtr chain = x->rbChain(m_db);
    for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) resbuf(*rb);
  } else if (OdDbLayout* l = OdDbLayout::cast(o).get()) {
    head(*l, "LAYOUT");
    plotSettings(*l);
    objectRows<DxfLayoutObject>(m_out, DxfLayoutObject::kGroups, *l, m_version);
  } else if (OdDbPlotSettings* ps = OdDbPlotSettings::cast(o).get()) {
    head(*ps, "PLOTSETTINGS");
    plotSettings(*ps);
  } else if (OdDbMlineStyle* s = OdDbMlineStyle::cast(o).get()) {
    head(*s, "MLINESTYLE");
    objectRows<DxfMlineStyleObject>(m_out, DxfMlineStyleObject::kGroups, *s, m_version);
    // Elements hold linetypes by id while the rows want names; a linetype that gives no name is
    // written as an empty string.
    const auto linetypeName = [&](const OdDbObjectId& lt) { return recordName(lt, ""); };
    DxfMlineStyleObject::writeEntries(m_out, DxfMlineStyleObject::entriesOf(*s, linetypeName));
  } else if (OdDbGroup* g = OdDbGroup::cast(o).get()) {
    head(*g, "GROUP");
    objectRows<DxfGroupObject>(m_out, DxfGroupObject::kGroups, *g, m_version);
    DxfGroupObject::writeEntries(m_out, DxfGroupObject::entriesOf(*g, kept));
  } else if (OdDbRasterImageDef* def = OdDbRasterImageDef::cast(o).get()) {
    head(*def, "IMAGEDEF");
    objectRows<DxfImageDefObject>(m_out, DxfImageDefObject::kGroups, *def, m_version);
  } else if (OdDbRasterVariables* rv = OdDbRasterVariables::cast(o).get()) {
    head(*rv, "RASTERVARIABLES");
    objectRows<DxfRasterVariablesObject>(m_out, DxfRasterVariablesObject::kGroups, *rv, m_version);
  } else if (OdDbSortentsTable* sortents = OdDbSortentsTable::cast(o).get()) {
    head(*sortents, "SORTENTSTABLE");
    objectRows<DxfSortentsTableObject>(m_out, DxfSortentsTableObject::kGroups, *sortents, m_version);
    DxfSortentsTableObject::writeEntries(m_out, DxfSortentsTableObject::entriesOf(*sortents, kept));
  } else if (OdDbWipeoutVariables* wv = OdDbWipeoutVariables::cast(o).get()) {
    head(*wv, "WIPEOUTVARIABLES");
    objectRows<DxfWipeoutVariablesObject>(m_out, DxfWipeoutVariablesObject::kGroups, *wv, m_version);
  } else if (OdDbDictionaryVar* var = OdDbDictionaryVar::cast(o).get()) {
    head(*var, "DICTIONARYVAR");
    objectRows<DxfDictionaryVarObject>(m_out, DxfDictionaryVarObject::kGroups, *var, m_version);
  } else if (OdDbSpatialFilter* filter = OdDbSpatialFilter::cast(o).get()) {
    head(*filter, "SPATIAL_FILTER");
    objectRows<DxfSpatialFilterObject>(m_out, DxfSpatialFilterObject::kGroups, *filter, m_version);
  } else if (OdDbPlaceHolder* holder = OdDbPlaceHolder::cast(o).get()) {
    head(*holder, "ACDBPLACEHOLDER");
    writeDxfGroups<DxfPlaceHolderObject::Data>(m_out, DxfPlaceHolderObject::kGroups,
                                               DxfPlaceHolderObject::capture(*holder), m_version);
  } else if (OdDbUnsupportedObject* u = OdDbUnsupportedObject::cast(o).get()) {
    head(*u, utf8Of(u->dxfName()).c_str());
    forRaw(u->rawData(), [&](int code, std::string_view value) { m_out.rawGroup(code, value); });
  } else {
    // A class without a branch is only counted. It returns here so that no xdata is written
    // without an object in front of it.
    ++m_skipped;
    return;
  }
  // Extended data closes an object, so it follows the rows and entries of whichever branch ran.
  xdata(*o);
}

// Shared by PLOTSETTINGS objects and by layouts, whose base part has the same rows.
void Writer::plotSettings(const OdDbPlotSettings& p) {
  objectRows<DxfPlotSettingsObject>(m_out, DxfPlotSettingsObject::kGroups, p, m_version);
}

void Writer::writeThumbnail() {
  std::size_t size = 0;
  const void* dib = m_db->thumbnailBitmap(size);
  // A missing or empty bitmap gives no section at all, not a section with a zero length.
  if (!dib || size == 0) return;
  section("THUMBNAILIMAGE");
  // The byte count stands ahead of the data, which chunks() spreads over groups with code 310.
  m_out.integer(90, static_cast<std::int64_t>(size));
  m_out.chunks(310, static_cast<const unsigned char*>(dib), size);
  endsec();
}

}  // namespace kitdxf::writing
