// The PDF import without a database: a file's bytes to the shapes and texts of one page, and the page
// count. The fuzz entry and the module's object share it.
#pragma once

#include "kvpdf/KvPdf52Export.h"
#include "kvpdf/PdfGraphics.h"
#include "kvpdf/PdfShapes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvpdf {

enum class ImportError { kNone, kNotPdf, kDamaged, kEncrypted, kNoPage, kNoSuchPage, kContent };

struct ImportedPage {
  std::vector<Shape> shapes;
  std::vector<TextRun> texts;
  //! The page as shown (rotation applied), in points.
  double width = 0.0;
  double height = 0.0;
};

//! The page the option names: 1 for the first; 0 and below take the first page too.
KVPDF52_API ImportError importPage(const std::uint8_t* data, std::size_t size, int option, ImportedPage& page);
KVPDF52_API ImportError countPages(const std::uint8_t* data, std::size_t size, int& count);

}  // namespace kvpdf
