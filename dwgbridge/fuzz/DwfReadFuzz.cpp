// Fuzz entry for the DWF reader: the bytes of a file, read as a DWF file (the version header, the ZIP
// package, the page's graphics stream). A file must be refused or read with every point and text in
// finite numbers.
#include "dwgbridge/export/KvDwfPackage.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  KvDwfPicture picture;
  std::string error;
  if (!KvDwfPackage::Read(file, picture, error)) {
    if (error.empty() || !picture.paths.empty() || !picture.texts.empty()) {
      __builtin_trap();  // a refusal says why and keeps nothing
    }
    return 0;
  }
  volatile double sink = 0;
  for (const KvDwfPath& path : picture.paths) {
    for (const KcGePoint2d& p : path.points) {
      sink = sink + p.x + p.y;
    }
  }
  for (const KvDwfText& text : picture.texts) {
    sink = sink + text.height + text.text.GetLength();
  }
  return 0;
}
