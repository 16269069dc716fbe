// Viewports.
#include "kit/OdDbViewport.h"

#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"
#include "kit/ge/OdGeTolerances_p.h"

using namespace kitent;

// Stores the placement, view values, frozen layers and coordinate system of a viewport. Plain
// values are repaired on entry, whereas grid or snap increments and coordinate axes that cannot be
// used are refused with an exception. The frozen layer list holds no null ids and no duplicates as
// long as it is changed through the freeze and thaw methods.
KIT_DB_DEFINE_CREATE(OdDbViewport, OdDbEntity, u"VIEWPORT")

OdDbViewport::OdDbViewport() = default;
OdDbViewport::~OdDbViewport() = default;

namespace {

// These overloads share one name so that the setter macro below can repair a value of any listed
// type by overload resolution.
double safe(double v) { return finiteOr0(v); }
OdGePoint3d safe(const OdGePoint3d& p) { return finitePoint(p); }
OdGePoint2d safe(const OdGePoint2d& p) { return OdGePoint2d(finiteOr0(p.x), finiteOr0(p.y)); }

// Both components must be finite and non-zero; negative increments pass.
bool isIncrement(const OdGeVector2d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && v.x != 0.0 && v.y != 0.0; }

}  // namespace

void OdDbViewport::freezeLayersInViewport(const OdDbObjectIdArray& layers) {
  for (const OdDbObjectId& id : layers) {
    if (!id.isNull() && !isLayerFrozenInViewport(id)) m_frozenLayers.append(id);
  }
}

// Rebuilds the list in its old order without the given ids. Ids that were not frozen are ignored.
void OdDbViewport::thawLayersInViewport(const OdDbObjectIdArray& layers) {
  OdDbObjectIdArray kept;
  for (const OdDbObjectId& id : m_frozenLayers) {
    bool thawed = false;
    for (const OdDbObjectId& t : layers) thawed = thawed || t == id;
    if (!thawed) kept.append(id);
  }
  m_frozenLayers = kept;
}

bool OdDbViewport::isLayerFrozenInViewport(const OdDbObjectId& layer) const {
  for (const OdDbObjectId& id : m_frozenLayers) {
    if (id == layer) return true;
  }
  return false;
}

void OdDbViewport::setUcs(const OdDbObjectId& ucs) {
  // Copies the record's origin and axes, so later edits of the record do not reach the viewport.
  // If the id does not open as such a record, the coordinates stay and only the id is stored.
  if (OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::cast(ucs.openObject(OdDb::kForRead))) {
    setUcs(record->origin(), record->xAxis(), record->yAxis());
  }
  m_ucsName = ucs;
}

// Expands to one setter for each entry of KIT_VIEWPORT_VALUES. A new entry needs a type that one
// of the safe overloads accepts.
#define KIT_VIEWPORT_DEFINE(T, name, Name, init) \
  void OdDbViewport::set##Name(const T& value) { m_##name = safe(value); }
KIT_VIEWPORT_VALUES(KIT_VIEWPORT_DEFINE)
#undef KIT_VIEWPORT_DEFINE

void OdDbViewport::setViewDirection(const OdGeVector3d& direction) { m_viewDirection = repairNormal(direction); }

void OdDbViewport::setSnapIncrement(const OdGeVector2d& increment) {
  if (!isIncrement(increment)) {
    throw OdError(eInvalidInput);
  }
  m_snapIncrement = increment;
}

void OdDbViewport::setGridIncrement(const OdGeVector2d& increment) {
  if (!isIncrement(increment)) {
    throw OdError(eInvalidInput);
  }
  m_gridIncrement = increment;
}

void OdDbViewport::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const {
  origin = m_ucsOrigin;
  xAxis = m_ucsX;
  yAxis = m_ucsY;
}

// Axes are stored with unit length but are not made perpendicular: (2, 0, 0) and (1, 1, 0) become
// (1, 0, 0) and about (0.707, 0.707, 0). Parallel axes span no plane and throw before any member
// changes.
void OdDbViewport::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) {
  if (!isFinite(origin) || !isFinite(xAxis) || !isFinite(yAxis) || xAxis.isZeroLength() || yAxis.isZeroLength() ||
      xAxis.isParallelTo(yAxis)) {
    throw OdError(eInvalidInput);
  }
  m_ucsOrigin = origin;
  m_ucsX = xAxis.normal();
  m_ucsY = yAxis.normal();
}

OdResult OdDbViewport::getGeomExtents(OdGeExtents3d& extents) const {
  // A 4 by 3 viewport centred at (10, 10) reaches from (8, 8.5) to (12, 11.5).
  const OdGeVector3d half(m_width / 2, m_height / 2, 0.0);
  extents = OdGeExtents3d(m_centerPoint - half, m_centerPoint + half);
  return eOk;
}

OdResult OdDbViewport::transformBy(const OdGeMatrix3d& matrix) {
  const PlanarImage image = planarImage(matrix, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  const OdGePoint3d centre = matrix * m_centerPoint;
  // Width and height describe a box along the X and Y axes, so a tilt, an uneven scale or a turn
  // that takes the X axis off its line cannot be stored and is refused. The last test is relative
  // to the image length and therefore independent of scale.
  if (!image.valid || !isConformal(image) || !isFinite(centre) || !image.normal.isEqualTo(OdGeVector3d::kZAxis) ||
      std::fabs(image.x.y) > OdGeTolerances::kNoLength * image.x.length()) {
    return eNotApplicable;
  }
  // One factor serves both sides because the image is conformal: scale 2 turns 4 by 3 into 8 by 6.
  const double scale = image.x.length();
  m_centerPoint = centre;
  m_width *= scale;
  m_height *= scale;
  return eOk;
}
