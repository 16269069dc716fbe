// The DXF reader's annotations: leaders, tolerance frames, multilines, ACIS bodies, OLE frames, proxies
// and dimensions, through their classes (DxfAnnotations_p.h, DxfLeaders_p.h, DxfOleFrames_p.h,
// DxfAcisEntities_p.h, DxfTableEntity_p.h).
#include "kit/dxf/DxfAcisEntities_p.h"
#include "kit/dxf/DxfAnnotations_p.h"
#include "kit/dxf/DxfLeaders_p.h"
#include "kit/dxf/DxfOleFrames_p.h"
#include "kit/dxf/DxfReader_p.h"
#include "kit/dxf/DxfTableEntity_p.h"

namespace kitdxf::reading {

OdDbEntityPtr Reader::readAnnotation(std::string_view type, Common& c) {
  if (type == "DIMENSION" || type == "ARC_DIMENSION" || type == "LARGE_RADIAL_DIMENSION") return readDimension(type, c);
  if (type == "LEADER") return readLeader(c);
  if (type == "TOLERANCE") return readTolerance(c);
  if (type == "MLINE") return readMline(c);
  if (type == "REGION" || type == "3DSOLID" || type == "BODY") return readAcis(type, c);
  if (type == "OLE2FRAME") return readOle(c);
  if (type == "HELIX") return readHelix(c);
  if (type == "ACAD_TABLE") return readTableEntity(c);
  if (type == "ARCALIGNEDTEXT") return readArcText(c);
  if (type == "MULTILEADER") return readMLeader(c);
  if (type == "ACAD_PROXY_ENTITY") return readProxy(c);
  return OdDbEntityPtr();
}

OdDbEntityPtr Reader::readLeader(Common& c) {
  OdDbLeaderPtr l = make<OdDbLeader>();
  // A group the file lacks keeps the leader's value; the file's vertices are appended to its own.
  DxfLeader::Data d = DxfLeader::capture(*l);
  d.vertices.clear();
  std::string_view style;  // the file's bytes, resolved once the tables are read
  readObject(c, true, [&](const Group& g, std::string_view) {
    if (g.code == 3) {
      style = g.text;
      return true;
    }
    return tableGroup<DxfLeader::Data>(DxfLeader::kGroups, d, g) ||
           (g.code == 10 && DxfLeader::readVertexGroup(d, g.code, point(g)));
  });
  DxfLeader::apply(*l, d);
  OdDbLeader* raw = l.get();
  lateRef(m_db->getDimStyleTableId(), style, [raw](OdDbObjectId id) { raw->setDimensionStyle(id); });
  return l;
}

OdDbEntityPtr Reader::readTolerance(Common& c) {
  OdDbFcfPtr f = make<OdDbFcf>();
  // A group the file lacks keeps the frame's value (a chain read into a frame names some groups only).
  DxfTolerance::Data d = DxfTolerance::capture(*f);
  d.normal = d.direction =
      OdGeVector3d(DxfTolerance::Data::kUnread, DxfTolerance::Data::kUnread, DxfTolerance::Data::kUnread);
  std::string_view style;  // the file's bytes, resolved once the tables are read
  readObject(c, true, [&](const Group& g, std::string_view) {
    if (g.code == 3) {
      style = g.text;
      return true;
    }
    return tableGroup<DxfTolerance::Data>(DxfTolerance::kGroups, d, g);
  });
  guard([&] { DxfTolerance::apply(*f, d); });
  OdDbFcf* raw = f.get();
  lateRef(m_db->getDimStyleTableId(), style, [raw](OdDbObjectId id) { raw->setDimensionStyle(id); });
  return f;
}

//! A region, solid or body with its modeller data (or the ACDSDATA record that holds it).
OdDbEntityPtr Reader::readAcis(std::string_view type, Common& c) {
  OdSmartPtr<OdDbAcisEntity> a;
  if (type == "REGION")
    a = make<OdDbRegion>();
  else if (type == "BODY")
    a = make<OdDbBody>();
  else
    a = make<OdDb3dSolid>();
  using Class = DxfAcisEntity;
  Class::Data d;
  readObject(c, true, [&](const Group& g, std::string_view subclass) {
    if (subclass != Class::kSubclass) return subclass == Class::kSolidSubclass;
    // The groups of the rows the entity does not keep are passed over.
    return Class::readEntry(d, g.code, g.text) || dxfRowOf<Class::Data>(Class::kGroups, g.code) != nullptr;
  });
  Class::apply(*a, d);
  if (c.handle) m_acisByHandle[c.handle] = a;  // from AC1027 on the data comes in ACDSDATA
  return a;
}

OdDbEntityPtr Reader::readOle(Common& c) {
  OdDbOle2FramePtr o = make<OdDbOle2Frame>();
  DxfOleFrameData d;
  readObject(c, true,
             [&](const Group& g, std::string_view) { return tableGroup<DxfOleFrameData>(DxfOleFrame::kGroups, d, g); });
  DxfOleFrame::apply(*o, d, [&](auto&& set) { guard(set); });
  return o;
}

OdDbEntityPtr Reader::readHelix(Common& c) {
  OdDbHelixPtr h = make<OdDbHelix>();
  std::string raw;
  OdDbEntityPtr read = readSpline(c, h.get(), &raw);
  if (read.get() != h.get()) return read;  // a curve the kit refuses keeps its groups
  h->setHelixData(toBinaryData(raw));
  return h;
}

//! A table: its placement through the block reference's rows, its own part kept as the file's groups.
OdDbEntityPtr Reader::readTableEntity(Common& c) {
  using Class = DxfTableEntity;
  OdDbTablePtr t = make<OdDbTable>();
  std::string raw;
  Class::Data d;
  readObject(
      c, true,
      [&](const Group& g, std::string_view subclass) {
        if (subclass != "AcDbBlockReference") return false;
        tableGroup<Class::Data>(Class::kGroups, d, g);
        return true;
      },
      &raw);
  guard([&] { Class::apply(*t, d); });
  t->setTableData(toBinaryData(raw));
  OdDbTable* ptr = t.get();
  if (!d.name.isEmpty()) {
    m_lateRefs.push_back({m_db->getBlockTableId(), d.name, [ptr](OdDbObjectId id) { ptr->setBlockTableRecord(id); }});
  }
  return t;
}

OdDbEntityPtr Reader::readArcText(Common& c) {
  OdDbArcAlignedTextPtr t = make<OdDbArcAlignedText>();
  // A group the file lacks keeps the text's value.
  DxfArcText::Data d = DxfArcText::capture(*t);
  d.rest.clear();
  std::string_view style;  // the file's bytes, resolved once the tables are read
  readObject(
      c, true,
      [&](const Group& g, std::string_view) {
        if (g.code == 7) {
          style = g.text;
          return true;
        }
        return tableGroup<DxfArcText::Data>(DxfArcText::kGroups, d, g);
      },
      &d.rest);
  DxfArcText::apply(*t, d);
  OdDbArcAlignedText* ptr = t.get();
  lateRef(m_db->getTextStyleTableId(), style, [ptr](OdDbObjectId id) { ptr->setTextStyle(id); });
  return t;
}

OdDbEntityPtr Reader::readMLeader(Common& c) {
  // Every group of the subclass is kept in order (DxfLeaders_p.h says why the rows do not take them).
  OdDbMLeaderPtr m = make<OdDbMLeader>();
  DxfMLeader::Data d;
  readObject(
      c, true, [](const Group&, std::string_view) { return false; }, &d.groups);
  DxfMLeader::apply(*m, d);
  return m;
}

OdDbEntityPtr Reader::readProxy(Common& c) {
  OdDbProxyEntityPtr p = make<OdDbProxyEntity>();
  std::string graphics, data;
  std::string* chunkTarget = &graphics;
  std::int64_t classNumber = -1;
  readObject(c, true, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 91:
        classNumber = parseInt(g);
        return true;
      case 92:
      case 160:
        chunkTarget = &graphics;
        return true;
      case 93:
        chunkTarget = &data;
        return true;
      case 310:
        appendBinary(g, *chunkTarget);
        return true;
      case 90:
      case 94:
      case 95:
      case 70:
        return true;
      default:
        return false;
    }
  });
  const std::int64_t index = classNumber - 500;
  if (index >= 0 && index < static_cast<std::int64_t>(m_classes.size())) {
    const ClassDef& def = m_classes[static_cast<std::size_t>(index)];
    p->setOriginalClass(def.className, def.dxfName, def.application, def.flags);
  }
  p->setGraphicsData(toBinaryData(graphics));
  p->setEntityData(toBinaryData(data));
  return p;
}

OdDbDimensionPtr Reader::makeDimension(std::string_view type, const DxfDimensionData& m) {
  OdDbDimensionPtr d;
  guard([&] {
    visitDxfDimensionKind(type, m.flags, [&]<class Kind>(Kind) {
      OdSmartPtr<typename Kind::Entity> k = make<typename Kind::Entity>();
      Kind::apply(*k, m);
      d = k;
    });
  });
  return d;
}

OdDbEntityPtr Reader::readDimension(std::string_view type, Common& c) {
  DxfDimensionData m;
  m.blockPosition = OdGePoint3d(DxfDimensionData::kUnread, DxfDimensionData::kUnread, DxfDimensionData::kUnread);
  std::string_view block, style;  // the file's bytes, resolved once the tables are read
  readObject(c, true, [&](const Group& g, std::string_view subclass) {
    if (g.code == 2 || g.code == 3) {
      (g.code == 2 ? block : style) = g.text;
      return true;
    }
    return tableGroup<DxfDimensionData>(dxfDimensionPartRows(subclass), m, g) ||
           tableGroup<DxfDimensionData>(kDxfDimensionReadRows, m, g);
  });
  OdDbDimensionPtr d = makeDimension(type, m);
  // A kind the kit does not know (or whose values it refuses): a rotated dimension without its points.
  if (!d) d = make<OdDbRotatedDimension>();
  dxfApplyDimensionCommon(*d, m);
  OdDbDimension* raw = d.get();
  lateRef(m_db->getDimStyleTableId(), style.empty() ? std::string_view("Standard") : style,
          [raw](OdDbObjectId id) { raw->setDimensionStyle(id); });
  lateRef(m_db->getBlockTableId(), block, [raw](OdDbObjectId id) { raw->setDimBlockId(id); });
  return d;
}

OdDbEntityPtr Reader::readMline(Common& c) {
  OdDbMlinePtr m = make<OdDbMline>();
  DxfMline::Data d;
  DxfMline::VertexReading at;
  struct In {
    Reader& reader;
    const Group& g;
    OdGePoint3d point() const { return reader.point(g); }
    std::int64_t integer() const { return parseInt(g); }
    double real() const { return reader.parseDouble(g); }
  };
  readObject(c, true, [&](const Group& g, std::string_view) {
    return tableGroup<DxfMline::Data>(DxfMline::kGroups, d, g) ||
           DxfMline::readVertexGroup(d, at, g.code, In{*this, g});
  });
  DxfMline::apply(*m, d);
  if (d.style) m->setStyle(idOf(d.style));
  return m;
}

}  // namespace kitdxf::reading
