// The DXF reader's ENTITIES section: the dispatch by class, the classes read through their group tables,
// texts and attributes, multi-line texts, block references, splines and unsupported entities.
#include "kit/dxf/DxfCurves_p.h"
#include "kit/dxf/DxfReader_p.h"
#include "kit/dxf/DxfTextEntities_p.h"

#include <type_traits>

namespace kitdxf::reading {

void Reader::readEntities() {
  m_sawSection = true;
  if (m_db->getBlockTableId().isNull()) ensureStandardObjects();
  Group g;
  while (nextObject(g)) {
    if (g.text == "ENDSEC") return;
    if (sectionEnded(g)) return;
    recovering(g, [&] { readEntity(g.text, OdDbObjectId()); });
  }
}

void Reader::readEntity(std::string_view type, OdDbObjectId block) {
  Common c;
  OdDbEntityPtr entity;
  if (const BasicRead read = basicReader(type)) {
    entity = (this->*read)(c);
  } else if (type == "TEXT" || type == "ATTDEF" || type == "ATTRIB") {
    entity = readText(type, c);
  } else if (type == "MTEXT") {
    entity = readMText(c);
  } else if (type == "LWPOLYLINE") {
    entity = readLwPolyline(c);
  } else if (type == "INSERT") {
    readInsert(c, block);
    return;
  } else if (type == "POLYLINE") {
    readPolyline(c, block);
    return;
  } else if (type == "SPLINE") {
    entity = readSpline(c);
  } else if (type == "HATCH") {
    entity = readHatch(c);
  } else if (type == "VIEWPORT") {
    entity = readViewport(c);
  } else if (type == "IMAGE" || type == "WIPEOUT") {
    entity = readImage(c, type == "WIPEOUT");
  } else if (type == "SEQEND" || type == "VERTEX") {
    // A stray part of a sequence: skipped (recovery) or refused.
    Group g;
    g.where = m_tok.position();
    if (!m_recover) {
      Common skip;
      readObject(skip, true, [](const Group&, std::string_view) { return true; });
      return;
    }
    Common skip;
    readObject(skip, true, [](const Group&, std::string_view) { return true; });
    return;
  } else if (OdDbEntityPtr annotation = readAnnotation(type, c)) {
    entity = annotation;
  } else {
    entity = readUnsupportedEntity(type, c);
  }
  placeEntity(entity.get(), c, block);
}

Reader::BasicRead Reader::basicReader(std::string_view type) {
  struct Row {
    const char* name;
    BasicRead read;
  };
  static constexpr Row kRows[] = {
      {DxfLine::kName, &Reader::readByTable<DxfLine>},       {DxfPoint::kName, &Reader::readByTable<DxfPoint>},
      {DxfCircle::kName, &Reader::readByTable<DxfCircle>},   {DxfArc::kName, &Reader::readByTable<DxfArc>},
      {DxfEllipse::kName, &Reader::readByTable<DxfEllipse>}, {DxfSolid::kName, &Reader::readByTable<DxfSolid>},
      {DxfTrace::kName, &Reader::readByTable<DxfTrace>},     {DxfFace::kName, &Reader::readByTable<DxfFace>},
      {DxfRay::kName, &Reader::readByTable<DxfRay>},         {DxfXline::kName, &Reader::readByTable<DxfXline>},
      {DxfShape::kName, &Reader::readByTable<DxfShape>},
  };
  for (const Row& row : kRows) {
    if (type == row.name) return row.read;
  }
  return nullptr;
}

OdDbEntityPtr Reader::readText(std::string_view type, Common& c) {
  if (type == DxfAttributeDefinition::kName) return readTextByTable<DxfAttributeDefinition>(c);
  if (type == DxfAttribute::kName) return readTextByTable<DxfAttribute>(c);
  return readTextByTable<DxfText>(c);
}

template <class Class>
OdDbEntityPtr Reader::readTextByTable(Common& c) {
  DxfTextData d;
  std::string style;  // the file's bytes: the style is looked up by them
  readObject(c, true, [&](const Group& g, std::string_view) {
    if (g.code == 7) {
      style.assign(g.text);
      return true;
    }
    return tableGroup<DxfTextData>(Class::kGroups, d, g);
  });
  OdSmartPtr<typename Class::Entity> e = make<typename Class::Entity>();
  if constexpr (!std::is_same_v<typename Class::Entity, OdDbText>) {
    // The chain of an attribute whose drawing's version cannot hold the lock on its position came without it:
    // the attribute keeps its own.
    if (m_into && !dxfCarries(DxfVersions::FromAC1021, m_into->database()->version()))
      d.lockPosition = e->lockPositionInBlock() ? 1 : 0;
  }
  guard([&] { Class::apply(*e, d); });
  textStyle(*e, style);
  return e;
}

template <class E>
void Reader::textStyle(E& e, const std::string& style) {
  // Without a style group the text uses "Standard".
  const OdDbObjectId styleId = cachedRecord(m_styleCache, m_db->getTextStyleTableId(),
                                            style.empty() ? std::string_view("Standard") : std::string_view(style));
  if (!styleId.isNull())
    e.setTextStyle(styleId);
  else
    m_styleRefs.push_back({&e, style.empty() ? OdString(u"Standard") : decode(style)});
}

OdDbEntityPtr Reader::readMText(Common& c) {
  using Data = DxfMText::Data;
  OdDbMTextPtr e = make<OdDbMText>();
  // A group the file lacks keeps the entity's value (a chain read into a text names some groups only);
  // the contents are read anew.
  Data d = DxfMText::capture(*e);
  d.contents.clear();
  d.normal = d.direction = OdGeVector3d(Data::kUnread, Data::kUnread, Data::kUnread);
  std::string style;  // the file's bytes: the style is looked up by them
  // After "101 Embedded Object" the file repeats location, size and column data for the text's
  // columns under the same codes; the text's own values come before it.
  bool embedded = false;
  readObject(c, true, [&](const Group& g, std::string_view sub) {
    if (sub != "AcDbMText" && !sub.empty()) return false;
    if (g.code == 101) embedded = true;
    if (embedded || g.code == 46) return true;  // the columns' (DxfMTextColumns_p.h)
    if (g.code == 7) {
      style.assign(g.text);
      return true;
    }
    if (DxfMText::readContentsGroup(d, g.code, [&] { return str(g); })) return true;
    tableGroup<Data>(DxfMText::kGroups, d, g);
    return true;
  });
  guard([&] { DxfMText::apply(*e, d); });
  textStyle(*e, style);
  return e;
}

void Reader::readInsert(Common& c, OdDbObjectId block) {
  // A multiple insert's rows take every group of either kind; its grid decides the class.
  DxfInsertData d;
  readObject(c, true,
             [&](const Group& g, std::string_view) { return tableGroup<DxfInsertData>(DxfMInsert::kGroups, d, g); });
  OdDbBlockReferencePtr e = d.multiple() ? OdDbBlockReferencePtr(make<OdDbMInsertBlock>()) : make<OdDbBlockReference>();
  guard([&] { DxfBlockReference::apply(*e, d); });
  const OdString& name = d.name;
  const bool follows = d.follows != 0;
  {
    auto known = m_blocksByName.find(upper(name));
    if (known != m_blocksByName.end())
      e->setBlockTableRecord(known->second);
    else
      m_insertRefs.push_back({e.get(), upper(name)});
  }
  placeEntity(e.get(), c, block);
  if (!follows || m_into) return;  // a chain carries the reference alone
  Group g;
  while (true) {
    g = m_tok.need();
    if (g.code != 0) bad(g, "Group 0 expected");
    if (g.text == "SEQEND") {
      Common end;
      readObject(end, true, [](const Group&, std::string_view) { return true; });
      return;
    }
    if (g.text != "ATTRIB") {
      if (!m_recover && g.text != "ENDBLK" && g.text != "ENDSEC") bad(g, "ATTRIB or SEQEND expected");
      m_tok.pushBack();
      return;  // missing SEQEND
    }
    Common ac;
    OdDbEntityPtr att = readText("ATTRIB", ac);
    add(att.get(), ac);
    applyEntity(att.get(), ac);
    e->appendAttribute(OdDbAttribute::cast(att).get());
  }
}

OdDbEntityPtr Reader::readSpline(Common& c, OdDbSpline* into, std::string* ownRaw) {
  OdDbSplinePtr e = into ? OdDbSplinePtr(into) : make<OdDbSpline>();
  DxfSpline::Data d;
  const std::span<const DxfGroup<DxfSpline::Data>> rows(DxfSpline::kGroups);
  readObject(
      c, true,
      [&](const Group& g, std::string_view subclass) {
        if (ownRaw && subclass != "AcDbSpline") return false;
        if (DxfSpline::readListGroup(
                d, g.code, [&] { return parseDouble(g); }, [&] { return point(g); }))
          return true;
        // The counts are taken and passed over: the lists size themselves.
        return tableGroup<DxfSpline::Data>(rows, d, g) || dxfRowOf(rows, g.code) != nullptr;
      },
      ownRaw);
  bool stored = false;
  guard([&] { stored = DxfSpline::apply(*e, d); });
  if (stored) return e;
  // A spline the kit's curve rules refuse keeps its groups.
  OdDbUnsupportedEntityPtr u = OdDbUnsupportedEntity::createObject();
  u->setDxfName(u"SPLINE");
  u->setRawData(toBinaryData(rebuildRaw()));
  return u;
}

OdDbEntityPtr Reader::readUnsupportedEntity(std::string_view type, Common& c) {
  std::string raw;
  readObject(
      c, true, [](const Group&, std::string_view) { return false; }, &raw);
  const OdString dxfName = OdString::fromUtf8(type);
  for (const ClassDef& def : m_classes) {
    if (def.dxfName == dxfName && def.isEntity && def.className != OdString(u"AcDbProxyEntity")) {
      bool builtin = false;
      for (const char* n : {"AcDbLeader", "AcDbHatch", "AcDbMLeader"})
        builtin = builtin || def.className == OdString::fromUtf8(n);
      (void)builtin;
    }
  }
  OdDbUnsupportedEntityPtr e = make<OdDbUnsupportedEntity>();
  e->setDxfName(dxfName);
  e->setRawData(toBinaryData(raw));
  return e;
}

void Reader::placeEntity(OdDbEntity* entity, Common& c, OdDbObjectId block) {
  add(entity, c);
  applyEntity(entity, c);
  if (m_into) return;  // it stays where it is
  // In the ENTITIES section the paper-space flag decides (the owner group of some writers names a
  // block that is not the layout's).
  const OdDbObjectId owner = !block.isNull() ? block : c.paperSpace ? m_db->getPaperSpaceId() : m_db->getModelSpaceId();
  OdDbBlockTableRecord* btr = blockPtr(owner);
  if (!btr) {
    btr = blockPtr(m_db->getModelSpaceId());
    if (!btr) return;
  }
  btr->appendOdDbEntity(entity);
}

}  // namespace kitdxf::reading
