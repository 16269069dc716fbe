// The DWF and PDF exports of a kit database that the write driver has filled: ExportDwf and ExportPdf
// load the kit's export module, fill its parameter record and run it. The kit ships neither exporter; the
// bridge registers its own PDF exporter (export/KvPdfExporter), and the DWF export answers "not supported"
// until a module of that name is there.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afxstr.h"
#include "kit/OdExportModules.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class OdDbDatabase;

//! The settings record handed to the PDF exporter, at its defaults.
struct KVDWG52_API KvPdfExportSettings {
  CString outputPath;
  //! Author, keywords, creator, title, producer (the caller's five texts) and the subject, which stays
  //! empty.
  CString texts[6];
  //! Embed TrueType fonts, simple geometry optimisation, SHX text as geometry, (unused), zoom to
  //! extents, layers, layers that are off, (unused).
  std::int32_t switches[8] = {0, 0, 1, 1, 1, 0, 0, 1};
  //! The first and the second paper value: the default page is paperHeight wide and paperWidth high.
  double paperWidth = 210.0;
  double paperHeight = 297.0;
  std::int32_t layouts = 0;  //!< 1 when the caller's layout switch is on
  std::int32_t last = 1;     //!< hidden-line removal

  enum Text { kAuthor, kKeywords, kCreator, kTitle, kProducer, kSubject };
  enum Switch { kEmbedTrueType, kSimpleGeometry, kShxAsGeometry, kUnused11, kZoomToExtents, kLayers, kOffLayers };
  //! The exporter's flag bits these settings give.
  OdUInt32 exportFlags() const;
};

class KVDWG52_API ExportDwf {
 public:
  ExportDwf() = default;
  virtual ~ExportDwf();

  //! Writes the active layout of `database` as one DWF 6.0 page with a black background. False for a
  //! missing database or path and for any failure of the exporter (the reason in error()).
  bool Export(OdDbDatabase* database, const CString& path);
  const CString& error() const { return m_error; }

 private:
  //! The active layout plots its extents without lineweights (nothing changes without a validator).
  static void PrepareActiveLayout(OdDbDatabase* database);
  CString m_error;
};

class KVDWG52_API ExportPdf {
 public:
  ExportPdf() = default;
  virtual ~ExportPdf();

  //! Writes the layouts `settings` and the lists choose to `settings.outputPath`. The lists may be null.
  //! False with the reason in error(); kit errors of the module load, the output file and the layout
  //! walk pass to the caller.
  bool Export(const KvPdfExportSettings& settings, OdDbDatabase* database, const std::vector<CString>* layoutNames,
              const std::vector<std::pair<int, int>>* pageSizes, const std::map<CString, CString>* options);
  const CString& error() const { return m_error; }

  //! The layouts and pages of an export: see Export (an empty name list counts as none).
  static void ChooseLayouts(const KvPdfExportSettings& settings, OdDbDatabase* database,
                            const std::vector<CString>* layoutNames, const std::vector<std::pair<int, int>>* pageSizes,
                            PDFExportParams& params);

 private:
  CString m_error;
};
