// "Kv_Arc": one arc through three points, from a start and a centre (optionally with a typed radius),
// or from a start and an end with a picked centre (optionally reversed). Each way previews its arc;
// the three-point drawer is shared with the polyline command's second-point arc.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/editor/KcEdJigGraphData.h"

#include "geometry/KcGePoint3d.h"

class KcDbArc;

//! A drawer that keeps the last cursor point it was told of (world coordinates).
class KVEDIT52_API CTarvoCursorDragDraw : public KcEdGetPointWorldDraw {
 public:
  ~CTarvoCursorDragDraw() override;
  void setCurrentPoint(KcGePoint3d point) override { m_current = point; }
  void currentSamplerPoint(KcGePoint3d point) override { m_current = point; }
  const KcGePoint3d& currentPoint() const { return m_current; }

 protected:
  KcGePoint3d m_current;
};

//! The arc from P1 through P2 to the current point.
class KVEDIT52_API CTarvoArcDragDraw : public CTarvoCursorDragDraw {
 public:
  CTarvoArcDragDraw(const KcGePoint3d& first, const KcGePoint3d& second) : m_first(first), m_second(second) {}
  ~CTarvoArcDragDraw() override;
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override;
  //! A new arc (owned by the caller) for the current point, or null.
  KcDbArc* arc() const;

 private:
  KcGePoint3d m_first, m_second;
};

//! The arc about O with radius R from the direction of S to the direction of the current point.
class KVEDIT52_API CKvCenterDrawArcDragDraw : public CTarvoCursorDragDraw {
 public:
  CKvCenterDrawArcDragDraw(const KcGePoint3d& centre, const KcGePoint3d& start);
  ~CKvCenterDrawArcDragDraw() override;
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override;
  KcDbArc* arc() const;
  void setRadius(double radius) { m_radius = radius; }
  double radius() const { return m_radius; }

 private:
  KcGePoint3d m_centre, m_start;
  double m_radius;
};

//! The arc about the current point through S toward the direction of E, or reversed.
class KVEDIT52_API CKvEndPointArcDragDraw : public CTarvoCursorDragDraw {
 public:
  CKvEndPointArcDragDraw(const KcGePoint3d& end, const KcGePoint3d& start);
  ~CKvEndPointArcDragDraw() override;
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override;
  KcDbArc* arc() const;
  void toggleReverse() { m_bReverse = !m_bReverse; }

 private:
  KcGePoint3d m_end, m_start;
  bool m_bReverse = false;
};

namespace KvArcCommand {

void Run();
//! The radius the centre method offers (−10, none, at load).
KVEDIT52_API double RememberedRadius();
KVEDIT52_API void SetRememberedRadius(double radius);

}  // namespace KvArcCommand
