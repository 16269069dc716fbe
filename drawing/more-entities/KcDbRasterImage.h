// KcDbRasterImage: a picture file (BMP, JPEG, PNG and what else the platform's image decoder reads;
// not TIFF) shown in a parallelogram of the drawing: the corner `origin` where the picture's first
// row and column meet, and the edges u (width) and v (height). The file is named by a raster image
// definition (KcDbRasterImageDef). A web address is fetched once, through the kernel's download
// service, into a file of the temporary folder whose name the program makes; no local name is ever
// made from the address's text. The image also carries clip data, display options, brightness,
// contrast and fade, and it is the base of the wipeout.
//
// Corners: P0 = origin, P1 = origin + v, P2 = origin + u + v, P3 = origin + u.
#pragma once

#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcGePoint2d.h"

#include <cstdint>
#include <set>
#include <string>

//! The entity class between KcDbEntity and the raster image (no data of its own).
class KVARX52_API KcDbImage : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbImage);
  KcDbImage();
  ~KcDbImage() override;
};

//! The data of a raster image.
class KVARX52_API KcDbRasterImageImp {
 public:
  KcDbRasterImageImp();
  //! Deletes the files this image downloaded.
  virtual ~KcDbRasterImageImp();
  KcDbRasterImageImp(const KcDbRasterImageImp&) = delete;
  KcDbRasterImageImp& operator=(const KcDbRasterImageImp&) = delete;

  KcGePoint3d corner(int index) const;

  KcGePoint3d m_origin;
  KcGeVector3d m_u{0.0, 0.0, 0.0};
  KcGeVector3d m_v{0.0, 0.0, 0.0};
  KcDbObjectId m_defId;
  std::int32_t m_clipType = 0;
  KcArray<KcGePoint2d> m_clipBoundary{0, 8};
  KcArray<KcGePoint3d> m_vertices{0, 8};
  std::int32_t m_displayOptions = 1;
  std::int32_t m_brightness = 50;
  std::int32_t m_contrast = 50;
  std::int32_t m_fade = 0;
  //! The downloaded copy of a web picture; empty until the first display (and after a failure).
  CString m_downloaded;
  //! A download failed: not tried again until the definition id is set again.
  bool m_downloadFailed = false;
  //! Files this image downloaded, deleted with it.
  std::set<std::u16string> m_downloadedFiles;
};

class KVARX52_API KcDbRasterImage : public KcDbImage {
 public:
  KCRX_DECLARE_MEMBERS(KcDbRasterImage);

  KcDbRasterImage();
  ~KcDbRasterImage() override;

  //! Stores the three; true.
  bool setOrientation(const KcGePoint3d& origin, const KcGeVector3d& u, const KcGeVector3d& v);
  void getOrientation(KcGePoint3d& origin, KcGeVector3d& u, KcGeVector3d& v) const;
  //! The clip polygon in world coordinates (what the picture is clipped to when drawn).
  void setVertices(const KcArray<KcGePoint3d>& vertices);
  void getVertices(KcArray<KcGePoint3d>& vertices) const;
  //! Also forgets a downloaded copy, so that the next display resolves the file again. 0.
  Kcad::ErrorStatus setImageDefId(const KcDbObjectId& id);
  KcDbObjectId imageDefId() const;
  virtual Kcad::ErrorStatus setClipBoundary(std::int32_t type, const KcArray<KcGePoint2d>& points);
  virtual const KcArray<KcGePoint2d>& clipBoundary() const;
  virtual std::int32_t clipBoundaryType() const;
  void setClipBoundaryType(std::int32_t type);
  bool isClipped() const;
  //! Sets (`on`) or clears the bits.
  void setDisplayOpt(std::int32_t bits, bool on);
  //! Whether any of the bits is set.
  bool isSetDisplayOpt(std::int32_t bits) const;
  void setBrightness(std::int32_t value);
  std::int32_t brightness() const;
  void setContrast(std::int32_t value);
  std::int32_t contrast() const;
  void setFade(std::int32_t value);
  std::int32_t fade() const;
  //! Whether the picture file is there (true when the definition does not open; false for web
  //! addresses, which are looked at only when drawn).
  bool isHaveImage() const;
  //! The local file the last display used for a web address (empty when none).
  CString downloadedFile() const;

  //! The picture, with pick lines over it; only the outline in step drawing. True, also when the
  //! file is missing (nothing is drawn then).
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! P0, P3, P2, P1.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! 0: move; 1: width along the image's own direction; 2: scale keeping the aspect; 3: height.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  //! 3 without definition or picture file; else the box of the four corners.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! P0 for the insertion snap.
  Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, int gsMarker, const KcGePoint3d& pick, const KcGePoint3d& last,
                                   const KcGeMatrix3d& view, KcArray<KcGePoint3d>& points,
                                   KcArray<int>& geomIds) const override;

  KcDbRasterImageImp* GetRasterImp() const { return m_pImp; }

 protected:
  //! The file to show: the definition's name, or the downloaded copy of a web address. False when
  //! the definition does not open (`noDefinition` set) or there is no file.
  bool resolveFile(CString& path, bool& noDefinition, bool download);

 private:
  KcDbRasterImageImp* m_pImp;
};
