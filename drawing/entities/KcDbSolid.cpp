// KcDbSolid and KcDbTrace: corners, record, extents and the filled drawing.
#include "drawing/entities/KcDbSolid.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/graphics/KcGiWorldDraw.h"

#include "geometry/KcGeContext.h"

#include <algorithm>

namespace {

// Fills corners 0 to 3 in the order writeCorners files them. The first failing read ends the loop,
// so a failure at corner 2 leaves corners 0 and 1 new and corners 2 and 3 as they were.
Kcad::ErrorStatus readCorners(KcDbDwgFiler* filer, KcGePoint3d* corners) {
  for (int i = 0; i < 4; ++i) {
    const Kcad::ErrorStatus status = filer->readPoint3d(&corners[i]);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  return Kcad::eOk;
}

// The record is exactly four points with no count in front, so the number and order of writes here
// must stay in step with readCorners.
Kcad::ErrorStatus writeCorners(KcDbDwgFiler* filer, const KcGePoint3d* corners) {
  for (int i = 0; i < 4; ++i) {
    const Kcad::ErrorStatus status = filer->writePoint3d(corners[i]);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  return Kcad::eOk;
}

void cornerExtents(const KcGePoint3d* c, KcDbExtents& extents) {
  // Seeding both from corner 0 gives the loop a real point to compare with. Corners (0,0,0),
  // (4,0,0), (0,3,1), (4,3,1) end as lo (0,0,0) and hi (4,3,1); heights count here, although
  // drawCorners drops them.
  KcGePoint3d lo = c[0], hi = c[0];
  for (int i = 1; i < 4; ++i) {
    lo.set(std::min(lo.x, c[i].x), std::min(lo.y, c[i].y), std::min(lo.z, c[i].z));
    hi.set(std::max(hi.x, c[i].x), std::max(hi.y, c[i].y), std::max(hi.z, c[i].z));
  }
  extents.set(lo, hi);
}

bool drawCorners(KcGiWorldDraw* worldDraw, const KcGePoint3d* corners, bool trace) {
  int order[4];
  // The order is worked out from the stored corners, before their heights are dropped, so the
  // comparison of corners 0 and 3 still sees z.
  KcDbSolid::drawOrder(corners, trace, order);
  KcGePoint3d flat[4];
  for (int i = 0; i < 4; ++i) {
    flat[i] = KcGePoint3d(corners[order[i]].x, corners[order[i]].y, 0.0);
  }
  worldDraw->geometry().Solid(flat[0], flat[1], flat[2], flat[3]);
  return true;
}

}  // namespace

Kcad::ErrorStatus KcDbQuadCorners::getPointAt(unsigned short index, KcGePoint3d& point) const {
  // The index is unsigned, so a negative argument such as -1 arrives as 65535 and is refused by
  // this one comparison. No access check happens at this level; the owning entity makes it before
  // calling.
  if (index > 3) {
    return Kcad::eInvalidInput;
  }
  point = m_corners[index];
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbQuadCorners::setPointAt(unsigned short index, const KcGePoint3d& point) {
  if (index > 3) {
    return Kcad::eInvalidInput;
  }
  m_corners[index] = point;
  return Kcad::eOk;
}

void KcDbSolid::drawOrder(const KcGePoint3d* corners, bool trace, int order[4]) {
  // A square filed as (0,0), (1,0), (0,1), (1,1) comes out as 0, 1, 3, 2, which walks round its
  // outline instead of crossing over. Only a non-trace whose corners 0 and 3 agree within the
  // tolerance keeps the filed order.
  const bool stored = !trace && corners[0].isEqualTo(corners[3], KcGeContext::gTol);
  order[0] = 0;
  order[1] = 1;
  order[2] = stored ? 2 : 3;
  order[3] = stored ? 3 : 2;
}

// --- Solid

KCRX_DEFINE_MEMBERS(KcDbSolid, KcDbEntity, KcRxFamily::create<KcDbSolid>)

KcDbSolid::KcDbSolid() = default;

KcDbSolid::KcDbSolid(const KcGePoint3d& p0, const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3)
    : m_quad{{p0, p1, p2, p3}} {}

KcDbSolid::KcDbSolid(const KcGePoint3d& p0, const KcGePoint3d& p1, const KcGePoint3d& p2) : m_quad{{p0, p1, p2, p2}} {}

KcDbSolid::~KcDbSolid() = default;

Kcad::ErrorStatus KcDbSolid::getPointAt(unsigned short index, KcGePoint3d& point) const {
  readCheck();
  return m_quad.getPointAt(index, point);
}

Kcad::ErrorStatus KcDbSolid::setPointAt(unsigned short index, const KcGePoint3d& point) {
  // The write check comes before the index is tested, so a call refused with eInvalidInput has
  // already passed through it.
  writeCheck(KvWrite::kUndoRedraw);
  return m_quad.setPointAt(index, point);
}

bool KcDbSolid::worldDraw(KcGiWorldDraw* worldDraw) { return drawCorners(worldDraw, m_quad.m_corners, false); }

Kcad::ErrorStatus KcDbSolid::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  // The base class fields come first in the record. If they fail, the corners are neither read nor
  // changed, and the base status is returned.
  return status != Kcad::eOk ? status : readCorners(filer, m_quad.m_corners);
}

Kcad::ErrorStatus KcDbSolid::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  return status != Kcad::eOk ? status : writeCorners(filer, m_quad.m_corners);
}

Kcad::ErrorStatus KcDbSolid::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  cornerExtents(m_quad.m_corners, extents);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSolid::transformBy(const KcGeMatrix3d& matrix) {
  // The check has to precede the loop, because the corners are overwritten in place.
  writeCheck(KvWrite::kUndoRedraw);
  for (KcGePoint3d& c : m_quad.m_corners) {
    c.transformBy(matrix);
  }
  return Kcad::eOk;
}

// --- Trace

KCRX_DEFINE_MEMBERS(KcDbTrace, KcDbEntity, KcRxFamily::create<KcDbTrace>)

KcDbTrace::KcDbTrace() = default;

KcDbTrace::KcDbTrace(const KcGePoint3d& p0, const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3)
    : m_quad{{p0, p1, p2, p3}} {}

KcDbTrace::~KcDbTrace() = default;

Kcad::ErrorStatus KcDbTrace::getPointAt(unsigned short index, KcGePoint3d& point) const {
  readCheck();
  return m_quad.getPointAt(index, point);
}

Kcad::ErrorStatus KcDbTrace::setPointAt(unsigned short index, const KcGePoint3d& point) {
  writeCheck(KvWrite::kUndoRedraw);
  return m_quad.setPointAt(index, point);
}

// The flag is the only difference from the solid's drawing: with true, drawOrder ignores whether
// corners 0 and 3 coincide.
bool KcDbTrace::worldDraw(KcGiWorldDraw* worldDraw) { return drawCorners(worldDraw, m_quad.m_corners, true); }

Kcad::ErrorStatus KcDbTrace::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  return status != Kcad::eOk ? status : readCorners(filer, m_quad.m_corners);
}

Kcad::ErrorStatus KcDbTrace::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  // Must mirror dwgInFields: base fields, then corners, with nothing of the corners written when
  // the base part fails.
  const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  return status != Kcad::eOk ? status : writeCorners(filer, m_quad.m_corners);
}

Kcad::ErrorStatus KcDbTrace::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  cornerExtents(m_quad.m_corners, extents);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbTrace::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  for (KcGePoint3d& c : m_quad.m_corners) {
    c.transformBy(matrix);
  }
  return Kcad::eOk;
}
