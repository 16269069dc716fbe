// Raster image definitions (the image files that image entities show, kept in "ACAD_IMAGE_DICT"),
// the raster variables ("ACAD_IMAGE_VARS") and the wipeout variables ("ACAD_WIPEOUT_VARS").
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbObject.h"
#include "kit/OdGeVector2d.h"

class KVKITDB_API OdDbRasterImageDef : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbRasterImageDef)
  KIT_RX_DECLARE_CREATE(OdDbRasterImageDef)

 public:
  //! Resolution units (DXF 281).
  enum Units : int {
    kNone = 0,
    kMillimeter = 1,
    kCentimeter = 2,
    kMeter = 3,
    kKilometer = 4,
    kInch = 5,
    kFoot = 6,
    kYard = 7,
    kMile = 8,
    kMicroinches = 9,
    kMils = 10
  };

  ~OdDbRasterImageDef() override;

  const OdString& sourceFileName() const noexcept { return m_fileName; }
  //! Stores the path (the size stays until the next load); the definition counts as not loaded.
  void setSourceFileName(const OdString& path);
  //! Finds the file (the path as given, else the file name in the drawing's folder; "/" and "\" both
  //! separate folders) and reads only its header (BMP, PNG, JPEG, GIF, TIFF) for the pixel size and,
  //! where the file states one, the resolution. A missing file or one whose header cannot be read gives
  //! eCantOpenFile and leaves the size as it was.
  OdResult load();
  bool isLoaded() const noexcept { return m_loaded; }
  //! Marks the definition not loaded (the size stays).
  void unload() noexcept { m_loaded = false; }
  //! Pixels; (0, 0) until loaded or set.
  OdGeVector2d size() const noexcept { return m_size; }
  //! For readers: the stored size.
  void setSize(const OdGeVector2d& pixels) noexcept { m_size = pixels; }
  //! Millimetres per pixel from the file's resolution; (0, 0) when the file states none.
  OdGeVector2d resolutionMMPerPixel() const noexcept { return m_mmPerPixel; }
  void setResolutionMMPerPixel(const OdGeVector2d& mm) noexcept { m_mmPerPixel = mm; }
  Units resolutionUnits() const noexcept { return m_units; }
  void setResolutionUnits(Units units) noexcept { m_units = units; }

  //! The id of "ACAD_IMAGE_DICT" in the named-objects dictionary, created when missing.
  static OdDbObjectId createImageDictionary(OdDbDatabase* db);
  //! The id of "ACAD_IMAGE_DICT"; null when absent.
  static OdDbObjectId imageDictionary(OdDbDatabase* db);

 protected:
  OdDbRasterImageDef();

 private:
  OdString m_fileName;
  OdGeVector2d m_size;
  OdGeVector2d m_mmPerPixel;
  Units m_units = kNone;
  bool m_loaded = false;
};

//! Image display settings of the drawing ("ACAD_IMAGE_VARS"); stored for files.
class KVKITDB_API OdDbRasterVariables : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbRasterVariables)
  KIT_RX_DECLARE_CREATE(OdDbRasterVariables)

 public:
  enum FrameSettings : int { kImageFrameInvalid = -1, kImageFrameOff = 0, kImageFrameAbove = 1, kImageFrameBelow = 2 };
  enum ImageQuality : int { kImageQualityInvalid = -1, kImageQualityDraft = 0, kImageQualityHigh = 1 };

  ~OdDbRasterVariables() override;
  //! Null when the drawing has none.
  static OdSmartPtr<OdDbRasterVariables> openRasterVariables(OdDbDatabase* db, OdDb::OpenMode mode = OdDb::kForRead);
  //! The drawing's object, created (with the defaults) when missing.
  static OdSmartPtr<OdDbRasterVariables> createRasterVariables(OdDbDatabase* db);

  FrameSettings imageFrame() const noexcept { return m_frame; }
  void setImageFrame(FrameSettings frame) noexcept { m_frame = frame; }
  ImageQuality imageQuality() const noexcept { return m_quality; }
  void setImageQuality(ImageQuality quality) noexcept { m_quality = quality; }
  OdDbRasterImageDef::Units userScale() const noexcept { return m_units; }
  void setUserScale(OdDbRasterImageDef::Units units) noexcept { m_units = units; }

 protected:
  OdDbRasterVariables();

 private:
  FrameSettings m_frame = kImageFrameAbove;
  ImageQuality m_quality = kImageQualityHigh;
  OdDbRasterImageDef::Units m_units = OdDbRasterImageDef::kMillimeter;
};

//! Wipeout frame display of the drawing ("ACAD_WIPEOUT_VARS").
class KVKITDB_API OdDbWipeoutVariables : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbWipeoutVariables)
  KIT_RX_DECLARE_CREATE(OdDbWipeoutVariables)

 public:
  ~OdDbWipeoutVariables() override;
  //! Null when the drawing has none.
  static OdSmartPtr<OdDbWipeoutVariables> openWipeoutVariables(OdDbDatabase* db, OdDb::OpenMode mode = OdDb::kForRead);
  //! The drawing's object, created when missing with the frame of the header's WIPEOUTFRAME.
  static OdSmartPtr<OdDbWipeoutVariables> createWipeoutVariables(OdDbDatabase* db);

  //! 0 off, 1 shown and plotted, 2 shown, not plotted.
  OdInt16 frame() const noexcept { return m_frame; }
  //! Outside 0–2 throws OdError(eOutOfRange).
  void setFrame(OdInt16 frame);
  bool showFrame() const noexcept { return m_frame != 0; }
  //! Frame 1 / 0.
  void setShowFrame(bool show) noexcept { m_frame = show ? 1 : 0; }

 protected:
  OdDbWipeoutVariables();

 private:
  OdInt16 m_frame = 1;
};

using OdDbRasterImageDefPtr = OdSmartPtr<OdDbRasterImageDef>;
using OdDbRasterVariablesPtr = OdSmartPtr<OdDbRasterVariables>;
using OdDbWipeoutVariablesPtr = OdSmartPtr<OdDbWipeoutVariables>;
