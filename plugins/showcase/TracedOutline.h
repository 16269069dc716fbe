// The traced cloud outline of MyTest (custom function of group "SampleShowcase"): after a first point
// every cursor position more than 50 units from the last vertex becomes a vertex; the preview is the
// open chain of arcs (bulge -0.9), and a normal end of the drag adds the closed polyline of those
// vertices. True when it was added; false for a cancelled point or drag (nothing added).
//
// CRectSelEnt is the preview (never in a drawing); CRectSelJig drags it and owns its vertices.
#pragma once

#include "drawing/editor/KcEdJig.h"
#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

class KvResbuf;

namespace Showcase {

// The drawing library has a preview class of this name of its own: these live in the plug-in's namespace.
class CRectSelEnt : public KcDbEntity {
 public:
  CRectSelEnt() = default;
  ~CRectSelEnt() override = default;
  CRectSelEnt(const CRectSelEnt&) = delete;
  CRectSelEnt& operator=(const CRectSelEnt&) = delete;

  bool worldDraw(KcGiWorldDraw* worldDraw) override;

  KcArray<KcGePoint3d> points;
};

class CRectSelJig : public KcEdJig {
 public:
  CRectSelJig() = default;
  ~CRectSelJig() override = default;

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return &m_entity; }

  KcArray<KcGePoint3d>& Points() { return m_entity.points; }

 private:
  CRectSelEnt m_entity;
};

bool MyTest(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
