// KcDbAlignedDimension: the kind's record, its accessors, filing and transform.
#include "drawing/dimensions/KcDbAlignedDimension.h"

#include "drawing/dimensions/KcDbDimensionGeometry_p.h"
#include "drawing/dimensions/KcDbDimensionImp.h"
#include "drawing/dimensions/KcDbDimensionLinear_p.h"

//! The kind's record: the shared linear values.
class KcDbAlignedDimensionImp : public KvDimLinearRecord {};

KCRX_DEFINE_MEMBERS(KcDbAlignedDimension, KcDbDimension, KcRxFamily::create<KcDbAlignedDimension>)

KcDbAlignedDimension::KcDbAlignedDimension() : m_pRecord(new KcDbAlignedDimensionImp()) {}

KcDbAlignedDimension::KcDbAlignedDimension(const KcGePoint3d& xLine1Point, const KcGePoint3d& xLine2Point,
                                           const KcGePoint3d& dimLinePoint, const XCHAR* text, KcDbObjectId style)
    : m_pRecord(new KcDbAlignedDimensionImp()) {
  m_pRecord->m_xLine1 = xLine1Point;
  m_pRecord->m_xLine2 = xLine2Point;
  m_pRecord->m_dimLine = dimLinePoint;
  setDimensionText(text);
  setDimensionStyle(style);
}

KcDbAlignedDimension::~KcDbAlignedDimension() { delete m_pRecord; }

KcGePoint3d KcDbAlignedDimension::xLine1Point() const {
  readCheck();
  return m_pRecord->m_xLine1;
}

Kcad::ErrorStatus KcDbAlignedDimension::setXLine1Point(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_xLine1 = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbAlignedDimension::xLine2Point() const {
  readCheck();
  return m_pRecord->m_xLine2;
}

Kcad::ErrorStatus KcDbAlignedDimension::setXLine2Point(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_xLine2 = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbAlignedDimension::dimLinePoint() const {
  readCheck();
  return m_pRecord->m_dimLine;
}

Kcad::ErrorStatus KcDbAlignedDimension::setDimLinePoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_dimLine = value;
  return Kcad::eOk;
}

double KcDbAlignedDimension::oblique() const {
  readCheck();
  return m_pRecord->m_oblique;
}

Kcad::ErrorStatus KcDbAlignedDimension::setOblique(double value) {
  dimWriteCheck();
  m_pRecord->m_oblique = value;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbAlignedDimension::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbDimension::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pRecord->readFields(filer);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbAlignedDimension::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbDimension::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pRecord->writeFields(filer);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbAlignedDimension::transformBy(const KcGeMatrix3d& matrix) {
  dimWriteCheck();
  transformTextAndMark(matrix);
  m_pRecord->transformBy(matrix);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbAlignedDimension::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&,
                                                      KcArray<int>&) const {
  readCheck();
  m_pRecord->appendGrips(*this, points);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbAlignedDimension::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  dimWriteCheck();
  if (indices.isEmpty()) {
    return Kcad::eOk;
  }
  if (m_pRecord->moveGrip(*this, indices[0], offset)) {
    realign();
  }
  return Kcad::eOk;
}

void KcDbAlignedDimension::realign() {
  KcGePoint3d closest;
  if (!KvDimGeometry::closestOnLine(m_pRecord->m_xLine1, m_pRecord->m_xLine2, m_pRecord->m_dimLine, closest)) {
    return;  // the origins coincide: no line to keep the offset from
  }
  closest.z = 0.0;
  const KcGePoint3d middle = m_pRecord->m_xLine1 + (m_pRecord->m_xLine2 - m_pRecord->m_xLine1) * 0.5;
  m_pRecord->m_dimLine = middle + (m_pRecord->m_dimLine - closest);
}
