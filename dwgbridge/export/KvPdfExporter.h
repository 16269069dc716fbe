// The bridge's own PDF export module, registered with the kit under the name the export loads
// ("TD_PdfExport"): each listed layout of the program drawing behind the kit copy (KvExportSource)
// becomes one page. A layout's entities are built into a temporary display of the kernel as a view of
// the page would show them, and its graph units are written as vector paths (KvPdfUnitPainter).
//
// Page values are millimetres of paper: a page of paperWidth by paperHeight millimetres with its four
// margins. With "zoom to extents" (the default) the layout's extents fill the area inside the margins,
// centred, at one scale; without it a page must have its parameters.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "kit/OdExportModules.h"

class KcDbDatabase;
class KcDbObjectId;
class KvPdfDocument;

class KVDWG52_API KvPdfExporter : public OdPdfExporter {
 public:
  //! Error numbers beside the kit's kNoPageParameters.
  enum Error : OdUInt32 { kOk = 0, kNoDatabase = 1, kNoSourceDrawing = 2, kNoOutput = 3, kWriteFailed = 4 };

  OdUInt32 exportPdf(const PDFExportParams& params) override;
  OdString exportPdfErrorCode(OdUInt32 error) override;

  //! One page of `page` (millimetres) showing the entities of the block record `space` of `database`.
  static void AddPage(KvPdfDocument& document, KcDbDatabase* database, const KcDbObjectId& space,
                      const PDFPageParams& page, int colourPolicy);
  //! The block record of the layout `name` of `database` (the model space for "Model" in any case, and
  //! for a name the drawing lacks null).
  static KcDbObjectId SpaceOfLayout(KcDbDatabase* database, const OdString& name);
};

//! Makes the bridge's export modules known to the kit (before the kit starts).
KVDWG52_API void KvRegisterExportModules();
