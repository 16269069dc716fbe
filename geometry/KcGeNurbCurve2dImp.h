// KcGeNurbCurve2dImp: the fit record of a NURBS handle. Private.
#pragma once

#include "geometry/KcArray.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGeVector2d.h"

#include "base/UseMemPoolBaseObject.h"

// Holds the fit data that a KcGeNurbCurve2d keeps beside its kernel curve, copied member by member
// whenever the handle is copied or assigned.
class KcGeNurbCurve2dImp : public UseMemPoolBaseObject {
 public:
  KcGeNurbCurve2dImp() = default;
  KcGeNurbCurve2dImp(const KcGeNurbCurve2dImp& other) = default;
  KcGeNurbCurve2dImp& operator=(const KcGeNurbCurve2dImp& other) = default;
  ~KcGeNurbCurve2dImp() override;

  KcArray<KcGePoint2d> m_fitPoints;
  KcGeVector2d m_startTangent;
  KcGeVector2d m_endTangent;
  // Starts from gTol's equalVector; setFitData overwrites it with the caller's equalPoint.
  double m_fitTolerance = KcGeContext::gTol.equalVector();
  bool m_closed = false;
};
