// One page of a PDF file as shapes and texts.
#include "kvpdf/PdfImport.h"

#include "kvpdf/PdfContent.h"
#include "kvpdf/PdfDocument.h"

namespace kvpdf {

namespace {

// Opens a PDF buffer, interprets one page and hands its painted paths, converted to shapes, and
// its texts to the caller. Both entry points open a document of their own and pass its read errors
// through one mapping, so no state outlives a call. The page must be found before it is
// interpreted, because its box and rotation give the reported size.
ImportError fromReadError(ReadError error) {
  switch (error) {
    case ReadError::kNone:
      return ImportError::kNone;
    case ReadError::kNotPdf:
      return ImportError::kNotPdf;
    case ReadError::kEncrypted:
      return ImportError::kEncrypted;
    case ReadError::kNoPage:
      return ImportError::kNoPage;
    case ReadError::kDamaged:
      break;
  }
  return ImportError::kDamaged;
}

}  // namespace

ImportError importPage(const std::uint8_t* data, std::size_t size, int option, ImportedPage& page) {
  page = ImportedPage();
  Document document;
  if (const ReadError error = document.open(data, size); error != ReadError::kNone) {
    return fromReadError(error);
  }
  // The option counts from 1 and the index from 0: 3 gives 2, while 1, 0 and -4 give 0, which
  // keeps a negative number out of the unsigned cast.
  const std::size_t index = option <= 1 ? 0 : static_cast<std::size_t>(option) - 1;
  if (index >= document.pageCount()) {
    return ImportError::kNoSuchPage;
  }
  const PageInfo& info = document.page(index);
  const double width = info.box[2] - info.box[0];
  const double height = info.box[3] - info.box[1];
  // A quarter turn swaps the sides: a box 600 wide and 800 high is reported as 800 by 600.
  const bool turned = info.rotate == 90 || info.rotate == 270;
  page.width = turned ? height : width;
  page.height = turned ? width : height;
  PageGraphics graphics;
  if (!interpretPage(document, info, graphics)) {
    return ImportError::kContent;
  }
  shapesOf(graphics.paths, page.shapes);
  page.texts = std::move(graphics.texts);
  return ImportError::kNone;
}

ImportError countPages(const std::uint8_t* data, std::size_t size, int& count) {
  Document document;
  if (const ReadError error = document.open(data, size); error != ReadError::kNone) {
    return fromReadError(error);
  }
  count = static_cast<int>(document.pageCount());
  return ImportError::kNone;
}

}  // namespace kvpdf
