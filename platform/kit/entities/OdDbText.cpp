// Single-line text and attributes: storage with repairs, approximate extents and the planar
// transformation rule.
#include "kit/OdDbText.h"

#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"

using namespace kitent;

// Holds single-line text whose position and alignment point are given in the plane coordinates of
// its normal, and replaces unusable values in the setters. Attribute definitions and attributes
// build on it and may carry a multi-line text made from the same properties. Transforming
// recomputes points, height, width factor, thickness and rotation against the new normal, and an
// attribute passes a successful transformation on to its multi-line text.
KIT_DB_DEFINE_CREATE(OdDbText, OdDbEntity, u"TEXT")
KIT_DB_DEFINE_CREATE(OdDbAttributeDefinition, OdDbText, u"ATTDEF")
KIT_DB_DEFINE_CREATE(OdDbAttribute, OdDbText, u"ATTRIB")

OdDbText::OdDbText() = default;
OdDbText::~OdDbText() = default;

void OdDbText::setPosition(const OdGePoint3d& position) { m_position = finitePoint(position); }
void OdDbText::setAlignmentPoint(const OdGePoint3d& point) { m_alignment = finitePoint(point); }
void OdDbText::setTextString(const OdString& text) { m_text = text; }
void OdDbText::setHeight(double height) { m_height = nonNegative(height); }
// Zero, negative and non-finite factors become 1, so the estimated text length cannot collapse
// through the factor.
void OdDbText::setWidthFactor(double factor) { m_widthFactor = std::isfinite(factor) && factor > 0.0 ? factor : 1.0; }
void OdDbText::setRotation(double angle) { m_rotation = finiteOr0(angle); }
void OdDbText::setOblique(double angle) { m_oblique = finiteOr0(angle); }
// Values outside the enumeration range fall back to the baseline; the horizontal mode falls back
// to left in the same way.
void OdDbText::setVerticalMode(TextVertMode mode) {
  m_vertical = mode >= kTextBase && mode <= kTextTop ? mode : kTextBase;
}
void OdDbText::setHorizontalMode(TextHorzMode mode) {
  m_horizontal = mode >= kTextLeft && mode <= kTextFit ? mode : kTextLeft;
}
void OdDbText::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }
void OdDbText::setThickness(double thickness) { m_thickness = finiteOr0(thickness); }
void OdDbText::adjustAlignment(OdDbDatabase*) {}

OdResult OdDbText::getGeomExtents(OdGeExtents3d& extents) const {
  // Estimates 0.6 of the height per character: five characters of height 2 at factor 1 measure 2 *
  // 1 * 0.6 * 5 = 6.
  const double length = m_height * m_widthFactor * 0.6 * m_text.getLength();
  const OdGeVector3d x(std::cos(m_rotation), std::sin(m_rotation), 0.0);
  // The up direction is the baseline turned a quarter turn: a rotation of 90 degrees gives x = (0,
  // 1) and y = (-1, 0).
  const OdGeVector3d y(-x.y, x.x, 0.0);
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  extents = OdGeExtents3d();
  for (double u : {0.0, length}) {
    for (double v : {0.0, m_height}) {
      extents.addPoint(toWorld * (m_position + x * u + y * v));
    }
  }
  return eOk;
}

OdResult OdDbText::transformBy(const OdGeMatrix3d& matrix) {
  const OdGeVector3d direction = ocsDirection(m_normal, m_rotation);
  const PlanarImage image = planarImage(matrix, m_normal, direction);
  if (!image.valid) {
    return eNotApplicable;
  }
  // Both points go to world coordinates with the old normal and come back with the new one, so
  // this has to precede the change of m_normal.
  const OdGePoint3d position = wcsToOcs(image.normal, matrix * ocsToWcs(m_normal, m_position));
  const OdGePoint3d alignment = wcsToOcs(image.normal, matrix * ocsToWcs(m_normal, m_alignment));
  const double lx = image.x.length();
  const double ly = image.y.length();
  // The width factor is divided by ly below, so a text flattened to no height is refused while
  // nothing has been changed yet.
  if (!isFinite(position) || !isFinite(alignment) || !(ly > 0.0)) {
    return eNotApplicable;
  }
  m_position = position;
  m_alignment = alignment;
  m_height *= ly;
  // Height times width factor must grow by lx. With lx = 3 and ly = 2, height 1 becomes 2 and
  // factor 1 becomes 1.5, and the product goes from 1 to 3.
  m_widthFactor *= lx / ly;
  m_thickness *= normalFactor(matrix, m_normal, image.normal);
  m_normal = image.normal;
  // Measured against the new normal, so it must follow the assignment above.
  m_rotation = ocsAngle(m_normal, image.x);
  return eOk;
}

namespace {

// A multi-line text made from the single-line properties of `text`.
OdDbMTextPtr mtextFrom(const OdDbText& text) {
  OdDbMTextPtr mtext = OdDbMText::createObject();
  mtext->copyPropertiesFrom(text);
  mtext->setNormal(text.normal());
  // The text position is in plane coordinates, while the location is given in world coordinates.
  mtext->setLocation(kitent::ocsToWcs(text.normal(), text.position()));
  mtext->setRotation(text.rotation());
  mtext->setTextHeight(text.height());
  mtext->setContents(text.textString());
  mtext->setTextStyle(text.textStyle());
  mtext->setAttachment(OdDbMText::kBottomLeft);
  return mtext;
}

// An owner that has no object id yet leaves the owner id of the multi-line text as it was. A null
// pointer is accepted, so the setters can also clear the member.
void adopt(OdDbObject& owner, OdDbMText* mtext) {
  if (mtext != nullptr && !owner.objectId().isNull()) {
    mtext->setOwnerId(owner.objectId());
  }
}

}  // namespace

OdDbAttributeDefinition::OdDbAttributeDefinition() = default;
OdDbAttributeDefinition::~OdDbAttributeDefinition() = default;

void OdDbAttributeDefinition::setMTextAttributeDefinition(OdDbMText* mtext) {
  adopt(*this, mtext);
  m_mtext = OdDbMTextPtr(mtext);
}

// Passing false drops the multi-line text. Passing true builds one only if none exists, so
// repeated calls keep an already edited one.
void OdDbAttributeDefinition::convertIntoMTextAttributeDefinition(bool toMText) {
  if (!toMText) {
    m_mtext.release();
  } else if (!m_mtext) {
    OdDbMTextPtr mtext = mtextFrom(*this);
    setMTextAttributeDefinition(mtext.get());
  }
}

OdDbAttribute::OdDbAttribute() = default;
OdDbAttribute::~OdDbAttribute() = default;

void OdDbAttribute::setMTextAttribute(OdDbMText* mtext) {
  adopt(*this, mtext);
  m_mtext = OdDbMTextPtr(mtext);
}

void OdDbAttribute::convertIntoMTextAttribute(bool toMText) {
  if (!toMText) {
    m_mtext.release();
  } else if (!m_mtext) {
    OdDbMTextPtr mtext = mtextFrom(*this);
    setMTextAttribute(mtext.get());
  }
}

OdResult OdDbAttribute::transformBy(const OdGeMatrix3d& matrix) {
  const OdResult result = OdDbText::transformBy(matrix);
  // The multi-line text moves only when the base transformation succeeded, since a refusal there
  // leaves the single-line data in place.
  if (result == eOk && m_mtext) {
    m_mtext->transformBy(matrix);
  }
  return result;
}
