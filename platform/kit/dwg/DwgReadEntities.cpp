// The DWG reader's entities: the basic ones (through their fields' rows, DwgBasicEntities_p.h), texts and
// multi-line texts (through theirs, DwgTextEntities_p.h), light-weight polylines (DwgPolylines_p.h),
// inserts, splines and shapes (DwgTextEntities_p.h).
#include "kit/dwg/DwgReader_p.h"

#include "kit/dwg/DwgBasicEntities_p.h"
#include "kit/dwg/DwgPolylines_p.h"
#include "kit/dwg/DwgTextEntities_p.h"

#include <type_traits>

namespace kitdwg::reading {

void Reader::skipped(Decoded&) {}

//! A basic entity: its fields as the class's rows give them, then the record into a new entity (a value
//! the entity refuses is counted and leaves the rest of the record unused, as a guard does).
template <class Class>
void Reader::basicEntity(Decoded& d) {
  typename Class::Data data;
  readDwgFields(d.bits, dwgFieldsOf<Class>(), data, m_version);
  OdSmartPtr<typename Class::Entity> e = Class::Entity::createObject();
  guard([&] { Class::apply(*e, data); });
  placeEntity(e.get(), d.o);
}

void Reader::line(Decoded& d) { basicEntity<kitdxf::DxfLine>(d); }
void Reader::circle(Decoded& d) { basicEntity<kitdxf::DxfCircle>(d); }
void Reader::arc(Decoded& d) { basicEntity<kitdxf::DxfArc>(d); }
void Reader::point(Decoded& d) { basicEntity<kitdxf::DxfPoint>(d); }
void Reader::ellipse(Decoded& d) { basicEntity<kitdxf::DxfEllipse>(d); }
void Reader::face(Decoded& d) { basicEntity<kitdxf::DxfFace>(d); }

void Reader::solid(Decoded& d) {
  if (d.o.typeName == "SOLID")
    basicEntity<kitdxf::DxfSolid>(d);
  else
    basicEntity<kitdxf::DxfTrace>(d);
}

void Reader::rayOrXline(Decoded& d) {
  if (d.o.typeName == "RAY")
    basicEntity<kitdxf::DxfRay>(d);
  else
    basicEntity<kitdxf::DxfXline>(d);
}

//! A member of the text family: the text's rows, then an attribute's and a definition's; from AC1024 an
//! attribute stores a version byte first and from AC1032 its kind, whose multi-line form is kept as raw data.
template <class Family>
void Reader::textFamily(Decoded& d) {
  BitReader& b = d.bits;
  const auto textOf = [this](const std::string& bytes) { return text(bytes); };
  DwgTextData data;
  readDwgFields<DwgTextData>(b, Family::kFields, data, m_version, textOf);
  OdSmartPtr<typename Family::Entity> e = Family::Entity::createObject();
  if constexpr (!std::is_same_v<typename Family::Entity, OdDbText>) {
    if (m_version >= 1024) (void)b.readRC();  // version
    if (m_version >= 1032 && b.readRC() > 1) {
      d.unread = true;
      return;
    }
    readDwgFields<DwgTextData>(b, Family::kAttributeFields, data, m_version, textOf);
    if constexpr (std::is_same_v<typename Family::Entity, OdDbAttributeDefinition>) {
      if (m_version >= 1024) (void)b.readRC();  // version
      readDwgFields<DwgTextData>(b, Family::kDefinitionFields, data, m_version, textOf);
    }
  }
  guard([&] { Family::apply(*e, data); });
  e->setTextStyle(idOf(d.h.readH().absolute(d.o.handle)));
  placeEntity(e.get(), d.o);
}

void Reader::textEntity(Decoded& d) {
  if (d.o.typeName == "ATTRIB")
    textFamily<DwgAttribute>(d);
  else if (d.o.typeName == "ATTDEF")
    textFamily<DwgAttributeDefinition>(d);
  else
    textFamily<DwgText>(d);
}

void Reader::mtext(Decoded& d) {
  DwgMTextData data;
  readDwgFields<DwgMTextData>(d.bits, DwgMText::kFields, data, m_version,
                              [this](const std::string& bytes) { return text(bytes); });
  OdDbMTextPtr m = OdDbMText::createObject();
  guard([&] { DwgMText::apply(*m, data); });
  m->setTextStyle(idOf(d.h.readH().absolute(d.o.handle)));
  placeEntity(m.get(), d.o);
}

void Reader::lwpolyline(Decoded& d) {
  DwgLwPolylineData data;
  readDwgFields<DwgLwPolylineData>(d.bits, DwgLwPolyline::kFields, data, m_version);
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  guard([&] { DwgLwPolyline::apply(*p, data); });
  placeEntity(p.get(), d.o);
}

void Reader::insert(Decoded& d) {
  BitReader& b = d.bits;
  const Point3 at = b.read3BD();
  OdGeScale3d scale(1.0, 1.0, 1.0);
  switch (m_version < 1015 ? 4 : b.readBB()) {
    case 4: {  // before AC1015 in full
      const Point3 s = b.read3BD();
      scale = OdGeScale3d(s.x, s.y, s.z);
      break;
    }
    case 3:
      break;
    case 1:
      scale.sy = b.readDD(1.0);
      scale.sz = b.readDD(1.0);
      break;
    case 2:
      scale.sx = scale.sy = scale.sz = b.readRD();
      break;
    default:
      scale.sx = b.readRD();
      scale.sy = b.readDD(scale.sx);
      scale.sz = b.readDD(scale.sx);
      break;
  }
  const double rotation = b.readBD();
  const Point3 normal = b.read3BD();
  const bool hasAttributes = b.readB();
  const std::int32_t owned = hasAttributes && m_version >= 1018 ? b.readBL() : 0;
  OdDbBlockReferencePtr e;
  if (d.o.typeName == "MINSERT") {
    OdDbMInsertBlockPtr m = OdDbMInsertBlock::createObject();
    m->setColumns(static_cast<OdUInt16>(b.readBS()));
    m->setRows(static_cast<OdUInt16>(b.readBS()));
    const double columnSpacing = b.readBD();
    const double rowSpacing = b.readBD();
    guard([&] {
      m->setColumnSpacing(columnSpacing);
      m->setRowSpacing(rowSpacing);
    });
    e = m;
  } else {
    e = OdDbBlockReference::createObject();
  }
  guard([&] {
    e->setNormal(vec(normal));
    e->setPosition(pt(at));
    e->setRotation(rotation);
    if (scale.sx == 0) scale.sx = 1;
    if (scale.sy == 0) scale.sy = 1;
    if (scale.sz == 0) scale.sz = 1;
    e->setScaleFactors(scale);
  });
  e->setBlockTableRecord(idOf(d.h.readH().absolute(d.o.handle)));
  if (hasAttributes && m_version >= 1018) {
    m_attributeRuns.push_back({e, 0, 0, ownedHandles(d, owned)});
  } else if (hasAttributes) {
    const std::uint64_t first = d.h.readH().absolute(d.o.handle);
    const std::uint64_t last = d.h.readH().absolute(d.o.handle);
    m_attributeRuns.push_back({e, first, last, {}});
  }
  placeEntity(e.get(), d.o);
}

void Reader::spline(Decoded& d) {
  BitReader& b = d.bits;
  std::int32_t scenario = b.readBL();
  if (m_version >= 1027) {
    // AC1027 on: the spline's flags and knot parameterisation decide between fit and control data.
    const std::int32_t flags = b.readBL();
    const std::int32_t knotParameter = b.readBL();
    if (flags & 1) scenario = 2;
    if (knotParameter == 15) scenario = 1;
  }
  const std::int32_t degree = b.readBL();
  double fitTol = 0.0, knotTol = OdDbSpline::kDefaultTol, controlTol = OdDbSpline::kDefaultTol;
  Point3 startTangent, endTangent;
  std::int32_t fitCount = 0, knotCount = 0, controlCount = 0;
  bool rational = false, closed = false, periodic = false, weighted = false;
  if (scenario == 2) {
    fitTol = b.readBD();
    startTangent = b.read3BD();
    endTangent = b.read3BD();
    fitCount = b.readBL();
  } else {
    rational = b.readB();
    closed = b.readB();
    periodic = b.readB();
    knotTol = b.readBD();
    controlTol = b.readBD();
    knotCount = b.readBL();
    controlCount = b.readBL();
    weighted = b.readB();
  }
  // Each count is at least two bits a value: larger counts cannot be in the data.
  for (std::int32_t n : {fitCount, knotCount, controlCount}) {
    if (n < 0 || std::size_t(n) * 2 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
  }
  OdGeDoubleArray knots, weights;
  OdGePoint3dArray control, fit;
  for (std::int32_t i = 0; i < knotCount; ++i) knots.append(b.readBD());
  for (std::int32_t i = 0; i < controlCount; ++i) {
    control.append(pt(b.read3BD()));
    if (weighted) weights.append(b.readBD());
  }
  for (std::int32_t i = 0; i < fitCount; ++i) fit.append(pt(b.read3BD()));
  OdDbSplinePtr s = OdDbSpline::createObject();
  bool stored = false;
  guard([&] {
    if (fit.size() >= 2) {
      s->setFitData(fit, degree, fitTol, vec(startTangent), vec(endTangent));
      stored = true;
    } else if (control.size() > 0) {
      const bool useWeights = (rational || weighted) && weights.size() == control.size();
      s->setNurbsData(degree, useWeights, closed, periodic, control, knots, useWeights ? weights : OdGeDoubleArray(),
                      controlTol, knotTol);
      stored = true;
    }
  });
  if (!stored) {
    d.unread = true;  // a curve the kit's rules refuse keeps its data
    return;
  }
  placeEntity(s.get(), d.o);
}

void Reader::shape(Decoded& d) {
  DwgShapeData data;
  readDwgFields<DwgShapeData>(d.bits, DwgShape::kFields, data, m_version);
  OdDbShapePtr s = OdDbShape::createObject();
  guard([&] { DwgShape::apply(*s, data); });
  s->setStyleId(idOf(d.h.readH().absolute(d.o.handle)));
  placeEntity(s.get(), d.o);
}

}  // namespace kitdwg::reading
