// KcDbRotatedDimension: the kind's record, its accessors, filing and transform.
#include "drawing/dimensions/KcDbRotatedDimension.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/dimensions/KcDbDimensionGeometry_p.h"
#include "drawing/dimensions/KcDbDimensionImp.h"

#include "base/UseMemPoolBaseObject.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix3d.h"

#include <cmath>

//! The kind's own values, in record order.
class KcDbRotatedDimensionImp : public UseMemPoolBaseObject {
 public:
  double m_rotation;
  KcGePoint3d m_xLine1;
  KcGePoint3d m_xLine2;
  KcGePoint3d m_dimLine;
  double m_oblique;
};

KCRX_DEFINE_MEMBERS(KcDbRotatedDimension, KcDbDimension, KcRxFamily::create<KcDbRotatedDimension>)

KcDbRotatedDimension::KcDbRotatedDimension() : m_pRecord(new KcDbRotatedDimensionImp()) {}

KcDbRotatedDimension::KcDbRotatedDimension(double rotation, const KcGePoint3d& xLine1Point,
                                           const KcGePoint3d& xLine2Point, const KcGePoint3d& dimLinePoint,
                                           const XCHAR* text, KcDbObjectId style)
    : m_pRecord(new KcDbRotatedDimensionImp()) {
  m_pRecord->m_rotation = rotation;
  m_pRecord->m_xLine1 = xLine1Point;
  m_pRecord->m_xLine2 = xLine2Point;
  m_pRecord->m_dimLine = dimLinePoint;
  setDimensionText(text);
  setDimensionStyle(style);
}

KcDbRotatedDimension::~KcDbRotatedDimension() { delete m_pRecord; }

double KcDbRotatedDimension::rotation() const {
  readCheck();
  return m_pRecord->m_rotation;
}

Kcad::ErrorStatus KcDbRotatedDimension::setRotation(double value) {
  dimWriteCheck();
  m_pRecord->m_rotation = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbRotatedDimension::xLine1Point() const {
  readCheck();
  return m_pRecord->m_xLine1;
}

Kcad::ErrorStatus KcDbRotatedDimension::setXLine1Point(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_xLine1 = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbRotatedDimension::xLine2Point() const {
  readCheck();
  return m_pRecord->m_xLine2;
}

Kcad::ErrorStatus KcDbRotatedDimension::setXLine2Point(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_xLine2 = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbRotatedDimension::dimLinePoint() const {
  readCheck();
  return m_pRecord->m_dimLine;
}

Kcad::ErrorStatus KcDbRotatedDimension::setDimLinePoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_dimLine = value;
  return Kcad::eOk;
}

double KcDbRotatedDimension::oblique() const {
  readCheck();
  return m_pRecord->m_oblique;
}

Kcad::ErrorStatus KcDbRotatedDimension::setOblique(double value) {
  dimWriteCheck();
  m_pRecord->m_oblique = value;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRotatedDimension::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbDimension::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->readDouble(&m_pRecord->m_rotation);
  filer->readPoint3d(&m_pRecord->m_xLine1);
  filer->readPoint3d(&m_pRecord->m_xLine2);
  filer->readPoint3d(&m_pRecord->m_dimLine);
  filer->readDouble(&m_pRecord->m_oblique);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRotatedDimension::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbDimension::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writeDouble(m_pRecord->m_rotation);
  filer->writePoint3d(m_pRecord->m_xLine1);
  filer->writePoint3d(m_pRecord->m_xLine2);
  filer->writePoint3d(m_pRecord->m_dimLine);
  filer->writeDouble(m_pRecord->m_oblique);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRotatedDimension::transformBy(const KcGeMatrix3d& matrix) {
  dimWriteCheck();
  transformTextAndMark(matrix);
  m_pRecord->m_xLine1 = matrix * m_pRecord->m_xLine1;
  m_pRecord->m_xLine2 = matrix * m_pRecord->m_xLine2;
  m_pRecord->m_dimLine = matrix * m_pRecord->m_dimLine;
  KvDimGeometry::addTurn(matrix, m_pRecord->m_rotation);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRotatedDimension::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&,
                                                      KcArray<int>&) const {
  readCheck();
  points.append(m_pRecord->m_xLine1);
  points.append(m_pRecord->m_xLine2);
  const bool moveText = IsMoveText();
  const KcGePoint3d text = textPosition();
  if (moveText) {
    points.append(text);
  }
  if (!moveText || !m_pRecord->m_dimLine.isEqualTo(text, KcGeContext::gTol)) {
    points.append(m_pRecord->m_dimLine);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRotatedDimension::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  dimWriteCheck();
  if (indices.isEmpty()) {
    return Kcad::eOk;
  }
  switch (indices[0]) {
    case 0:
      m_pRecord->m_xLine1 += offset;
      break;
    case 1:
      m_pRecord->m_xLine2 += offset;
      break;
    case 2: {
      const bool moveText = IsMoveText();
      const KcGePoint3d moved = (moveText ? textPosition() : m_pRecord->m_dimLine) + offset;
      useSetTextPosition();
      setTextPosition(moved);
      if (!moveText) {
        m_pRecord->m_dimLine = moved;
      }
      break;
    }
    case 3: {
      const KcGePoint3d moved = m_pRecord->m_dimLine + offset;
      useSetTextPosition();
      setTextPosition(moved);
      m_pRecord->m_dimLine = moved;
      break;
    }
    default:
      break;
  }
  return Kcad::eOk;
}
