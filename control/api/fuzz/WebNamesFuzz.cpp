// Fuzz entry for the extensions taken from URLs and upload labels: whatever the text, a fetched file's
// extension is one of the fixed ones and a label's extension is empty or up to eight letters and
// digits, so no separator, dot or other character of the input reaches a file name; and an address's
// host part never holds a separator, a query, a fragment or user information.
#include "control/api/TarvoWebNames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool isPlain(XCHAR c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CString text;
  for (size_t i = 0; i + 1 < size; i += 2) {
    text += static_cast<XCHAR>(data[i] | (data[i + 1] << 8));
  }
  const CString fetched = TarvoWebNames::FetchedFileExtension(text);
  if (fetched != u"bmp" && fetched != u"jpg" && fetched != u"dwf" && fetched != u"png" && fetched != u"~kvtmp~") {
    std::abort();
  }
  const CString label = TarvoWebNames::LabelExtension(text);
  if (label.GetLength() > 8) {
    std::abort();
  }
  for (int i = 0; i < label.GetLength(); ++i) {
    if (!isPlain(label[i])) {
      std::abort();
    }
  }
  const CString host = TarvoWebNames::HostPartOf(text);
  if (host.GetLength() > text.GetLength() || host.FindOneOf(u"/\\?#@") >= 0) {
    std::abort();
  }
  return 0;
}
