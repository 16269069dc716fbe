// KcDbPolylineImp: the vertex list of a lightweight polyline and the algorithms behind it: drawing
// with widths and dashes, the record and partial undo, intersections, curve queries, offset, split,
// explode and mirror.
#pragma once

#include "drawing/complex/KcDbPolyline.h"

#include "base/UseMemPoolBaseObject.h"
#include "geometry/KcGeKnotVector.h"
#include "geometry/KcGeMatrix2d.h"

#include <cstdint>
#include <map>
#include <vector>

class GraphUnitOpt;
class KcDbLine;
class KcGePolyline2d;

enum PolylineVertexKind : std::int32_t {
  kVertexPlain = 1,
  kVertexWidths = 2,
  kVertexBulge = 3,
  kVertexBulgeWidths = 4,
};

//! One vertex of the list. The bulge and the widths describe the segment that starts here. The node
//! owns its data holder, a bare entity that only carries the vertex's extended data.
struct PolylineVertex {
  std::int32_t kind = kVertexPlain;
  PolylineVertex* next = nullptr;
  double x = 0.0, y = 0.0, z = 0.0;
  KcDbEntity* holder = nullptr;
  double bulge = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;

  bool hasBulge() const { return kind == kVertexBulge || kind == kVertexBulgeWidths; }
  bool hasWidths() const { return kind == kVertexWidths || kind == kVertexBulgeWidths; }
  double bulgeOrZero() const { return hasBulge() ? bulge : 0.0; }
};

class KVARX52_API KcDbPolylineImp : public UseMemPoolBaseObject {
 public:
  explicit KcDbPolylineImp(KcDbPolyline* owner);
  ~KcDbPolylineImp() override;
  KcDbPolylineImp(const KcDbPolylineImp&) = delete;
  KcDbPolylineImp& operator=(const KcDbPolylineImp&) = delete;

  // --- Vertex store.
  //! A free node of the kind the values give (bulge and widths above their thresholds); z 0.
  static PolylineVertex* makeNode(double x, double y, double bulge, double startWidth, double endWidth);
  static void freeNode(PolylineVertex* node);
  static PolylineVertex* copyNode(const PolylineVertex* node);
  unsigned int count() const;
  //! Through the index while buffering, else by walking; null when missing.
  PolylineVertex* vertexAt(unsigned int index) const;
  //! The -1 width rule of appending, then the node; null tail/head fixed. False when index - 1 is missing.
  bool insertVertex(unsigned int index, double x, double y, double z, double bulge, double startWidth, double endWidth);
  void appendVertex(double x, double y, double z, double bulge, double startWidth, double endWidth);
  bool removeVertex(unsigned int index);
  //! Replaces vertex `index` by a node of the new values, keeping its z and data holder.
  bool rebuildVertex(unsigned int index, double bulge, double startWidth, double endWidth);
  void freeAll();
  void setConstantWidth(double width);
  void buildIndex();
  void dropIndex();
  //! Rebuilds the index after a change of the list's structure, when buffering.
  void refreshIndex();
  PolylineVertex* head() const { return m_head; }
  PolylineVertex* tail() const { return m_tail; }
  //! The vertex that ends the segment starting at `v` (the head after the tail when closed), or null.
  PolylineVertex* segmentEnd(const PolylineVertex* v) const;

  // --- Drawing.
  void drawWidePolyline(const KcGeMatrix3d* transform, GraphUnitOpt* unit, bool continuous, bool similar,
                        double widthScale) const;

  // --- Record and undo.
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer);
  void applyPartialUndo(KcDbDwgFiler* filer);
  void moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset, KcDbDwgFiler* undo);
  void transformBy(const KcGeMatrix3d& matrix);

  // --- Intersections (status 0 when this call found a point).
  static Kcad::ErrorStatus intersectWithPolyline(const KcDbPolyline* self, const KcDbPolyline* other, int type,
                                                 KcArray<KcGePoint3d>& points, int extendBits);
  //! intersectWithPolyline through a box tree over `other`'s segments (`indexed`), or over every
  //! segment pair: the reference that gives the same points in the same order.
  static Kcad::ErrorStatus intersectPolylines(const KcDbPolyline* self, const KcDbPolyline* other, int type,
                                              KcArray<KcGePoint3d>& points, int extendBits, bool indexed);
  static Kcad::ErrorStatus intersectWithLine(const KcDbLine* line, const KcDbPolyline* pline, int type,
                                             KcArray<KcGePoint3d>& points, bool self, bool lineIsFirst, bool lineIsLast,
                                             int extendBits);
  static Kcad::ErrorStatus intersectWithArc(const KcDbPolyline* pline, const KcGeCircArc2d& arc, int type,
                                            KcArray<KcGePoint3d>& points, bool self, bool arcMayExtend, int extendBits);
  //! The counter-clockwise arc of a bulge segment, widened by 1e-7 radians at each end.
  static KcGeCircArc2d arcSegFromBulge(const KcGePoint2d& a, const KcGePoint2d& b, double bulge);

  // --- Curve queries.
  bool collectVertices(KcArray<KcGePoint2d>& points, KcGeKnotVector& bulges, double arcTol, double pointTol) const;
  //! A new curve the caller deletes, or null.
  KcGePolyline2d* makeGePolyline2d(bool extend, bool reverse, double arcTol, double pointTol) const;
  Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, const KcGePoint3d& pick, const KcGePoint3d& last,
                                   KcArray<KcGePoint3d>& points) const;
  Kcad::ErrorStatus samplePoints(double approx, KcArray<KcGePoint3d>& points) const;
  Kcad::ErrorStatus area(double& value) const;

  // --- Offset, split, explode, mirror.
  Kcad::ErrorStatus getOffsetCurvesEx(bool option, KcArray<void*>& curves, bool withZ, double dist,
                                      const KcGePoint3d& sidePoint) const;
  Kcad::ErrorStatus offsetPass(KcArray<void*>& curves, bool option, bool reverse, double dist,
                               const KcGePoint3d& sidePoint, double arcTol, double pointTol) const;
  Kcad::ErrorStatus getSplitCurvesAtParams(KcArray<void*>& curves, const KcArray<double>& params, bool withZ) const;
  Kcad::ErrorStatus getSplitCurvesAtPoints(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves,
                                           bool withZ) const;
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const;
  Kcad::ErrorStatus mirror(const KcGePoint3d& a, const KcGePoint3d& b);
  using WidthMap = std::map<double, std::pair<double, double>>;
  static bool interpolateWidths(const WidthMap& map, double t, double& incoming, double& outgoing);
  double zAtPoint(const KcGePoint3d& point) const;

  KcDbPolyline* m_pOwner;
  PolylineVertex* m_head = nullptr;
  PolylineVertex* m_tail = nullptr;
  bool m_closed = false;
  bool m_plinegen = false;
  double m_elevation = 0.0;
  double m_thickness = 0.0;
  double m_constantWidth = 0.0;
  std::vector<PolylineVertex*>* m_pIndex = nullptr;
  double m_extents[4] = {0.0, 0.0, 0.0, 0.0};
  std::int32_t m_type = 0;
};

//! Start and end angle of an arc measured from the x axis (clockwise arcs turned round), each in
//! [0, 2 pi).
void polylineArcAngles(const KcGeCircArc2d& arc, double& start, double& end);
//! The same from the values an arc handle answers.
KVARX52_API void polylineArcAngles(const KcGeCircArc2d::Values& arc, double& start, double& end);

//! Replaces the probe that the intersections ask while the interrupt switch is on (for tests); null
//! restores the platform's.
KVARX52_API void setPolylineMouseProbe(bool (*probe)());
