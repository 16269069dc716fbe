// The bridge's own DWF modules, registered with the kit under the names the bridge loads:
// "TD_Dwf7Export" writes the layout of the export's one page of the program drawing behind the kit copy
// (KvExportSource) as a DWF 6.0 file of one page (KvDwfPackage), painted as the PDF export paints a page
// (the kernel's fonts as strokes, every text also as invisible text); "TD_Dwf7Import" reads a DWF file
// (KvDwfPackage::Read) into the kit database of its "Database" property.
//
// Page values of the export: the parameters' drawing area (xSize by ySize) is the graphics stream's
// integer grid, the layout's extents fitted into it, centred, at one scale; one unit of the grid is a
// thousandth of a millimetre of paper (the bridge's 720000 by 480000 is a page of 720 by 480 mm).
// Lineweights are written at that paper scale; the paper is the parameters' background colour.
//
// The import draws strokes as lightweight polylines, fills as solid hatches, circles as circles and the
// texts as single-line texts (the invisible ones invisible), each in its true colour, in model space;
// "Background" becomes the stream's background colour (0 when it names none). A file that cannot be
// read throws the kit's eInvalidInput with the reader's reason, and nothing is added.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "kit/OdExportModules.h"

class OdDbDatabase;
struct KvDwfPicture;

class KVDWG52_API KvDwfExporter : public OdDwfExporter {
 public:
  void exportDwf(const DwfExportParams& params) override;
};

class KVDWG52_API KvDwfImporter : public OdDwfImport {
 public:
  KvDwfImporter();
  OdRxDictionaryPtr properties() override { return m_properties; }
  OdUInt32 import() override;

  //! Adds what `picture` shows to the model space of `database`.
  static void AddToDatabase(const KvDwfPicture& picture, OdDbDatabase* database);

 private:
  OdRxDictionaryPtr m_properties;
};

//! Registers "TD_Dwf7Export" and "TD_Dwf7Import" (KvRegisterExportModules calls it).
void KvRegisterDwfModules();
