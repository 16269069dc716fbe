// The curve-sampling command's drag: a picked spline, arc, circle, ellipse or lightweight polyline is
// sampled into points, the sampled shape follows the cursor, and where it is dropped it is rebuilt
// from circular arcs through consecutive point triples and straight lines in the current space.
// The picked curve itself is never changed.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/editor/KcEdJig.h"
#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

class KcDbCurve;

//! The dragged sample points: a temporary entity, never added to a database. The points are drawn
//! moved so that the first one lies at the position.
class TARVO52_API CSampleCurveEnt : public KcDbEntity {
 public:
  CSampleCurveEnt(const KcArray<KcGePoint3d>& points, const KcGePoint3d& position);
  ~CSampleCurveEnt() override;

  //! A line between each pair of consecutive moved points.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;

  void SetPosition(const KcGePoint3d& position) { m_position = position; }
  KcGePoint3d Position() const { return m_position; }
  //! Position minus the first sample point (zero without points).
  KcGeVector3d Offset() const;
  //! The sample points moved by the offset.
  KcArray<KcGePoint3d> GetPoints() const;

 private:
  KcGePoint3d m_position;
  KcArray<KcGePoint3d> m_points;
};

class TARVO52_API CSampleCurveJig : public KcEdJig {
 public:
  CSampleCurveJig();
  ~CSampleCurveJig() override;

  //! The whole interaction: pick, sample, drag, rebuild.
  static void SampleCurve(CSampleCurveJig& jig);

  //! Rebuilds `curve` (a spline, arc, circle, ellipse or lightweight polyline) from its `samples`
  //! moved by `offset`, into the current space of the working database.
  static void RebuildCurve(const KcDbCurve* curve, const KcArray<KcGePoint3d>& samples, const KcGeVector3d& offset);

  DragStatus sampler() override;
  bool ApplySample() override;
  KcDbEntity* DragEntity() override { return m_pEntity; }

 private:
  CSampleCurveEnt* m_pEntity = nullptr;
};

namespace Kv {

//! Adds circular arcs through the point triples (p0 p1 p2), (p2 p3 p4), ... and lines for what is
//! left to the current space of the working database. Unless `keepEveryArc`, an arc of 150 degrees
//! or more is replaced by its two chords; a triple without an arc (collinear points) always is.
TARVO52_API void PointsToArcsAndLines(const KcArray<KcGePoint3d>& points, bool keepEveryArc);

}  // namespace Kv
