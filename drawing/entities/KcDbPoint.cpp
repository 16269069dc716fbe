// KcDbPoint: record, grips, snaps and the point display figure.
#include "drawing/entities/KcDbPoint.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/graphics/KcGiWorldDraw.h"

#include "base/KvMath.h"
#include "geometry/KcGeContext.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kNodeSnap = 4;
//! A zero "PDSIZE" draws the figure this share of the view's height large.
constexpr double kDefaultViewShare = 0.05;

//! True when the layer of `id` is named exactly "Defpoints".
bool isDefpointsLayer(const KcDbObjectId& id) {
  if (!id.isValid()) {
    return false;
  }
  KcDbObjectPointer<KcDbLayerTableRecord> layer(id, KcDb::kForRead);
  if (layer.openStatus() != Kcad::eOk) {
    return false;
  }
  const XCHAR* name = nullptr;
  if (layer->getName(name) != Kcad::eOk || !name) {
    return false;
  }
  static const XCHAR kDefpoints[] = u"Defpoints";
  for (std::size_t i = 0;; ++i) {
    if (name[i] != kDefpoints[i]) {
      return false;
    }
    if (name[i] == 0) {
      return true;
    }
  }
}

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbPoint, KcDbEntity, KcRxFamily::create<KcDbPoint>)

KcDbPoint::KcDbPoint() = default;

KcDbPoint::KcDbPoint(const KcGePoint3d& position) : m_position(position) {}

KcDbPoint::~KcDbPoint() = default;

KcGePoint3d KcDbPoint::position() const {
  readCheck();
  return m_position;
}

Kcad::ErrorStatus KcDbPoint::setPosition(const KcGePoint3d& position) {
  writeCheck(KvWrite::kUndoRedraw);
  m_position = position;
  return Kcad::eOk;
}

double KcDbPoint::ecsRotation() const {
  readCheck();
  return m_ecsRotation;
}

Kcad::ErrorStatus KcDbPoint::setEcsRotation(double rotation) {
  writeCheck(KvWrite::kUndoRedraw);
  m_ecsRotation = rotation;
  return Kcad::eOk;
}

KcDbPoint::DisplayFigure KcDbPoint::decodeDisplayMode(std::int32_t mode) {
  const std::int32_t shape = mode & 31;
  const std::int32_t flags = mode & ~31;
  if (shape > 4 || (flags & ~96) != 0) {
    return {0, false, false};
  }
  return {static_cast<int>(shape), (flags & 32) != 0, (flags & 64) != 0};
}

bool KcDbPoint::drawFigure(KcGiGeometry& geometry, const KcGePoint3d& p, std::int32_t mode, double s) {
  const DisplayFigure figure = decodeDisplayMode(mode);
  const double h = s * std::sin(KvBase::kPI / 4);
  const KcGeVector3d x(1, 0, 0), y(0, 1, 0);
  switch (figure.shape) {
    case 0:
      geometry.line(p, p);
      break;
    case 2:
      geometry.line(p + x * s, p - x * s);
      geometry.line(p + y * s, p - y * s);
      break;
    case 3: {
      // The plus turned by 45 degrees: its arms end at (+-h, +-h).
      geometry.line(p + x * h + y * h, p - x * h - y * h);
      geometry.line(p - x * h + y * h, p + x * h - y * h);
      break;
    }
    case 4:
      geometry.line(p + y * h, p);
      break;
    default:
      break;
  }
  if (figure.square) {
    const KcGePoint3d corners[4] = {p - x * h - y * h, p - x * h + y * h, p + x * h + y * h, p + x * h - y * h};
    for (int i = 0; i < 4; ++i) {
      geometry.line(corners[i], corners[(i + 1) % 4]);
    }
  }
  if (figure.circle) {
    geometry.circle(p, h, KcGeVector3d::kZAxis);
  }
  return true;
}

bool KcDbPoint::worldDraw(KcGiWorldDraw* worldDraw) {
  return drawWith(worldDraw->geometry(), worldDraw->subEntityTraits());
}

bool KcDbPoint::drawWith(KcGiGeometry& geometry, const KcGiSubEntityTraits& traits) const {
  std::int32_t mode = traits.pointDisplayMode();
  double size = traits.pointDisplaySize();
  if (isDefpointsLayer(traits.layerId())) {
    mode = 0;
    size = 1.0;
  }
  return drawFigure(geometry, m_position, mode, figureSize(size, geometry.ViewHeightInDocUnits()));
}

double KcDbPoint::figureSize(double pointSize, double viewHeight) {
  // A negative size is a percentage of the view's height, zero five percent of it; without a view
  // (no height to share) the size's absolute value, or 1 for zero.
  const bool relative = pointSize < 0.0 || KvT::IsZero(pointSize, KvBase::kDblEpsilon);
  if (!relative) {
    return pointSize;
  }
  const double share = KvT::IsZero(pointSize, KvBase::kDblEpsilon) ? kDefaultViewShare : -pointSize / 100.0;
  if (viewHeight > 0.0 && std::isfinite(viewHeight)) {
    return share * viewHeight;
  }
  return KvT::IsZero(pointSize, KvBase::kDblEpsilon) ? 1.0 : -pointSize;
}

Kcad::ErrorStatus KcDbPoint::dwgInFields(KcDbDwgFiler* filer) {
  Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  if ((status = filer->readPoint3d(&m_position)) != Kcad::eOk) {
    return status;
  }
  return filer->readDouble(&m_ecsRotation);
}

Kcad::ErrorStatus KcDbPoint::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  if ((status = filer->writePoint3d(m_position)) != Kcad::eOk) {
    return status;
  }
  return filer->writeDouble(m_ecsRotation);
}

Kcad::ErrorStatus KcDbPoint::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  extents.set(m_position, m_position);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPoint::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  points.append(m_position);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPoint::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  writeCheck(KvWrite::kUndoRedraw);
  if (!indices.isEmpty() && indices[0] == 0) {
    m_position += offset;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPoint::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d&, const KcGePoint3d&,
                                            const KcGeMatrix3d&, KcArray<KcGePoint3d>& points, KcArray<int>&) const {
  readCheck();
  if (static_cast<int>(mode) == kNodeSnap) {
    points.append(m_position);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPoint::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  m_position.transformBy(matrix);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPoint::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  writeCheck(KvWrite::kUndoRedraw);
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  m_position.transformBy(KcGeMatrix3d::mirroring(p1, p2));
  return Kcad::eOk;
}
