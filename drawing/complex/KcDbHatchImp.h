// KcDbHatchImp: the data of a hatch (loops, pattern lines, gradient fields, shells), the flattening
// of its loops into closed rings, and the fill routine its drawing hands to the geometry sink.
#pragma once

#include "drawing/complex/KcDbHatch.h"
#include "drawing/runtime/KcCmColor.h"

#include "geometry/KcGeMatrix3d.h"

#include "kernel/core/GraphUnitOpt.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <memory>
#include <vector>

class KcGiWorldDraw;

//! One boundary loop. Kind 1: vertices and bulges of the same length. Kind 2: edges (curve objects
//! owned by the loop, selected by their type 1 to 4) and edge types of the same length.
struct HatchLoop {
  std::int32_t kind = 1;
  std::int32_t flags = 0;
  KcArray<KcGePoint2d> vertices;
  KcArray<double> bulges;
  KcArray<void*> edges;
  KcArray<int> edgeTypes;

  HatchLoop() = default;
  HatchLoop(const HatchLoop&) = delete;
  HatchLoop& operator=(const HatchLoop&) = delete;
  ~HatchLoop();
  //! A new curve object equal to `edge` of `type` (1 to 4); null for another type.
  static void* copyEdge(const void* edge, int type);
  static void deleteEdge(void* edge, int type);
};

//! One definition line: a family of parallel lines through base + k * offset along the angle.
struct HatchPatternLine {
  double angle = 0.0;
  double baseX = 0.0, baseY = 0.0;
  double offsetX = 0.0, offsetY = 0.0;
  KcArray<double> dashes;
};

//! What one flattening pass hands on.
struct KVARX52_API KvHatchRings {
  std::vector<GraphUnitOpt::stuLoop> rings;
  std::vector<KcArray<KcGePoint2d>> boundaries;
  std::vector<KcArray<KcGePoint2d>> textBoxes;
  double minx = 0.0, miny = 0.0, maxx = 0.0, maxy = 0.0;
  bool first = true;
  //! False when the caller needs no boundaries (a solid fill drawn without its selection lines): none
  //! are copied.
  bool keepBoundaries = true;
  void widen(const KcGePoint2d& lo, const KcGePoint2d& hi);
  //! Empties the pass for another hatch, keeping the rings' storage for the next flattening.
  void reset(bool withBoundaries);
  //! The slot of the next ring, emptied: the rings past the kept ones keep their point storage, so a
  //! pass reused hatch after hatch flattens its loops without allocating.
  GraphUnitOpt::stuLoop& nextRing();
  //! Keeps the slot nextRing gave as the next ring.
  void keepRing() { ++keptRings; }
  //! Drops the slots past the kept rings.
  void trimRings() { rings.resize(keptRings); }
  //! Rings of `rings` in use; the slots past them are storage.
  std::size_t keptRings = 0;
};

//! Input of one run of the pattern fill engine.
struct KvHatchFillInput {
  const std::vector<KcArray<KcGePoint2d>>* boundaries = nullptr;
  const std::vector<KcArray<KcGePoint2d>>* textBoxes = nullptr;
  const std::vector<HatchPatternLine>* lines = nullptr;
  const KcGeMatrix3d* matrix = nullptr;
  double minx = 0.0, miny = 0.0, maxx = 0.0, maxy = 0.0;
  double elevation = 0.0;
};

namespace KvHatchFill {
//! The most segments one run appends.
constexpr std::size_t kMaxSegments = 100000;
//! The most lines of one family.
constexpr int kMaxLines = 10001;
//! Fills the pattern lines' families clipped to the boundaries into `out` (emptied first). False,
//! with `out` untouched, when `rings` is empty or the extents have no width or height; otherwise
//! whether at least one family was filled to the end.
KVARX52_API bool generateHatchSegments(const KvHatchFillInput& input, std::vector<Kv::stuLineSeg>& out,
                                       const std::vector<GraphUnitOpt::stuLoop>& rings);
}  // namespace KvHatchFill

class KVARX52_API KcDbHatchImp {
 public:
  KcDbHatchImp() = default;
  ~KcDbHatchImp();
  KcDbHatchImp(const KcDbHatchImp&) = delete;
  KcDbHatchImp& operator=(const KcDbHatchImp&) = delete;

  std::vector<std::unique_ptr<HatchLoop>> m_loops;
  double m_elevation = 0.0;
  std::int32_t m_patternType = 1;
  CString m_patternName = u"SOLID";
  double m_patternAngle = 0.0;
  double m_patternScale = 1.0;
  std::int32_t m_hatchStyle = 0;
  double m_patternSpace = 1.0;
  bool m_patternDouble = true;
  std::int32_t m_objectType = 0;
  std::int32_t m_gradientType = 0;
  CString m_gradientName;
  double m_gradientAngle = 0.0;
  bool m_gradientOneColorMode = true;
  float m_shadeTintValue = 0.0f;
  float m_gradientShift = 0.0f;
  std::vector<HatchPatternLine> m_patternLines;
  std::vector<Kv::stuLineSeg> m_segments;
  double m_pixelSize = 2.0;
  KcArray<KcCmColor> m_gradientColors;
  KcArray<double> m_gradientValues;
  std::vector<Kv::stuShell*>* m_pShells = nullptr;
  mutable double m_extents[4] = {0.0, 0.0, 0.0, 0.0};

  bool isSolid() const;
  bool isSolidLike() const { return isSolid() || m_objectType == 1; }
  void dropShells();

  //! The flattening pass. `drawing` selects the drawing rules (all-plain island mark, held rings),
  //! else the query's. `matrix` (may be null) maps the loops; `precision` is for bulge arcs.
  //! `reverseTextBoxes` reverses the rings of text-box loops (path mode). `onlyKind`, when not 0,
  //! flattens only the loops of that kind.
  void flatten(GraphUnitOpt& builder, bool drawing, const KcGeMatrix3d* matrix, double precision, bool reverseTextBoxes,
               KvHatchRings& out, int onlyKind = 0) const;

  //! The fill routine called by the geometry sink. Always true.
  bool worldDrawFill(KcGiWorldDraw* wd, GraphUnitOpt* builder, unsigned char alpha, const KcGeMatrix3d* ecs,
                     KcDbHatch* hatch);

 private:
  bool flattenPolyline(GraphUnitOpt& builder, const HatchLoop& loop, const KcGeMatrix3d* matrix, double precision,
                       KvHatchRings& out, GraphUnitOpt::stuLoop& ring) const;
  bool flattenEdges(GraphUnitOpt& builder, const HatchLoop& loop, const KcGeMatrix3d* matrix, KvHatchRings& out,
                    GraphUnitOpt::stuLoop& ring) const;
};

//! A builder for queries: on the active document's display when there is one, else without a view,
//! with a chord tolerance fitted to `size` (the extent of what is flattened).
std::unique_ptr<GraphUnitOpt> KvHatchQueryBuilder(double size);
