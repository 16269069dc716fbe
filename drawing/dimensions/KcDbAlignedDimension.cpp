// KcDbAlignedDimension: the kind's record, its accessors, filing and transform.
#include "drawing/dimensions/KcDbAlignedDimension.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/dimensions/KcDbDimensionGeometry_p.h"
#include "drawing/dimensions/KcDbDimensionImp.h"

#include "base/UseMemPoolBaseObject.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix3d.h"

#include <cmath>

//! The kind's own values, in record order.
class KcDbAlignedDimensionImp : public UseMemPoolBaseObject {
 public:
  KcGePoint3d m_xLine1;
  KcGePoint3d m_xLine2;
  KcGePoint3d m_dimLine;
  double m_oblique;
};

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
  filer->readPoint3d(&m_pRecord->m_xLine1);
  filer->readPoint3d(&m_pRecord->m_xLine2);
  filer->readPoint3d(&m_pRecord->m_dimLine);
  filer->readDouble(&m_pRecord->m_oblique);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbAlignedDimension::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbDimension::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writePoint3d(m_pRecord->m_xLine1);
  filer->writePoint3d(m_pRecord->m_xLine2);
  filer->writePoint3d(m_pRecord->m_dimLine);
  filer->writeDouble(m_pRecord->m_oblique);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbAlignedDimension::transformBy(const KcGeMatrix3d& matrix) {
  dimWriteCheck();
  transformTextAndMark(matrix);
  m_pRecord->m_xLine1 = matrix * m_pRecord->m_xLine1;
  m_pRecord->m_xLine2 = matrix * m_pRecord->m_xLine2;
  m_pRecord->m_dimLine = matrix * m_pRecord->m_dimLine;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbAlignedDimension::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&,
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

Kcad::ErrorStatus KcDbAlignedDimension::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  dimWriteCheck();
  if (indices.isEmpty()) {
    return Kcad::eOk;
  }
  switch (indices[0]) {
    case 0:
      m_pRecord->m_xLine1 += offset;
      realign();
      break;
    case 1:
      m_pRecord->m_xLine2 += offset;
      realign();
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

void KcDbAlignedDimension::realign() {
  KcGePoint3d closest;
  if (!KvDimGeometry::closestOnLine(m_pRecord->m_xLine1, m_pRecord->m_xLine2, m_pRecord->m_dimLine, closest)) {
    return;  // the origins coincide: no line to keep the offset from
  }
  closest.z = 0.0;
  const KcGePoint3d middle = m_pRecord->m_xLine1 + (m_pRecord->m_xLine2 - m_pRecord->m_xLine1) * 0.5;
  m_pRecord->m_dimLine = middle + (m_pRecord->m_dimLine - closest);
}
