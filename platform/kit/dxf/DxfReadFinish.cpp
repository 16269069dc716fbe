// The DXF reader's work after the whole file: names resolved, owners and extended data given, the
// summary taken from the header, ownership checked.
#include "kit/dxf/DxfReader_p.h"

#include "kit/dxf/DxfSummaryInfo_p.h"

namespace kitdxf::reading {

// The order matters: names and owners are settled first, ownership loops are dealt with next, and
// only then are default objects, multiline styles, xrecords and extended data completed on top of
// them.
void Reader::finish() {
  if (m_db->getBlockTableId().isNull()) ensureStandardObjects();
  finishNames();
  // Comes after finishNames, which sets the owners that this check follows.
  checkOwnership();
  // The named-objects dictionary is the first dictionary of the file (owner 0).
  if (!m_firstDictionary.isNull()) {
    m_db->setStandardObjectId(OdDbDatabase::kNamedObjectsDictionary, m_firstDictionary);
  } else {
    // Without a dictionary in the file an empty one is registered here, before the default named
    // objects are added.
    OdDbDictionaryPtr nod = OdDbDictionary::createObject();
    nod->setTreatElementsAsHard(true);
    m_db->setStandardObjectId(OdDbDatabase::kNamedObjectsDictionary, m_db->addOdDbObject(nod.get()));
  }
  // The named objects every drawing has (groups, layouts of every space block, multiline styles, plot
  // settings and plot style names) are made when the file lacks them.
  odDxfAddDefaultNamedObjects(*m_db);
  finishObjects();
  takeSummary();
  finishXData();
  // Header variables that name records.
  for (auto& [name, value] : m_headerIds) headerId(name, value);
  // Layout of the paper-space block, current layout.
  if (m_handseed) {
    // The file's seed can only raise the database's, so handles already given out stay below it.
    if (OdDbHandle(m_handseed) > m_db->handseed()) m_db->setHandseed(OdDbHandle(m_handseed));
  }
  // Handles that occur in raw data count as used too. For h = 0x2F the seed becomes at least 0x30,
  // so a new object cannot take a handle that the raw data mentions.
  for (std::uint64_t h : m_rawHandles) {
    if (OdDbHandle(h + 1) > m_db->handseed()) m_db->setHandseed(OdDbHandle(h + 1));
  }
  warnLayoutsWithoutBlock();
}

void Reader::finishNames() {
  // Layer and linetype names of entities and layers.
  std::unordered_map<std::u16string, OdDbObjectId> layers, ltypes, styles;
  // Keys are upper case, so "Walls" and "WALLS" share one search. A miss is cached as a null id as
  // well, which the layer loop below has to replace once it makes the layer.
  auto lookup = [&](std::unordered_map<std::u16string, OdDbObjectId>& cache, OdDbObjectId table, const OdString& n) {
    const std::u16string key = upper(n);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const OdDbObjectId id = recordId(table, n);
    cache.emplace(key, id);
    return id;
  };
  for (auto& [e, n] : m_layerRefs) {
    OdDbObjectId id = lookup(layers, m_db->getLayerTableId(), n);
    if (id.isNull()) {
      // An entity on a layer the file does not define: the layer is made (as other readers do).
      OdDbLayerTablePtr table = OdDbLayerTable::cast(m_db->getLayerTableId().safeOpenObject(OdDb::kForWrite));
      OdDbLayerTableRecordPtr r = OdDbLayerTableRecord::createObject();
      r->setLinetypeObjectId(m_db->getLinetypeContinuousId());
      Common none;
      addRecord(table.get(), r.get(), none, n);
      id = r->objectId();
      // Overwrites the null that lookup cached. Otherwise the next entity on this layer would get
      // null again and a second record of the same name would be made.
      layers[upper(n)] = id;
    }
    e->setLayer(id, false, true);
  }
  for (auto& [e, n] : m_ltypeRefs) {
    const OdDbObjectId id = lookup(ltypes, m_db->getLinetypeTableId(), n);
    // An entity whose linetype is not found keeps the one it has, whereas a layer in the next loop
    // falls back to Continuous.
    if (!id.isNull()) e->setLinetype(id, false);
  }
  for (auto& [r, n] : m_layerLtypes) {
    const OdDbObjectId id = lookup(ltypes, m_db->getLinetypeTableId(), n);
    r->setLinetypeObjectId(id.isNull() ? m_db->getLinetypeContinuousId() : id);
  }
  for (auto& [e, n] : m_styleRefs) {
    const OdDbObjectId id = lookup(styles, m_db->getTextStyleTableId(), n);
    if (OdDbText* t = OdDbText::cast(e).get())
      t->setTextStyle(id);
    else if (OdDbMText* m = OdDbMText::cast(e).get())
      m->setTextStyle(id);
  }
  // The setters hold plain pointers to the objects read, so those objects must still be alive
  // here. A name that is not found leaves its object unchanged.
  for (LateRef& ref : m_lateRefs) {
    const OdDbObjectId id = recordId(ref.table, ref.name);
    if (!id.isNull()) ref.set(id);
  }
  // These inserts were read before the block they name was known. Their keys were put in upper
  // case by readInsert, as those of m_blocksByName are.
  for (auto& [e, key] : m_insertRefs) {
    auto it = m_blocksByName.find(key);
    if (it != m_blocksByName.end()) e->setBlockTableRecord(it->second);
  }
  for (auto& [r, bytes] : m_previewBytes) {
    r->setPreviewIcon(toBinaryData(bytes));
  }
  // Owners of named objects, then dictionary entries in order (an entry keeps an owner of its own).
  for (auto& [id, owner] : m_owners) {
    OdDbObjectPtr o = id.openObject(OdDb::kForWrite);
    // Fills in only a missing owner; a zero handle, or an object that already has an owner, is
    // left alone.
    if (o && owner && o->ownerId().isNull()) o->setOwnerId(idOf(owner));
  }
  for (DictEntry& entry : m_dictEntries) {
    OdDbDictionaryPtr d = OdDbDictionary::cast(entry.dict.openObject(OdDb::kForWrite));
    OdDbObjectPtr target = idOf(entry.target).openObject(OdDb::kForWrite);
    // The first entry of a name wins. Entries with no name, those whose dictionary or target does
    // not open, and a dictionary listed in itself are skipped.
    if (!d || !target || entry.name.isEmpty() || d->has(entry.name) || target.get() == d.get()) continue;
    // Read before setAt, which may change the owner. An object owned by A and also listed in
    // dictionary B thus still belongs to A afterwards.
    const OdDbObjectId owner = target->ownerId();
    d->setAt(entry.name, target.get());
    if (!owner.isNull() && owner != entry.dict) target->setOwnerId(owner);  // soft entries keep their owner
  }
}

void Reader::finishObjects() {
  std::unordered_map<std::u16string, OdDbObjectId> ltypes;
  auto lookup = [&](const OdString& n) {
    const std::u16string key = upper(n);
    auto it = ltypes.find(key);
    if (it != ltypes.end()) return it->second;
    const OdDbObjectId id = recordId(m_db->getLinetypeTableId(), n);
    ltypes.emplace(key, id);
    return id;
  };
  for (auto& entry : m_mlineElements) {
    OdDbMlineStyle* style = entry.first;
    for (auto& el : entry.second) {
      // An empty name means ByLayer; a name that is not found goes to addElement as a null id.
      OdDbObjectId lt = el.ltype.isEmpty() ? m_db->getLinetypeByLayerId() : lookup(el.ltype);
      guard([&] { style->addElement(el.offset, el.color, lt, false); });
    }
  }
  // Object ids are filled in before the chains are handed to their xrecords below, since an id set
  // later might not reach the record.
  for (auto& [rb, h] : m_xrecordIds) rb->setObjectId(idOf(h));
  for (auto& entry : m_xrecordChains) {
    OdDbXrecord* x = entry.first;
    const OdResBuf* chain = entry.second.get();
    guard([&] { (void)x->setFromRbChain(chain, m_db.get()); });
  }
}

void Reader::finishXData() {
  for (const XDataEntry& entry : m_xdata) applyXData(entry);
  for (auto& [r, d] : m_dimStyles) {
    OdDbObjectId* blocks[] = {&d.dimblk, &d.dimblk1, &d.dimblk2};
    for (int i = 0; i < 3; ++i) {
      // A block already given by id keeps priority, and the name is used only where the id is
      // null. This must happen before apply, which gives the data to the record.
      if (blocks[i]->isNull() && !d.blockNames[i].isEmpty())
        *blocks[i] = recordId(m_db->getBlockTableId(), d.blockNames[i]);
    }
    DxfDimStyleRecord::apply(*r, d);
  }
  for (auto& entry : m_groupMembers) {
    OdDbGroup* grp = entry.first;
    for (std::uint64_t h : entry.second) {
      const OdDbObjectId id = idOf(h);
      // Members are opened only to see that they exist, erased ones included; handles that lead to
      // no object are left out of the group.
      if (!id.isNull() && id.openObject(OdDb::kForRead, true)) guard([&] { grp->append(id); });
    }
  }
}

// Only reports: neither the layout nor its block link is changed.
void Reader::warnLayoutsWithoutBlock() {
  for (const LayoutRead& read : m_layouts) {
    const OdDbObjectId block = read.layout->getBlockTableRecordId();
    if (!OdDbBlockTableRecord::cast(block.openObject()).isNull()) continue;
    const OdString link = read.block ? u"block " + OdDbHandle(read.block).ascii() : OdString(u"no block");
    odTrace(u"DXF: layout \"%ls\" near %ls %u names %ls, which the file does not hold; an audit relinks it\n",
            read.layout->getLayoutName().c_str(), m_tok.binary() ? u"offset" : u"line",
            static_cast<unsigned>(read.where), link.c_str());
  }
}

// Sets one object's extended data as a whole or not at all: every application name is checked
// before the chain is stored, so one bad name drops the entire chain.
void Reader::applyXData(const XDataEntry& entry) {
  OdDbObjectPtr o = entry.id.openObject(OdDb::kForWrite, true);
  if (!o) return;
  try {
    for (OdResBuf* rb = entry.chain.get(); rb; rb = rb->next().get()) {
      if (rb->restype() == 1001 && !odDbIsValidSymbolName(rb->getString())) {
        throw OdError(eInvalidSymbolTableName,
                      OdString().format(u"Invalid application name \"%ls\"", rb->getString().c_str()));
      }
    }
    o->setXDataUnchecked(entry.chain.get());
  } catch (const OdError& e) {
    // A user's cancel is passed on even in recovery, so it is never counted as dropped data.
    if (e.code() == eUserBreak) throw;
    const OdString place = OdString().format(u"in the extended data of object %ls at %ls %u (group code 1001)",
                                             o->objectId().getHandle().ascii().c_str(),
                                             m_tok.binary() ? u"offset" : u"line", static_cast<unsigned>(entry.where));
    // Strict reading stops here with the place added to the message; recovery counts the loss and
    // goes on.
    if (!m_recover) throw OdError(eBadDxfSequence, e.description() + u" " + place);
    ++m_droppedXData;
    odTrace(u"DXF recovery: %ls %ls: left out\n", e.description().c_str(), place.c_str());
    return;
  }
  // Names are registered only after the chain was stored, so a refused chain adds no applications.
  for (OdResBuf* rb = entry.chain.get(); rb; rb = rb->next().get()) {
    if (rb->restype() == 1001) (void)m_db->newRegApp(rb->getString());
  }
}

void Reader::takeSummary() { DxfSummaryInfoObject::takeFrom(*m_db); }

// Follows owners from the objects listed in m_owners. Strict reading throws at the first loop,
// while recovery cuts each loop found and counts it as a refused value.
void Reader::checkOwnership() {
  std::vector<OdDbObjectId> starts;
  starts.reserve(m_owners.size());
  for (const auto& owned : m_owners) starts.push_back(owned.first);
  for (const kitdb::OwnerLoop& loop : kitdb::findOwnerLoops(starts)) {
    if (!m_recover) {
      // This call only picks the object to name in the error; the cut itself is made by
      // cutOwnerLoop in the recovery path.
      const OdDbObjectId at = kitdb::ownerLoopCut(loop, m_firstDictionary);
      const std::string handle(at.getHandle().ascii().toUtf8().view());
      throw OdError(eBadDxfSequence, OdString::fromUtf8((loop.size() == 1 ? "Object " + handle + " owns itself"
                                                                          : "Ownership cycle at object " + handle) +
                                                        " (group code 330)"));
    }
    const kitdb::OwnerLoopCut cut = kitdb::cutOwnerLoop(loop, m_firstDictionary);
    ++m_refusedValues;
    // The key is non-empty when a dictionary entry was dropped along with the owner, and only then
    // does the message mention an entry.
    odTrace(u"DXF recovery: ownership cycle of %u objects broken at object %ls: owner %ls dropped%ls%ls%ls\n",
            static_cast<unsigned>(loop.size()), cut.object.getHandle().ascii().c_str(),
            cut.owner.getHandle().ascii().c_str(), cut.key.isEmpty() ? u"" : u" with its entry \"", cut.key.c_str(),
            cut.key.isEmpty() ? u"" : u"\"");
  }
}

}  // namespace kitdxf::reading
