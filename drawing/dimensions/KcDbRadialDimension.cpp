// KcDbRadialDimension: the kind's record, its accessors, filing and transform.
#include "drawing/dimensions/KcDbRadialDimension.h"

#include "drawing/dimensions/KcDbDimensionImp.h"
#include "drawing/dimensions/KcDbDimensionPointPair_p.h"

//! The kind's record: point 0 is the centre, point 1 the chord point.
class KcDbRadialDimensionImp : public KvDimPointPairRecord {};

namespace {
constexpr int kCenter = 0;
constexpr int kChord = 1;
}  // namespace

KCRX_DEFINE_MEMBERS(KcDbRadialDimension, KcDbDimension, KcRxFamily::create<KcDbRadialDimension>)

KcDbRadialDimension::KcDbRadialDimension() : m_pRecord(new KcDbRadialDimensionImp()) {}

KcDbRadialDimension::KcDbRadialDimension(const KcGePoint3d& center, const KcGePoint3d& chordPoint, double leaderLength,
                                         const XCHAR* text, KcDbObjectId style)
    : m_pRecord(new KcDbRadialDimensionImp()) {
  m_pRecord->m_points[kCenter] = center;
  m_pRecord->m_points[kChord] = chordPoint;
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
  return m_pRecord->m_points[kCenter];
}

Kcad::ErrorStatus KcDbRadialDimension::setCenter(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_points[kCenter] = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbRadialDimension::chordPoint() const {
  readCheck();
  return m_pRecord->m_points[kChord];
}

Kcad::ErrorStatus KcDbRadialDimension::setChordPoint(const KcGePoint3d& value) {
  dimWriteCheck();
  m_pRecord->m_points[kChord] = value;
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
  m_pRecord->readFields(filer);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRadialDimension::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbDimension::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pRecord->writeFields(filer);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRadialDimension::transformBy(const KcGeMatrix3d& matrix) {
  dimWriteCheck();
  transformTextAndMark(matrix);
  m_pRecord->transformBy(matrix);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRadialDimension::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  m_pRecord->appendGrips(points);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRadialDimension::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  dimWriteCheck();
  if (indices.isEmpty() || (indices[0] != 0 && indices[0] != 1)) {
    return Kcad::eOk;
  }
  const double d = textPosition().distanceTo(m_pRecord->m_points[kChord]);
  setTextPosition(m_pRecord->moveGrip(indices[0], offset, kChord, d));
  return Kcad::eOk;
}
