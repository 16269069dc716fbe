// The DWG reader's entities: the basic ones, inserts and splines (through their fields' rows,
// DwgBasicEntities_p.h, DwgInsert_p.h, DwgCurves_p.h), texts, multi-line texts and shapes
// (DwgTextEntities_p.h) and light-weight polylines (DwgPolylines_p.h).
#include "kit/dwg/DwgReader_p.h"

#include "kit/dwg/DwgBasicEntities_p.h"
#include "kit/dwg/DwgCurves_p.h"
#include "kit/dwg/DwgInsert_p.h"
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
  const bool multiple = d.o.typeName == "MINSERT";
  kitdxf::DxfInsertData data;
  readDwgFields(d.bits, multiple ? std::span<const DwgField<DwgInsertData>>(kDwgMInsertFields) : kDwgInsertFields, data,
                m_version);
  const bool hasAttributes = data.follows != 0;
  const std::int32_t owned = data.owned;
  OdDbBlockReferencePtr e =
      multiple ? OdDbBlockReferencePtr(OdDbMInsertBlock::createObject()) : OdDbBlockReference::createObject();
  guard([&] { kitdxf::DxfBlockReference::apply(*e, data); });
  e->setBlockTableRecord(idOf(d.h.readH().absolute(d.o.handle)));
  if (hasAttributes && m_version >= 1018) {
    m_attributeRuns.push_back({e, 0, 0, ownedHandles(d, owned)});
  } else if (hasAttributes) {
    const std::uint64_t first = d.h.readH().absolute(d.o.handle);
    const std::uint64_t last = d.h.readH().absolute(d.o.handle);
    m_attributeRuns.push_back({e, first, last, {}});
  }
  if (hasAttributes) keepSequenceEnd(d);
  placeEntity(e.get(), d.o);
}

void Reader::spline(Decoded& d) {
  kitdxf::DxfSplineData data;
  readDwgFields(d.bits, std::span<const DwgField<DwgSplineData>>(kDwgSplineFields), data, m_version);
  OdDbSplinePtr s = OdDbSpline::createObject();
  bool stored = false;
  guard([&] { stored = kitdxf::DxfSpline::apply(*s, data); });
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
