// The jigs of the freehand strokes and the revision cloud, with the entities they drag (never in a
// drawing: each draws the rubber line from its last accepted point to the cursor, or nothing for the
// signature). The accepted points are painted onto the view by the jig's dynamic drawings.
//
// - CPencilJig: a first drag places the start (its pick is not kept); the second keeps cursor
//   positions more than the step from the last kept one (the first always) and every pick, and ends
//   on a pick.
// - CSignNameJig: a touch drag that keeps marked cursor moves beyond the step.
// - CRevcloudJig: keeps a cursor position once it lies more than the arc length from the last vertex,
//   showing an arc of the bulge to it; marked picks do not end the drag, any other pick ends it as the
//   last vertex.
#pragma once

#include "plugins/expresstools/StrokeDynamicDraws.h"

#include "drawing/editor/KcEdJig.h"
#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcGePoint3d.h"

#include <memory>
#include <vector>

namespace ExpressTools {

//! The stroke entity of the pencil and the cloud: the kept points and the last sampled point.
class CPencilEnt : public KcDbEntity {
 public:
  CPencilEnt() = default;
  CPencilEnt(const CPencilEnt&) = delete;
  CPencilEnt& operator=(const CPencilEnt&) = delete;
  //! The line from the last kept point to the current one (nothing without points).
  bool worldDraw(KcGiWorldDraw* worldDraw) override;

  std::vector<KcGePoint3d> points;
  KcGePoint3d current;
};

using CRevcloudEnt = CPencilEnt;

class CSignNameEnt : public CPencilEnt {
 public:
  bool worldDraw(KcGiWorldDraw* /*worldDraw*/) override { return true; }
};

class CPencilJig : public KcEdJig {
 public:
  CPencilJig();
  ~CPencilJig() override;

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return &m_entity; }

  CPencilEnt& entity() { return m_entity; }
  double minimumStep = 10.0;
  bool firstPoint = true;

 private:
  void show(const KcGePoint3d& point);

  CPencilEnt m_entity;
  std::unique_ptr<CPencilDynamicDraw> m_draw;
};

class CSignNameJig : public KcEdJig {
 public:
  explicit CSignNameJig(CSignNameDynamicDraw* draw) : m_draw(draw) {}

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return &m_entity; }

  CSignNameEnt& entity() { return m_entity; }
  double minimumStep = 10.0;
  double penWidth = 0.0;

 private:
  CSignNameEnt m_entity;
  CSignNameDynamicDraw* m_draw;  //!< not owned
};

class CRevcloudJig : public KcEdJig {
 public:
  CRevcloudJig() = default;
  ~CRevcloudJig() override;

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return &m_entity; }

  CRevcloudEnt& entity() { return m_entity; }
  //! Takes every arc shown off the view.
  void dropArcs();

  double bulge = 0.9;
  double arcLength = 50.0;

 private:
  CRevcloudEnt m_entity;
  std::vector<std::unique_ptr<CArcDynamicDraw>> m_arcs;
};

}  // namespace ExpressTools
