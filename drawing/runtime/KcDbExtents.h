// KcDbExtents: the bounding box that entities and databases report: two corners and whether the box
// holds anything. Growth works on x and y only; z stays as set.
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint3d.h"

class KVARX52_API KcDbExtents {
 public:
  //! Minimum (0,0,0), maximum (-1,-1,0), not valid.
  KcDbExtents();
  //! As set(a, b).
  KcDbExtents(const KcGePoint3d& a, const KcGePoint3d& b);
  KcDbExtents(const KcDbExtents& other) = default;
  KcDbExtents& operator=(const KcDbExtents& other) = default;

  KcGePoint3d minPoint() const { return m_min; }
  KcGePoint3d maxPoint() const { return m_max; }
  bool IsValid() const { return m_bValid; }

  //! The component-wise minimum and maximum of x and y; the box becomes valid.
  Kcad::ErrorStatus set(const KcGePoint3d& a, const KcGePoint3d& b);
  //! An invalid box becomes the point; a valid one widens in x and y.
  void addPoint(const KcGePoint3d& p);
  //! Merges a valid box into this one.
  void addExt(const KcDbExtents& other);

 private:
  KcGePoint3d m_min;
  KcGePoint3d m_max;
  bool m_bValid;
};
