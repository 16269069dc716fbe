// CMyDoubleLine: the definitions of what CMyDoubleLine.h declares (described there).
#include "plugins/showcase/CMyDoubleLine.h"

#include "plugins/showcase/EntityDrawing.h"
#include "plugins/showcase/ShowcaseClasses.h"

#include "base/KvConstants.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/runtime/KcDbExtents.h"

#include "geometry/KcGePoint2d.h"

#include <cmath>
#include <new>
#include <utility>

namespace {
constexpr double kQuarterTurn = KvConst::kHalfPi;
constexpr double kSquareTolerance = 1e-10;
}  // namespace

SHOWCASE_DEFINE_MEMBERS(CMyDoubleLine, u"CMyDoubleLine")

KcRxClass* CMyDoubleLine::registerClass() {
  return Showcase::RegisterEntityClass({u"CMyDoubleLine", u"MyDoubleLine", u"TarvoObj MyDoubleLine Custom Entity"},
                                       &create, gpDesc);
}

KcRxObject* CMyDoubleLine::create() { return new (std::nothrow) CMyDoubleLine(); }

CMyDoubleLine::CMyDoubleLine() : m_polyline(std::make_unique<KcDbPolyline>()) {}

CMyDoubleLine::~CMyDoubleLine() = default;

const KcDbPolyline* CMyDoubleLine::polyline() const {
  assertReadEnabled();
  return m_polyline.get();
}

void CMyDoubleLine::setPolyline(KcDbPolyline* polyline) {
  assertWriteEnabled();
  m_polyline.reset(polyline != nullptr ? polyline : new KcDbPolyline());
}

double CMyDoubleLine::offsetDistance() const {
  assertReadEnabled();
  return m_offsetDistance;
}

void CMyDoubleLine::setOffsetDistance(double distance) {
  assertWriteEnabled();
  m_offsetDistance = distance;
}

bool CMyDoubleLine::worldDraw(KcGiWorldDraw* worldDraw) {
  assertReadEnabled();
  return Showcase::DrawExploded(*this, worldDraw);
}

Kcad::ErrorStatus CMyDoubleLine::dwgOutFields(KcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (Showcase::CarriesCommonData(filer)) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  filer->writeInt32(kRecordVersion);
  filer->writeDouble(m_offsetDistance);
  const unsigned int count = m_polyline->numVerts();
  filer->writeInt32(static_cast<std::int32_t>(count));
  for (unsigned int i = 0; i < count; ++i) {
    KcGePoint3d vertex;
    double bulge = 0.0;
    m_polyline->getPointAt(i, vertex);
    m_polyline->getBulgeAt(i, bulge);
    filer->writePoint3d(vertex);
    filer->writeDouble(bulge);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus CMyDoubleLine::dwgInFields(KcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (Showcase::CarriesCommonData(filer)) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  std::int32_t version = 0;
  filer->readInt32(&version);
  filer->readDouble(&m_offsetDistance);
  std::int32_t count = 0;
  if (filer->readInt32(&count) != Kcad::eOk) {
    count = 0;
  }
  auto polyline = std::make_unique<KcDbPolyline>();
  for (std::int32_t i = 0; i < count; ++i) {
    KcGePoint3d vertex;
    double bulge = 0.0;
    // A record cut short ends the vertices where it ends.
    if (filer->readPoint3d(&vertex) != Kcad::eOk || filer->readDouble(&bulge) != Kcad::eOk) {
      break;
    }
    polyline->addVertexAt(polyline->numVerts(), KcGePoint2d(vertex.x, vertex.y), bulge, -1.0, -1.0);
  }
  m_polyline = std::move(polyline);
  return Kcad::eOk;
}

Kcad::ErrorStatus CMyDoubleLine::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                               KcArray<int>& geomIds) const {
  assertReadEnabled();
  return m_polyline->getGripPoints(points, snapModes, geomIds);
}

Kcad::ErrorStatus CMyDoubleLine::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  assertWriteEnabled();
  return m_polyline->moveGripPointsAt(indices, offset);
}

Kcad::ErrorStatus CMyDoubleLine::getGeomExtents(KcDbExtents& extents) const {
  assertReadEnabled();
  return m_polyline->getGeomExtents(extents);
}

bool CMyDoubleLine::sidePoint(KcGePoint3d& point) const {
  KcGePoint3d start;
  KcGeVector3d direction;
  if (m_polyline->getPointAt(0, start) != Kcad::eOk || m_polyline->getFirstDeriv(start, direction) != Kcad::eOk) {
    return false;
  }
  direction.rotateBy(kQuarterTurn, -KcGeVector3d::kZAxis);
  if (direction.dotProduct(KcGeVector3d::kYAxis) > 0.0) {
    direction = -direction;
  }
  if (std::abs(direction.dotProduct(KcGeVector3d::kXAxis)) <= kSquareTolerance) {
    direction = KcGeVector3d::kXAxis;
  }
  direction.normalize();
  point = start + direction * m_offsetDistance;
  return true;
}

Kcad::ErrorStatus CMyDoubleLine::explode(KcArray<void*>& entities) const {
  assertReadEnabled();
  KcRxObject* copy = m_polyline->clone();
  KcDbEntity* entity = KcDbEntity::cast(copy);
  if (entity == nullptr) {
    delete copy;
    return Kcad::eInvalidInput;
  }
  entities.append(entity);
  KcGePoint3d side;
  if (m_polyline->numVerts() < 2 || !sidePoint(side)) {
    return Kcad::eOk;
  }
  m_polyline->getOffsetCurvesEx(m_offsetDistance, entities, side);
  return Kcad::eOk;
}
