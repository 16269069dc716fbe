// The record the radius and diameter kinds share: two points on a line through the curve, the
// leader length and the extension arc, with their filing, transform and grips.
#pragma once

#include "drawing/database/KcDbDwgFiler.h"

#include "base/UseMemPoolBaseObject.h"
#include "geometry/KcArray.h"

#include "base/KvConstants.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

//! The values in record order: the two points, the leader length, the start and end angles of
//! the extension arc. Each kind names the two points itself.
class KvDimPointPairRecord : public UseMemPoolBaseObject {
 public:
  KcGePoint3d m_points[2];
  double m_leaderLength{1.0};
  double m_startAngle{0.0};
  double m_endAngle{KvConst::kTwoPi};

  void readFields(KcDbDwgFiler* filer) {
    filer->readPoint3d(&m_points[0]);
    filer->readPoint3d(&m_points[1]);
    filer->readDouble(&m_leaderLength);
    filer->readDouble(&m_startAngle);
    filer->readDouble(&m_endAngle);
  }

  void writeFields(KcDbDwgFiler* filer) const {
    filer->writePoint3d(m_points[0]);
    filer->writePoint3d(m_points[1]);
    filer->writeDouble(m_leaderLength);
    filer->writeDouble(m_startAngle);
    filer->writeDouble(m_endAngle);
  }

  void transformBy(const KcGeMatrix3d& matrix) {
    m_points[0] = matrix * m_points[0];
    m_points[1] = matrix * m_points[1];
  }

  //! The two points, in record order.
  void appendGrips(KcArray<KcGePoint3d>& points) const {
    points.append(m_points[0]);
    points.append(m_points[1]);
  }

  //! Moves point `index` (0 or 1) by `offset` and returns where the text goes: `textDistance`
  //! beyond point `textSide` on the line from the other point through it.
  KcGePoint3d moveGrip(int index, const KcGeVector3d& offset, int textSide, double textDistance) {
    m_points[index] = m_points[index] + offset;
    const KcGePoint3d& beside = m_points[textSide];
    const KcGePoint3d& other = m_points[1 - textSide];
    return beside + (beside - other).normal(KcGeContext::gTol) * textDistance;
  }
};
