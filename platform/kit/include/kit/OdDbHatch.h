// [HATCH]: boundary loops (polylines with bulges or edge curves) in the plane of the normal at an
// elevation, a pattern (solid, predefined, user-defined or custom) or a gradient, and the area.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdCmColor.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGeArrays.h"
#include "kit/OdGeCurve2d.h"
#include "kit/OdHatchPattern.h"

#include <memory>
#include <vector>

using OdCmColorArray = OdArray<OdCmColor>;

class KVKITDB_API OdDbHatch : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbHatch)
  KIT_RX_DECLARE_CREATE(OdDbHatch)

 public:
  enum HatchPatternType : int { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle : int { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchObjectType : int { kHatchObject = 0, kGradientObject = 1 };
  enum GradientPatternType : int { kPreDefinedGradient = 0, kUserDefinedGradient = 1 };
  //! Loop type bits (DXF 92).
  enum HatchLoopType : OdInt32 {
    kDefault = 0,
    kExternal = 1,
    kPolyline = 2,
    kDerived = 4,
    kTextbox = 8,
    kOutermost = 16,
    kNotClosed = 32,
    kSelfIntersecting = 64,
    kTextIsland = 128,
    kDuplicate = 256
  };

  ~OdDbHatch() override;

  HatchStyle hatchStyle() const noexcept { return m_style; }
  //! Outside 0–2 → normal.
  void setHatchStyle(HatchStyle style);
  HatchObjectType hatchObjectType() const noexcept { return m_objectType; }
  void setHatchObjectType(HatchObjectType type);

  HatchPatternType patternType() const noexcept { return m_patternType; }
  const OdString& patternName() const noexcept { return m_patternName; }
  //! kPreDefined "SOLID" (any case): a solid fill. Another predefined name takes its lines from the
  //! pattern manager, scaled and rotated by the current scale and angle; an unknown one is stored
  //! without lines. kCustomDefined needs a pattern the manager holds. kUserDefined generates the lines
  //! from angle, space and double. An empty name (not user-defined) or an unknown custom name is
  //! refused (eInvalidInput) before anything changes.
  void setPattern(HatchPatternType type, const OdString& name);
  //! Stores the lines as given (already scaled and rotated).
  void setPattern(HatchPatternType type, const OdString& name, double angle, double scale, const OdHatchPattern& lines,
                  const OdGePoint2d& basePoint = OdGePoint2d());
  double patternAngle() const noexcept { return m_patternAngle; }
  void setPatternAngle(double angle);
  double patternScale() const noexcept { return m_patternScale; }
  //! Non-positive or non-finite → 1.
  void setPatternScale(double scale);
  double patternSpace() const noexcept { return m_patternSpace; }
  void setPatternSpace(double space);
  bool patternDouble() const noexcept { return m_patternDouble; }
  void setPatternDouble(bool isDouble) noexcept { m_patternDouble = isDouble; }
  bool isSolidFill() const noexcept { return m_solid; }
  double pixelSize() const noexcept { return m_pixelSize; }
  void setPixelSize(double size);
  int numPatternDefinitions() const noexcept { return int(m_lines.length()); }
  //! Index out of range throws OdError(eInvalidIndex).
  void getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX, double& offsetY,
                              OdGeDoubleArray& dashes) const;
  const OdHatchPattern& patternLines() const noexcept { return m_lines; }

  int numSeedPoints() const noexcept { return int(m_seeds.length()); }
  const OdGePoint2d& getSeedPointAt(int index) const;
  void appendSeedPoint(const OdGePoint2d& point);
  bool associative() const noexcept { return m_associative; }
  void setAssociative(bool associative) noexcept { m_associative = associative; }

  int numLoops() const noexcept { return int(m_loops.size()); }
  //! Index out of range throws OdError(eInvalidIndex) in the loop accessors.
  OdInt32 loopTypeAt(int index) const;
  //! A polyline loop; eInvalidInput for an edge loop.
  void getLoopAt(int index, OdInt32& type, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const;
  //! An edge loop (the hatch keeps the edges); eInvalidInput for a polyline loop.
  void getLoopAt(int index, OdInt32& type, OdGeCurve2dPtrArray& edges) const;
  //! Refuses (eInvalidInput) fewer than 2 vertices, a bulge count other than 0 or the vertex count, and
  //! non-finite values. The polyline bit is set. Closure is not tested.
  void appendLoop(OdInt32 type, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges);
  //! Takes ownership of the edges in every case. Refuses (eInvalidInput, the edges deleted) an empty
  //! loop and an edge that is null, not a line segment, circular arc, elliptical arc or NURBS curve, of
  //! zero length or with a non-finite point. Closure is not tested.
  void appendLoop(OdInt32 type, const OdGeCurve2dPtrArray& edges);
  void removeLoopAt(int index);

  bool isGradient() const noexcept { return m_objectType == kGradientObject; }
  GradientPatternType gradientType() const noexcept { return m_gradientType; }
  const OdString& gradientName() const noexcept { return m_gradientName; }
  //! Makes the hatch a gradient object.
  void setGradient(GradientPatternType type, const OdString& name);
  double gradientAngle() const noexcept { return m_gradientAngle; }
  void setGradientAngle(double angle);
  float gradientShift() const noexcept { return m_gradientShift; }
  void setGradientShift(float shift);
  bool getGradientOneColorMode() const noexcept { return m_oneColor; }
  void setGradientOneColorMode(bool oneColor) noexcept { m_oneColor = oneColor; }
  float getShadeTintValue() const noexcept { return m_shadeTint; }
  void setShadeTintValue(float value);
  void getGradientColors(OdCmColorArray& colors, OdGeDoubleArray& values) const;
  //! Refuses (eInvalidInput) a count other than 1 or 2, a null array or a value outside [0, 1].
  void setGradientColors(OdUInt32 count, const OdCmColor* colors, const double* values);

  double elevation() const noexcept { return m_elevation; }
  void setElevation(double elevation);
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);

  //! Loops as polygons (bulges and edges sampled at 0.01 × the loop's diagonal, at least 8 points per
  //! arc), nested by containment: Σ +|A| at even depth, −|A| at odd depth. eNotApplicable without loops.
  OdResult getArea(double& area) const;
  //! Pattern lines are stored as computed; nothing to recompute.
  void evaluateHatch(bool = false) {}

  //! The loops' extents in WCS; eNotApplicable without loops.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  //! Loops, seed points, pattern lines, angle and scale follow a matrix that is a similarity in the
  //! hatch's plane; eNotApplicable (nothing changed) for any other.
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbHatch();

 private:
  struct Loop {
    OdInt32 type = 0;
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    std::vector<std::unique_ptr<OdGeCurve2d>> edges;
  };
  const Loop& loop(int index) const;
  //! The loop as a closed polygon in the hatch plane.
  std::vector<OdGePoint2d> loopPolygon(const Loop& loop) const;
  OdHatchPattern transformedLines(const OdHatchPattern& lines) const;
  OdHatchPattern userDefinedLines() const;

  HatchStyle m_style = kNormal;
  HatchObjectType m_objectType = kHatchObject;
  HatchPatternType m_patternType = kPreDefined;
  OdString m_patternName;
  double m_patternAngle = 0.0;
  double m_patternScale = 1.0;
  double m_patternSpace = 1.0;
  bool m_patternDouble = false;
  bool m_solid = false;
  double m_pixelSize = 0.0;
  OdHatchPattern m_lines;
  OdGePoint2dArray m_seeds;
  bool m_associative = false;
  std::vector<Loop> m_loops;
  GradientPatternType m_gradientType = kPreDefinedGradient;
  OdString m_gradientName;
  double m_gradientAngle = 0.0;
  float m_gradientShift = 0.0f;
  bool m_oneColor = false;
  float m_shadeTint = 0.0f;
  OdCmColorArray m_gradientColors;
  OdGeDoubleArray m_gradientValues;
  double m_elevation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};

using OdDbHatchPtr = OdSmartPtr<OdDbHatch>;
