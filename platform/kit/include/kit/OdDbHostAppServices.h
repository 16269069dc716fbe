// Host-application services: how the kit finds files and fonts, reports progress, reads drawings and
// creates databases. ExHostAppServices is the default implementation that applications derive from.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDb.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdRxObject.h"
#include "kit/OdRxSystemServices.h"
#include "kit/OdString.h"

class OdDbPlotSettingsValidator;
class OdDbLayoutManager;
class OdHatchPatternManager;

enum OdFontType { kFontTypeUnknown = 0, kFontTypeShx = 1, kFontTypeTrueType = 2, kFontTypeShape = 3, kFontTypeBig = 4 };

//! Progress of a long operation: start, setLimit(steps), meterProgress() per step, stop (also after a
//! failure). meterProgress may throw OdError(eUserBreak) to stop the operation.
class KVKITDB_API OdDbHostAppProgressMeter {
 public:
  virtual ~OdDbHostAppProgressMeter();
  virtual void start(const OdString& displayString = OdString()) = 0;
  virtual void stop() = 0;
  virtual void meterProgress() = 0;
  virtual void setLimit(int max) = 0;
};

class KVKITDB_API OdDbHostAppServices : public OdRxObject {
 public:
  enum FindFileHint {
    kDefault = 0,
    kFontFile = 1,
    kCompiledShapeFile = 2,
    kTrueTypeFontFile = 3,
    kEmbeddedImageFile = 4,
    kXRefDrawing = 5,
    kPatternFile = 6,
    kDRXApplication = 7,
    kFontMapFile = 8,
    kUnderlayFile = 9,
    kTextureMapFile = 10,
  };

  ~OdDbHostAppServices() override;

  //! The full path of a file the kit needs, or "" when it cannot be found.
  virtual OdString findFile(const OdString& name, OdDbDatabase* db = nullptr, FindFileHint hint = kDefault) = 0;
  virtual OdString getSubstituteFont(const OdString& font, OdFontType type) = 0;
  virtual OdDbHostAppProgressMeter* newProgressMeter() = 0;
  virtual void releaseProgressMeter(OdDbHostAppProgressMeter* meter) = 0;
  //! Reads a drawing file; throws OdError on failure (never returns null).
  virtual OdDbDatabasePtr readFile(const OdString& path, bool allowCPConversion = false, bool partialLoad = false,
                                   OdSys::FileShareMode share = OdSys::kShareDenyNo,
                                   const OdString& password = OdString()) = 0;
  virtual OdDbDatabasePtr readFile(OdStreamBuf* stream, bool allowCPConversion = false, bool partialLoad = false,
                                   const OdString& password = OdString()) = 0;
  virtual OdDbDatabasePtr createDatabase(bool defaultContents = true,
                                         OdDb::MeasurementValue measurement = OdDb::kEnglish) = 0;
  virtual OdString getErrorDescription(unsigned code) = 0;
  //! The validator of plot settings; null when the host offers none.
  virtual OdDbPlotSettingsValidator* plotSettingsValidator() = 0;
  virtual OdDbLayoutManager* layoutManager() = 0;
  virtual bool getDxfTextAdjustAlignment() = 0;
  virtual void setDxfTextAdjustAlignment(bool adjust) = 0;
  //! The host's pattern file of that measurement.
  virtual OdString hatchPatternFile(OdDb::MeasurementValue measurement) = 0;
  //! The process's pattern manager, with the predefined patterns of the host's pattern files (English
  //! and metric, found with findFile(..., kPatternFile)) loaded; each file is read once per process.
  virtual OdHatchPatternManager* patternManager();

 protected:
  OdDbHostAppServices() = default;
};

class KVKITDB_API ExHostAppServices : public OdDbHostAppServices {
 public:
  ExHostAppServices();
  ~ExHostAppServices() override;

  //! The name when it names a readable file; else the file name in the folder of db's file; else in the
  //! current folder; else "". A font name (hints 1 to 3) comes from a drawing: only its file name is
  //! looked for, and only in the folder of db's file.
  OdString findFile(const OdString& name, OdDbDatabase* db = nullptr, FindFileHint hint = kDefault) override;
  //! SHX → "txt.shx", TrueType → the name itself, big font → "" (none).
  OdString getSubstituteFont(const OdString& font, OdFontType type) override;
  //! A meter that does nothing.
  OdDbHostAppProgressMeter* newProgressMeter() override;
  void releaseProgressMeter(OdDbHostAppProgressMeter* meter) override;
  OdDbDatabasePtr readFile(const OdString& path, bool allowCPConversion = false, bool partialLoad = false,
                           OdSys::FileShareMode share = OdSys::kShareDenyNo,
                           const OdString& password = OdString()) override;
  OdDbDatabasePtr readFile(OdStreamBuf* stream, bool allowCPConversion = false, bool partialLoad = false,
                           const OdString& password = OdString()) override;
  OdDbDatabasePtr createDatabase(bool defaultContents = true,
                                 OdDb::MeasurementValue measurement = OdDb::kEnglish) override;
  OdString getErrorDescription(unsigned code) override;
  OdDbPlotSettingsValidator* plotSettingsValidator() override;
  OdDbLayoutManager* layoutManager() override;
  bool getDxfTextAdjustAlignment() override { return m_dxfTextAdjust; }
  void setDxfTextAdjustAlignment(bool adjust) override { m_dxfTextAdjust = adjust; }
  //! "kv.pat" (English) or "kviso.pat" (metric).
  OdString hatchPatternFile(OdDb::MeasurementValue measurement) override;

  //! The system services files are opened through: those given to odrxInitialize, else the kit's own.
  static OdRxSystemServices* systemServices();

 private:
  OdSmartPtr<OdRxObject> m_validator;
  OdSmartPtr<OdRxObject> m_layoutManager;
  bool m_dxfTextAdjust = true;
};

//! The kind of drawing stored in a stream, told from its first bytes (the position is restored).
enum class OdDbFileKind { kUnknown, kDwg, kDxfBinary, kDxfAscii };
KVKITDB_API OdDbFileKind odDbFileKind(OdStreamBuf* stream);
