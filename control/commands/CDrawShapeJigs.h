// The jigs of the simple drawing commands: the rectangle from two corners, the arc through three
// points and the circle by centre and radius. Each drags a temporary entity; only the finished
// rectangle polyline, arc or circle is appended to the current space of the working database.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/editor/KcEdJig.h"
#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcGePoint3d.h"

class KcDbArc;
class KcDbCircle;

//! The rectangle being placed: a cross of fixed size on the first corner while that corner is
//! placed, afterwards the axis-aligned rectangle of both corners.
class TARVO52_API CDrawRectSelEnt : public KcDbEntity {
 public:
  //! Half the width of the cross in drawing units.
  static constexpr double kCrossHalfSize = 5.0;

  bool worldDraw(KcGiWorldDraw* worldDraw) override;

  KcGePoint3d m_firstCorner;
  KcGePoint3d m_secondCorner;
  bool m_bFirstCornerMode = true;
};

class TARVO52_API CDrawRectSelJig : public KcEdJig {
 public:
  CDrawRectSelJig();
  ~CDrawRectSelJig() override;

  //! Drags the first, then the second corner; false when either drag does not end normally.
  static bool DragRect(KcGePoint3d& first, CDrawRectSelJig& jig, KcGePoint3d& second);

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return &m_entity; }

 private:
  CDrawRectSelEnt m_entity;
};

//! A closed polyline of the rectangle of the two corners (vertices from the lower left corner
//! clockwise), of constant width `width`, appended to the current space of the working database.
TARVO52_API void AddRectanglePolyline(double x1, double y1, double x2, double y2, double width);

//! The arc being placed: the line from the start to the second point while the second point is
//! dragged, then the arc through the three points.
class TARVO52_API CDrawArcEnt : public KcDbEntity {
 public:
  explicit CDrawArcEnt(const KcGePoint3d& start);

  bool worldDraw(KcGiWorldDraw* worldDraw) override;

  //! A sampled point: the end point in end mode (marking it seen), otherwise the second point.
  void SetPoint(const KcGePoint3d& point);
  void SetEndMode(bool on) { m_bEndMode = on; }
  //! A new arc through the three points (not database-resident), or null in second-point mode, for
  //! equal points, a second or end point straight above or below the start, and collinear points.
  KcDbArc* MakeArc() const;

 private:
  KcDbArc* BuildArc() const;

  KcGePoint3d m_start;
  KcGePoint3d m_second;
  KcGePoint3d m_end;
  bool m_bEndMode = false;
  bool m_bEndSeen = false;
};

class TARVO52_API CDrawArcJig : public KcEdJig {
 public:
  CDrawArcJig();
  ~CDrawArcJig() override;

  //! Asks for the start, drags the second and end points and appends the arc (or says that there is
  //! none); false when a prompt or a drag is cancelled.
  static bool DrawArc(CDrawArcJig& jig);

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return m_pEntity; }

 private:
  CDrawArcEnt* m_pEntity = nullptr;
};

class TARVO52_API CDrawCircleJig : public KcEdJig {
 public:
  CDrawCircleJig();
  ~CDrawCircleJig() override;

  //! Asks for the centre, drags the radius and appends the circle; false when cancelled.
  static bool DrawCircle(CDrawCircleJig& jig);

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override;

 private:
  KcDbCircle* m_pCircle = nullptr;
};
