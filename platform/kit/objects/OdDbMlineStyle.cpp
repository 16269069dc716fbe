// Multiline styles (caps, miters, fill, elements) and place-holders.
#include "kit/OdDbMlineStyle.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/ge/OdGeTolerances_p.h"

#include <cmath>
#include <numbers>

// Holds a multiline style as a name, a description, flags, two end angles and an ordered list of
// elements addressed by index. The constructor and initMlineStyle produce the same empty style.
// The setters shown here check their argument first and then store it, so a refused value leaves
// the style unchanged. Angles are in radians, although their limits are stated in degrees.
KIT_DB_DEFINE_CREATE(OdDbMlineStyle, OdDbObject, u"MLINESTYLE")
KIT_DB_DEFINE_CREATE(OdDbPlaceHolder, OdDbObject, u"ACDBPLACEHOLDER")

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

void checkAngle(double angle) {
  // NaN would pass both comparisons, hence the isfinite test. The tolerance lets through a limit
  // such as 10 degrees that came out slightly low when converted to radians.
  if (!std::isfinite(angle) || angle < 10.0 * kDegree - OdGeTolerances::kDefault ||
      angle > 170.0 * kDegree + OdGeTolerances::kDefault) {
    throw OdError(eOutOfRange, u"A multiline style angle must lie between 10 and 170 degrees");
  }
}

}  // namespace

OdDbMlineStyle::OdDbMlineStyle() { initMlineStyle(); }
OdDbMlineStyle::~OdDbMlineStyle() = default;
OdDbPlaceHolder::OdDbPlaceHolder() = default;
OdDbPlaceHolder::~OdDbPlaceHolder() = default;

// Returns the style to square ends at 90 degrees with no elements, so indexes held by a caller no
// longer apply.
void OdDbMlineStyle::initMlineStyle() {
  m_name = OdString();
  m_description = OdString();
  m_flags = 0;
  m_fillColor = OdCmColor();
  m_startAngle = 90.0 * kDegree;
  m_endAngle = 90.0 * kDegree;
  m_elements.clear();
}

void OdDbMlineStyle::setName(const OdString& name) {
  KIT_FAULT_POINT("OdDbMlineStyle::setName", name);
  if (name.getLength() > 31 || !odDbIsValidSymbolName(name)) {
    throw OdError(eInvalidInput, OdString().format(u"Invalid multiline style name \"%ls\"", name.c_str()));
  }
  m_name = name;
}

void OdDbMlineStyle::setDescription(const OdString& description) {
  KIT_FAULT_POINT("OdDbMlineStyle::setDescription", description);
  if (description.getLength() > 255) {
    throw OdError(eInvalidInput, u"A multiline style description has at most 255 characters");
  }
  m_description = description;
}

void OdDbMlineStyle::setStartAngle(double angle) {
  KIT_FAULT_POINT("OdDbMlineStyle::setStartAngle", angle);
  checkAngle(angle);
  m_startAngle = angle;
}

void OdDbMlineStyle::setEndAngle(double angle) {
  KIT_FAULT_POINT("OdDbMlineStyle::setEndAngle", angle);
  checkAngle(angle);
  m_endAngle = angle;
}

void OdDbMlineStyle::getElementAt(int index, double& offset, OdCmColor& color, OdDbObjectId& linetypeId) const {
  if (index < 0 || index >= numElements()) {
    throw OdError(eInvalidIndex);
  }
  const Element& element = m_elements[static_cast<std::size_t>(index)];
  offset = element.offset;
  color = element.color;
  linetypeId = element.linetype;
}

int OdDbMlineStyle::addElement(double offset, const OdCmColor& color, OdDbObjectId linetypeId, bool checkIfReferenced) {
  KIT_FAULT_POINT("OdDbMlineStyle::addElement", offset);
  if (numElements() >= kMaxElements) {
    throw OdError(eInvalidInput, u"A multiline style has at most 16 elements");
  }
  if (!std::isfinite(offset)) {
    throw OdError(eInvalidInput, u"A multiline element offset must be finite");
  }
  // A null linetype is accepted either way, and without the flag the id is stored unchecked. A
  // style outside a database takes a live linetype from any drawing.
  if (checkIfReferenced && !linetypeId.isNull()) {
    const bool live = !linetypeId.isErased() && OdDbLinetypeTableRecord::cast(linetypeId.openObject()) &&
                      (!database() || linetypeId.database() == database());
    if (!live) {
      throw OdError(eInvalidInput, u"A multiline element needs a linetype of the style's drawing");
    }
  }
  m_elements.push_back({offset, color, linetypeId});
  return numElements() - 1;
}

void OdDbMlineStyle::removeElementAt(int index) {
  if (index < 0 || index >= numElements()) {
    throw OdError(eInvalidIndex);
  }
  // Later elements move down by one: after removing index 1 of four, the old 2 and 3 answer to 1
  // and 2.
  m_elements.erase(m_elements.begin() + index);
}
