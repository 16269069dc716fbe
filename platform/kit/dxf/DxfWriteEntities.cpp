// The DXF writer's ENTITIES section: the common entity head, the dispatch by class, the classes written
// through their group tables, texts, multi-line texts, block references, splines and unsupported entities.
#include "kit/dxf/DxfCurves_p.h"
#include "kit/dxf/DxfPolylines_p.h"
#include "kit/dxf/DxfTextEntities_p.h"
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

// Writes the entities of model space and then of paper space, each through entity(), which the
// BLOCKS section uses too. entity() drops erased and left-out ids, then tests classes in an order
// that puts derived classes before their bases. Each writer starts with entityHead, goes on with
// the rows of its class and leaves the extended data to the end of entity(); the branches that
// return early do not reach that last call. An entity that no branch takes is counted in m_skipped
// and leaves nothing in the file.
void Writer::writeEntities() {
  section("ENTITIES");
  for (OdDbObjectId space : {m_modelSpace, m_paperSpace}) {
    OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(space.openObject());
    if (!b) continue;
    for (const OdDbObjectId& e : b->entityIds()) entity(e, space == m_paperSpace);
    m_out.maybeFlush();
  }
  endsec();
}

// Writes the groups shared by all entities. Optional properties are written only where they differ
// from the default a reader assumes, such as colour by layer, a linetype scale of 1 or a visible
// entity.
void Writer::entityHead(const OdDbEntity& e, const char* type, bool paper) {
  m_out.raw(0, type);
  m_out.handle(5, e.objectId());
  objectHead(e);
  m_out.raw(100, "AcDbEntity");
  if (paper) m_out.integer(67, 1);
  m_out.raw(8, nameBytes(e.layerId(), "0"));
  if (!e.linetypeId().isNull() && e.linetypeId() != m_db->getLinetypeByLayerId()) {
    // A linetype whose name cannot be found is left out, which reads back as by layer.
    const std::string& lt = nameBytes(e.linetypeId(), "");
    if (!lt.empty()) m_out.raw(6, lt);
  }
  const OdCmColor& c = e.color();
  if (c.isByColor()) {
    // A true colour is written twice: as an index from the lookup, for readers that know only
    // indices, and packed into 420. Red 255, green 128, blue 0 packs to 0xFF8000, or 16744448.
    m_out.integer(62, OdCmEntityColor::lookUpACI(c.red(), c.green(), c.blue()));
    m_out.integer(420, (c.red() << 16) | (c.green() << 8) | c.blue());
  } else if (!c.isByLayer()) {
    m_out.integer(62, c.colorIndex());
  }
  if (!c.colorName().isEmpty()) {
    // A colour from a book is written as book name, dollar sign, colour name; without a book the
    // name stands alone.
    m_out.text(430, c.bookName().isEmpty() ? c.colorName()
                                           : OdString(std::u16string(c.bookName().view()) + u"$" +
                                                      std::u16string(c.colorName().view()).c_str()));
  }
  if (e.lineWeight() != OdDb::kLnWtByLayer) m_out.integer(370, e.lineWeight());
  if (e.linetypeScale() != 1.0) m_out.real(48, e.linetypeScale());
  if (e.visibility() == OdDb::kInvisible) m_out.integer(60, 1);
  if (m_version >= OdDb::vAC1018 && !e.transparency().isByLayer()) {
    // The top byte tells the two forms apart: by block is 0x01000000, and an alpha of 127 gives
    // 0x0200007F.
    m_out.integer(440, e.transparency().isByBlock() ? 0x01000000 : (0x02000000 | e.transparency().alpha()));
  }
}

void Writer::entity(const OdDbObjectId& id, bool paper) {
  if (id.isErased() || isLeftOut(id)) return;
  OdDbObjectPtr object = id.openObject();
  if (!object) return;
  OdDbEntity* e = OdDbEntity::cast(object).get();
  if (!e) return;
  // Tables and helices before the insert and spline branches their classes derive from.
  if (OdDbTable* table = OdDbTable::cast(e).get()) {
    tableEntity(*table, paper);
    xdata(*e);
    return;
  }
  if (OdDbHelix* helix = OdDbHelix::cast(e).get()) {
    // The spline rows come first under the HELIX name, then the helix's own subclass with its
    // stored data or the defaults.
    splineEntity(*helix, paper, "HELIX");
    m_out.raw(100, "AcDbHelix");
    if (helix->helixData().isEmpty())
      helixDefaults(*helix);
    else
      writeRawSkippingMarkers(helix->helixData());
    xdata(*e);
    return;
  }
  // basicEntity has already written the entity when it returns true, so the empty branch only
  // leads on to the extended data.
  if (basicEntity(*e, paper)) {
    // written through its group table
  } else if (OdDbText* text = OdDbText::cast(e).get()) {
    textEntity(*text, paper);
  } else if (OdDbMText* mtext = OdDbMText::cast(e).get()) {
    mtextEntity(*mtext, paper);
  } else if (OdDbPolyline* pl = OdDbPolyline::cast(e).get()) {
    entityHead(*e, DxfLwPolyline::kName, paper);
    writeDxfGroups<DxfLwPolylineData>(m_out, DxfLwPolyline::kGroups, DxfLwPolyline::capture(*pl), m_version);
  } else if (OdDbSpline* spline = OdDbSpline::cast(e).get()) {
    splineEntity(*spline, paper);
  } else if (OdDb2dPolyline* p2 = OdDb2dPolyline::cast(e).get()) {
    polylineEntity(*p2, nullptr, paper);
    return;
  } else if (OdDb3dPolyline* p3 = OdDb3dPolyline::cast(e).get()) {
    polylineEntity(*p3, p3, paper);
    return;
  } else if (OdDbViewport* viewport = OdDbViewport::cast(e).get()) {
    writeViewport(*viewport, paper);
  } else if (OdDbRasterImage* image = OdDbRasterImage::cast(e).get()) {
    writeImage(*image, paper);
  } else if (OdDbHatch* hatch = OdDbHatch::cast(e).get()) {
    hatchEntity(*hatch, paper);
  } else if (OdDbBlockReference* ref = OdDbBlockReference::cast(e).get()) {
    insertEntity(*ref, paper);
    return;  // its own extended data and attributes are written there
  } else if (OdDbUnsupportedEntity* raw = OdDbUnsupportedEntity::cast(e).get()) {
    unsupportedEntity(*raw, paper);
    return;
  } else if (annotationEntity(*e, paper)) {
    return;  // with its extended data
  } else {
    ++m_skipped;
    return;
  }
  xdata(*e);
}

void Writer::splineEntity(const OdDbSpline& sp, bool paper, const char* type) {
  entityHead(sp, type, paper);
  writeDxfGroups<DxfSpline::Data>(m_out, DxfSpline::kGroups, DxfSpline::capture(sp), m_version);
}

void Writer::textEntity(const OdDbText& t, bool paper) {
  visitDxfTextEntity(&t, [&]<class Class>(Class, const typename Class::Entity& x) {
    entityHead(t, Class::kName, paper);
    DxfTextData d = Class::capture(x);
    const OdString style = recordName(t.textStyle(), "");
    d.style = style.isEmpty() ? OdString(u"Standard") : style;
    writeDxfGroups<DxfTextData>(m_out, Class::kGroups, d, m_version);
    return true;
  });
}

void Writer::mtextEntity(const OdDbMText& m, bool paper) {
  entityHead(m, DxfMText::kName, paper);
  const auto linked = m_linkedColumns.find(m.objectId());
  // Set only for a text that heads a set of linked columns; the other texts of the set are then
  // merged into this one.
  const LinkedColumns* columns = linked == m_linkedColumns.end() ? nullptr : &linked->second;
  DxfMText::Data d = DxfMText::capture(m);
  if (columns) {
    d.columns = true;
    d.columnsHeight = columns->data.definedHeight;
    d.contents = std::u16string(joinedColumns(m, *columns).view());
  }
  const OdString style = recordName(m.textStyle(), "");
  d.style = style.isEmpty() ? OdString(u"Standard") : style;
  writeDxfGroups<DxfMText::Data>(m_out, DxfMText::kGroups, d, m_version);
  // The embedded object must follow the text's own rows, because its group codes repeat theirs
  // with other meanings.
  if (columns) embeddedColumns(m, columns->data);
}

// Appends each linked text to the first one. For type 1 a column break goes before each: "A" and
// "B" give "A\NB", for other types "AB". A text that does not open is passed over together with
// its break.
OdString Writer::joinedColumns(const OdDbMText& first, const LinkedColumns& columns) {
  std::u16string all(first.contents().view());
  for (const OdDbObjectId& id : columns.texts) {
    OdDbMTextPtr column = OdDbMText::cast(id.openObject());
    if (column.isNull()) continue;
    if (columns.data.type == 1) all += u"\\N";
    all += column->contents().view();
  }
  return OdString(all.c_str());
}

void Writer::embeddedColumns(const OdDbMText& m, const DxfMTextColumns& c) {
  const bool manualHeights = c.type == 2 && !c.autoHeight;
  // At least one column, so that the gutter term in the total width cannot turn negative.
  const int count = std::max(c.count, 1);
  double height = c.definedHeight;
  for (const double h : c.heights) height = std::max(height, h);
  m_out.raw(101, "Embedded Object");
  m_out.integer(70, 1);
  m_out.vec(10, m.direction());
  m_out.point(11, m.location());
  m_out.real(40, m.width());
  m_out.real(41, c.definedHeight);
  // Gutters lie only between columns: 3 columns of width 10 with a gutter of 2 give 34.
  m_out.real(42, count * c.width + (count - 1) * c.gutter);
  m_out.real(43, height);
  m_out.integer(71, c.type);
  // With manual heights this must equal the number of 46 groups written at the end.
  m_out.integer(72, c.type == 1 ? count : manualHeights ? static_cast<int>(c.heights.size()) : 0);
  m_out.real(44, c.width);
  m_out.real(45, c.gutter);
  m_out.integer(73, c.autoHeight ? 1 : 0);
  m_out.integer(74, c.flowReversed ? 1 : 0);
  if (manualHeights) {
    for (const double h : c.heights) m_out.real(46, h);
  }
}

void Writer::insertEntity(const OdDbBlockReference& r, bool paper) {
  entityHead(r, "INSERT", paper);
  std::vector<OdDbObjectId> attributes;
  // Erased attributes are dropped before the rows are written, since the rows already state
  // whether attributes follow.
  for (const OdDbObjectId& a : r.attributeIds()) {
    if (!a.isErased()) attributes.push_back(a);
  }
  DxfInsertData d = DxfBlockReference::capture(r);
  d.follows = attributes.empty() ? 0 : 1;
  d.name = recordName(r.blockTableRecord(), "");
  writeDxfGroups(m_out, dxfInsertGroupsOf(r), d, m_version);
  // The insert's extended data must come before its attributes, which are entities with extended
  // data of their own.
  xdata(r);
  if (attributes.empty()) return;
  for (const OdDbObjectId& a : attributes) {
    OdDbObjectPtr o = a.openObject();
    if (OdDbAttribute* att = OdDbAttribute::cast(o).get()) {
      textEntity(*att, paper);
      xdata(*att);
    }
  }
  // Closes the attribute sequence that the follows value of 1 announced; an insert without
  // attributes has returned above.
  seqend(r, paper);
}

}  // namespace kitdxf::writing
