// KcDbArcDimension: the kind's record, its accessors, filing and transform.
#include "drawing/dimensions/KcDbArcDimension.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/dimensions/KcDbDimensionImp.h"

#include "base/UseMemPoolBaseObject.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix3d.h"

#include <cmath>

//! The kind's own values, in record order.
class KcDbArcDimensionImp : public UseMemPoolBaseObject {
 public:
  KcGePoint3d m_arc;
  KcGePoint3d m_xLine1;
  KcGePoint3d m_xLine2;
  KcGePoint3d m_center;
  bool m_partial{false};
  double m_startParam{0.0};
  double m_endParam{1.0};
  bool m_hasLeader{false};
  KcGePoint3d m_leader1;
  KcGePoint3d m_leader2;
  std::int32_t m_symbolType{0};
};

KCRX_DEFINE_MEMBERS(KcDbArcDimension, KcDbDimension, KcRxFamily::create<KcDbArcDimension>)

KcDbArcDimension::KcDbArcDimension() : m_pRecord(new KcDbArcDimensionImp()) {}

KcDbArcDimension::KcDbArcDimension(const KcGePoint3d& centerPoint, const KcGePoint3d& xLine1Point,
                                   const KcGePoint3d& xLine2Point, const KcGePoint3d& arcPoint, const XCHAR* text,
                                   KcDbObjectId style)
    : m_pRecord(new KcDbArcDimensionImp()) {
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

KcDbArcDimension::~KcDbArcDimension() { delete m_pRecord; }

KcGePoint3d KcDbArcDimension::arcPoint() const {
  readCheck();
  return m_pRecord->m_arc;
}

Kcad::ErrorStatus KcDbArcDimension::setArcPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_arc = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbArcDimension::xLine1Point() const {
  readCheck();
  return m_pRecord->m_xLine1;
}

Kcad::ErrorStatus KcDbArcDimension::setXLine1Point(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_xLine1 = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbArcDimension::xLine2Point() const {
  readCheck();
  return m_pRecord->m_xLine2;
}

Kcad::ErrorStatus KcDbArcDimension::setXLine2Point(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_xLine2 = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbArcDimension::centerPoint() const {
  readCheck();
  return m_pRecord->m_center;
}

Kcad::ErrorStatus KcDbArcDimension::setCenterPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_center = value;
  return Kcad::eOk;
}

bool KcDbArcDimension::isPartial() const {
  readCheck();
  return m_pRecord->m_partial;
}

Kcad::ErrorStatus KcDbArcDimension::setIsPartial(const bool& value) {
  dimWriteCheck();
  m_pRecord->m_partial = value;
  return Kcad::eOk;
}

double KcDbArcDimension::arcStartParam() const {
  readCheck();
  return m_pRecord->m_startParam;
}

Kcad::ErrorStatus KcDbArcDimension::setArcStartParam(const double& value) {
  dimWriteCheck();
  m_pRecord->m_startParam = value;
  return Kcad::eOk;
}

double KcDbArcDimension::arcEndParam() const {
  readCheck();
  return m_pRecord->m_endParam;
}

Kcad::ErrorStatus KcDbArcDimension::setArcEndParam(const double& value) {
  dimWriteCheck();
  m_pRecord->m_endParam = value;
  return Kcad::eOk;
}

bool KcDbArcDimension::hasLeader() const {
  readCheck();
  return m_pRecord->m_hasLeader;
}

Kcad::ErrorStatus KcDbArcDimension::setHasLeader(const bool& value) {
  dimWriteCheck();
  m_pRecord->m_hasLeader = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbArcDimension::leader1Point() const {
  readCheck();
  return m_pRecord->m_leader1;
}

Kcad::ErrorStatus KcDbArcDimension::setLeader1Point(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_leader1 = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbArcDimension::leader2Point() const {
  readCheck();
  return m_pRecord->m_leader2;
}

Kcad::ErrorStatus KcDbArcDimension::setLeader2Point(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_leader2 = value;
  return Kcad::eOk;
}

std::int32_t KcDbArcDimension::arcSymbolType() const {
  readCheck();
  return m_pRecord->m_symbolType;
}

Kcad::ErrorStatus KcDbArcDimension::setArcSymbolType(std::int32_t value) {
  dimWriteCheck();
  m_pRecord->m_symbolType = value;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbArcDimension::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbDimension::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->readPoint3d(&m_pRecord->m_arc);
  filer->readPoint3d(&m_pRecord->m_xLine1);
  filer->readPoint3d(&m_pRecord->m_xLine2);
  filer->readPoint3d(&m_pRecord->m_center);
  m_pRecord->m_partial = false;
  filer->readBool(&m_pRecord->m_partial);
  filer->readDouble(&m_pRecord->m_startParam);
  filer->readDouble(&m_pRecord->m_endParam);
  m_pRecord->m_hasLeader = false;
  filer->readBool(&m_pRecord->m_hasLeader);
  filer->readPoint3d(&m_pRecord->m_leader1);
  filer->readPoint3d(&m_pRecord->m_leader2);
  filer->readInt(&m_pRecord->m_symbolType);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbArcDimension::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbDimension::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writePoint3d(m_pRecord->m_arc);
  filer->writePoint3d(m_pRecord->m_xLine1);
  filer->writePoint3d(m_pRecord->m_xLine2);
  filer->writePoint3d(m_pRecord->m_center);
  filer->writeBool(m_pRecord->m_partial);
  filer->writeDouble(m_pRecord->m_startParam);
  filer->writeDouble(m_pRecord->m_endParam);
  filer->writeBool(m_pRecord->m_hasLeader);
  filer->writePoint3d(m_pRecord->m_leader1);
  filer->writePoint3d(m_pRecord->m_leader2);
  filer->writeInt(m_pRecord->m_symbolType);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbArcDimension::transformBy(const KcGeMatrix3d& matrix) {
  KcDbDimension::transformBy(matrix);
  m_pRecord->m_arc = matrix * m_pRecord->m_arc;
  m_pRecord->m_xLine1 = matrix * m_pRecord->m_xLine1;
  m_pRecord->m_xLine2 = matrix * m_pRecord->m_xLine2;
  m_pRecord->m_center = matrix * m_pRecord->m_center;
  m_pRecord->m_leader1 = matrix * m_pRecord->m_leader1;
  m_pRecord->m_leader2 = matrix * m_pRecord->m_leader2;
  return Kcad::eOk;
}
