// The DWG reader's entities: the basic ones, inserts and splines (through their fields' rows,
// DwgBasicEntities_p.h, DwgInsert_p.h, DwgCurves_p.h), texts, multi-line texts, light-weight polylines and
// shapes.
#include "kit/dwg/DwgReader_p.h"

#include "kit/dwg/DwgBasicEntities_p.h"
#include "kit/dwg/DwgCurves_p.h"
#include "kit/dwg/DwgInsert_p.h"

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

//! AC1015 on: a flag byte leaves out the values at their defaults, and the alignment point defaults to the
//! insertion point.
Reader::TextValues Reader::readTextValues(BitReader& b) {
  TextValues v;
  const std::uint8_t flags = b.readRC();
  v.elevation = (flags & 0x01) ? 0.0 : b.readRD();
  v.at = v.align = b.read2RD();
  if (!(flags & 0x02)) {
    v.align.x = b.readDD(v.at.x);
    v.align.y = b.readDD(v.at.y);
  }
  v.normal = b.readBE();
  v.thickness = b.readBT();
  v.oblique = (flags & 0x04) ? 0.0 : b.readRD();
  v.rotation = (flags & 0x08) ? 0.0 : b.readRD();
  v.height = b.readRD();
  v.width = (flags & 0x10) ? 1.0 : b.readRD();
  v.value = b.readTV();
  v.generation = (flags & 0x20) ? 0 : b.readBS();
  v.horizontal = (flags & 0x40) ? 0 : b.readBS();
  v.vertical = (flags & 0x80) ? 0 : b.readBS();
  return v;
}

//! AC1012 and AC1014: every value is stored.
Reader::TextValues Reader::readOlderTextValues(BitReader& b) {
  TextValues v;
  v.elevation = b.readBD();
  v.at = b.read2RD();
  v.align = b.read2RD();
  v.normal = b.read3BD();
  v.thickness = b.readBD();
  v.oblique = b.readBD();
  v.rotation = b.readBD();
  v.height = b.readBD();
  v.width = b.readBD();
  v.value = b.readTV();
  v.generation = b.readBS();
  v.horizontal = b.readBS();
  v.vertical = b.readBS();
  return v;
}

void Reader::textEntity(Decoded& d) {
  BitReader& b = d.bits;
  const TextValues v = m_version < 1015 ? readOlderTextValues(b) : readTextValues(b);
  const double elevation = v.elevation, thickness = v.thickness, oblique = v.oblique, rotation = v.rotation;
  const double height = v.height, width = v.width;
  const Point2 at = v.at;
  Point2 align = v.align;
  const Point3 normal = v.normal;
  const std::string& value = v.value;
  const int generation = v.generation, horizontal = v.horizontal, vertical = v.vertical;
  OdDbTextPtr t;
  OdDbAttributePtr att;
  OdDbAttributeDefinitionPtr def;
  if (d.o.typeName == "ATTRIB")
    t = att = OdDbAttribute::createObject();
  else if (d.o.typeName == "ATTDEF")
    t = def = OdDbAttributeDefinition::createObject();
  else
    t = OdDbText::createObject();
  if (att || def) {
    if (m_version >= 1024) (void)b.readRC();  // version
    // From AC1032 an attribute may hold multi-line text: kept as raw data.
    if (m_version >= 1032 && b.readRC() > 1) {
      d.unread = true;
      return;
    }
    const std::string tag = b.readTV();
    const int fieldLength = b.readBS();
    const int attFlags = b.readRC();
    if (m_version >= 1021) (void)b.readB();  // lock position
    if (def) {
      def->setTag(text(tag));
      if (m_version >= 1024) (void)b.readRC();  // version
      def->setPrompt(text(b.readTV()));
      def->setFieldLength(static_cast<OdUInt16>(fieldLength));
      def->setInvisible(attFlags & 1);
      def->setConstant(attFlags & 2);
      def->setVerifiable(attFlags & 4);
      def->setPreset(attFlags & 8);
    } else {
      att->setTag(text(tag));
      att->setFieldLength(static_cast<OdUInt16>(fieldLength));
      att->setInvisible(attFlags & 1);
      att->setConstant(attFlags & 2);
    }
  }
  // Left-aligned text on the baseline has no alignment point of its own.
  if (horizontal == 0 && vertical == 0) align = at;
  guard([&] {
    t->setNormal(vec(normal));
    t->setPosition(OdGePoint3d(at.x, at.y, elevation));
    t->setAlignmentPoint(OdGePoint3d(align.x, align.y, elevation));
    t->setTextString(text(value));
    if (height > 0) t->setHeight(height);
    if (width > 0) t->setWidthFactor(width);
    t->setRotation(rotation);
    t->setOblique(oblique);
    t->setThickness(thickness);
    if (horizontal >= 0 && horizontal <= 5) t->setHorizontalMode(static_cast<OdDbText::TextHorzMode>(horizontal));
    if (vertical >= 0 && vertical <= 3) t->setVerticalMode(static_cast<OdDbText::TextVertMode>(vertical));
    t->mirrorInX(generation & 2);
    t->mirrorInY(generation & 4);
  });
  t->setTextStyle(idOf(d.h.readH().absolute(d.o.handle)));
  placeEntity(t.get(), d.o);
}

void Reader::mtext(Decoded& d) {
  BitReader& b = d.bits;
  const Point3 at = b.read3BD();
  const Point3 normal = b.read3BD();
  const Point3 xdir = b.read3BD();
  const double width = b.readBD();
  if (m_version >= 1021) (void)b.readBD();  // the frame's height
  const double height = b.readBD();
  const int attachment = b.readBS();
  const int direction = b.readBS();
  (void)b.readBD();  // extents height
  (void)b.readBD();  // extents width
  const std::string contents = b.readTV();
  int spacingStyle = 1;  // at least
  double spacing = 1.0;
  if (m_version >= 1015) {
    spacingStyle = b.readBS();
    spacing = b.readBD();
    (void)b.readB();
  }
  OdDbMTextPtr m = OdDbMText::createObject();
  guard([&] {
    m->setNormal(vec(normal));
    m->setLocation(pt(at));
    m->setDirection(vec(xdir));
    if (height > 0) m->setTextHeight(height);
    m->setWidth(width);
    if (attachment >= 1 && attachment <= 9) m->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
    m->setFlowDirection(static_cast<OdDbMText::FlowDirection>(direction));
    m->setContents(text(contents));
    m->setLineSpacingStyle(spacingStyle);
    m->setLineSpacingFactor(spacing);
  });
  m->setTextStyle(idOf(d.h.readH().absolute(d.o.handle)));
  placeEntity(m.get(), d.o);
}

void Reader::lwpolyline(Decoded& d) {
  BitReader& b = d.bits;
  const int flags = static_cast<std::uint16_t>(b.readBS());
  const double constWidth = (flags & 4) ? b.readBD() : 0.0;
  const double elevation = (flags & 8) ? b.readBD() : 0.0;
  const double thickness = (flags & 2) ? b.readBT() : 0.0;
  const Point3 normal = (flags & 1) ? b.readBE() : Point3{0, 0, 1};
  const std::int32_t count = b.readBL();
  const std::int32_t bulges = (flags & 16) ? b.readBL() : 0;
  const std::int32_t widths = (flags & 32) ? b.readBL() : 0;
  // Each count is at least one bit a value: larger counts cannot be in the data.
  if (count < 0 || bulges < 0 || widths < 0 || std::size_t(count) > b.bitsLeft() ||
      std::size_t(bulges) > b.bitsLeft() || std::size_t(widths) > b.bitsLeft()) {
    throw BitOverrun{b.bitPosition()};
  }
  std::vector<Point2> pts(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    if (i == 0 || m_version < 1015) {  // before AC1015 every point in full
      pts[i] = b.read2RD();
    } else {
      pts[i].x = b.readDD(pts[i - 1].x);
      pts[i].y = b.readDD(pts[i - 1].y);
    }
  }
  std::vector<double> bulge(static_cast<std::size_t>(count), 0.0);
  for (std::int32_t i = 0; i < bulges; ++i) {
    const double v = b.readBD();
    if (i < count) bulge[i] = v;
  }
  std::vector<std::pair<double, double>> width(static_cast<std::size_t>(count), {-1.0, -1.0});
  for (std::int32_t i = 0; i < widths; ++i) {
    const double s = b.readBD();
    const double e = b.readBD();
    if (i < count) width[i] = {s, e};
  }
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  guard([&] {
    p->setNormal(vec(normal));
    for (std::int32_t i = 0; i < count; ++i) {
      p->addVertexAt(p->numVerts(), OdGePoint2d(pts[i].x, pts[i].y), bulge[i], width[i].first, width[i].second);
    }
    p->setClosed(flags & 512);
    p->setElevation(elevation);
    p->setThickness(thickness);
    if (constWidth > 0 && widths == 0) p->setConstantWidth(constWidth);
  });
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
  BitReader& b = d.bits;
  const Point3 at = b.read3BD();
  const double size = b.readBD();
  const double rotation = b.readBD();
  const double width = b.readBD();
  const double oblique = b.readBD();
  const double thickness = b.readBD();
  const int number = b.readBS();
  const Point3 normal = b.read3BD();
  OdDbShapePtr s = OdDbShape::createObject();
  guard([&] {
    s->setNormal(vec(normal));
    s->setPosition(pt(at));
    s->setSize(size);
    s->setRotation(rotation);
    s->setWidthFactor(width);
    s->setOblique(oblique);
    s->setThickness(thickness);
  });
  s->setShapeNumber(static_cast<OdInt16>(number));
  s->setStyleId(idOf(d.h.readH().absolute(d.o.handle)));
  placeEntity(s.get(), d.o);
}

}  // namespace kitdwg::reading
