// The interfaces of the kit's export and import modules: the DWF importer ("TD_Dwf7Import"), the DWF
// exporter ("TD_Dwf7Export") and the PDF exporter ("TD_PdfExport"), each created by its module, with
// the parameter records they take. The kit itself ships none of these modules, so loading one by name
// gives null; a module registered under the name (a test double, a later exporter) is found as usual.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdArray.h"
#include "kit/OdRxDictionary.h"
#include "kit/OdRxModule.h"
#include "kit/OdStreamBuf.h"
#include "kit/OdString.h"

class OdDbDatabase;

// ---- DWF import ----

//! Imports one DWF file into the database given by its property "Database". The settings are the
//! entries of `properties()` (typed OdRxVariantValue objects); after import() the entry "Background"
//! holds the file's background colour.
class KVKITDB_API OdDwfImport : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdDwfImport)

 public:
  ~OdDwfImport() override;
  virtual OdRxDictionaryPtr properties() = 0;
  //! The importer's own result code (0 when it imported).
  virtual OdUInt32 import() = 0;

 protected:
  OdDwfImport() = default;
};
using OdDwfImportPtr = OdSmartPtr<OdDwfImport>;

class KVKITDB_API OdDwfImportModule : public OdRxModule {
  KIT_RX_DECLARE_MEMBERS(OdDwfImportModule)

 public:
  ~OdDwfImportModule() override;
  virtual OdDwfImportPtr create() = 0;

 protected:
  OdDwfImportModule() = default;
};
using OdDwfImportModulePtr = OdSmartPtr<OdDwfImportModule>;

// ---- DWF export ----

//! One page of a DWF export: the layout it shows, by name.
struct DwfPageData {
  OdString sLayout;
};

struct DwfExportParams {
  OdDbDatabase* pDb = nullptr;
  OdString sDwfFileName;
  //! 600: DWF 6.0.
  OdUInt32 version = 0;
  //! 0x00BBGGRR.
  OdUInt32 background = 0x00FFFFFF;
  OdArray<DwfPageData> pageData;
  //! The drawing area of a page in the exporter's units.
  double xSize = 36000.0;
  double ySize = 24000.0;
  int format = 2;
  bool firstSwitch = false;
  bool secondSwitch = false;
};

class KVKITDB_API OdDwfExporter : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdDwfExporter)

 public:
  ~OdDwfExporter() override;
  //! Writes the file; failures throw OdError.
  virtual void exportDwf(const DwfExportParams& params) = 0;

 protected:
  OdDwfExporter() = default;
};
using OdDwfExporterPtr = OdSmartPtr<OdDwfExporter>;

class KVKITDB_API OdDwfExportModule : public OdRxModule {
  KIT_RX_DECLARE_MEMBERS(OdDwfExportModule)

 public:
  ~OdDwfExportModule() override;
  virtual OdDwfExporterPtr create() = 0;

 protected:
  OdDwfExportModule() = default;
};
using OdDwfExportModulePtr = OdSmartPtr<OdDwfExportModule>;

// ---- PDF export ----

//! One page: the paper size and the four margins, in the exporter's paper units.
struct PDFPageParams {
  double paperWidth = 210.0;
  double paperHeight = 297.0;
  double leftMargin = 0.0;
  double rightMargin = 0.0;
  double topMargin = 0.0;
  double bottomMargin = 0.0;

  bool operator==(const PDFPageParams&) const = default;
};

struct PDFExportParams {
  //! Bits of `flags`.
  enum Flags : OdUInt32 {
    kEmbededTTF = 1,
    kTTFTextAsGeometry = 2,
    kSHXTextAsGeometry = 4,
    kSimpleGeomOptimization = 8,
    kEnableLayers = 16,
    kIncludeOffLayers = 32,
    kUseHLR = 128,
    kZoomToExtentsMode = 2048,
  };
  //! Values of `colorPolicy`.
  enum ColorPolicy : int { kNoPolicy = 0, kMono = 1, kGrayscale = 2 };
  //! The exporter's answer when a page has no paper size and zoom to extents is off.
  static constexpr OdUInt32 kNoPageParameters = 65544;

  OdDbDatabase* database = nullptr;
  //! 16: PDF 1.6.
  OdUInt32 version = 0;
  OdStreamBufPtr output;
  //! The exporter's defaults: TrueType text as geometry and zoom to extents.
  OdUInt32 flags = kTTFTextAsGeometry | kZoomToExtentsMode;
  OdString title;
  OdString author;
  OdString subject;
  OdString keywords;
  OdString creator;
  OdString producer;
  int colorPolicy = kNoPolicy;
  //! The layouts exported, by name, one page each.
  OdArray<OdString> layouts;
  OdArray<PDFPageParams> pageParams;
};

class KVKITDB_API OdPdfExporter : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdPdfExporter)

 public:
  ~OdPdfExporter() override;
  //! 0 when the file was written, else an error number.
  virtual OdUInt32 exportPdf(const PDFExportParams& params) = 0;
  //! The text of an error number exportPdf returned.
  virtual OdString exportPdfErrorCode(OdUInt32 error) = 0;

 protected:
  OdPdfExporter() = default;
};
using OdPdfExporterPtr = OdSmartPtr<OdPdfExporter>;

class KVKITDB_API OdPdfExportModule : public OdRxModule {
  KIT_RX_DECLARE_MEMBERS(OdPdfExportModule)

 public:
  ~OdPdfExportModule() override;
  virtual OdPdfExporterPtr create() = 0;

 protected:
  OdPdfExportModule() = default;
};
using OdPdfExportModulePtr = OdSmartPtr<OdPdfExportModule>;
