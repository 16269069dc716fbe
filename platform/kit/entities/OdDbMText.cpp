// Multi-line text: the frame (location, direction, normal), its extents and the transformation rule.
#include "kit/OdDbMText.h"

#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"
#include "kit/ge/OdGeTolerances_p.h"

#include <algorithm>

using namespace kitent;

// Holds a text frame as a location, a normal and a direction lying in the plane of that normal,
// and derives rotation, extents and transformed sizes from it. Rotation is not stored: it is
// measured from m_direction each time. Because setDirection projects onto the current normal, set
// the normal first when both change.
KIT_DB_DEFINE_CREATE(OdDbMText, OdDbEntity, u"MTEXT")

OdDbMText::OdDbMText() = default;
OdDbMText::~OdDbMText() = default;

void OdDbMText::setLocation(const OdGePoint3d& location) { m_location = finitePoint(location); }

void OdDbMText::setDirection(const OdGeVector3d& direction) {
  const OdGeVector3d safe = isFinite(direction) ? direction : OdGeVector3d();
  const OdGeVector3d inPlane = safe - m_normal * safe.dotProduct(m_normal);
  const double length = inPlane.length();
  // The limit grows with the input length, so rounding residue from a long vector parallel to the
  // normal is not taken for a direction. With normal (0,0,1), (3,4,5) becomes (0.6,0.8,0), while
  // (0,0,5) falls back to angle 0.
  if (length > OdGeTolerances::kNoLength * std::max(1.0, safe.length())) {
    m_direction = inPlane / length;
  } else {
    m_direction = ocsDirection(m_normal, 0.0);
  }
}

double OdDbMText::rotation() const { return ocsAngle(m_normal, m_direction); }

void OdDbMText::setRotation(double angle) { m_direction = ocsDirection(m_normal, finiteOr0(angle)); }

void OdDbMText::setNormal(const OdGeVector3d& normal) {
  // Read the angle against the old normal; once m_normal changes, the old direction may no longer
  // lie in the text plane.
  const double angle = rotation();
  m_normal = repairNormal(normal);
  m_direction = ocsDirection(m_normal, angle);
}

void OdDbMText::setTextHeight(double height) { m_height = nonNegative(height); }
void OdDbMText::setWidth(double width) { m_width = nonNegative(width); }

void OdDbMText::setLineSpacingFactor(double factor) {
  m_spacingFactor = std::isfinite(factor) ? std::clamp(factor, 0.25, 4.0) : 1.0;
}

void OdDbMText::setLineSpacingStyle(int style) { m_spacingStyle = style == 2 ? 2 : 1; }

void OdDbMText::setAttachment(AttachmentPoint attachment) {
  m_attachment = attachment >= kTopLeft && attachment <= kBottomRight ? attachment : kTopLeft;
}

void OdDbMText::setFlowDirection(FlowDirection flow) { m_flow = flow >= kLtoR && flow <= kByStyle ? flow : kLtoR; }

void OdDbMText::setContents(const OdString& contents) { m_contents = contents; }

// Counts explicit \P breaks only, not lines wrapped by the width. Empty contents still give one
// line, and an escaped backslash followed by P is not a break.
int OdDbMText::numberOfLines() const {
  int lines = 1;
  const std::u16string_view text = m_contents.view();
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'\\') {
      if (text[i + 1] == u'P') {
        ++lines;
      }
      ++i;  // an escaped character is never the start of a break
    }
  }
  return lines;
}

void OdDbMText::explodeFragments(OdDbMTextEnum, void*) const {
  KIT_FAULT_POINT("OdDbMText::explodeFragments");
  throw OdError(eNotImplementedYet);
}

OdResult OdDbMText::getGeomExtents(OdGeExtents3d& extents) const {
  const double w = m_width;
  const double h = m_height * numberOfLines();
  // Attachments run row by row in threes from 1: value 6 gives column 2, row 1, so with width 10
  // the box spans -10 to 0 along the direction and is centred vertically on the location.
  const int column = (int(m_attachment) - 1) % 3;
  const int row = (int(m_attachment) - 1) / 3;
  const double left = -w * 0.5 * column;
  const double top = row == 0 ? 0.0 : (row == 1 ? h * 0.5 : h);
  const OdGeVector3d x = m_direction;
  const OdGeVector3d y = m_normal.crossProduct(m_direction);
  extents = OdGeExtents3d();
  for (double u : {left, left + w}) {
    for (double v : {top - h, top}) {
      extents.addPoint(m_location + x * u + y * v);
    }
  }
  return eOk;
}

OdResult OdDbMText::transformBy(const OdGeMatrix3d& matrix) {
  const PlanarImage image = planarImage(matrix, m_normal, m_direction);
  const OdGePoint3d location = matrix * m_location;
  if (!image.valid || !isFinite(location)) {
    return eNotApplicable;
  }
  m_location = location;
  m_normal = image.normal;
  m_direction = image.x / image.x.length();
  // Height follows the image of the in-plane y axis and width that of the text direction, so
  // scaling by 2 along the text and 3 across it doubles the width and triples the height.
  m_height *= image.y.length();
  m_width *= image.x.length();
  return eOk;
}
