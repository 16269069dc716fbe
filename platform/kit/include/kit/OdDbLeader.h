// Leaders and annotation frames: the leader (vertices in WCS), the feature-control frame and the
// multileader (kept as its raw data).
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdCmColor.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGeArrays.h"

//! [LEADER]
class KVKITDB_API OdDbLeader : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbLeader)
  KIT_RX_DECLARE_CREATE(OdDbLeader)

 public:
  ~OdDbLeader() override;
  int numVertices() const noexcept { return int(m_vertices.length()); }
  //! Index out of range throws OdError(eInvalidIndex).
  OdGePoint3d vertexAt(int index) const;
  void setVertexAt(int index, const OdGePoint3d& point);
  //! Non-finite coordinates are stored as 0; always true.
  bool appendVertex(const OdGePoint3d& point);
  void removeLastVertex();
  bool hasArrowHead() const noexcept { return m_arrowHead; }
  void enableArrowHead() noexcept { m_arrowHead = true; }
  void disableArrowHead() noexcept { m_arrowHead = false; }
  bool isSplined() const noexcept { return m_splined; }
  void setToSplineLeader() noexcept { m_splined = true; }
  void setToStraightLeader() noexcept { m_splined = false; }
  OdDbObjectId annotationObjId() const noexcept { return m_annotation; }
  void attachAnnotation(OdDbObjectId annotation) noexcept { m_annotation = annotation; }
  void detachAnnotation() noexcept { m_annotation = OdDbObjectId(); }
  OdDbObjectId dimensionStyle() const noexcept { return m_style; }
  void setDimensionStyle(OdDbObjectId style) noexcept { m_style = style; }
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);

  //! Arrow size, overall scale and arrow block of the leader: its overrides (the "ACAD" "DSTYLE"
  //! group), else its dimension style's values, else those of the drawing's current dimension style.
  double dimasz() const;
  double dimscale() const;
  OdDbObjectId dimldrblk() const;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;
  //! The arrowhead first (when the leader has one): a solid triangle of length a = DIMASZ × DIMSCALE
  //! (a DIMSCALE of 0 counts as 1) and width a / 3 with its tip at the first vertex, or, when DIMLDRBLK
  //! names a block, an insert of that block at the first vertex scaled by a and turned along the first
  //! segment; then one line per segment, or one spline through the vertices of a splined leader. Parts
  //! take the leader's properties. Fewer than two vertices: no parts.
  OdResult explode(OdRxObjectPtrArray& parts) const override;

 protected:
  OdDbLeader();

 private:
  OdGePoint3dArray m_vertices;
  bool m_arrowHead = true;
  bool m_splined = false;
  OdDbObjectId m_annotation;
  OdDbObjectId m_style;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};

//! [TOLERANCE] a feature-control frame.
class KVKITDB_API OdDbFcf : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbFcf)
  KIT_RX_DECLARE_CREATE(OdDbFcf)

 public:
  ~OdDbFcf() override;
  const OdString& text() const noexcept { return m_text; }
  void setText(const OdString& text) { m_text = text; }
  const OdGePoint3d& location() const noexcept { return m_location; }
  void setLocation(const OdGePoint3d& location);
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  const OdGeVector3d& direction() const noexcept { return m_direction; }
  //! A zero vector becomes the x axis; others are stored normalised.
  void setDirection(const OdGeVector3d& direction);
  OdDbObjectId dimensionStyle() const noexcept { return m_style; }
  void setDimensionStyle(OdDbObjectId style) noexcept { m_style = style; }
  //! The frame's text colour: its DIMCLRT override (the "ACAD" "DSTYLE" group), else its style's.
  OdCmColor dimclrt() const;
  //! Text height, overall scale, gap and text style of the frame: its overrides (the "ACAD" "DSTYLE"
  //! group), else its dimension style's values, else those of the drawing's current dimension style.
  double dimtxt() const;
  double dimscale() const;
  double dimgap() const;
  OdDbObjectId dimtxsty() const;

  OdResult transformBy(const OdGeMatrix3d& matrix) override;
  //! Draws the frame: the text is cut into rows at "^J" and into cells at "%%v"; each cell that shows
  //! characters is a box (a closed polyline of five points), its text runs styled texts in the frame's
  //! text style, a "{\Fgdt;…}" run its own text call. Sizes: h = DIMTXT × DIMSCALE (a DIMSCALE of 0
  //! counts as 1), gap = |DIMGAP| × DIMSCALE (0.09 × h when DIMGAP is 0), box width = characters ×
  //! 0.8 × h + 2 × gap, row height 2 × h. The location is the middle of the first box's left side;
  //! boxes run along the direction, rows downwards; a run's baseline is h / 2 below its row's middle.
  bool worldDraw(OdGiWorldDraw* worldDraw) const override;

 protected:
  OdDbFcf();

 private:
  OdString m_text;
  OdGePoint3d m_location;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
  OdDbObjectId m_style;
};

//! [MULTILEADER] kept as its raw DXF/DWG data (context data included) with its normal.
class KVKITDB_API OdDbMLeader : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbMLeader)
  KIT_RX_DECLARE_CREATE(OdDbMLeader)

 public:
  ~OdDbMLeader() override;
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  const OdBinaryData& rawData() const noexcept { return m_raw; }
  void setRawData(const OdBinaryData& data) { m_raw = data; }
  //! What the kept groups draw: each leader line (from a closed filled arrow through its vertices to the
  //! leader's last point and its dogleg) and the text content as a multi-line text, each part with the
  //! multileader's properties and its own colour (OdDbMLeaderParts.cpp).
  OdResult explode(OdRxObjectPtrArray& parts) const override;

 protected:
  OdDbMLeader();

 private:
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdBinaryData m_raw;
};

using OdDbLeaderPtr = OdSmartPtr<OdDbLeader>;
using OdDbFcfPtr = OdSmartPtr<OdDbFcf>;
using OdDbMLeaderPtr = OdSmartPtr<OdDbMLeader>;
