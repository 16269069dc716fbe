// KcDbHatch: a planar area bounded by closed loops, filled solid or with a line pattern. The loops
// live in the hatch's own 2D system (the plane of the normal at the elevation): polyline loops
// (vertices with bulges) or edge loops (line segments, circular arcs, elliptical arcs and NURBS
// curves). The hatch keeps no ids of boundary objects. The pattern's definition lines are set by
// whoever builds the hatch (the pattern-file reader, the pick-point builder), already rotated and
// scaled; the hatch stores them and hands them to the fill engine when it draws. It also carries the
// fields of a gradient fill, which it files but draws as a solid fill in the first gradient colour.
#pragma once

#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint2d.h"

#include "kernel/core/KvGraphRecords.h"

#include <cstdint>
#include <vector>

class KcDbHatchImp;
class KcDbPolyline;
class KcCmColor;
class GraphUnitOpt;

class KVARX52_API KcDbHatch : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbHatch);

  enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchObjectType { kHatchObject = 0, kGradientObject = 1 };
  enum GradientPatternType { kPreDefinedGradient = 0, kUserDefinedGradient = 1 };
  //! Loop type bits the hatch reads (others are stored and filed unchanged).
  enum HatchLoopType {
    kExternal = 1,
    kPolyline = 2,
    kDerived = 4,
    kTextbox = 8,
    kOutermost = 16,
    kNotClosed = 32,
    kSelfIntersecting = 64,
    kTextIsland = 128,
    kDuplicate = 256,
  };
  //! Edge types of an edge loop.
  enum EdgeType { kLine = 1, kCirArc = 2, kEllArc = 3, kSpline = 4 };

  KcDbHatch();
  ~KcDbHatch() override;
  KcDbHatch(const KcDbHatch&) = delete;
  KcDbHatch& operator=(const KcDbHatch&) = delete;

  KcDbHatchImp* imp() const { return m_pImp; }

  // --- Properties.
  double elevation() const;
  Kcad::ErrorStatus setElevation(double elevation);
  HatchPatternType patternType() const;
  const XCHAR* patternName() const;
  //! Keeps the pattern lines; drops the shells.
  Kcad::ErrorStatus setPattern(HatchPatternType type, const XCHAR* name);
  Kcad::ErrorStatus _setPattern(HatchPatternType type, const char16_t* name);
  double patternAngle() const;
  Kcad::ErrorStatus setPatternAngle(double angle);
  double patternScale() const;
  Kcad::ErrorStatus setPatternScale(double scale);
  double patternSpace() const;
  Kcad::ErrorStatus setPatternSpace(double space);
  bool patternDouble() const;
  Kcad::ErrorStatus setPatternDouble(bool on);
  HatchStyle hatchStyle() const;
  Kcad::ErrorStatus setHatchStyle(HatchStyle style);
  HatchObjectType hatchObjectType() const;
  Kcad::ErrorStatus setHatchObjectType(HatchObjectType type);
  bool isGradient() const;
  bool isHatch() const;
  GradientPatternType gradientType() const;
  const XCHAR* gradientName() const;
  Kcad::ErrorStatus setGradient(GradientPatternType type, const XCHAR* name);
  Kcad::ErrorStatus _setGradient(GradientPatternType type, const char16_t* name);
  double gradientAngle() const;
  Kcad::ErrorStatus setGradientAngle(double angle);
  bool getGradientOneColorMode() const;
  Kcad::ErrorStatus setGradientOneColorMode(bool on);
  float getShadeTintValue() const;
  Kcad::ErrorStatus setShadeTintValue(float value);
  float gradientShift() const;
  Kcad::ErrorStatus setGradientShift(float value);
  Kcad::ErrorStatus getGradientColors(KcArray<KcCmColor>& colors, KcArray<double>& values) const;
  Kcad::ErrorStatus setGradientColors(const KcArray<KcCmColor>& colors, const KcArray<double>& values);
  //! Not supported: 20050.
  Kcad::ErrorStatus getGradientColors(unsigned int& count, KcCmColor*& colors, float*& values) const;
  Kcad::ErrorStatus setGradientColors(unsigned int count, KcCmColor* colors, float* values);
  Kcad::ErrorStatus evaluateGradientColorAt(float value, KcCmColor& color) const;
  //! Does nothing: 291.
  Kcad::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);
  double pixelSize() const;
  void setPixelSize(double size);
  //! The pattern name, cut to five characters, is "SOLID" in any case.
  bool isSolid() const;
  //! Solid, or the last pattern fill produced a segment.
  bool isValidPatternFillDraw() const;

  // --- Loops (2: no loop at the index or of the other kind; 3: bad input).
  int numLoops() const;
  //! 0 past the end.
  long loopTypeAt(int index) const;
  //! A polyline loop (flags plus bit 2); the bulges are fitted to the vertex count (missing ones 0).
  Kcad::ErrorStatus appendLoop(long loopType, const KcArray<KcGePoint2d>& vertices, const KcArray<double>& bulges);
  //! An edge loop (flags without bit 2); the hatch takes over the edges. Edge types other than 1 to 4
  //! are refused (3) and the edges stay with the caller.
  Kcad::ErrorStatus appendLoop(long loopType, const KcArray<void*>& edges, const KcArray<int>& edgeTypes);
  //! A polyline loop from database curves: a single circle, or curves joined into one polyline.
  Kcad::ErrorStatus appendLoop(long loopType, const KcArray<KcDbObjectId>& ids);
  Kcad::ErrorStatus setLoopAt(int index, long loopType, const KcArray<void*>& edges, const KcArray<int>& edgeTypes);
  Kcad::ErrorStatus setLoopAt(int index, long loopType, const KcArray<KcGePoint2d>& vertices,
                              const KcArray<double>& bulges);
  Kcad::ErrorStatus removeLoopAt(int index);
  Kcad::ErrorStatus removeAllLoop();
  //! The edges stay owned by the hatch.
  Kcad::ErrorStatus getLoopAt(int index, long& loopType, KcArray<void*>& edges, KcArray<int>& edgeTypes) const;
  Kcad::ErrorStatus getLoopAt(int index, long& loopType, KcArray<KcGePoint2d>& vertices, KcArray<double>& bulges) const;

  // --- Pattern lines.
  int numPatternDefinitions() const;
  Kcad::ErrorStatus addPatternDefinition(double angle, double baseX, double baseY, double offsetX, double offsetY,
                                         const KcArray<double>& dashes);
  Kcad::ErrorStatus getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                           double& offsetY, KcArray<double>& dashes) const;
  Kcad::ErrorStatus clearPatternDefinition();
  //! Base points, offsets and dashes times `factor`; angles and the pattern scale stay.
  void ScalePattern(double factor);
  //! The segments of the last pattern fill.
  const std::vector<Kv::stuLineSeg>& patternSegments() const;

  // --- Entity operations.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! One grip, the centre of the extents.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  //! 291 without a measurable loop or with zero width or height.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;
  Kcad::ErrorStatus Mirror(KcGePoint3d p1, KcGePoint3d p2) override;
  //! True inside any of the rings (an island's included).
  bool isSelect(const KcGePoint3d& point) const override;
  //! The rings as new closed polylines (owned by the caller); a negative precision keeps the polyline
  //! loops' own bulges.
  bool getPolylines(std::vector<KcDbPolyline*>& polylines, double precision) const;
  //! The filled area (even-odd: islands subtracted) and the length of every ring; a newer DWG bridge
  //! that answers the area (custom call 1) gives the area instead. False without a measurable loop.
  bool clacAreaAndGirth(double& area, double& girth) const;

 private:
  KcDbHatchImp* m_pImp;
};

namespace Kv {
//! Hands pre-built meshes to the hatch (drawn in place of the fill); the caller's pointer becomes null.
KVARX52_API void associateShellForKcDbHatch(KcDbHatch* hatch, std::vector<Kv::stuShell*>*& shells);
//! Path mode (set by SetUsingPathDrawSolid): text-box rings are reversed and solid fills are drawn
//! as paths.
KVARX52_API bool IsUsingPathDrawSolid();
//! Solid fills get selection lines in regeneration type 4.
KVARX52_API void SetFillInSelect(bool on);
KVARX52_API bool IsFillInSelect();
//! A pattern that gives no segment is drawn solid (on by default).
KVARX52_API void SetSolidReplacesTheWrongPattern(bool on);
KVARX52_API bool IsSolidReplacesTheWrongPattern();
}  // namespace Kv
