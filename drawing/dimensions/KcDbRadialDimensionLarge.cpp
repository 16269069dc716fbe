// KcDbRadialDimensionLarge: the kind's record, its accessors, filing and transform.
#include "drawing/dimensions/KcDbRadialDimensionLarge.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/dimensions/KcDbDimensionImp.h"

#include "base/UseMemPoolBaseObject.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix3d.h"

#include <cmath>

//! The kind's own values, in record order.
class KcDbRadialDimensionLargeImp : public UseMemPoolBaseObject {
 public:
  KcGePoint3d m_center;
  KcGePoint3d m_chord;
  KcGePoint3d m_overrideCenter;
  KcGePoint3d m_jog;
  double m_jogAngle{0.0};
  double m_startAngle{0.0};
  double m_endAngle{0.0};
};

KCRX_DEFINE_MEMBERS(KcDbRadialDimensionLarge, KcDbDimension, KcRxFamily::create<KcDbRadialDimensionLarge>)

KcDbRadialDimensionLarge::KcDbRadialDimensionLarge() : m_pRecord(new KcDbRadialDimensionLargeImp()) {}

KcDbRadialDimensionLarge::KcDbRadialDimensionLarge(const KcGePoint3d& center, const KcGePoint3d& chordPoint,
                                                   const KcGePoint3d& overrideCenter, const KcGePoint3d& jogPoint,
                                                   double jogAngle, const XCHAR* text, KcDbObjectId style)
    : m_pRecord(new KcDbRadialDimensionLargeImp()) {
  m_pRecord->m_center = center;
  m_pRecord->m_chord = chordPoint;
  m_pRecord->m_overrideCenter = overrideCenter;
  m_pRecord->m_jog = jogPoint;
  m_pRecord->m_jogAngle = jogAngle;
  if (text) {
    setDimensionText(text);
  }
  if (!style.isNull()) {
    setDimensionStyle(style);
  }
}

KcDbRadialDimensionLarge::~KcDbRadialDimensionLarge() { delete m_pRecord; }

KcGePoint3d KcDbRadialDimensionLarge::center() const {
  readCheck();
  return m_pRecord->m_center;
}

Kcad::ErrorStatus KcDbRadialDimensionLarge::setCenter(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_center = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbRadialDimensionLarge::chordPoint() const {
  readCheck();
  return m_pRecord->m_chord;
}

Kcad::ErrorStatus KcDbRadialDimensionLarge::setChordPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_chord = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbRadialDimensionLarge::overrideCenter() const {
  readCheck();
  return m_pRecord->m_overrideCenter;
}

Kcad::ErrorStatus KcDbRadialDimensionLarge::setOverrideCenter(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_overrideCenter = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbRadialDimensionLarge::jogPoint() const {
  readCheck();
  return m_pRecord->m_jog;
}

Kcad::ErrorStatus KcDbRadialDimensionLarge::setJogPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_jog = value;
  return Kcad::eOk;
}

double KcDbRadialDimensionLarge::jogAngle() const {
  readCheck();
  return m_pRecord->m_jogAngle;
}

Kcad::ErrorStatus KcDbRadialDimensionLarge::setJogAngle(double value) {
  dimWriteCheck();
  m_pRecord->m_jogAngle = value;
  return Kcad::eOk;
}

double KcDbRadialDimensionLarge::extArcStartAngle() const {
  readCheck();
  return m_pRecord->m_startAngle;
}

Kcad::ErrorStatus KcDbRadialDimensionLarge::setExtArcStartAngle(double value) {
  dimWriteCheck();
  m_pRecord->m_startAngle = value;
  return Kcad::eOk;
}

double KcDbRadialDimensionLarge::extArcEndAngle() const {
  readCheck();
  return m_pRecord->m_endAngle;
}

Kcad::ErrorStatus KcDbRadialDimensionLarge::setExtArcEndAngle(double value) {
  dimWriteCheck();
  m_pRecord->m_endAngle = value;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRadialDimensionLarge::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbDimension::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->readPoint3d(&m_pRecord->m_center);
  filer->readPoint3d(&m_pRecord->m_chord);
  filer->readPoint3d(&m_pRecord->m_overrideCenter);
  filer->readPoint3d(&m_pRecord->m_jog);
  filer->readDouble(&m_pRecord->m_jogAngle);
  filer->readDouble(&m_pRecord->m_startAngle);
  filer->readDouble(&m_pRecord->m_endAngle);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRadialDimensionLarge::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbDimension::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writePoint3d(m_pRecord->m_center);
  filer->writePoint3d(m_pRecord->m_chord);
  filer->writePoint3d(m_pRecord->m_overrideCenter);
  filer->writePoint3d(m_pRecord->m_jog);
  filer->writeDouble(m_pRecord->m_jogAngle);
  filer->writeDouble(m_pRecord->m_startAngle);
  filer->writeDouble(m_pRecord->m_endAngle);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRadialDimensionLarge::transformBy(const KcGeMatrix3d& matrix) {
  KcDbDimension::transformBy(matrix);
  m_pRecord->m_center = matrix * m_pRecord->m_center;
  m_pRecord->m_chord = matrix * m_pRecord->m_chord;
  m_pRecord->m_overrideCenter = matrix * m_pRecord->m_overrideCenter;
  m_pRecord->m_jog = matrix * m_pRecord->m_jog;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRadialDimensionLarge::setJogPointPP(const KcGePoint3d&) {
  dimWriteCheck();
  return Kcad::eNotProvidedByBase;
}

Kcad::ErrorStatus KcDbRadialDimensionLarge::setOverrideCenterPP(const KcGePoint3d&) {
  dimWriteCheck();
  return Kcad::eNotProvidedByBase;
}

Kcad::ErrorStatus KcDbRadialDimensionLarge::setTextPositionPP(const KcGePoint3d&) {
  dimWriteCheck();
  return Kcad::eNotProvidedByBase;
}
