// BulidHatchForCurves: one closed boundary from chosen curves, as a free hatch (in no database) with
// one polygon loop. The curves are split where they cross, the pieces chained end to end until a chain
// closes, and the chain sampled; a single curve is sampled itself, or an open polyline or spline cut
// down to the part between two passes through its first self-crossing. Callers fill the id array,
// call buildHatch, then take the hatch; the builder deletes a hatch it still owns.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include <set>
#include <vector>

class KcDbCurve;
class KcDbHatch;
class KcDbPolyline;

class KVEDIT52_API BulidHatchForCurves {
 public:
  BulidHatchForCurves();
  virtual ~BulidHatchForCurves();
  BulidHatchForCurves(const BulidHatchForCurves&) = delete;
  BulidHatchForCurves& operator=(const BulidHatchForCurves&) = delete;

  //! Builds the hatch from the curves in m_ids; two points within `tolerance` count as one (a
  //! negative tolerance: one pixel of the current control's view). True when a hatch was made.
  bool buildHatch(double tolerance);
  //! The one-curve case of buildHatch; a tolerance of 0 or less means one pixel.
  bool hatchFromSingleCurve(double tolerance);
  //! The closed part between the two passes through the polyline's first self-crossing.
  bool hatchFromSelfIntersectingPolyline(KcDbPolyline* polyline);
  //! Fills m_loop with the first closed chain of the pieces: [last piece, ..., first piece, start].
  bool findLoop(const std::vector<KcDbCurve*>& pieces);
  //! The depth-first step of findLoop: a chain of unvisited pieces from `from` to `target`.
  bool extendChain(const KcGePoint3d& from, const KcGePoint3d& target);
  //! The open pieces (of those findLoop searches) that start or end at `point`, in list order.
  std::vector<KcDbCurve*> findTouchingCurves(const KcGePoint3d& point) const;
  //! The end of `curve` away from `point` (its start on a tie); `point` when an end cannot be read.
  static KcGePoint3d farEndpoint(const KcGePoint3d& point, const KcDbCurve* curve);
  //! Replaces the result hatch with one polygon loop through the points; false below 3 points.
  bool makeHatchFromPoints(const KcArray<KcGePoint3d>& points);
  //! The lengths along the polyline's chords (bulges ignored) at which `point` lies.
  static bool polylineChordPositions(const KcGePoint3d& point, const KcDbPolyline* polyline,
                                     std::vector<double>& lengths);

  //! The hatch built, handed over to the caller (null when none); the builder no longer owns it.
  KcDbHatch* takeHatch();

  //! The chosen entities, in selection order.
  KcArray<KcDbObjectId> m_ids{0, 8};

 private:
  //! Pieces of the chosen curves: database curves open for read, and the split pieces the build owns.
  struct Pieces;
  void collectPieces(double tolerance, Pieces& pieces) const;
  bool sampleLoop(double precision, KcArray<KcGePoint3d>& points) const;

  //! The result: null until a build succeeds.
  KcDbHatch* m_pHatch = nullptr;
  //! The pieces findLoop searches; set only while it runs.
  const std::vector<KcDbCurve*>* m_pPieces = nullptr;
  //! The found loop in loop order; not owned.
  std::vector<KcDbCurve*> m_loop;
  //! The pieces the loop search has tried.
  std::set<const KcDbCurve*> m_visited;
};
