// The region fragmenter behind hatching from a picked point: after the engine has cut every fed curve
// at every meeting point, it joins the pieces at their end points into a graph, traces the smallest
// closed loops, tells outer loops from holes by the sign of their area, puts every hole into the
// innermost outer loop around it, and hands each region (an outer loop with its holes) to the hatch
// boundary candidate list with the object ids its loops are made of. One fragmenter serves one search.
#pragma once

#include <cstdint>
#include <vector>

#include "curves/C3Point.h"
#include "curves/CGeoObjectArray.h"
#include "curves/regions/CBoolean.h"
#include "curves/regions/CBoxGrid.h"
#include "curves/regions/CJunctionIndex.h"
#include "curves/regions/CPathList.h"

class CRay;

class CFragment : public CBoolean {
 public:
  // The candidate list is not owned. Reseeds the curve library's random generator with 0.
  CFragment(double tolerance, XXXCandidateList* candidates);
  // Deletes the regions, the unplaced loops, both path lists, the junctions with the paths still
  // attached to them, and a current path left over.
  ~CFragment() override;

  int32_t beginPath(int32_t closedFlag, int32_t loopFlag, int32_t idLow, int32_t idHigh) override;
  int32_t intersect(int32_t a, int32_t b) override;
  int32_t intersectAndMerge(int32_t a, int32_t b) override;
  // Lists the path at the junction, unless it duplicates a one-piece path between the same junctions
  // (then it is deleted).
  int32_t attachAtStart(CBooleanPath* path, CJunction* junction) override;
  int32_t startCandidateLoop(CBooleanPath* path) override;
  // Junctions, twins, loop tracing, classification and emission, stopping at the first failure.
  int32_t buildLoops() override;
  // Hands every region to the candidate list.
  virtual int32_t emitRegions();

  // The first junction at the point within the tolerance, or a new one; null when memory runs out.
  CJunction* findOrCreateJunction(const C3Point& point);
  int32_t buildJunctions();
  int32_t makeTwins();
  int32_t classifyLoops();
  // Puts the hole into the region whose outer loop surrounds it most closely (or into the unplaced
  // loops), by random rays.
  int32_t placeHole(CBooleanPath* hole);
  // Counts the crossings of the ray with the loop: kGeoNothingToDo when it passes through a piece end or grazes a
  // piece. When the count is odd and the nearest crossing is nearer than *nearest, *nearest takes it
  // and *found is set.
  static int32_t rayHitsLoop(const CBooleanPath& loop, const CRay& ray, double* nearest, int32_t* found);

  CGeoObjectArray& regions() { return m_regions; }
  CPathList& unplacedLoops() { return m_unplaced; }

 private:
  int32_t makeReverse(CBooleanPath* path);
  int32_t emitRegion(CPathList* region);

  CGeoObjectArray m_regions;
  CPathList m_unplaced;
  // The regions' outer-loop boxes, for the hole placement to meet only regions around a ray's origin.
  CBoxGrid m_regionGrid;
  // Lookup of junctions by point, and their points by index.
  CJunctionIndex m_junctionIndex;
  std::vector<C3Point> m_junctionPoints;
};
