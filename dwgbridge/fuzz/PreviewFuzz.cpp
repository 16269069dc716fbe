// Fuzz entry for the preview records of drawing files. Byte 0 picks the record (a packed DIB or a
// Windows metafile, with or without the placeable key in front), the rest is the record. A record must
// be refused or accepted with every byte it claims inside the input.
#include "dwgbridge/KvPreviewImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  OdBinaryData record;
  if ((data[0] & 2) != 0) {
    // The placeable key first, so that the placeable header is read.
    for (std::uint8_t b : {0xD7, 0xCD, 0xC6, 0x9A}) {
      record.append(b);
    }
  }
  for (std::size_t i = 1; i < size; ++i) {
    record.append(data[i]);
  }
  const std::uint8_t* begin = record.asArrayPtr();
  const std::uint8_t* end = begin + record.length();
  volatile std::uint8_t sink = 0;
  if ((data[0] & 1) == 0) {
    KvPreviewDib dib;
    if (KvPreviewImage::ReadDib(record, dib) && (dib.pixels < begin || dib.pixels > end)) {
      __builtin_trap();
    }
  } else {
    KvPreviewMetafile metafile;
    if (KvPreviewImage::ReadMetafile(record, metafile)) {
      if (metafile.bits < begin || metafile.bits + metafile.size > end) {
        __builtin_trap();
      }
      for (std::size_t i = 0; i < metafile.size; ++i) {
        sink = sink + metafile.bits[i];
      }
    }
  }
  return 0;
}
