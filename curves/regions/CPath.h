// A chain of curves meant to run end to end: the loops of regions and hatch boundary candidates, and
// what the boundary conversion produces. The path owns its curves.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CGeoObjectArray.h"

class CCurve;
class CRay;

class CPath : public CGeoObjectArray {
 public:
  enum : int32_t {
    kFlag01 = 0x01,       // read only: the path takes no part in ray counts
    kFlag02 = 0x02,       // read only
    kSkipped = 0x04,      // read only: the path takes no part in queries
    kFlag08 = 0x08,       // read only
    kClosed = 0x10,       // the last curve ends where the first begins
    kHasBorrowed = 0x20,  // a curve was added with owned = false
  };

  CPath();
  ~CPath() override;

  // ---- Virtual operations after those of CGeoObjectArray. ----
  virtual int32_t isFlag01Clear() const;
  virtual int32_t isFlag02Clear() const;
  virtual int32_t isSkipped() const;
  virtual int32_t isFlag08Clear() const;
  virtual int32_t hasBorrowedCurve() const;
  // Hands the other curve and the four optional records to every curve's intersectWith (unless the
  // path is skipped); the first non-zero status ends it.
  virtual int32_t updateIntercepts(const CCurve& other, int32_t keepZero, double* nearestAhead, double* farthestAhead,
                                   double* nearestBehind, double* farthestBehind);

  // Appends the curve (the path deletes it with itself either way; owned = false only marks the path).
  int32_t addCurve(CCurve* curve, bool owned);
  CCurve* curveAt(int32_t index) const;
  // End parameters and the closed flag from the first and last curve, then the storage trimmed to the
  // count. An empty path gives 14.
  int32_t updateEnds();
  // The curve nearest to the point (closestPointWithEnds of each); outputs may be null. With no success
  // the distance stays 1e30, the curve null and the index -1.
  void closestCurve(const C3Point& point, C3Point* closest, double* distance, CCurve** curve, int32_t* index,
                    double* param) const;
  // Adds the crossings of the ray with every curve to *counter; the first non-zero status (kGeoNothingToDo: the ray
  // passes an end point or touches a curve) is returned.
  int32_t countCrossings(const CRay& ray, int32_t* counter) const;

  int32_t flags() const { return m_flags; }
  void setFlags(int32_t flags) { m_flags = flags; }
  bool isClosedPath() const { return (m_flags & kClosed) != 0; }
  double startParameter() const { return m_startParam; }
  double endParameter() const { return m_endParam; }

 private:
  int32_t m_flags = 0;
  double m_startParam = 0.0;
  double m_endParam = 0.0;
};
