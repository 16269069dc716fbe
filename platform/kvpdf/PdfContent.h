// The content interpreter: runs a page's content streams (and the form XObjects they draw) through
// the graphics state and collects what is painted. Clipping, images, shadings and line styles are
// passed over. Operators, nesting of forms and saved states are bounded.
#pragma once

#include "kvpdf/PdfDocument.h"
#include "kvpdf/PdfGraphics.h"

namespace kvpdf {

//! False when the page's content could not be decoded at all (what was read before stays).
bool interpretPage(Document& document, const PageInfo& page, PageGraphics& graphics);

}  // namespace kvpdf
