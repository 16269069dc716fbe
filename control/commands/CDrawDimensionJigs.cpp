// The dimension jigs.
#include "control/commands/CDrawDimensionJigs.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"

#include "base/KvMath.h"

namespace {

// Each of the five samplers in this file passes this mode to acquirePoint, so all the dimension
// jigs acquire the cursor in the same way.
constexpr int kPointMode = 3;

//! What the radius and diameter dimensions take of the picked arc or circle near a point.
struct RoundPick {
  // ReadRoundPick fills these fields and both UpdateFromPoint methods copy them into their
  // dimension.
  KcGePoint3d centre;
  KcGePoint3d chord;  //!< the curve's point closest to the point
  double startAngle = 0.0;
  double endAngle = 0.0;  //!< not below the start angle
};

//! The arc's or circle's centre, closest point to `p` (the point at angle 0 when there is none) and
//! extension-arc angles; false when the entity does not open or is neither.
bool ReadRoundPick(const KcDbObjectId& id, const KcGePoint3d& p, RoundPick& pick) {
  // The curve pointers taken below are borrowed from this opened entity, so they must not be used
  // after the function returns.
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return false;
  }
  const KcDbCurve* curve = nullptr;
  // The radius is kept only for the fallback chord point at the end.
  double radius = 0.0;
  if (const auto* arc = KcDbArc::cast(entity.object())) {
    curve = arc;
    pick.centre = arc->center();
    radius = arc->radius();
    pick.startAngle = arc->startAngle();
    pick.endAngle = arc->endAngle();
    // An arc that crosses angle 0 has an end angle smaller than its start. One from 5.5 to 0.8
    // gets the end 0.8 + 2π = 7.08, so the sweep stays positive at about 1.58.
    if (pick.endAngle < pick.startAngle) {
      pick.endAngle += KvBase::k2PI;
    }
  } else if (const auto* circle = KcDbCircle::cast(entity.object())) {
    curve = circle;
    pick.centre = circle->center();
    radius = circle->radius();
    // A circle has no ends of its own, so its extension arc is the full turn.
    pick.startAngle = 0.0;
    pick.endAngle = KvBase::k2PI;
  } else {
    return false;
  }
  if (curve->getClosestPointTo(p, pick.chord, false) != Kcad::eOk) {
    // A curve with centre (10, 5) and radius 3 gives (13, 5) here, so the caller still gets a
    // chord point on the curve.
    pick.chord = pick.centre + KcGeVector3d(1, 0, 0) * radius;
  }
  return true;
}

}  // namespace

// --- Linear and angular dimensions: the cursor moves the dimension line or arc.

KcEdJig::DragStatus CDrawAlignedDimensionJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointMode);
  // Other statuses go back to the drag loop unchanged, and the dimension keeps the position of the
  // last normal sample.
  if (status == kNormal) {
    m_pDimension->setDimLinePoint(point);
    // The rebuild has to follow the setter, since the block is made from the point just stored.
    m_pDimension->recomputeDimBlock(true);
  }
  return status;
}

KcDbEntity* CDrawAlignedDimensionJig::DragEntity() { return m_pDimension; }

KcEdJig::DragStatus CDrawRotatedDimensionJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointMode);
  if (status == kNormal) {
    m_pDimension->setDimLinePoint(point);
    m_pDimension->recomputeDimBlock(true);
  }
  return status;
}

KcDbEntity* CDrawRotatedDimensionJig::DragEntity() { return m_pDimension; }

KcEdJig::DragStatus CDraw2LineAngularDimensionJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointMode);
  if (status == kNormal) {
    // This dimension measures an angle, so the cursor sets the point its arc passes through
    // instead of a dimension-line point.
    m_pDimension->setArcPoint(point);
    m_pDimension->recomputeDimBlock(true);
  }
  return status;
}

KcDbEntity* CDraw2LineAngularDimensionJig::DragEntity() { return m_pDimension; }

// --- Radius and diameter dimensions: the cursor moves the text and the chord point along the curve.

CDrawRadialDimensionJig::CDrawRadialDimensionJig(KcDbRadialDimension* dimension, const KcDbObjectId& entity,
                                                 const KcGePoint3d& pick)
    : m_pDimension(dimension), m_entity(entity) {
  // The result is ignored: when the entity cannot be read, the dimension keeps the values it came
  // with. The block is not rebuilt here but at the first sample that succeeds.
  UpdateFromPoint(pick);
}

KcEdJig::DragStatus CDrawRadialDimensionJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointMode);
  if (status != kNormal) {
    return status;
  }
  // A failed read skips the rebuild but still reports a normal sample, so the drag goes on with
  // the dimension as it was.
  if (UpdateFromPoint(point)) {
    m_pDimension->recomputeDimBlock(true);
  }
  return kNormal;
}

KcDbEntity* CDrawRadialDimensionJig::DragEntity() { return m_pDimension; }

bool CDrawRadialDimensionJig::UpdateFromPoint(const KcGePoint3d& p) {
  RoundPick pick;
  // Everything is read before the first setter runs, so a failure never leaves the dimension half
  // updated.
  if (!ReadRoundPick(m_entity, p, pick)) {
    return false;
  }
  m_pDimension->setCenter(pick.centre);
  m_pDimension->setChordPoint(pick.chord);
  // The text follows the cursor itself, while the chord point stays on the curve.
  m_pDimension->setTextPosition(p);
  m_pDimension->setExtArcEndAngle(pick.endAngle);
  m_pDimension->setExtArcStartAngle(pick.startAngle);
  return true;
}

CDrawDiametricDimensionJig::CDrawDiametricDimensionJig(KcDbDiametricDimension* dimension, const KcDbObjectId& entity,
                                                       const KcGePoint3d& pick)
    : m_pDimension(dimension), m_entity(entity) {
  UpdateFromPoint(pick);
}

KcEdJig::DragStatus CDrawDiametricDimensionJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointMode);
  if (status != kNormal) {
    return status;
  }
  // As in the radial jig, a failed read leaves the last good dimension on show and does not end
  // the drag.
  if (UpdateFromPoint(point)) {
    m_pDimension->recomputeDimBlock(true);
  }
  return kNormal;
}

KcDbEntity* CDrawDiametricDimensionJig::DragEntity() { return m_pDimension; }

bool CDrawDiametricDimensionJig::UpdateFromPoint(const KcGePoint3d& p) {
  RoundPick pick;
  if (!ReadRoundPick(m_entity, p, pick)) {
    return false;
  }
  m_pDimension->setChordPoint(pick.chord);
  // Going twice the way from the chord point to the centre gives the opposite end of the diameter.
  // With the chord point (13, 5) and the centre (10, 5) this is (13, 5) + (-3, 0) * 2 = (7, 5).
  m_pDimension->setFarChordPoint(pick.chord + (pick.centre - pick.chord) * 2.0);
  m_pDimension->setTextPosition(p);
  m_pDimension->setExtArcEndAngle(pick.endAngle);
  m_pDimension->setExtArcStartAngle(pick.startAngle);
  return true;
}
