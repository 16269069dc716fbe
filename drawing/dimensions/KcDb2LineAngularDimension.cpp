// KcDb2LineAngularDimension: the kind's record, its accessors, filing and transform.
#include "drawing/dimensions/KcDb2LineAngularDimension.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/dimensions/KcDbDimensionImp.h"

#include "base/UseMemPoolBaseObject.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix3d.h"

#include <cmath>

//! The kind's own values, in record order.
class KcDb2LineAngularDimensionImp : public UseMemPoolBaseObject {
 public:
  KcGePoint3d m_line1Start;
  KcGePoint3d m_line1End;
  KcGePoint3d m_line2Start;
  KcGePoint3d m_line2End;
  KcGePoint3d m_arc;
  bool m_extArcOn{false};
};

KCRX_DEFINE_MEMBERS(KcDb2LineAngularDimension, KcDbDimension, KcRxFamily::create<KcDb2LineAngularDimension>)

KcDb2LineAngularDimension::KcDb2LineAngularDimension() : m_pRecord(new KcDb2LineAngularDimensionImp()) {}

KcDb2LineAngularDimension::KcDb2LineAngularDimension(const KcGePoint3d& xLine1Start, const KcGePoint3d& xLine1End,
                                                     const KcGePoint3d& xLine2Start, const KcGePoint3d& xLine2End,
                                                     const KcGePoint3d& arcPoint, const XCHAR* text, KcDbObjectId style)
    : m_pRecord(new KcDb2LineAngularDimensionImp()) {
  m_pRecord->m_line1Start = xLine1Start;
  m_pRecord->m_line1End = xLine1End;
  m_pRecord->m_line2Start = xLine2Start;
  m_pRecord->m_line2End = xLine2End;
  m_pRecord->m_arc = arcPoint;
  if (text) {
    setDimensionText(text);
  }
  if (!style.isNull()) {
    setDimensionStyle(style);
  }
}

KcDb2LineAngularDimension::~KcDb2LineAngularDimension() { delete m_pRecord; }

KcGePoint3d KcDb2LineAngularDimension::xLine1Start() const {
  readCheck();
  return m_pRecord->m_line1Start;
}

Kcad::ErrorStatus KcDb2LineAngularDimension::setXLine1Start(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_line1Start = value;
  return Kcad::eOk;
}

KcGePoint3d KcDb2LineAngularDimension::xLine1End() const {
  readCheck();
  return m_pRecord->m_line1End;
}

Kcad::ErrorStatus KcDb2LineAngularDimension::setXLine1End(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_line1End = value;
  return Kcad::eOk;
}

KcGePoint3d KcDb2LineAngularDimension::xLine2Start() const {
  readCheck();
  return m_pRecord->m_line2Start;
}

Kcad::ErrorStatus KcDb2LineAngularDimension::setXLine2Start(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_line2Start = value;
  return Kcad::eOk;
}

KcGePoint3d KcDb2LineAngularDimension::xLine2End() const {
  readCheck();
  return m_pRecord->m_line2End;
}

Kcad::ErrorStatus KcDb2LineAngularDimension::setXLine2End(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_line2End = value;
  return Kcad::eOk;
}

KcGePoint3d KcDb2LineAngularDimension::arcPoint() const {
  readCheck();
  return m_pRecord->m_arc;
}

Kcad::ErrorStatus KcDb2LineAngularDimension::setArcPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_arc = value;
  return Kcad::eOk;
}

bool KcDb2LineAngularDimension::extArcOn() const {
  readCheck();
  return m_pRecord->m_extArcOn;
}

Kcad::ErrorStatus KcDb2LineAngularDimension::setExtArcOn(bool value) {
  dimWriteCheck();
  m_pRecord->m_extArcOn = value;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDb2LineAngularDimension::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbDimension::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->readPoint3d(&m_pRecord->m_line1Start);
  filer->readPoint3d(&m_pRecord->m_line1End);
  filer->readPoint3d(&m_pRecord->m_line2Start);
  filer->readPoint3d(&m_pRecord->m_line2End);
  filer->readPoint3d(&m_pRecord->m_arc);
  m_pRecord->m_extArcOn = false;
  filer->readBool(&m_pRecord->m_extArcOn);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDb2LineAngularDimension::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbDimension::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writePoint3d(m_pRecord->m_line1Start);
  filer->writePoint3d(m_pRecord->m_line1End);
  filer->writePoint3d(m_pRecord->m_line2Start);
  filer->writePoint3d(m_pRecord->m_line2End);
  filer->writePoint3d(m_pRecord->m_arc);
  filer->writeBool(m_pRecord->m_extArcOn);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDb2LineAngularDimension::transformBy(const KcGeMatrix3d& matrix) {
  dimWriteCheck();
  transformTextAndMark(matrix);
  m_pRecord->m_line1Start = matrix * m_pRecord->m_line1Start;
  m_pRecord->m_line1End = matrix * m_pRecord->m_line1End;
  m_pRecord->m_line2Start = matrix * m_pRecord->m_line2Start;
  m_pRecord->m_line2End = matrix * m_pRecord->m_line2End;
  m_pRecord->m_arc = matrix * m_pRecord->m_arc;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDb2LineAngularDimension::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&,
                                                           KcArray<int>&) const {
  readCheck();
  if (IsMoveText()) {
    const KcGePoint3d text = textPosition();
    points.append(text);
    if (!m_pRecord->m_arc.isEqualTo(text, KcGeContext::gTol)) {
      points.append(m_pRecord->m_arc);
    }
    return Kcad::eOk;
  }
  points.append(m_pRecord->m_arc);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDb2LineAngularDimension::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  dimWriteCheck();
  if (indices.isEmpty()) {
    return Kcad::eOk;
  }
  const int index = indices[0];
  const bool moveText = IsMoveText();
  if (moveText && index == 0) {
    setTextPosition(textPosition() + offset);
  } else if ((moveText && index == 1) || (!moveText && index == 0)) {
    m_pRecord->m_arc += offset;
    setTextPosition(m_pRecord->m_arc);
  }
  return Kcad::eOk;
}
