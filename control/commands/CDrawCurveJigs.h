// The jigs of the spline, ellipse and elliptical-arc commands. The spline grows through the points
// given one after another; the ellipse is placed by one axis and the other half-axis length, and the
// elliptical arc then by its start and end angle. Only the finished curve is appended to the current
// space of the working database.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/editor/KcEdJig.h"
#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>

class KcDbEllipse;
class KcDbSpline;

class TARVO52_API CDrawSplineJig : public KcEdJig {
 public:
  CDrawSplineJig();
  ~CDrawSplineJig() override;

  //! Asks for the first point, then drags the next points until Enter or Escape, and appends the
  //! spline through them when there are at least two; false when the first point is not given.
  static bool DrawSpline(CDrawSplineJig& jig);

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override;

 private:
  KcDbSpline* m_pSpline = nullptr;
  std::int32_t m_nDegree = 3;
  double m_dFitTolerance;
  KcGeVector3d m_startTangent;
  KcGeVector3d m_endTangent;
  bool m_bTangentsExist = false;
  KcArray<KcGePoint3d> m_fitPoints;
  KcGePoint3d m_lastPoint;
};

//! What the ellipse jigs draw: the ellipse (not owned) and a rubber-band line from its centre to the
//! cursor.
class TARVO52_API CDrawEllipseArcJigEnt : public KcDbEntity {
 public:
  bool worldDraw(KcGiWorldDraw* worldDraw) override;

  KcDbEllipse* m_pEllipse = nullptr;
  KcGePoint3d m_cursor;
  bool m_bShowLine = false;
};

class TARVO52_API CDrawEllipseJig : public KcEdJig {
 public:
  CDrawEllipseJig();
  ~CDrawEllipseJig() override;

  //! Asks for the two ends of an axis, drags the other half-axis and appends the ellipse; false when
  //! cancelled or when the two ends are equal.
  static bool DrawEllipse(CDrawEllipseJig& jig);

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return m_pGuide; }

 private:
  KcDbEllipse* m_pEllipse = nullptr;
  CDrawEllipseArcJigEnt* m_pGuide = nullptr;
};

class TARVO52_API CDrawEllipseArcJig : public KcEdJig {
 public:
  enum Mode : std::int32_t { kHalfAxis = 0, kStartAngle = 1, kEndAngle = 2 };

  CDrawEllipseArcJig();
  ~CDrawEllipseArcJig() override;

  //! As DrawEllipse, then drags the start and the end angle before the arc is appended.
  static bool DrawEllipseArc(CDrawEllipseArcJig& jig);

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return m_pGuide; }

 private:
  KcDbEllipse* m_pEllipse = nullptr;
  std::int32_t m_nMode = kHalfAxis;
  CDrawEllipseArcJigEnt* m_pGuide = nullptr;
};
