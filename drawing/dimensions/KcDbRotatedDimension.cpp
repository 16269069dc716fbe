// KcDbRotatedDimension: the kind's record, its accessors, filing and transform.
#include "drawing/dimensions/KcDbRotatedDimension.h"

#include "drawing/dimensions/KcDbDimensionGeometry_p.h"
#include "drawing/dimensions/KcDbDimensionImp.h"
#include "drawing/dimensions/KcDbDimensionLinear_p.h"

//! The kind's record: the rotation, then the shared linear values.
class KcDbRotatedDimensionImp : public KvDimLinearRecord {
 public:
  double m_rotation;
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
  m_pRecord->readFields(filer);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRotatedDimension::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbDimension::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writeDouble(m_pRecord->m_rotation);
  m_pRecord->writeFields(filer);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRotatedDimension::transformBy(const KcGeMatrix3d& matrix) {
  dimWriteCheck();
  transformTextAndMark(matrix);
  m_pRecord->transformBy(matrix);
  KvDimGeometry::addTurn(matrix, m_pRecord->m_rotation);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRotatedDimension::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&,
                                                      KcArray<int>&) const {
  readCheck();
  m_pRecord->appendGrips(*this, points);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRotatedDimension::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  dimWriteCheck();
  if (indices.isEmpty()) {
    return Kcad::eOk;
  }
  m_pRecord->moveGrip(*this, indices[0], offset);
  return Kcad::eOk;
}
