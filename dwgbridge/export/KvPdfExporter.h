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

#include "dwgbridge/export/KvPdfUnitPainter.h"

#include "kit/OdExportModules.h"

class KcDbDatabase;
class KcDbObjectId;
class KvPdfDocument;
class KvPageSink;

class KVDWG52_API KvPdfExporter : public OdPdfExporter {
 public:
  //! Error numbers beside the kit's kNoPageParameters.
  enum Error : OdUInt32 { kOk = 0, kNoDatabase = 1, kNoSourceDrawing = 2, kNoOutput = 3, kWriteFailed = 4 };

  OdUInt32 exportPdf(const PDFExportParams& params) override;
  OdString exportPdfErrorCode(OdUInt32 error) override;

  //! How PaintSpace paints: the colour policy, page units per hundredth of a millimetre of lineweight,
  //! and the paper's colour (light colours turn black on light paper, dark ones white on dark paper).
  struct PaintStyle {
    int colourPolicy = 0;
    double unitsPerLineweight = 0.0;
    COLORREF paper = RGB(255, 255, 255);
  };
  //! The entities of the block record `space` fitted into the area from (left, bottom) of `width` by
  //! `height` page units, centred, painted onto `out`; `used` gets the map from drawing units to page
  //! units. False when nothing is shown (no entity with extents, no area).
  static bool PaintSpace(KvPageSink& out, KcDbDatabase* database, const KcDbObjectId& space, double left, double bottom,
                         double width, double height, const PaintStyle& style, KvPdfUnitPainter::Map* used = nullptr);
  //! One page of `page` (millimetres) showing the entities of the block record `space` of `database`.
  static void AddPage(KvPdfDocument& document, KcDbDatabase* database, const KcDbObjectId& space,
                      const PDFPageParams& page, int colourPolicy);
  //! The block record of the layout `name` of `database` (the model space for "Model" in any case, and
  //! for a name the drawing lacks null).
  static KcDbObjectId SpaceOfLayout(KcDbDatabase* database, const OdString& name);
};

//! Makes the bridge's export and import modules known to the kit (before the kit starts): the PDF
//! exporter and the DWF exporter and importer (KvDwfModules).
KVDWG52_API void KvRegisterExportModules();
