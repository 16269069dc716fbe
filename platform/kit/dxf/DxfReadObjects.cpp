// The DXF reader's OBJECTS, ACDSDATA and THUMBNAILIMAGE sections: dictionaries, layouts, xrecords,
// groups and the other named objects.
#include "kit/dxf/DxfReader_p.h"

#include "kit/dxf/DxfAcisEntities_p.h"
#include "kit/dxf/DxfObjects_p.h"
#include "kit/dxf/DxfSpatialFilter_p.h"

namespace kitdxf::reading {

// Reads the OBJECTS section and the two data sections beside it. readObjects passes each object to
// readNamedObject, which picks a reader by type name; that reader gathers the groups into a plain
// data struct through the class's table, applies it to a new object and adds the object to the
// database. Owners, dictionary entries, group members and xrecord handles go into the reader's
// lists, since what they name may stand later in the file. A type without its own reader is kept
// as raw data. readAcdsData hands binary data to entities already registered by handle, and
// readThumbnail stores the preview image.
void Reader::readAcdsData() {
  using Class = DxfAcdsRecord;
  // Presents one group to DxfAcdsRecord as text, handle or decoded binary. It holds references
  // only, so it must not outlive the group it wraps.
  struct Value {
    Reader& reader;
    const Group& group;
    std::string_view bytes() const { return group.text; }
    std::uint64_t handle() const { return reader.handleOf(group); }
    void appendBytes(std::string& to) const { appendBinary(group, to); }
  };
  bool inRecord = false;
  Class::Data d;
  // Ends the current record. Its data goes to the entity found under its handle in m_acisByHandle,
  // so the entities must be registered before this section is read; an incomplete record or an
  // unknown handle is dropped. The state is reset in every case so that no data carries over into
  // the next record.
  auto flush = [&] {
    if (inRecord && Class::complete(d)) {
      auto it = m_acisByHandle.find(d.entity);
      if (it != m_acisByHandle.end()) it->second->setAcisData(toBinaryData(d.data));
    }
    inRecord = false;
    d = Class::Data();
  };
  Group g;
  while (m_tok.next(g)) {
    if (g.code == 0) {
      flush();
      if (g.text == "ENDSEC") return;
      // Any other group 0 item turns collecting off until the next ACDSRECORD.
      inRecord = g.text == "ACDSRECORD";
      continue;
    }
    if (inRecord) Class::readEntry(d, g.code, Value{*this, g});
  }
  // The input ran out before ENDSEC, so there is no group to blame; an empty one carries the
  // current position into the error.
  Group end;
  end.where = m_tok.position();
  bad(end, "Missing ENDSEC");
}

void Reader::readObjects() {
  m_sawSection = true;
  Group g;
  while (nextObject(g)) {
    if (g.text == "ENDSEC") return;
    if (sectionEnded(g)) return;
    recovering(g, [&] { readNamedObject(g.text); });
  }
}

void Reader::readNamedObject(std::string_view type) {
  Common c;
  if (type == "DICTIONARY" || type == "ACDBDICTIONARYWDFLT") return readDictionary(type, c);
  if (type == "XRECORD") return readXrecord(c);
  if (type == "LAYOUT") return readLayout(c);
  if (type == "MLINESTYLE") return readMlineStyle(c);
  if (type == "GROUP") return readGroup(c);
  if (type == "IMAGEDEF") return readImageDef(c);
  if (type == "RASTERVARIABLES") return readRasterVariables(c);
  if (type == "SORTENTSTABLE") return readSortentsTable(c);
  if (type == "SPATIAL_FILTER") return readSpatialFilter(c);
  if (type == "WIPEOUTVARIABLES") return readWipeoutVariables(c);
  if (type == "DICTIONARYVAR") return readDictionaryVar(c);
  if (type == "ACDBPLACEHOLDER") return readPlaceholder(c);
  // No reader knows this type, so the callback interprets nothing and `raw` collects the groups;
  // the type name and the data are what the object keeps.
  std::string raw;
  readObject(
      c, false, [](const Group&, std::string_view) { return false; }, &raw);
  OdDbUnsupportedObjectPtr o = make<OdDbUnsupportedObject>();
  o->setDxfName(OdString::fromUtf8(type));
  o->setRawData(toBinaryData(raw));
  add(o.get(), c);
  m_owners.push_back({o->objectId(), c.owner});
}

// Offers each group to `entry` first; only a group it declines, by returning false, goes to the
// class's table. For a class with a subclass marker, groups under other markers are skipped, so an
// equal code in another part of the object cannot overwrite a row.
template <class Class, class Entry>
void Reader::readObjectRows(Common& c, typename Class::Data& d, Entry&& entry) {
  readObject(c, false, [&](const Group& g, std::string_view sub) {
    // Decided at compile time, because comparing a string_view with a null kSubclass would be
    // undefined.
    if constexpr (Class::kSubclass != nullptr) {
      if (sub != Class::kSubclass) return true;
    }
    if (!entry(g)) tableGroup<typename Class::Data>(Class::kGroups, d, g);
    return true;
  });
}

// The full path for a class that needs no entry list of its own. The data starts from the new
// object through readStart before the file's rows are laid over it, and the owner is queued after
// `add` because the record needs the object's id.
template <class Class>
OdSmartPtr<typename Class::Object> Reader::readObjectByTable(Common& c) {
  OdSmartPtr<typename Class::Object> o = make<typename Class::Object>();
  typename Class::Data d = Class::readStart(*o);
  readObjectRows<Class>(c, d, [](const Group&) { return false; });
  Class::apply(*o, d);
  add(o.get(), c);
  m_owners.push_back({o->objectId(), c.owner});
  return o;
}

//! A dictionary (also with a default); its entries are given once every object is read.
void Reader::readDictionary(std::string_view type, Common& c) {
  using Class = DxfDictionaryObject;
  OdDbDictionaryPtr d;
  // `dd` is a second pointer to the same object, set only for the type with a default entry; `d`
  // is set in both cases.
  OdDbDictionaryWithDefaultPtr dd;
  if (type == "DICTIONARY")
    d = make<OdDbDictionary>();
  else
    d = dd = make<OdDbDictionaryWithDefault>();
  Class::Data data = Class::readStart(*d);
  Class::Entries entries;
  readObjectRows<Class>(c, data, [&](const Group& g) {
    // A group is tried as an entry, then as the default's handle; if both decline it, it goes to
    // the table shared by all dictionaries.
    return Class::readEntry(entries, g.code, GroupValue{*this, g}) ||
           tableGroup<Class::Data>(Class::kDefaultGroups, data, g);
  });
  Class::apply(*d, data);
  const OdDbObjectId id = add(d.get(), c);
  if (dd && data.defaultEntry) dd->setDefaultId(idOf(data.defaultEntry));
  // DXF places the named object dictionary first in the section, so the first one read is
  // remembered.
  if (m_firstDictionary.isNull()) m_firstDictionary = id;
  for (Class::Entry& e : entries.list) m_dictEntries.push_back({id, e.name, e.handle});
  m_owners.push_back({id, c.owner});
}

//! An xrecord: its merge style, then its data as a chain of result buffers, one a group.
void Reader::readXrecord(Common& c) {
  using Class = DxfXrecordObject;
  OdDbXrecordPtr x = make<OdDbXrecord>();
  Class::Data data = Class::readStart(*x);
  OdResBufPtr chain, last;
  readObjectRows<Class>(c, data, [&](const Group& g) {
    // Group 280 can be the merge style or ordinary data, so isMergeStyle is also told whether data
    // has begun. Returning false sends the group to the class's table; otherwise it joins the
    // chain.
    if (g.code == 280 && Class::isMergeStyle(g.code, parseInt(g), chain.get() != nullptr)) return false;
    OdResBufPtr rb = xrecordValue(g);
    if (last)
      last->setNext(rb.get());
    else
      chain = rb;
    last = rb;
    return true;
  });
  Class::apply(*x, data);
  add(x.get(), c);
  // Queued rather than set here, since the chain's handle buffers have no value yet.
  if (chain || m_into) m_xrecordChains.push_back({x.get(), chain});  // a chain without data empties it
  m_owners.push_back({x->objectId(), c.owner});
}

OdResBufPtr Reader::xrecordValue(const Group& g) {
  OdResBufPtr rb = OdResBuf::newRb(g.code);
  switch (groupKind(g.code)) {
    case GroupKind::Double:
      // These codes start a point and give one point buffer; other real codes, such as 40 or 140,
      // give a plain double.
      if ((g.code >= 10 && g.code <= 17) || (g.code >= 110 && g.code <= 112) || (g.code >= 1010 && g.code <= 1013))
        rb->setPoint3d(point(g));
      else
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
      // The buffer stays without a value and waits with its handle, as the object it names may not
      // have been read.
      m_xrecordIds.push_back({rb, handleOf(g)});
      break;
    case GroupKind::Binary: {
      std::string bytes;
      appendBinary(g, bytes);
      rb->setBinaryChunk(toBinaryData(bytes));
      break;
    }
    default:
      rb->setString(str(g));
      break;
  }
  return rb;
}

//! A layout with its plot settings; its block is linked at the end.
void Reader::readLayout(Common& c) {
  OdDbLayoutPtr l = make<OdDbLayout>();
  DxfPlotSettingsObject::Data settings = DxfPlotSettingsObject::readStart(*l);
  DxfLayoutObject::Data layout = DxfLayoutObject::readStart(*l);
  // Both subclasses use some of the same codes: group 1 is the page setup name in one and the
  // layout name in the other. The marker therefore has to choose the table.
  readObject(c, false, [&](const Group& g, std::string_view sub) {
    if (sub == DxfPlotSettingsObject::kSubclass) {
      tableGroup<DxfPlotSettingsObject::Data>(DxfPlotSettingsObject::kGroups, settings, g);
    } else if (sub == DxfLayoutObject::kSubclass) {
      tableGroup<DxfLayoutObject::Data>(DxfLayoutObject::kGroups, layout, g);
    }
    return true;
  });
  DxfPlotSettingsObject::apply(*l, settings);
  DxfLayoutObject::apply(*l, layout);
  if (layout.block) l->setBlockTableRecordId(idOf(layout.block));
  // The block's handle is kept even when it is 0, along with the place of the layout's first group
  // for later use.
  m_layouts.push_back({l, layout.block, m_obj.empty() ? 0 : m_obj.front().where});
  add(l.get(), c);
  m_owners.push_back({l->objectId(), c.owner});
}

void Reader::readMlineStyle(Common& c) {
  using Class = DxfMlineStyleObject;
  OdDbMlineStylePtr s = make<OdDbMlineStyle>();
  Class::Data data = Class::readStart(*s);
  Class::Entries elements;
  readObjectRows<Class>(c, data, [&](const Group& g) {
    return Class::readEntry(elements, g.code, GroupValue{*this, g});
  });
  Class::apply(*s, data);
  add(s.get(), c);
  // The elements wait beside their style, in file order, instead of being added to it here.
  m_mlineElements.push_back({s.get(), {}});
  for (const Class::Element& el : elements) m_mlineElements.back().second.push_back({el.offset, el.color, el.linetype});
  m_owners.push_back({s->objectId(), c.owner});
}

//! A group; its members are linked once every object is read.
void Reader::readGroup(Common& c) {
  using Class = DxfGroupObject;
  OdDbGroupPtr grp = make<OdDbGroup>();
  Class::Data data = Class::readStart(*grp);
  Class::Entries members;
  readObjectRows<Class>(c, data, [&](const Group& g) {
    return Class::readEntry(members, g.code, GroupValue{*this, g});
  });
  Class::apply(*grp, data);
  add(grp.get(), c);
  m_owners.push_back({grp->objectId(), c.owner});
  m_groupMembers.push_back({grp.get(), std::move(members)});
}

void Reader::readImageDef(Common& c) { readObjectByTable<DxfImageDefObject>(c); }

void Reader::readRasterVariables(Common& c) { readObjectByTable<DxfRasterVariablesObject>(c); }

void Reader::readSortentsTable(Common& c) {
  using Class = DxfSortentsTableObject;
  OdDbSortentsTablePtr table = make<OdDbSortentsTable>();
  Class::Data data = Class::readStart(*table);
  Class::Entries entries;
  readObjectRows<Class>(c, data, [&](const Group& g) {
    return Class::readEntry(entries, g.code, GroupValue{*this, g});
  });
  Class::apply(*table, data);
  add(table.get(), c);
  table->setBlockId(idOf(data.block));
  for (const auto& [entity, sortHandle] : entries) {
    // A pair lacking either handle is skipped. The entity is resolved to an id, while the sort
    // handle stays a plain handle because it is only an ordering key.
    if (entity && sortHandle) table->setSortHandle(idOf(entity), OdDbHandle(sortHandle));
  }
  m_owners.push_back({table->objectId(), c.owner});
}

void Reader::readSpatialFilter(Common& c) {
  using Class = DxfSpatialFilterObject;
  OdDbSpatialFilterPtr f = make<OdDbSpatialFilter>();
  Class::Data data = Class::readStart(*f);
  readObjectRows<Class>(c, data, [&](const Group& g) { return Class::readEntry(data, g.code, GroupValue{*this, g}); });
  guard([&] { Class::apply(*f, data); });
  add(f.get(), c);
  m_owners.push_back({f->objectId(), c.owner});
}

void Reader::readWipeoutVariables(Common& c) { readObjectByTable<DxfWipeoutVariablesObject>(c); }

void Reader::readDictionaryVar(Common& c) { readObjectByTable<DxfDictionaryVarObject>(c); }

void Reader::readPlaceholder(Common& c) { readObjectByTable<DxfPlaceHolderObject>(c); }

void Reader::readThumbnail() {
  m_sawSection = true;
  std::string bytes;
  Group g;
  while (true) {
    g = m_tok.need();
    if (g.code == 0 && (g.text == "ENDSEC" || sectionEnded(g))) break;
    if (g.code == 310) bytes.append(g.text);
  }
  // Without any 310 data the database's thumbnail is left untouched.
  if (bytes.empty()) return;
  // Groups of a binary file already hold the image bytes. In a text file they hold hex digits,
  // which are joined and kept undecoded in thumbnailHex while the bitmap itself is emptied.
  if (m_tok.binary()) {
    m_db->setThumbnailBitmap(bytes.data(), bytes.size());
  } else {
    m_db->setThumbnailBitmap(nullptr, 0);
    m_db->impl().thumbnailHex = std::move(bytes);
  }
}

}  // namespace kitdxf::reading
