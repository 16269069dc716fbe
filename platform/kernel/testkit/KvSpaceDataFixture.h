// KvSpaceDataFixture: fills a display with graph units without the drawing library, through the real
// search-space builder. Each Add call draws one entity (its own chain) and answers the chain's head.
#pragma once

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvDisplay.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

class KvSpaceDataFixture {
 public:
  explicit KvSpaceDataFixture(KvDisplay* display);

  //! One line of entity `id` (filed under the same id) with draw-order key (0, order).
  SpaceData::stuGraphUnit* AddLineUnit(int64_t id, const KcGePoint2d& p0, const KcGePoint2d& p1, uint32_t order = 0);
  //! A whole circle of entity `id`.
  SpaceData::stuGraphUnit* AddCircleUnit(int64_t id, const KcGePoint2d& c, double r, uint32_t order = 0);
  //! A line of entity `entityId` drawn inside block references: filed under `fileId` (the outermost
  //! reference), `stack` the references outermost first.
  SpaceData::stuGraphUnit* AddNestedLineUnit(int64_t fileId, int64_t entityId, const std::deque<int64_t>& stack,
                                             const KcGePoint2d& p0, const KcGePoint2d& p1);
  //! An arc of entity `id` (angles counter-clockwise, radians).
  SpaceData::stuGraphUnit* AddArcUnit(int64_t id, const KcGePoint2d& c, double r, double a0, double a1);
  //! One run of points of entity `id` (one unit; a single point when `pts` holds one).
  SpaceData::stuGraphUnit* AddRunUnit(int64_t id, const std::vector<KcGePoint2d>& pts);
  //! A filled square ring of entity `id`.
  SpaceData::stuGraphUnit* AddSolidSquare(int64_t id, const KcGePoint2d& ll, double side);
  //! A fill of entity `id` of the rings (each closed by its first point again), its extents `ext`
  //! (min x, min y, max x, max y) as given.
  SpaceData::stuGraphUnit* AddSolidFill(int64_t id, const std::vector<std::vector<KcGePoint2d>>& rings,
                                        const double ext[4]);
  //! Several lines of one entity (one chain).
  SpaceData::stuGraphUnit* AddPolylineUnits(int64_t id, const std::vector<KcGePoint2d>& pts);
  //! Separate lines of one entity (one chain), each given by its end points.
  SpaceData::stuGraphUnit* AddLines(int64_t id, const std::vector<std::pair<KcGePoint2d, KcGePoint2d>>& lines);
  //! One more line of the entity drawn last, on its chain, also when other fixtures filed units into
  //! the display since.
  void ContinueWithLine(const KcGePoint2d& p0, const KcGePoint2d& p1);
  //! Lines whose layer flag `layerOn` decides whether they are found.
  SpaceData::stuGraphUnit* AddLineOnLayer(int64_t id, const KcGePoint2d& p0, const KcGePoint2d& p1, int32_t* layerOn);

  GraphUnitOptForSearchSpace& Builder() { return m_builder; }

 private:
  void Begin(int64_t fileId, int64_t entityId);

  GraphUnitOptForSearchSpace m_builder;
  KvGraphDisplayRecord m_record;
};
