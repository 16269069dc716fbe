// An imported page's shapes and texts as entities of a database's model space: lines, arcs, circles,
// polylines, splines, solid hatches and texts, in points, on the current layer. Black and white take the
// layer's colour (by layer), which the view shows against its background as the drawing's own
// default; other colours are kept as true colours.
#pragma once

#include "kvpdf/PdfImport.h"

#include "drawing/runtime/KcadErrorStatus.h"

class KcDbDatabase;

namespace PdfDrawingWriter {

//! eOk when every entity was added; otherwise the first failure (what was added stays).
Kcad::ErrorStatus write(KcDbDatabase* database, const kvpdf::ImportedPage& page);

}  // namespace PdfDrawingWriter
