// KcDbSpatialFilter: the clip boundary of a block reference (kept in the reference's extension
// dictionary under "ACAD_FILTER", entry "SPATIAL"), and KvFilter, the evaluator the reference builds
// from it to decide quickly which of its block's entities lie inside the boundary.
//
// The evaluator holds the boundary as a polygon in its own 2D coordinates with the transform from the
// caller's coordinates into them. Its tests are exact for straight geometry: a segment that leaves a
// concave boundary between two inside ends is not inside, and a box that overlaps the boundary
// without any corner inside it does overlap. A two-point boundary stands for the rectangle of its
// two corners; every other boundary (triangles and quadrilaterals too) is tested as the polygon it
// is. A horizontal band index over the polygon's edges keeps each test short for boundaries of many
// vertices.
#pragma once

#include "drawing/database/KcDbFilter.h"

#include "geometry/KcArray.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>
#include <vector>

class KcDbEntity;
class KvFilter;

//! The data of a spatial filter.
class KVARX52_API KcDbSpatialFilterImp {
 public:
  KcDbSpatialFilterImp();
  virtual ~KcDbSpatialFilterImp();
  KcDbSpatialFilterImp(const KcDbSpatialFilterImp&) = default;
  KcDbSpatialFilterImp& operator=(const KcDbSpatialFilterImp&) = default;

  virtual void setNormal(const KcGeVector3d& normal) { m_normal = normal; }
  virtual void setFrontClipEnabled(bool on) { m_frontClip = on; }
  virtual void setBackClipDistEnabled(bool on) { m_backClip = on; }
  virtual void setFrontClipDist(double d) { m_frontDist = d; }
  virtual void setBackClipDist(double d) { m_backDist = d; }
  virtual void setOrigin(const KcGePoint3d& origin) { m_origin = origin; }
  virtual void setEnable(bool on) { m_enabled = on; }
  virtual void setBoundary(const KcArray<KcGePoint2d>& points) { m_boundary = points; }
  virtual void setInverseblockmat(const KcGeMatrix3d& m) { m_inverseBlock = m; }
  virtual void setClipboundmat(const KcGeMatrix3d& m) { m_clipBound = m; }

  //! The evaluator of this boundary for callers whose coordinates `callerMatrix` maps into world
  //! coordinates' inverse (the block reference passes the inverse of its block transform). Refills
  //! `existing` when given, else makes a new one (the caller owns it). Null for fewer than two
  //! boundary points (`existing` is then left as it was).
  static KvFilter* createFilter(const KcDbSpatialFilterImp* imp, const KcGeMatrix3d& callerMatrix, KvFilter* existing);

  KcGeVector3d m_normal{0.0, 0.0, 0.0};
  bool m_frontClip = false;
  bool m_backClip = false;
  double m_frontDist = 0.0;
  double m_backDist = 0.0;
  KcGePoint3d m_origin;
  bool m_enabled = false;
  KcArray<KcGePoint2d> m_boundary{0, 8};
  KcGeMatrix3d m_inverseBlock;
  KcGeMatrix3d m_clipBound;
  bool m_inverted = false;
};

class KVARX52_API KcDbSpatialFilter : public KcDbFilter {
 public:
  KCRX_DECLARE_MEMBERS(KcDbSpatialFilter);

  KcDbSpatialFilter();
  ~KcDbSpatialFilter() override;

  KcGeVector3d normal() const;
  bool frontClipEnabled() const;
  bool backClipDistEnabled() const;
  double frontClipDist() const;
  double backClipDist() const;
  KcGePoint3d origin() const;
  bool isEnabled() const;
  //! Copies the boundary into `points` (replacing what it held).
  void boundary(KcArray<KcGePoint2d>& points) const;
  KcGeMatrix3d inverseblockmat() const;
  KcGeMatrix3d clipboundmat() const;
  bool isFilterInverted() const;

  virtual Kcad::ErrorStatus setNormal(const KcGeVector3d& normal);
  virtual Kcad::ErrorStatus setFrontClipEnabled(bool on);
  virtual Kcad::ErrorStatus setBackClipDistEnabled(bool on);
  virtual Kcad::ErrorStatus setFrontClipDist(double distance);
  virtual Kcad::ErrorStatus setBackClipDist(double distance);
  virtual Kcad::ErrorStatus setOrigin(const KcGePoint3d& origin);
  virtual Kcad::ErrorStatus setEnable(bool on);
  virtual Kcad::ErrorStatus setBoundary(const KcArray<KcGePoint2d>& points);
  virtual Kcad::ErrorStatus setInverseblockmat(const KcGeMatrix3d& matrix);
  virtual Kcad::ErrorStatus setClipboundmat(const KcGeMatrix3d& matrix);
  //! Filed with the record (an inverted filter shows everything).
  Kcad::ErrorStatus setFilterInverted(bool on);

  //! Read check only: moves the origin and the boundary points (taken at z 0). 0.
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix);

  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

  KcDbSpatialFilterImp* GetSpatialImp() const { return m_pImp; }

 private:
  void setterCheck();
  KcDbSpatialFilterImp* m_pImp;
};

//! The clip evaluator of one spatial filter.
class KVARX52_API KvFilter {
 public:
  KvFilter(const std::vector<KcGePoint2d>& polygon, const KcGeMatrix3d& transform, bool inverted,
           const KcDbSpatialFilterImp* source, double minX, double minY, double maxX, double maxY);
  virtual ~KvFilter();
  KvFilter(const KvFilter&) = delete;
  KvFilter& operator=(const KvFilter&) = delete;

  //! Replaces everything the constructor set.
  void fill(const std::vector<KcGePoint2d>& polygon, const KcGeMatrix3d& transform, bool inverted,
            const KcDbSpatialFilterImp* source, double minX, double minY, double maxX, double maxY);

  //! Whether `entity`, mapped by `matrix` into the caller's coordinates, lies inside the boundary:
  //! wholly inside with `containment`, else any part of it. An inverted filter accepts everything;
  //! an entity without extents is outside. Lines and polylines are tested by their segments (arcs
  //! by chords), every other entity by the box of its extents.
  static bool isEntityInside(const KcDbEntity* entity, const KvFilter* filter, const KcGeMatrix3d& matrix,
                             bool containment);
  //! The same with `toBoundary` mapping the entity straight into the boundary's coordinates (the
  //! filter's transform already applied), for callers that test many entities under one matrix.
  bool isEntityInsideMapped(const KcDbEntity* entity, const KcGeMatrix3d& toBoundary, bool containment) const;
  //! The closed boundary in the caller's coordinates (its x and y), then with `withBox` the minimum
  //! and maximum corner of its box. False (nothing appended) for fewer than three polygon points.
  static bool worldBoundary(const KvFilter* filter, KcArray<KcGePoint2d>& points, bool withBox);

  // The tests on a path already in the boundary's coordinates (`closed`: the path is a region's
  // outline, which also overlaps the boundary when it holds a boundary vertex).
  bool pathOverlaps(const KcGePoint2d* points, int count, bool closed) const;
  bool pathInside(const KcGePoint2d* points, int count, bool closed) const;
  bool pointInside(double x, double y) const;

  bool isInverted() const { return m_inverted; }
  const KcGeMatrix3d& transform() const { return m_transform; }
  const std::vector<KcGePoint2d>& polygon() const { return m_polygon; }
  const KcDbSpatialFilterImp* source() const { return m_source; }
  double minX() const { return m_minX; }
  double minY() const { return m_minY; }
  double maxX() const { return m_maxX; }
  double maxY() const { return m_maxY; }

 private:
  void buildBands();
  //! The band of height y (0 for values off the index or not numbers).
  std::size_t bandOf(double y) const;
  //! Whether segment a-b crosses or touches an edge of the polygon.
  bool segmentMeetsEdge(const KcGePoint2d& a, const KcGePoint2d& b) const;

  double m_minX = 0.0, m_minY = 0.0, m_maxX = 0.0, m_maxY = 0.0;
  KcGeMatrix3d m_transform;
  std::vector<KcGePoint2d> m_polygon;
  bool m_inverted = false;
  const KcDbSpatialFilterImp* m_source = nullptr;
  // The polygon's own box and its edges sorted into horizontal bands (edge i joins point i to i+1).
  double m_polyMinX = 0.0, m_polyMinY = 0.0, m_polyMaxX = 0.0, m_polyMaxY = 0.0;
  double m_bandHeight = 1.0;
  std::vector<std::uint32_t> m_bandStart;
  std::vector<std::uint32_t> m_bandEdges;
};
