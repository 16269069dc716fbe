// Dimensions: the common data, every dimension variable as an override kept in the "ACAD" extended
// data group "DSTYLE" (1000 "DSTYLE", 1002 "{", pairs of 1070 group code and value, 1002 "}"), and the
// nine kinds with their defining points (WCS).
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbEntity.h"
#include "kit/OdFaultPoint.h"
#include "kit/OdGeScale3d.h"

#include <vector>

class KVKITDB_API OdDbDimension : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbDimension)

 public:
  ~OdDbDimension() override;

  OdDbObjectId dimBlockId() const noexcept { return m_blockId; }
  void setDimBlockId(OdDbObjectId id, bool singlyReferenced = false) noexcept;
  const OdGePoint3d& dimBlockPosition() const noexcept { return m_blockPosition; }
  void setDimBlockPosition(const OdGePoint3d& position);
  double dimBlockRotation() const noexcept { return m_blockRotation; }
  void setDimBlockRotation(double rotation);
  const OdGeScale3d& dimBlockScale() const noexcept { return m_blockScale; }
  void setDimBlockScale(const OdGeScale3d& scale);
  const OdGePoint3d& textPosition() const noexcept { return m_textPosition; }
  //! Also switches to the set text position.
  void setTextPosition(const OdGePoint3d& position);
  bool isUsingDefaultTextPosition() const noexcept { return m_defaultTextPosition; }
  void useDefaultTextPosition() noexcept { m_defaultTextPosition = true; }
  void useSetTextPosition() noexcept { m_defaultTextPosition = false; }
  double elevation() const noexcept { return m_elevation; }
  void setElevation(double elevation);
  const OdString& dimensionText() const noexcept { return m_text; }
  void setDimensionText(const OdString& text) { m_text = text; }
  double textRotation() const noexcept { return m_textRotation; }
  void setTextRotation(double rotation);
  OdDbObjectId dimensionStyle() const noexcept { return m_style; }
  void setDimensionStyle(OdDbObjectId style) noexcept { m_style = style; }
  int textAttachment() const noexcept { return m_attachment; }
  //! Outside 1–9 → middle centre (5).
  void setTextAttachment(int attachment) noexcept {
    m_attachment = attachment >= 1 && attachment <= 9 ? attachment : 5;
  }
  int textLineSpacingStyle() const noexcept { return m_spacingStyle; }
  void setTextLineSpacingStyle(int style) noexcept { m_spacingStyle = style == 2 ? 2 : 1; }
  double textLineSpacingFactor() const noexcept { return m_spacingFactor; }
  //! Clamped to 0.25–4.
  void setTextLineSpacingFactor(double factor);
  double horizontalRotation() const noexcept { return m_horizontalRotation; }
  void setHorizontalRotation(double rotation);
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  //! The display block is built by the program; nothing to do here.
  void recomputeDimBlock(bool forceUpdate = true) {
    (void)forceUpdate;
    KIT_FAULT_POINT("OdDbDimension::recomputeDimBlock");
  }

  // dimxxx(): the override, else the style record's value, else the zero value. setDimxxx(v): checks
  // as the style record does (OdError before anything changes), then stores the override: a pair with
  // the variable's group code and a value of its kind is updated in place, otherwise a new pair goes
  // right after the "{".
#define KIT_DIMENSION_ACCESSORS(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  T lower() const;                                                                                        \
  void set##Camel(const T& value);
  KIT_DIM_VARS(KIT_DIMENSION_ACCESSORS)
  KIT_DIM_RECORD_VARS(KIT_DIMENSION_ACCESSORS)
#undef KIT_DIMENSION_ACCESSORS

  //! The dimension block's extents mapped by the block placement; eNotApplicable without a block.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  //! The defining points, text position and block placement follow the matrix.
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbDimension();
  //! The defining points of the kind, for transformBy.
  virtual void definingPoints(std::vector<OdGePoint3d*>& points);

 private:
  OdDbObjectId m_blockId;
  OdGePoint3d m_blockPosition;
  double m_blockRotation = 0.0;
  OdGeScale3d m_blockScale{1.0, 1.0, 1.0};
  OdGePoint3d m_textPosition;
  bool m_defaultTextPosition = true;
  double m_elevation = 0.0;
  OdString m_text;
  double m_textRotation = 0.0;
  OdDbObjectId m_style;
  int m_attachment = 5;
  int m_spacingStyle = 1;
  double m_spacingFactor = 1.0;
  double m_horizontalRotation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};

// The kinds: defining points as getter/setter pairs.
#define KIT_DIM_POINT(name, Name)                               \
 public:                                                        \
  const OdGePoint3d& name() const noexcept { return m_##name; } \
  void set##Name(const OdGePoint3d& point);                     \
                                                                \
 private:                                                       \
  OdGePoint3d m_##name;

#define KIT_DIM_VALUE(name, Name)                   \
 public:                                            \
  double name() const noexcept { return m_##name; } \
  void set##Name(double value);                     \
                                                    \
 private:                                           \
  double m_##name = 0.0;

#define KIT_DIM_KIND_BEGIN(ClassName, Parent)   \
  class KVKITDB_API ClassName : public Parent { \
    KIT_RX_DECLARE_MEMBERS(ClassName)           \
    KIT_RX_DECLARE_CREATE(ClassName)            \
                                                \
   public:                                      \
    ~ClassName() override;                      \
                                                \
   protected:                                   \
    ClassName();                                \
    void definingPoints(std::vector<OdGePoint3d*>& points) override;

KIT_DIM_KIND_BEGIN(OdDbAlignedDimension, OdDbDimension)
KIT_DIM_POINT(xLine1Point, XLine1Point)
KIT_DIM_POINT(xLine2Point, XLine2Point)
KIT_DIM_POINT(dimLinePoint, DimLinePoint)
KIT_DIM_VALUE(oblique, Oblique)
}
;

KIT_DIM_KIND_BEGIN(OdDbRotatedDimension, OdDbDimension)
KIT_DIM_POINT(xLine1Point, XLine1Point)
KIT_DIM_POINT(xLine2Point, XLine2Point)
KIT_DIM_POINT(dimLinePoint, DimLinePoint)
KIT_DIM_VALUE(oblique, Oblique)
KIT_DIM_VALUE(rotation, Rotation)
}
;

KIT_DIM_KIND_BEGIN(OdDb3PointAngularDimension, OdDbDimension)
KIT_DIM_POINT(arcPoint, ArcPoint)
KIT_DIM_POINT(centerPoint, CenterPoint)
KIT_DIM_POINT(xLine1Point, XLine1Point)
KIT_DIM_POINT(xLine2Point, XLine2Point)
}
;

KIT_DIM_KIND_BEGIN(OdDb2LineAngularDimension, OdDbDimension)
KIT_DIM_POINT(xLine1Start, XLine1Start)
KIT_DIM_POINT(xLine1End, XLine1End)
KIT_DIM_POINT(xLine2Start, XLine2Start)
KIT_DIM_POINT(xLine2End, XLine2End)
KIT_DIM_POINT(arcPoint, ArcPoint)
}
;

KIT_DIM_KIND_BEGIN(OdDbDiametricDimension, OdDbDimension)
KIT_DIM_POINT(chordPoint, ChordPoint)
KIT_DIM_POINT(farChordPoint, FarChordPoint)
KIT_DIM_VALUE(leaderLength, LeaderLength)
}
;

KIT_DIM_KIND_BEGIN(OdDbRadialDimension, OdDbDimension)
KIT_DIM_POINT(center, Center)
KIT_DIM_POINT(chordPoint, ChordPoint)
KIT_DIM_VALUE(leaderLength, LeaderLength)
}
;

KIT_DIM_KIND_BEGIN(OdDbOrdinateDimension, OdDbDimension)
KIT_DIM_POINT(origin, Origin)
KIT_DIM_POINT(definingPoint, DefiningPoint)
KIT_DIM_POINT(leaderEndPoint, LeaderEndPoint)
public:
bool isUsingXAxis() const noexcept { return m_xAxis; }
bool isUsingYAxis() const noexcept { return !m_xAxis; }
void useXAxis() noexcept { m_xAxis = true; }
void useYAxis() noexcept { m_xAxis = false; }

private:
bool m_xAxis = false;
}
;

KIT_DIM_KIND_BEGIN(OdDbArcDimension, OdDbDimension)
KIT_DIM_POINT(arcPoint, ArcPoint)
KIT_DIM_POINT(xLine1Point, XLine1Point)
KIT_DIM_POINT(xLine2Point, XLine2Point)
KIT_DIM_POINT(centerPoint, CenterPoint)
KIT_DIM_POINT(leader1Point, Leader1Point)
KIT_DIM_POINT(leader2Point, Leader2Point)
KIT_DIM_VALUE(arcStartParam, ArcStartParam)
KIT_DIM_VALUE(arcEndParam, ArcEndParam)
public:
bool isPartial() const noexcept { return m_partial; }
void setIsPartial(bool partial) noexcept { m_partial = partial; }
bool hasLeader() const noexcept { return m_hasLeader; }
void setHasLeader(bool leader) noexcept { m_hasLeader = leader; }
OdInt16 arcSymbolType() const noexcept { return m_arcSymbol; }
//! Outside 0–2 → 0.
void setArcSymbolType(OdInt16 type) noexcept { m_arcSymbol = type >= 0 && type <= 2 ? type : OdInt16(0); }

private:
bool m_partial = false;
bool m_hasLeader = false;
OdInt16 m_arcSymbol = 0;
}
;

KIT_DIM_KIND_BEGIN(OdDbRadialDimensionLarge, OdDbDimension)
KIT_DIM_POINT(center, Center)
KIT_DIM_POINT(chordPoint, ChordPoint)
KIT_DIM_POINT(overrideCenter, OverrideCenter)
KIT_DIM_POINT(jogPoint, JogPoint)
KIT_DIM_VALUE(jogAngle, JogAngle)
}
;

#undef KIT_DIM_POINT
#undef KIT_DIM_VALUE
#undef KIT_DIM_KIND_BEGIN

//! Scoped switch of automatic dimension-block recomputation (the kit recomputes nothing on its own yet;
//! the switch is kept for when it does). Restores the previous state on destruction.
class KVKITDB_API CEnableRecomputeDimBlockModule {
 public:
  explicit CEnableRecomputeDimBlockModule(bool enable);
  ~CEnableRecomputeDimBlockModule();
  CEnableRecomputeDimBlockModule(const CEnableRecomputeDimBlockModule&) = delete;
  CEnableRecomputeDimBlockModule& operator=(const CEnableRecomputeDimBlockModule&) = delete;
  static bool isEnabled() noexcept;

 private:
  bool m_previous;
};

using OdDbDimensionPtr = OdSmartPtr<OdDbDimension>;
using OdDbAlignedDimensionPtr = OdSmartPtr<OdDbAlignedDimension>;
using OdDbRotatedDimensionPtr = OdSmartPtr<OdDbRotatedDimension>;
using OdDb3PointAngularDimensionPtr = OdSmartPtr<OdDb3PointAngularDimension>;
using OdDb2LineAngularDimensionPtr = OdSmartPtr<OdDb2LineAngularDimension>;
using OdDbDiametricDimensionPtr = OdSmartPtr<OdDbDiametricDimension>;
using OdDbRadialDimensionPtr = OdSmartPtr<OdDbRadialDimension>;
using OdDbOrdinateDimensionPtr = OdSmartPtr<OdDbOrdinateDimension>;
using OdDbArcDimensionPtr = OdSmartPtr<OdDbArcDimension>;
using OdDbRadialDimensionLargePtr = OdSmartPtr<OdDbRadialDimensionLarge>;
