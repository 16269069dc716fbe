// The end of a DWG read: tables, blocks and their entities, attributes, vertices, viewports, groups,
// dictionaries, ownership and extended data are put together once every object is read.
#include "kit/dwg/DwgReader_p.h"

#include "kit/dxf/DxfSummaryInfo_p.h"

#include <type_traits>

namespace kitdwg::reading {

void Reader::finish() {
  if (m_headerLost) resolveLostHeaderIds();
  if (m_recover && m_namedObjects && !OdDbDictionary::cast(idOf(m_namedObjects).openObject())) {
    // The header names an object recovery left out: the dictionary without an owner stands in.
    odTrace(u"DWG recovery: the named-objects dictionary %llX is lost; the dictionary %llX without owner taken\n",
            static_cast<unsigned long long>(m_namedObjects), static_cast<unsigned long long>(m_ownerlessDictionary));
    m_namedObjects = m_ownerlessDictionary;
  }
  linkTables();
  if (m_recover) ensureStandardRecords();
  applyHeaderIds();
  linkLayersAndLinetypes();
  linkEntities();
  linkLayouts();
  linkAttributes();
  linkVertices();
  linkViewports();
  linkGroupsAndStyles();
  linkDictionaries();
  checkOwnership();
  for (auto& [x, chain] : m_xrecords) {
    OdDbXrecord* xr = x.get();
    const OdResBufPtr& c = chain;
    guard([&] { (void)xr->adoptRbChain(c, m_db.get()); });
  }
  m_xrecords.clear();
  applyExtendedData();
  if (m_namedObjects) {
    m_db->setStandardObjectId(OdDbDatabase::kNamedObjectsDictionary, idOf(m_namedObjects));
  } else if (m_recover) {
    odTrace(u"DWG recovery: the named-objects dictionary is lost: a new one made\n");
    OdDbDictionaryPtr nod = OdDbDictionary::createObject();
    nod->setTreatElementsAsHard(true);
    m_db->setStandardObjectId(OdDbDatabase::kNamedObjectsDictionary, m_db->addOdDbObject(nod.get()));
  } else {
    throw DwgFault{"header variables", 0, "no named-objects dictionary"};
  }
  odDxfAddDefaultNamedObjects(*m_db);
  // Before AC1018 the summary information is the xrecord "DWGPROPS" of the named-objects dictionary.
  if (m_version < 1018) {
    if (OdDbDictionaryPtr nod = OdDbDictionary::cast(m_db->getNamedObjectsDictionaryId().openObject()))
      m_db->impl().dwgSummaryRecord = nod->getAt(u"DWGPROPS").getHandle().value();
    guard([&] { kitdxf::DxfSummaryInfoObject::takeFrom(*m_db); });
  }
  std::uint64_t top = m_handseed;
  for (const auto& entry : m_map) top = std::max(top, entry.first + 1);
  if (OdDbHandle(top) > m_db->handseed()) m_db->setHandseed(OdDbHandle(top));
}

//! The table `which` of the drawing, made empty when recovery lost it.
template <class Table>
OdSmartPtr<Table> Reader::ensureTable(OdDbDatabase::StandardObject which, const char16_t* what) {
  const OdDbObjectId id = m_db->standardObjectId(which);
  if (!id.isNull()) return Table::cast(id.openObject(OdDb::kForWrite));
  OdSmartPtr<Table> table = Table::createObject();
  m_db->setStandardObjectId(which, m_db->addOdDbObject(table.get()));
  odTrace(u"DWG recovery: the %ls table is lost: an empty one made\n", what);
  return table;
}

//! The record `name` of `table`, made when recovery lost it, as the standard object `which`.
template <class Record, class Table>
void Reader::ensureRecord(Table* table, const char16_t* name, OdDbDatabase::StandardObject which) {
  OdDbObjectId id = m_db->standardObjectId(which);
  if (!id.isNull() && id.openObject()) return;
  id = table ? table->getAt(name) : OdDbObjectId();
  if (id.isNull() && table) {
    OdSmartPtr<Record> r = Record::createObject();
    r->setName(name);
    if constexpr (std::is_same_v<Record, OdDbLayerTableRecord>) r->setLinetypeObjectId(m_db->getLinetypeContinuousId());
    id = table->add(r.get());
    odTrace(u"DWG recovery: the record %ls is lost: a new one made\n", name);
  }
  m_db->setStandardObjectId(which, id);
}

//! What every drawing has, made again where recovery lost it: the nine tables, the standard linetypes,
//! layer 0 and the two spaces.
void Reader::ensureStandardRecords() {
  OdDbBlockTablePtr blocks = ensureTable<OdDbBlockTable>(OdDbDatabase::kBlockTable, u"block");
  OdDbLayerTablePtr layers = ensureTable<OdDbLayerTable>(OdDbDatabase::kLayerTable, u"layer");
  OdDbLinetypeTablePtr linetypes = ensureTable<OdDbLinetypeTable>(OdDbDatabase::kLinetypeTable, u"linetype");
  ensureTable<OdDbTextStyleTable>(OdDbDatabase::kTextStyleTable, u"text style");
  ensureTable<OdDbDimStyleTable>(OdDbDatabase::kDimStyleTable, u"dimension style");
  ensureTable<OdDbRegAppTable>(OdDbDatabase::kRegAppTable, u"application");
  ensureTable<OdDbViewportTable>(OdDbDatabase::kViewportTable, u"viewport");
  ensureTable<OdDbViewTable>(OdDbDatabase::kViewTable, u"view");
  ensureTable<OdDbUCSTable>(OdDbDatabase::kUCSTable, u"UCS");
  ensureRecord<OdDbLinetypeTableRecord>(linetypes.get(), u"ByBlock", OdDbDatabase::kLinetypeByBlock);
  ensureRecord<OdDbLinetypeTableRecord>(linetypes.get(), u"ByLayer", OdDbDatabase::kLinetypeByLayer);
  ensureRecord<OdDbLinetypeTableRecord>(linetypes.get(), u"Continuous", OdDbDatabase::kLinetypeContinuous);
  ensureRecord<OdDbLayerTableRecord>(layers.get(), u"0", OdDbDatabase::kLayerZero);
  ensureRecord<OdDbBlockTableRecord>(blocks.get(), u"*Model_Space", OdDbDatabase::kModelSpace);
  ensureRecord<OdDbBlockTableRecord>(blocks.get(), u"*Paper_Space", OdDbDatabase::kPaperSpace);
}

//! Each entity's layer and linetype. An entity whose record recovery lost (or that names no record of the
//! kind) is put on layer 0, or takes its layer's linetype, and the count is named.
void Reader::linkLayersAndLinetypes() {
  unsigned lost = 0;
  const auto link = [&](auto&& set, auto&& fallback) {
    try {
      set();
    } catch (const OdError&) {
      if (!m_recover) throw;
      guard(fallback);  // layer 0 itself may be lost: the entity then keeps none
      ++lost;
    }
  };
  // Plain references, not structured bindings: lambdas of older compilers cannot capture those.
  for (auto& entry : m_layers) {
    auto& e = entry.first;
    const auto h = entry.second;
    link([&] { e->setLayer(idOf(h), false, true); }, [&] { e->setLayer(m_db->getLayerZeroId(), false, true); });
  }
  for (auto& entry : m_ltypes) {
    auto& e = entry.first;
    const auto h = entry.second;
    if (h) link([&] { e->setLinetype(idOf(h), false); }, [&] { e->setLinetype(m_db->getLinetypeByLayerId(), false); });
  }
  if (lost) {
    odTrace(u"DWG recovery: %u layers or linetypes of entities are lost: layer 0 or the layer's linetype taken\n",
            lost);
  }
}

//! Without the header variables the spaces and standard linetypes are the records of their names, and
//! what was read meanwhile under their stand-in places takes the records found.
void Reader::resolveLostHeaderIds() {
  const auto named = [&](const OdChar* name, bool block) -> std::uint64_t {
    std::uint64_t found = 0;
    for (const auto& [handle, recordName] : m_recordNames) {
      if (recordName.iCompare(name) == 0 && (m_blocks.count(handle) > 0) == block && (!found || handle < found))
        found = handle;
    }
    return found;
  };
  const std::pair<std::uint64_t, std::uint64_t> places[] = {{kLostModelSpace, named(u"*Model_Space", true)},
                                                            {kLostPaperSpace, named(u"*Paper_Space", true)},
                                                            {kLostByBlock, named(u"ByBlock", false)},
                                                            {kLostContinuous, named(u"Continuous", false)}};
  const auto resolve = [&](std::uint64_t& handle) {
    for (const auto& [lost, found] : places) {
      if (handle == lost) handle = found;
    }
  };
  for (EntityEntry& e : m_entities) resolve(e.block);
  for (auto& entry : m_viewports) resolve(entry.second);
  for (auto& entry : m_ltypes) resolve(entry.second);
  resolve(m_modelSpace);
  resolve(m_paperSpace);
  resolve(m_byBlock);
  resolve(m_continuous);
  m_byLayer = named(u"ByLayer", false);
  m_namedObjects = m_ownerlessDictionary;
  odTrace(u"DWG recovery: model space %llX, paper space %llX and the named-objects dictionary %llX taken by name\n",
          static_cast<unsigned long long>(m_modelSpace), static_cast<unsigned long long>(m_paperSpace),
          static_cast<unsigned long long>(m_namedObjects));
}

//! Before AC1015 block records do not name their layouts (a later release's layouts are kept in the file
//! as objects of their own): each takes the layout naming it.
void Reader::linkLayouts() {
  for (auto& [layout, block] : m_layoutBlocks) {
    auto it = m_blocks.find(block);
    if (it == m_blocks.end() || !it->second.record || !it->second.record->getLayoutId().isNull()) continue;
    it->second.record->setLayoutId(layout->objectId());
  }
}

void Reader::linkTables() {
  for (auto& [table, entries] : m_tables) {
    for (std::uint64_t h : entries) {
      auto it = m_records.find(h);
      if (it == m_records.end()) continue;
      const OdDbSymbolTableRecordPtr& r = it->second;
      addRecord(table.get(), r.get());
    }
  }
  for (auto& [r, h] : m_layerLtypes) r->setLinetypeObjectId(h ? idOf(h) : idOf(m_continuous));
  auto standard = [&](OdDbDatabase::StandardObject which, std::uint64_t h) {
    if (h) m_db->setStandardObjectId(which, idOf(h));
  };
  standard(OdDbDatabase::kModelSpace, m_modelSpace);
  standard(OdDbDatabase::kPaperSpace, m_paperSpace);
  standard(OdDbDatabase::kLinetypeByLayer, m_byLayer);
  standard(OdDbDatabase::kLinetypeByBlock, m_byBlock);
  standard(OdDbDatabase::kLinetypeContinuous, m_continuous);
  if (OdDbLayerTablePtr layers = OdDbLayerTable::cast(m_db->getLayerTableId().openObject())) {
    m_db->setStandardObjectId(OdDbDatabase::kLayerZero, layers->getAt(u"0"));
  }
}

//! Adds a record to its table under the name the file gives it, even one the kit would refuse.
void Reader::addRecord(OdDbSymbolTable* table, OdDbSymbolTableRecord* r) {
  const OdString name = r->getName();
  try {
    r->setNameUnchecked(u"*KitDwgReading");
    r->setName(name);
    table->add(r);
    // Anonymous names ("*D", "*U") and further paper-space blocks take the table's numbered name.
  } catch (const OdError&) {
    // A name the kit would refuse or a duplicate: the record keeps the file's name as it is.
    r->setNameUnchecked(OdString().format(u"KitDwg%u", static_cast<unsigned>(++m_tempNames)));
    guard([&] { table->add(r); });
    r->setNameUnchecked(name);
  }
}

void Reader::applyHeaderIds() {
  for (auto& [name, v] : m_headerIds) setHeaderVariable(name, v);
  for (auto& [r, entry] : m_dimStyleIds) {
    if (entry.second.h) setDimVariable(r.get(), entry.first, entry.second);
  }
}

//! Entities go into their blocks in the order of the block's entity chain; those the chain misses
//! follow in handle order.
void Reader::linkEntities() {
  std::unordered_map<std::uint64_t, std::size_t> byHandle;
  for (std::size_t i = 0; i < m_entities.size(); ++i) byHandle[m_entities[i].handle] = i;
  std::vector<char> placed(m_entities.size(), 0);
  for (auto& [handle, block] : m_blocks) {
    for (std::uint64_t owned : block.owned) {
      auto it = byHandle.find(owned);
      if (it == byHandle.end() || placed[it->second] || m_entities[it->second].block != handle) continue;
      append(m_entities[it->second], handle);
      placed[it->second] = 1;
    }
    std::uint64_t at = block.first;
    std::size_t guardCount = 0;
    while (at && guardCount++ <= m_entities.size()) {
      auto it = byHandle.find(at);
      if (it == byHandle.end()) break;
      EntityEntry& e = m_entities[it->second];
      if (placed[it->second] || e.block != handle) break;
      append(e, handle);
      placed[it->second] = 1;
      if (at == block.last) break;
      at = e.next;
    }
  }
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    if (!placed[i] && m_blocks.count(m_entities[i].block)) append(m_entities[i], m_entities[i].block);
  }
}

void Reader::append(EntityEntryRef e, std::uint64_t block) {
  OdDbBlockTableRecordPtr r = m_blocks[block].record;
  if (!r) return;
  r->appendOdDbEntity(e.entity.get());
}

void Reader::linkAttributes() {
  std::unordered_map<std::uint64_t, std::size_t> byHandle;
  for (std::size_t i = 0; i < m_entities.size(); ++i) byHandle[m_entities[i].handle] = i;
  for (auto& run : m_attributeRuns) {
    for (std::uint64_t owned : run.owned) {
      auto it = byHandle.find(owned);
      if (it == byHandle.end()) continue;
      if (OdDbAttribute* a = OdDbAttribute::cast(m_entities[it->second].entity).get()) {
        if (a->ownerId().isNull()) guard([&] { run.insert->appendAttribute(a); });
      }
    }
    std::uint64_t at = run.first;
    std::size_t count = 0;
    while (at && count++ <= m_entities.size()) {
      auto it = byHandle.find(at);
      if (it == byHandle.end()) break;
      EntityEntry& e = m_entities[it->second];
      if (OdDbAttribute* a = OdDbAttribute::cast(e.entity).get()) {
        if (a->ownerId().isNull()) guard([&] { run.insert->appendAttribute(a); });
      }
      if (at == run.last) break;
      at = e.next;
    }
  }
}

//! Vertices go to their polyline in the order of their entity chain from the first to the last (from
//! AC1018 in the order of the polyline's list of them).
void Reader::linkVertices() {
  std::unordered_map<std::uint64_t, std::size_t> byHandle;
  for (std::size_t i = 0; i < m_entities.size(); ++i) byHandle[m_entities[i].handle] = i;
  for (auto& run : m_vertexRuns) {
    for (std::uint64_t owned : run.owned) {
      auto it = byHandle.find(owned);
      if (it == byHandle.end()) continue;
      const EntityEntry& e = m_entities[it->second];
      if (e.entity->ownerId().isNull()) guard([&] { appendVertex(run.owner.get(), e.entity.get()); });
    }
    std::uint64_t at = run.first;
    std::size_t count = 0;
    while (at && count++ <= m_entities.size()) {
      auto it = byHandle.find(at);
      if (it == byHandle.end()) break;
      const EntityEntry& e = m_entities[it->second];
      if (e.entity->ownerId().isNull()) guard([&] { appendVertex(run.owner.get(), e.entity.get()); });
      if (at == run.last) break;
      at = e.next;
    }
  }
}

void Reader::appendVertex(OdDbEntity* owner, OdDbEntity* vertex) {
  if (OdDb2dPolyline* p = OdDb2dPolyline::cast(owner).get()) {
    if (OdDb2dVertex* v = OdDb2dVertex::cast(vertex).get()) p->appendVertex(v);
  } else if (OdDb3dPolyline* p3 = OdDb3dPolyline::cast(owner).get()) {
    OdDb3dPolylineVertex* v = OdDb3dPolylineVertex::cast(vertex).get();
    if (v && !OdDbPolyFaceMeshVertex::cast(vertex) && !OdDbPolygonMeshVertex::cast(vertex)) p3->appendVertex(v);
  } else if (OdDbPolyFaceMesh* f = OdDbPolyFaceMesh::cast(owner).get()) {
    if (OdDbPolyFaceMeshVertex* v = OdDbPolyFaceMeshVertex::cast(vertex).get())
      f->appendVertex(v);
    else if (OdDbFaceRecord* r = OdDbFaceRecord::cast(vertex).get())
      f->appendFaceRecord(r);
  } else if (OdDbPolygonMesh* m = OdDbPolygonMesh::cast(owner).get()) {
    if (OdDbPolygonMeshVertex* v = OdDbPolygonMeshVertex::cast(vertex).get()) m->appendVertex(v);
  }
}

//! Viewports of the current paper space are numbered in their block's order from 1 (the files keep no
//! number; the DXF form writes these); the named UCS comes once its record is read.
void Reader::linkViewports() {
  OdInt16 number = 0;
  for (auto& [v, block] : m_viewports) {
    if (block == m_paperSpace) v->setNumber(++number);
  }
  for (auto& [v, ucs] : m_viewportUcs) {
    OdDbViewport* viewport = v.get();
    const OdDbObjectId id = idOf(ucs);
    guard([&] { viewport->setUcs(id); });
  }
  for (auto& [settings, view] : m_plotViews) {
    OdDbViewTableRecordPtr record = OdDbViewTableRecord::cast(idOf(view).openObject());
    if (!record) continue;
    OdDbPlotSettings::Data data = settings->data();
    data.viewName = record->getName();
    OdDbPlotSettings* target = settings.get();
    guard([&] { target->setData(data); });
  }
}

void Reader::linkGroupsAndStyles() {
  for (auto& [g, members] : m_groups) {
    for (std::uint64_t m : members) {
      OdDbGroup* group = g.get();
      if (m) guard([&] { group->append(idOf(m)); });
    }
  }
  for (auto& [s, elements] : m_mlineStyles) {
    for (const MlineElement& e : elements) {
      OdDbObjectId linetype;
      if (e.linetypeHandle)
        linetype = idOf(e.linetypeHandle);
      else if (e.linetype == 32767)
        linetype = idOf(m_byLayer);
      else if (e.linetype == 32766)
        linetype = idOf(m_byBlock);
      else if (e.linetype >= 0 && static_cast<std::size_t>(e.linetype) < m_linetypeEntries.size())
        linetype = idOf(m_linetypeEntries[static_cast<std::size_t>(e.linetype)]);
      OdDbMlineStyle* style = s.get();
      guard([&] { style->addElement(e.offset, e.color, linetype, false); });
    }
  }
}

void Reader::linkDictionaries() {
  for (auto& [id, owner] : m_owners) {
    OdDbObjectPtr o = id.openObject(OdDb::kForWrite);
    if (o && owner && o->ownerId().isNull()) o->setOwnerId(idOf(owner));
  }
  for (auto& [dict, h] : m_dictDefaults) {
    if (h) dict->setDefaultId(idOf(h));
  }
  for (DictEntry& entry : m_dictEntries) {
    OdDbDictionaryPtr d = OdDbDictionary::cast(entry.dict.openObject(OdDb::kForWrite));
    OdDbObjectPtr target = idOf(entry.target).openObject(OdDb::kForWrite);
    if (!d || !target || entry.name.isEmpty() || d->has(entry.name) || target.get() == d.get()) continue;
    const OdDbObjectId owner = target->ownerId();
    d->setAt(entry.name, target.get());
    if (!owner.isNull() && owner != entry.dict) target->setOwnerId(owner);  // soft entries keep their owner
  }
}

//! An object that owns itself, or a chain of owners that comes back to its start, is refused by a strict
//! read, however long the chain. Recovery cuts each loop at the named-objects dictionary when it is in
//! the loop, else where the walk entered it: that object loses its owner and the entry that listed it
//! there, so that neither owners nor dictionary entries go round any more.
void Reader::checkOwnership() {
  std::vector<OdDbObjectId> starts;
  starts.reserve(m_owners.size());
  for (const auto& owned : m_owners) starts.push_back(owned.first);
  const OdDbObjectId root = m_namedObjects ? idOf(m_namedObjects) : OdDbObjectId();
  for (const kitdb::OwnerLoop& loop : kitdb::findOwnerLoops(starts)) {
    if (!m_recover) {
      const std::uint64_t at = kitdb::ownerLoopCut(loop, root).getHandle().value();
      fail("objects", offsetOf(at),
           (loop.size() == 1 ? "object " + hex(at) + " owns itself"
                             : "ownership cycle of " + std::to_string(loop.size()) + " objects at object " + hex(at)));
    }
    const kitdb::OwnerLoopCut cut = kitdb::cutOwnerLoop(loop, root);
    odTrace(u"DWG recovery: ownership cycle of %u objects broken at object %ls: owner %ls dropped%ls%ls%ls\n",
            static_cast<unsigned>(loop.size()), cut.object.getHandle().ascii().c_str(),
            cut.owner.getHandle().ascii().c_str(), cut.key.isEmpty() ? u"" : u" with its entry \"", cut.key.c_str(),
            cut.key.isEmpty() ? u"" : u"\"");
  }
}

//! Before AC1015 a viewport keeps its view in the "MVIEW" extended data: it moves into the viewport,
//! and the group leaves the chain (writers make it afresh).
void Reader::takeViewportView(OdDbObject* o, OdResBufPtr& chain) {
  OdDbViewport* v = OdDbViewport::cast(o).get();
  if (!v || !chain) return;
  kitdxf::MviewData view;
  view.flags = kitdxf::viewportFlags(*v);
  if (!kitdxf::takeMviewData(chain, *v, view)) return;
  kitdxf::applyViewportFlags(*v, view.flags);
  guard([&] { v->setSnapIncrement(view.snap); });
  guard([&] { v->setGridIncrement(view.grid); });
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(m_db->getLayerTableId().openObject());
  for (const OdString& name : view.frozenLayers) {
    const OdDbObjectId layer = layers && !name.isEmpty() ? layers->getAt(name) : OdDbObjectId();
    if (layer.isNull()) continue;
    OdDbObjectIdArray ids;
    ids.append(layer);
    guard([&] { v->freezeLayersInViewport(ids); });
  }
}

//! One object's extended data that does not read (runs past its bytes, an item kind the format lacks) or
//! breaks the rules of extended data (unbalanced braces, more than 65,535 bytes for one application)
//! fails a strict read naming the object and its place; recovery leaves only that object's extended data
//! out and says so.
void Reader::applyExtendedData() {
  for (auto& [id, eed] : m_eed) {
    OdDbObjectPtr o = id.openObject(OdDb::kForWrite, true);
    if (!o) continue;
    std::string refused;
    try {
      unsigned nonFinite = 0;
      OdResBufPtr chain = eedChain(eed, nonFinite);
      if (nonFinite) {
        if (!m_recover) throw OdError(eInvalidInput, u"a non-finite number");
        m_nonFinite += nonFinite;
        odTrace(u"DWG recovery: %u non-finite numbers in the extended data of object %llX read as 0\n", nonFinite,
                static_cast<unsigned long long>(id.getHandle().value()));
      }
      if (m_version < 1015) takeViewportView(o.get(), chain);
      if (chain) o->setXDataUnchecked(chain.get());
    } catch (const BitOverrun&) {
      refused = "an item runs past the data";
    } catch (const OdError& e) {
      refused = std::string(e.description().toUtf8().view());
    }
    if (!refused.empty()) refuseExtendedData(id.getHandle().value(), refused);
  }
}

void Reader::refuseExtendedData(std::uint64_t handle, const std::string& why) {
  if (!m_recover) fail("objects", offsetOf(handle), "extended data of object " + hex(handle) + ": " + why);
  ++m_droppedXData;
  odTrace(u"DWG recovery: extended data of object %llX left out (%ls)\n", static_cast<unsigned long long>(handle),
          OdString::fromUtf8(why).c_str());
}

//! Where the object map puts an object (0 when it names none).
std::size_t Reader::offsetOf(std::uint64_t handle) const {
  const auto entry = std::find_if(m_map.begin(), m_map.end(), [handle](const auto& e) { return e.first == handle; });
  return entry != m_map.end() ? entry->second : 0;
}

}  // namespace kitdwg::reading
