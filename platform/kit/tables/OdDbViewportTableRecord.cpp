// Viewport, view and UCS tables and records.
#include "kit/OdDbViewportTableRecord.h"

#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"

#include <cmath>

// Defines the viewport, view and UCS tables and their records on top of the symbol table core.
// Viewports and views share an abstract record whose setters ask refusesDegenerate first, so a
// viewport refuses a size or direction it cannot work with while a view stores what it is given.
// Several viewports may carry the name "*Active" at once, which takes one rule in the record and
// one in the table.
KIT_RX_DEFINE_MEMBERS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord)
KIT_DB_DEFINE_CREATE(OdDbViewportTableRecord, OdDbAbstractViewTableRecord, u"VPORT")
KIT_DB_DEFINE_CREATE(OdDbViewTableRecord, OdDbAbstractViewTableRecord, u"VIEW")
KIT_DB_DEFINE_CREATE(OdDbUCSTableRecord, OdDbSymbolTableRecord, u"UCS")
KIT_DB_DEFINE_CREATE(OdDbViewportTable, OdDbSymbolTable, u"VPORT")
KIT_DB_DEFINE_CREATE(OdDbViewTable, OdDbSymbolTable, u"VIEW")
KIT_DB_DEFINE_CREATE(OdDbUCSTable, OdDbSymbolTable, u"UCS")

OdDbAbstractViewTableRecord::OdDbAbstractViewTableRecord() = default;
OdDbAbstractViewTableRecord::~OdDbAbstractViewTableRecord() = default;
bool OdDbAbstractViewTableRecord::refusesDegenerate() const { return false; }

void OdDbAbstractViewTableRecord::setHeight(double height) {
  // For a viewport, zero, negative, infinite and NaN heights throw, and the old height stays.
  if (refusesDegenerate() && !(std::isfinite(height) && height > 0.0)) {
    throw OdError(eOutOfRange, OdString().format(u"Invalid viewport height %g", height));
  }
  m_height = height;
}

void OdDbAbstractViewTableRecord::setWidth(double width) {
  if (refusesDegenerate() && !(std::isfinite(width) && width > 0.0)) {
    throw OdError(eOutOfRange, OdString().format(u"Invalid viewport width %g", width));
  }
  m_width = width;
}

void OdDbAbstractViewTableRecord::setViewDirection(const OdGeVector3d& direction) {
  // The length only decides whether the direction is usable. The vector is stored as given and not
  // normalized, so (0,0,5) stays (0,0,5). Components so large that their squares overflow give an
  // infinite length and are refused as well.
  const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  if (refusesDegenerate() && !(std::isfinite(length) && length > 0.0)) {
    throw OdError(eOutOfRange, u"A viewport's view direction may not be zero");
  }
  m_direction = direction;
}

void OdDbAbstractViewTableRecord::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const {
  origin = m_ucsOrigin;
  xAxis = m_ucsX;
  yAxis = m_ucsY;
}

void OdDbAbstractViewTableRecord::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                         const OdGeVector3d& yAxis) {
  // The axes are kept as given, neither normalized nor made perpendicular, and getUcs returns the
  // same values.
  m_ucsOrigin = origin;
  m_ucsX = xAxis;
  m_ucsY = yAxis;
}

OdDbViewportTableRecord::OdDbViewportTableRecord() = default;
OdDbViewportTableRecord::~OdDbViewportTableRecord() = default;
// The ordinary character rules refuse the asterisk, so this name needs its own permission; case
// does not matter.
bool OdDbViewportTableRecord::isSpecialName(const OdString& name) const { return name.iCompare(u"*Active") == 0; }
bool OdDbViewportTableRecord::refusesDegenerate() const { return true; }

OdDbViewTableRecord::OdDbViewTableRecord() = default;
OdDbViewTableRecord::~OdDbViewTableRecord() = default;
OdDbUCSTableRecord::OdDbUCSTableRecord() = default;
OdDbUCSTableRecord::~OdDbUCSTableRecord() = default;

OdDbViewportTable::OdDbViewportTable() = default;
OdDbViewportTable::~OdDbViewportTable() = default;
OdRxClass* OdDbViewportTable::recordClass() const { return OdDbViewportTableRecord::desc(); }
// Goes together with isSpecialName of the record: that one lets the name in, this one lets several
// records hold it. Without it a second "*Active" viewport would be refused as a duplicate.
bool OdDbViewportTable::allowsDuplicate(const OdString& name) const { return name.iCompare(u"*Active") == 0; }

OdDbViewTable::OdDbViewTable() = default;
OdDbViewTable::~OdDbViewTable() = default;
OdRxClass* OdDbViewTable::recordClass() const { return OdDbViewTableRecord::desc(); }

OdDbUCSTable::OdDbUCSTable() = default;
OdDbUCSTable::~OdDbUCSTable() = default;
OdRxClass* OdDbUCSTable::recordClass() const { return OdDbUCSTableRecord::desc(); }
