// Fuzz entry of the PDF import: the cross-reference (tables, streams, the rebuild by scanning), the
// object and stream readers, the page tree, the content interpreter with its fonts, and the shapes made
// of the paths, for the first and the second page.
#include "kvpdf/PdfImport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int count = 0;
  kvpdf::countPages(data, size, count);
  for (const int option : {1, 2}) {
    kvpdf::ImportedPage page;
    kvpdf::importPage(data, size, option, page);
  }
  return 0;
}
