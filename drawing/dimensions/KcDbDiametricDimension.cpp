// KcDbDiametricDimension: the kind's record, its accessors, filing and transform.
#include "drawing/dimensions/KcDbDiametricDimension.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/dimensions/KcDbDimensionImp.h"

#include "base/UseMemPoolBaseObject.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix3d.h"

#include <cmath>

//! The kind's own values, in record order.
class KcDbDiametricDimensionImp : public UseMemPoolBaseObject {
 public:
  KcGePoint3d m_chord;
  KcGePoint3d m_farChord;
  double m_leaderLength{1.0};
  double m_startAngle{0.0};
  double m_endAngle{2.0 * 3.14159265358979323846};
};

KCRX_DEFINE_MEMBERS(KcDbDiametricDimension, KcDbDimension, KcRxFamily::create<KcDbDiametricDimension>)

KcDbDiametricDimension::KcDbDiametricDimension() : m_pRecord(new KcDbDiametricDimensionImp()) {}

KcDbDiametricDimension::KcDbDiametricDimension(const KcGePoint3d& chordPoint, const KcGePoint3d& farChordPoint,
                                               double leaderLength, const XCHAR* text, KcDbObjectId style)
    : m_pRecord(new KcDbDiametricDimensionImp()) {
  m_pRecord->m_chord = chordPoint;
  m_pRecord->m_farChord = farChordPoint;
  m_pRecord->m_leaderLength = leaderLength;
  if (text) {
    setDimensionText(text);
  }
  if (!style.isNull()) {
    setDimensionStyle(style);
  }
}

KcDbDiametricDimension::~KcDbDiametricDimension() { delete m_pRecord; }

KcGePoint3d KcDbDiametricDimension::chordPoint() const {
  readCheck();
  return m_pRecord->m_chord;
}

Kcad::ErrorStatus KcDbDiametricDimension::setChordPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_chord = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbDiametricDimension::farChordPoint() const {
  readCheck();
  return m_pRecord->m_farChord;
}

Kcad::ErrorStatus KcDbDiametricDimension::setFarChordPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_farChord = value;
  return Kcad::eOk;
}

double KcDbDiametricDimension::leaderLength() const {
  readCheck();
  return m_pRecord->m_leaderLength;
}

Kcad::ErrorStatus KcDbDiametricDimension::setLeaderLength(double value) {
  dimWriteCheck();
  m_pRecord->m_leaderLength = value;
  return Kcad::eOk;
}

double KcDbDiametricDimension::extArcStartAngle() const {
  readCheck();
  return m_pRecord->m_startAngle;
}

Kcad::ErrorStatus KcDbDiametricDimension::setExtArcStartAngle(double value) {
  dimWriteCheck();
  m_pRecord->m_startAngle = value;
  return Kcad::eOk;
}

double KcDbDiametricDimension::extArcEndAngle() const {
  readCheck();
  return m_pRecord->m_endAngle;
}

Kcad::ErrorStatus KcDbDiametricDimension::setExtArcEndAngle(double value) {
  dimWriteCheck();
  m_pRecord->m_endAngle = value;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDiametricDimension::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbDimension::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->readPoint3d(&m_pRecord->m_chord);
  filer->readPoint3d(&m_pRecord->m_farChord);
  filer->readDouble(&m_pRecord->m_leaderLength);
  filer->readDouble(&m_pRecord->m_startAngle);
  filer->readDouble(&m_pRecord->m_endAngle);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDiametricDimension::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbDimension::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writePoint3d(m_pRecord->m_chord);
  filer->writePoint3d(m_pRecord->m_farChord);
  filer->writeDouble(m_pRecord->m_leaderLength);
  filer->writeDouble(m_pRecord->m_startAngle);
  filer->writeDouble(m_pRecord->m_endAngle);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDiametricDimension::transformBy(const KcGeMatrix3d& matrix) {
  dimWriteCheck();
  transformTextAndMark(matrix);
  m_pRecord->m_chord = matrix * m_pRecord->m_chord;
  m_pRecord->m_farChord = matrix * m_pRecord->m_farChord;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDiametricDimension::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&,
                                                        KcArray<int>&) const {
  readCheck();
  points.append(m_pRecord->m_chord);
  points.append(m_pRecord->m_farChord);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDiametricDimension::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  dimWriteCheck();
  if (indices.isEmpty() || (indices[0] != 0 && indices[0] != 1)) {
    return Kcad::eOk;
  }
  const double d = textPosition().distanceTo(m_pRecord->m_chord);
  KcGePoint3d text;
  if (indices[0] == 1) {
    const KcGePoint3d farChord = m_pRecord->m_farChord + offset;
    text = m_pRecord->m_chord + (m_pRecord->m_chord - farChord).normal(KcGeContext::gTol) * d;
    m_pRecord->m_farChord = farChord;
  } else {
    const KcGePoint3d chord = m_pRecord->m_chord + offset;
    text = chord + (chord - m_pRecord->m_farChord).normal(KcGeContext::gTol) * d;
    m_pRecord->m_chord = chord;
  }
  setTextPosition(text);
  return Kcad::eOk;
}
