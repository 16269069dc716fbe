// KcDbDiametricDimension: the kind's record, its accessors, filing and transform.
#include "drawing/dimensions/KcDbDiametricDimension.h"

#include "drawing/dimensions/KcDbDimensionImp.h"
#include "drawing/dimensions/KcDbDimensionPointPair_p.h"

//! The kind's record: point 0 is the chord point, point 1 the far chord point.
class KcDbDiametricDimensionImp : public KvDimPointPairRecord {};

namespace {
constexpr int kChord = 0;
constexpr int kFarChord = 1;
}  // namespace

KCRX_DEFINE_MEMBERS(KcDbDiametricDimension, KcDbDimension, KcRxFamily::create<KcDbDiametricDimension>)

KcDbDiametricDimension::KcDbDiametricDimension() : m_pRecord(new KcDbDiametricDimensionImp()) {}

KcDbDiametricDimension::KcDbDiametricDimension(const KcGePoint3d& chordPoint, const KcGePoint3d& farChordPoint,
                                               double leaderLength, const XCHAR* text, KcDbObjectId style)
    : m_pRecord(new KcDbDiametricDimensionImp()) {
  m_pRecord->m_points[kChord] = chordPoint;
  m_pRecord->m_points[kFarChord] = farChordPoint;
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
  return m_pRecord->m_points[kChord];
}

Kcad::ErrorStatus KcDbDiametricDimension::setChordPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_points[kChord] = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbDiametricDimension::farChordPoint() const {
  readCheck();
  return m_pRecord->m_points[kFarChord];
}

Kcad::ErrorStatus KcDbDiametricDimension::setFarChordPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_points[kFarChord] = value;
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
  m_pRecord->readFields(filer);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDiametricDimension::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbDimension::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pRecord->writeFields(filer);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDiametricDimension::transformBy(const KcGeMatrix3d& matrix) {
  dimWriteCheck();
  transformTextAndMark(matrix);
  m_pRecord->transformBy(matrix);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDiametricDimension::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&,
                                                        KcArray<int>&) const {
  readCheck();
  m_pRecord->appendGrips(points);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDiametricDimension::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  dimWriteCheck();
  if (indices.isEmpty() || (indices[0] != 0 && indices[0] != 1)) {
    return Kcad::eOk;
  }
  const double d = textPosition().distanceTo(m_pRecord->m_points[kChord]);
  setTextPosition(m_pRecord->moveGrip(indices[0], offset, kChord, d));
  return Kcad::eOk;
}
