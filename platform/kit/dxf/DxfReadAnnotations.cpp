// The DXF reader's annotations: leaders, tolerance frames, multilines, ACIS bodies, OLE frames, proxies
// and dimensions.
#include "kit/dxf/DxfAcisEntities_p.h"
#include "kit/dxf/DxfAnnotations_p.h"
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
  std::string_view style;
  readObject(c, true, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 3:
        style = g.text;
        return true;
      case 71:
        if (parseInt(g))
          l->enableArrowHead();
        else
          l->disableArrowHead();
        return true;
      case 72:
        if (parseInt(g))
          l->setToSplineLeader();
        else
          l->setToStraightLeader();
        return true;
      case 10: {
        const OdGePoint3d p = point(g);
        guard([&] { l->appendVertex(p); });
        return true;
      }
      case 340:
        l->attachAnnotation(idOf(g));
        return true;
      case 210: {
        const OdGeVector3d n = vector(g);
        guard([&] { l->setNormal(n); });
        return true;
      }
      default:
        return g.code != 1001 && g.code >= 11 && g.code <= 233;  // directions and offsets
    }
  });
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
  OdGePoint3d upLeft, lowRight;
  std::string data;
  readObject(c, true, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 3:
        o->setUserType(str(g));
        return true;
      case 10:
        upLeft = point(g);
        return true;
      case 11:
        lowRight = point(g);
        return true;
      case 310:
        appendBinary(g, data);
        return true;
      case 70:
      case 71:
      case 72:
      case 73:
      case 90:
      case 1:
        return true;
      default:
        return false;
    }
  });
  OdRectangle3d r;
  r.upLeft = upLeft;
  r.lowRight = lowRight;
  r.upRight = OdGePoint3d(lowRight.x, upLeft.y, upLeft.z);
  r.lowLeft = OdGePoint3d(upLeft.x, lowRight.y, lowRight.z);
  guard([&] { o->setPosition(r); });
  o->getItemHandler()->setCompoundDocument(toBinaryData(data));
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
  std::string raw;
  std::string_view style;
  readObject(
      c, true,
      [&](const Group& g, std::string_view) {
        switch (g.code) {
          case 1:
            t->setTextString(str(g));
            return true;
          case 7:
            style = g.text;
            return true;
          case 10: {
            const OdGePoint3d p = point(g);
            guard([&] { t->setCenter(p); });
            return true;
          }
          case 40: {
            const double v = parseDouble(g);
            guard([&] { t->setRadius(v); });
            return true;
          }
          case 50: {
            const double v = parseDouble(g) * kDegToRad;
            guard([&] { t->setStartAngle(v); });
            return true;
          }
          case 51: {
            const double v = parseDouble(g) * kDegToRad;
            guard([&] { t->setEndAngle(v); });
            return true;
          }
          default:
            return false;
        }
      },
      &raw);
  t->setRawData(toBinaryData(raw));
  OdDbArcAlignedText* ptr = t.get();
  lateRef(m_db->getTextStyleTableId(), style, [ptr](OdDbObjectId id) { ptr->setTextStyle(id); });
  return t;
}

OdDbEntityPtr Reader::readMLeader(Common& c) {
  OdDbMLeaderPtr m = make<OdDbMLeader>();
  std::string raw;
  readObject(
      c, true, [](const Group&, std::string_view) { return false; }, &raw);
  m->setRawData(toBinaryData(raw));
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

bool Reader::dimensionGroup(DimensionGroups& m, const Group& g, std::string_view subclass) {
  if (g.code >= 10 && g.code <= 17) {
    m.pts[g.code - 10] = point(g);
    m.has[g.code - 10] = true;
    return true;
  }
  const bool arcPart = subclass == "AcDbArcDimension";
  switch (g.code) {
    case 2:
      m.block = g.text;
      return true;
    case 3:
      m.style = g.text;
      return true;
    case 1:
      m.text = str(g);
      return true;
    case 70:
      if (arcPart)
        m.partial = parseInt(g) != 0;
      else
        m.flags = static_cast<int>(parseInt(g));
      return true;
    case 71:
      if (arcPart)
        m.hasLeader = parseInt(g) != 0;
      else
        m.attachment = static_cast<int>(parseInt(g));
      return true;
    case 72:
      m.spacingStyle = static_cast<int>(parseInt(g));
      return true;
    case 40:
      if (subclass == "AcDbRadialDimensionLarge")
        m.jog = parseDouble(g);
      else if (arcPart)
        m.arcStart = parseDouble(g);
      else
        m.leader = parseDouble(g);
      return true;
    case 41:
      if (arcPart)
        m.arcEnd = parseDouble(g);
      else
        m.spacing = parseDouble(g);
      return true;
    case 50:
      m.rotation = parseDouble(g) * kDegToRad;
      return true;
    case 51:
      m.horizontal = parseDouble(g) * kDegToRad;
      return true;
    case 52:
      m.oblique = parseDouble(g) * kDegToRad;
      return true;
    case 53:
      m.textRotation = parseDouble(g) * kDegToRad;
      return true;
    case 210:
      m.normal = vector(g);
      return true;
    case 42:
    case 73:
    case 74:
    case 75:
    case 280:
      return true;
    default:
      return false;
  }
}

OdDbDimensionPtr Reader::makeDimension(std::string_view type, const DimensionGroups& m) {
  OdDbDimensionPtr d;
  const int kind = m.flags & 0x0F;
  guard([&] {
    if (type == "ARC_DIMENSION") {
      OdDbArcDimensionPtr k = make<OdDbArcDimension>();
      k->setArcPoint(m.pts[0]);
      k->setXLine1Point(m.pts[3]);
      k->setXLine2Point(m.pts[4]);
      k->setCenterPoint(m.pts[5]);
      k->setLeader1Point(m.pts[6]);
      k->setLeader2Point(m.pts[7]);
      k->setArcStartParam(m.arcStart);
      k->setArcEndParam(m.arcEnd);
      k->setIsPartial(m.partial);
      k->setHasLeader(m.hasLeader);
      d = k;
    } else if (type == "LARGE_RADIAL_DIMENSION") {
      OdDbRadialDimensionLargePtr k = make<OdDbRadialDimensionLarge>();
      k->setCenter(m.pts[0]);
      k->setChordPoint(m.pts[3]);
      k->setOverrideCenter(m.pts[4]);
      k->setJogPoint(m.pts[5]);
      k->setJogAngle(m.jog);
      d = k;
    } else if (kind == 0 || kind == 1) {
      if (kind == 0) {
        OdDbRotatedDimensionPtr k = make<OdDbRotatedDimension>();
        k->setDimLinePoint(m.pts[0]);
        k->setXLine1Point(m.pts[3]);
        k->setXLine2Point(m.pts[4]);
        k->setRotation(m.rotation);
        k->setOblique(m.oblique);
        d = k;
      } else {
        OdDbAlignedDimensionPtr k = make<OdDbAlignedDimension>();
        k->setDimLinePoint(m.pts[0]);
        k->setXLine1Point(m.pts[3]);
        k->setXLine2Point(m.pts[4]);
        k->setOblique(m.oblique);
        d = k;
      }
    } else if (kind == 2) {
      OdDb2LineAngularDimensionPtr k = make<OdDb2LineAngularDimension>();
      k->setXLine2End(m.pts[0]);
      k->setXLine1Start(m.pts[3]);
      k->setXLine1End(m.pts[4]);
      k->setXLine2Start(m.pts[5]);
      k->setArcPoint(m.pts[6]);
      d = k;
    } else if (kind == 3) {
      OdDbDiametricDimensionPtr k = make<OdDbDiametricDimension>();
      k->setFarChordPoint(m.pts[0]);
      k->setChordPoint(m.pts[5]);
      k->setLeaderLength(m.leader);
      d = k;
    } else if (kind == 4) {
      OdDbRadialDimensionPtr k = make<OdDbRadialDimension>();
      k->setCenter(m.pts[0]);
      k->setChordPoint(m.pts[5]);
      k->setLeaderLength(m.leader);
      d = k;
    } else if (kind == 5) {
      OdDb3PointAngularDimensionPtr k = make<OdDb3PointAngularDimension>();
      k->setArcPoint(m.pts[0]);
      k->setXLine1Point(m.pts[3]);
      k->setXLine2Point(m.pts[4]);
      k->setCenterPoint(m.pts[5]);
      d = k;
    } else if (kind == 6) {
      OdDbOrdinateDimensionPtr k = make<OdDbOrdinateDimension>();
      k->setOrigin(m.pts[0]);
      k->setDefiningPoint(m.pts[3]);
      k->setLeaderEndPoint(m.pts[4]);
      if (m.flags & 64)
        k->useXAxis();
      else
        k->useYAxis();
      d = k;
    }
  });
  return d;
}

OdDbEntityPtr Reader::readDimension(std::string_view type, Common& c) {
  DimensionGroups m;
  readObject(c, true, [&](const Group& g, std::string_view subclass) { return dimensionGroup(m, g, subclass); });
  OdDbDimensionPtr d = makeDimension(type, m);
  if (!d) {
    // A kind the kit does not know: a rotated dimension keeps the defining points it can.
    OdDbRotatedDimensionPtr k = make<OdDbRotatedDimension>();
    d = k;
  }
  guard([&] { d->setNormal(m.normal); });
  guard([&] { d->setTextPosition(m.pts[1]); });
  if (!(m.flags & 128)) d->useDefaultTextPosition();
  if (m.has[2]) guard([&] { d->setDimBlockPosition(m.pts[2]); });
  d->setTextAttachment(m.attachment);
  d->setTextLineSpacingStyle(m.spacingStyle);
  guard([&] { d->setTextLineSpacingFactor(m.spacing); });
  d->setDimensionText(m.text);
  guard([&] { d->setTextRotation(m.textRotation); });
  guard([&] { d->setHorizontalRotation(m.horizontal); });
  OdDbDimension* raw = d.get();
  lateRef(m_db->getDimStyleTableId(), m.style.empty() ? std::string_view("Standard") : m.style,
          [raw](OdDbObjectId id) { raw->setDimensionStyle(id); });
  lateRef(m_db->getBlockTableId(), m.block, [raw](OdDbObjectId id) { raw->setDimBlockId(id); });
  return d;
}

OdDbEntityPtr Reader::readMline(Common& c) {
  OdDbMlinePtr m = make<OdDbMline>();
  std::uint64_t style = 0;
  double scale = 1.0;
  int justification = 0, flags = 0;
  std::int64_t elements = 0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  std::vector<OdGePoint3d> vertices;
  std::vector<OdMLSegmentArray> params;
  std::int64_t pending = 0;  // values still to come for the current list
  OdGeDoubleArray* list = nullptr;
  readObject(c, true, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 340:
        style = handleOf(g);
        return true;
      case 40:
        scale = parseDouble(g);
        return true;
      case 70:
        justification = static_cast<int>(parseInt(g));
        return true;
      case 71:
        flags = static_cast<int>(parseInt(g));
        return true;
      case 73:
        elements = parseInt(g);
        return true;
      case 210:
        normal = vector(g);
        return true;
      case 11:
        vertices.push_back(point(g));
        params.emplace_back();
        return true;
      case 74:
      case 75:
        if (params.empty() || elements <= 0 || elements > 1024) return true;
        if (g.code == 74) params.back().append(OdMLSegment());
        if (params.back().isEmpty()) return true;
        list = g.code == 74 ? &params.back().last().m_SegParams : &params.back().last().m_AreaFillParams;
        pending = parseInt(g);
        return true;
      case 41:
      case 42:
        if (list && pending > 0) {
          list->append(parseDouble(g));
          --pending;
        }
        return true;
      case 2:
      case 10:
      case 12:
      case 13:
      case 72:
        return true;
      default:
        return false;
    }
  });
  guard([&] {
    m->setNormal(normal);
    m->setScale(scale);
  });
  m->setJustification(
      static_cast<Mline::MlineJustification>(justification >= 0 && justification <= 2 ? justification : 0));
  m->setClosedMline(flags & 2);
  m->setSupressStartCaps(flags & 4);
  m->setSupressEndCaps(flags & 8);
  for (const OdGePoint3d& v : vertices) guard([&] { m->appendSeg(v); });
  for (std::size_t i = 0; i < params.size() && static_cast<int>(i) < m->numVertices(); ++i) {
    guard([&] { m->setParametersAt(static_cast<int>(i), params[i]); });
  }
  if (style) m->setStyle(idOf(style));
  return m;
}

}  // namespace kitdxf::reading
