// KcDb3PointAngularDimension: the kind's record, its accessors, filing and transform.
#include "drawing/dimensions/KcDb3PointAngularDimension.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/dimensions/KcDbDimensionImp.h"

#include "base/UseMemPoolBaseObject.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix3d.h"

#include <cmath>

//! The kind's own values, in record order.
class KcDb3PointAngularDimensionImp : public UseMemPoolBaseObject {
 public:
  KcGePoint3d m_center;
  KcGePoint3d m_xLine1;
  KcGePoint3d m_xLine2;
  KcGePoint3d m_arc;
  bool m_extArcOn{false};
};

KCRX_DEFINE_MEMBERS(KcDb3PointAngularDimension, KcDbDimension, KcRxFamily::create<KcDb3PointAngularDimension>)

KcDb3PointAngularDimension::KcDb3PointAngularDimension() : m_pRecord(new KcDb3PointAngularDimensionImp()) {}

KcDb3PointAngularDimension::KcDb3PointAngularDimension(const KcGePoint3d& centerPoint, const KcGePoint3d& xLine1Point,
                                                       const KcGePoint3d& xLine2Point, const KcGePoint3d& arcPoint,
                                                       const XCHAR* text, KcDbObjectId style)
    : m_pRecord(new KcDb3PointAngularDimensionImp()) {
  m_pRecord->m_center = centerPoint;
  m_pRecord->m_xLine1 = xLine1Point;
  m_pRecord->m_xLine2 = xLine2Point;
  m_pRecord->m_arc = arcPoint;
  if (text) {
    setDimensionText(text);
  }
  if (!style.isNull()) {
    setDimensionStyle(style);
  }
}

KcDb3PointAngularDimension::~KcDb3PointAngularDimension() { delete m_pRecord; }

KcGePoint3d KcDb3PointAngularDimension::centerPoint() const {
  readCheck();
  return m_pRecord->m_center;
}

Kcad::ErrorStatus KcDb3PointAngularDimension::setCenterPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_center = value;
  return Kcad::eOk;
}

KcGePoint3d KcDb3PointAngularDimension::xLine1Point() const {
  readCheck();
  return m_pRecord->m_xLine1;
}

Kcad::ErrorStatus KcDb3PointAngularDimension::setXLine1Point(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_xLine1 = value;
  return Kcad::eOk;
}

KcGePoint3d KcDb3PointAngularDimension::xLine2Point() const {
  readCheck();
  return m_pRecord->m_xLine2;
}

Kcad::ErrorStatus KcDb3PointAngularDimension::setXLine2Point(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_xLine2 = value;
  return Kcad::eOk;
}

KcGePoint3d KcDb3PointAngularDimension::arcPoint() const {
  readCheck();
  return m_pRecord->m_arc;
}

Kcad::ErrorStatus KcDb3PointAngularDimension::setArcPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_arc = value;
  return Kcad::eOk;
}

bool KcDb3PointAngularDimension::extArcOn() const {
  readCheck();
  return m_pRecord->m_extArcOn;
}

Kcad::ErrorStatus KcDb3PointAngularDimension::setExtArcOn(bool value) {
  dimWriteCheck();
  m_pRecord->m_extArcOn = value;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDb3PointAngularDimension::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbDimension::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->readPoint3d(&m_pRecord->m_center);
  filer->readPoint3d(&m_pRecord->m_xLine1);
  filer->readPoint3d(&m_pRecord->m_xLine2);
  filer->readPoint3d(&m_pRecord->m_arc);
  m_pRecord->m_extArcOn = false;
  filer->readBool(&m_pRecord->m_extArcOn);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDb3PointAngularDimension::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbDimension::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writePoint3d(m_pRecord->m_center);
  filer->writePoint3d(m_pRecord->m_xLine1);
  filer->writePoint3d(m_pRecord->m_xLine2);
  filer->writePoint3d(m_pRecord->m_arc);
  filer->writeBool(m_pRecord->m_extArcOn);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDb3PointAngularDimension::transformBy(const KcGeMatrix3d& matrix) {
  KcDbDimension::transformBy(matrix);
  m_pRecord->m_center = matrix * m_pRecord->m_center;
  m_pRecord->m_xLine1 = matrix * m_pRecord->m_xLine1;
  m_pRecord->m_xLine2 = matrix * m_pRecord->m_xLine2;
  m_pRecord->m_arc = matrix * m_pRecord->m_arc;
  return Kcad::eOk;
}
