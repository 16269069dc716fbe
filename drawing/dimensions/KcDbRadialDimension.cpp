// KcDbRadialDimension: the kind's record, its accessors, filing and transform.
#include "drawing/dimensions/KcDbRadialDimension.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/dimensions/KcDbDimensionImp.h"

#include "base/UseMemPoolBaseObject.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix3d.h"

#include <cmath>

//! The kind's own values, in record order.
class KcDbRadialDimensionImp : public UseMemPoolBaseObject {
 public:
  KcGePoint3d m_center;
  KcGePoint3d m_chord;
  double m_leaderLength{1.0};
  double m_startAngle{0.0};
  double m_endAngle{2.0 * 3.14159265358979323846};
};

KCRX_DEFINE_MEMBERS(KcDbRadialDimension, KcDbDimension, KcRxFamily::create<KcDbRadialDimension>)

KcDbRadialDimension::KcDbRadialDimension() : m_pRecord(new KcDbRadialDimensionImp()) {}

KcDbRadialDimension::KcDbRadialDimension(const KcGePoint3d& center, const KcGePoint3d& chordPoint, double leaderLength,
                                         const XCHAR* text, KcDbObjectId style)
    : m_pRecord(new KcDbRadialDimensionImp()) {
  m_pRecord->m_center = center;
  m_pRecord->m_chord = chordPoint;
  m_pRecord->m_leaderLength = leaderLength;
  if (text) {
    setDimensionText(text);
  }
  if (!style.isNull()) {
    setDimensionStyle(style);
  }
}

KcDbRadialDimension::~KcDbRadialDimension() { delete m_pRecord; }

KcGePoint3d KcDbRadialDimension::center() const {
  readCheck();
  return m_pRecord->m_center;
}

Kcad::ErrorStatus KcDbRadialDimension::setCenter(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_center = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbRadialDimension::chordPoint() const {
  readCheck();
  return m_pRecord->m_chord;
}

Kcad::ErrorStatus KcDbRadialDimension::setChordPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_chord = value;
  return Kcad::eOk;
}

double KcDbRadialDimension::leaderLength() const {
  readCheck();
  return m_pRecord->m_leaderLength;
}

Kcad::ErrorStatus KcDbRadialDimension::setLeaderLength(double value) {
  dimWriteCheck();
  m_pRecord->m_leaderLength = value;
  return Kcad::eOk;
}

double KcDbRadialDimension::extArcStartAngle() const {
  readCheck();
  return m_pRecord->m_startAngle;
}

Kcad::ErrorStatus KcDbRadialDimension::setExtArcStartAngle(double value) {
  dimWriteCheck();
  m_pRecord->m_startAngle = value;
  return Kcad::eOk;
}

double KcDbRadialDimension::extArcEndAngle() const {
  readCheck();
  return m_pRecord->m_endAngle;
}

Kcad::ErrorStatus KcDbRadialDimension::setExtArcEndAngle(double value) {
  dimWriteCheck();
  m_pRecord->m_endAngle = value;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRadialDimension::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbDimension::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->readPoint3d(&m_pRecord->m_center);
  filer->readPoint3d(&m_pRecord->m_chord);
  filer->readDouble(&m_pRecord->m_leaderLength);
  filer->readDouble(&m_pRecord->m_startAngle);
  filer->readDouble(&m_pRecord->m_endAngle);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRadialDimension::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbDimension::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writePoint3d(m_pRecord->m_center);
  filer->writePoint3d(m_pRecord->m_chord);
  filer->writeDouble(m_pRecord->m_leaderLength);
  filer->writeDouble(m_pRecord->m_startAngle);
  filer->writeDouble(m_pRecord->m_endAngle);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRadialDimension::transformBy(const KcGeMatrix3d& matrix) {
  dimWriteCheck();
  transformTextAndMark(matrix);
  m_pRecord->m_center = matrix * m_pRecord->m_center;
  m_pRecord->m_chord = matrix * m_pRecord->m_chord;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRadialDimension::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  points.append(m_pRecord->m_center);
  points.append(m_pRecord->m_chord);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRadialDimension::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  dimWriteCheck();
  if (indices.isEmpty() || (indices[0] != 0 && indices[0] != 1)) {
    return Kcad::eOk;
  }
  const double d = textPosition().distanceTo(m_pRecord->m_chord);
  KcGePoint3d text;
  if (indices[0] == 1) {
    const KcGePoint3d chord = m_pRecord->m_chord + offset;
    text = chord + (chord - m_pRecord->m_center).normal(KcGeContext::gTol) * d;
    m_pRecord->m_chord = chord;
  } else {
    const KcGePoint3d center = m_pRecord->m_center + offset;
    text = m_pRecord->m_chord + (m_pRecord->m_chord - center).normal(KcGeContext::gTol) * d;
    m_pRecord->m_center = center;
  }
  setTextPosition(text);
  return Kcad::eOk;
}
