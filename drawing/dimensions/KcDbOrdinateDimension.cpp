// KcDbOrdinateDimension: the kind's record, its accessors, filing and transform.
#include "drawing/dimensions/KcDbOrdinateDimension.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/dimensions/KcDbDimensionImp.h"

#include "base/UseMemPoolBaseObject.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix3d.h"

#include <cmath>

//! The kind's own values, in record order.
class KcDbOrdinateDimensionImp : public UseMemPoolBaseObject {
 public:
  bool m_usingX{false};
  bool m_usingY{false};
  KcGePoint3d m_origin;
  KcGePoint3d m_defining;
  KcGePoint3d m_leaderEnd;
};

KCRX_DEFINE_MEMBERS(KcDbOrdinateDimension, KcDbDimension, KcRxFamily::create<KcDbOrdinateDimension>)

KcDbOrdinateDimension::KcDbOrdinateDimension() : m_pRecord(new KcDbOrdinateDimensionImp()) {}

KcDbOrdinateDimension::KcDbOrdinateDimension(bool useXAxis, const KcGePoint3d& definingPoint,
                                             const KcGePoint3d& leaderEndPoint, const XCHAR* text, KcDbObjectId style)
    : m_pRecord(new KcDbOrdinateDimensionImp()) {
  m_pRecord->m_usingX = useXAxis;
  m_pRecord->m_defining = definingPoint;
  m_pRecord->m_leaderEnd = leaderEndPoint;
  if (text) {
    setDimensionText(text);
  }
  if (!style.isNull()) {
    setDimensionStyle(style);
  }
}

KcDbOrdinateDimension::~KcDbOrdinateDimension() { delete m_pRecord; }

bool KcDbOrdinateDimension::isUsingXAxis() const {
  readCheck();
  return m_pRecord->m_usingX;
}

bool KcDbOrdinateDimension::isUsingYAxis() const {
  readCheck();
  return m_pRecord->m_usingY;
}

KcGePoint3d KcDbOrdinateDimension::origin() const {
  readCheck();
  return m_pRecord->m_origin;
}

Kcad::ErrorStatus KcDbOrdinateDimension::setOrigin(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_origin = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbOrdinateDimension::definingPoint() const {
  readCheck();
  return m_pRecord->m_defining;
}

Kcad::ErrorStatus KcDbOrdinateDimension::setDefiningPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_defining = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbOrdinateDimension::leaderEndPoint() const {
  readCheck();
  return m_pRecord->m_leaderEnd;
}

Kcad::ErrorStatus KcDbOrdinateDimension::setLeaderEndPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_leaderEnd = value;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbOrdinateDimension::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbDimension::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pRecord->m_usingX = false;
  filer->readBool(&m_pRecord->m_usingX);
  m_pRecord->m_usingY = false;
  filer->readBool(&m_pRecord->m_usingY);
  filer->readPoint3d(&m_pRecord->m_origin);
  filer->readPoint3d(&m_pRecord->m_defining);
  filer->readPoint3d(&m_pRecord->m_leaderEnd);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbOrdinateDimension::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbDimension::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writeBool(m_pRecord->m_usingX);
  filer->writeBool(m_pRecord->m_usingY);
  filer->writePoint3d(m_pRecord->m_origin);
  filer->writePoint3d(m_pRecord->m_defining);
  filer->writePoint3d(m_pRecord->m_leaderEnd);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbOrdinateDimension::transformBy(const KcGeMatrix3d& matrix) {
  KcDbDimension::transformBy(matrix);
  m_pRecord->m_origin = matrix * m_pRecord->m_origin;
  m_pRecord->m_defining = matrix * m_pRecord->m_defining;
  m_pRecord->m_leaderEnd = matrix * m_pRecord->m_leaderEnd;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbOrdinateDimension::useXAxis() {
  dimWriteCheck();
  m_pRecord->m_usingX = true;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbOrdinateDimension::useYAxis() {
  dimWriteCheck();
  m_pRecord->m_usingY = true;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbOrdinateDimension::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  dimWriteCheck();
  const KcGeMatrix3d m = KcGeMatrix3d::mirroring(p1, p2);
  const KcGePoint3d before = m_pRecord->m_origin;
  m_pRecord->m_origin = m * m_pRecord->m_origin;
  m_pRecord->m_defining = m * m_pRecord->m_defining;
  m_pRecord->m_leaderEnd = m * m_pRecord->m_leaderEnd;
  setDimBlockPosition(dimBlockPosition() + (m_pRecord->m_origin - before));
  return Kcad::eOk;
}
