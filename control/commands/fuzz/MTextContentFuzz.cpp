// Fuzz entry for the multi-line text editor's conversions: the input (UTF-16, little-endian) is an
// entity's content, loaded into the in-memory rich text (its codes converted in place) and written
// back with codes; the written content is loaded and written once more.
#include "control/commands/KvMTextBuffer.h"
#include "control/commands/KvMTextConverter.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <cstddef>
#include <cstdint>
#include <map>

namespace {

CString convert(const CString& contents) {
  KcDbMText mtext;
  mtext.setTextHeight(2.5);
  mtext.setContents(contents.GetString());
  KvMTextBuffer buffer;
  KvMTextConverter converter(buffer);
  std::map<long, double> heights;
  converter.InitData(&mtext, heights);
  double height = 0.0;
  return converter.GetMTextString(u"txt.shx", heights, height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    ArxBuiltInClasses::registerAll();
    return true;
  }();
  (void)registered;
  if (size > (1u << 14)) {
    return 0;
  }
  CString contents;
  for (size_t i = 0; i + 1 < size; i += 2) {
    contents += static_cast<XCHAR>(data[i] | (data[i + 1] << 8));
  }
  convert(convert(contents));
  return 0;
}
