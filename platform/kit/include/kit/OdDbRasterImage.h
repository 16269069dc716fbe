// Raster images and wipeouts: a frame given by origin and the full width and height vectors, a clip
// boundary in pixel space, display options and image adjustments.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGeArrays.h"
#include "kit/OdGeVector2d.h"

class KVKITDB_API OdDbRasterImage : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbRasterImage)
  KIT_RX_DECLARE_CREATE(OdDbRasterImage)

 public:
  enum ClipBoundaryType : int { kInvalid = 0, kRect = 1, kPoly = 2 };
  enum ImageDisplayOpt : int { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };

  ~OdDbRasterImage() override;
  OdDbObjectId imageDefId() const noexcept { return m_imageDef; }
  void setImageDefId(OdDbObjectId id) noexcept { m_imageDef = id; }
  void getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const;
  //! False (nothing stored) for a zero or non-finite vector or point.
  bool setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
  //! Pixels of the image. Bound to a definition (imageDefId): the definition's size, loading its file
  //! first unless cachedValue or already loaded; (0, 0) when the definition is missing or cannot give
  //! a size. Unbound: the size given by setImageSize; (0, 0) when unknown.
  OdGeVector2d imageSize(bool cachedValue = false) const;
  //! Our extension: the pixel size of an image without a definition (negative or non-finite values →
  //! 0); a bound definition's known size takes precedence.
  void setImageSize(const OdGeVector2d& size);
  //! The frame in WCS: the clip boundary mapped, or the four corners, closed with the first point.
  void getVertices(OdGePoint3dArray& vertices) const;
  ClipBoundaryType clipBoundaryType() const noexcept { return m_clipType; }
  const OdGePoint2dArray& clipBoundary() const noexcept { return m_clip; }
  //! Pixel space, the top-left pixel's corner at (−0.5, −0.5). A rectangle needs 2 points, a polygon
  //! at least 3; kInvalid or an empty array removes the boundary; anything else is eInvalidInput.
  void setClipBoundary(ClipBoundaryType type, const OdGePoint2dArray& boundary);
  bool isSetDisplayOpt(ImageDisplayOpt option) const noexcept { return (m_display & option) != 0; }
  void setDisplayOpt(ImageDisplayOpt option, bool value) noexcept;
  bool isClipInverted() const noexcept { return m_clipInverted; }
  void setClipInverted(bool inverted) noexcept { m_clipInverted = inverted; }
  OdInt8 brightness() const noexcept { return m_brightness; }
  //! 0–100 (clamped).
  bool setBrightness(OdInt8 value) noexcept;
  OdInt8 contrast() const noexcept { return m_contrast; }
  bool setContrast(OdInt8 value) noexcept;
  OdInt8 fade() const noexcept { return m_fade; }
  bool setFade(OdInt8 value) noexcept;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbRasterImage();

 private:
  OdGeVector2d frameSize() const;

  OdDbObjectId m_imageDef;
  OdGePoint3d m_origin;
  OdGeVector3d m_u = OdGeVector3d::kXAxis;
  OdGeVector3d m_v = OdGeVector3d::kYAxis;
  OdGeVector2d m_size;
  ClipBoundaryType m_clipType = kInvalid;
  OdGePoint2dArray m_clip;
  int m_display = kShow | kShowUnAligned;
  bool m_clipInverted = false;
  OdInt8 m_brightness = 50;
  OdInt8 m_contrast = 50;
  OdInt8 m_fade = 0;
};

//! [WIPEOUT] a 1 × 1 pixel image framed by its boundary's extents and clipped by the boundary.
class KVKITDB_API OdDbWipeout : public OdDbRasterImage {
  KIT_RX_DECLARE_MEMBERS(OdDbWipeout)
  KIT_RX_DECLARE_CREATE(OdDbWipeout)

 public:
  ~OdDbWipeout() override;
  //! WCS points of a plane polygon. Refuses (eInvalidInput, nothing changed) fewer than 3 distinct
  //! points, non-finite values and a boundary without area extent (collinear points).
  void setBoundary(const OdGePoint3dArray& boundary);

 protected:
  OdDbWipeout();
};

using OdDbRasterImagePtr = OdSmartPtr<OdDbRasterImage>;
using OdDbWipeoutPtr = OdSmartPtr<OdDbWipeout>;
