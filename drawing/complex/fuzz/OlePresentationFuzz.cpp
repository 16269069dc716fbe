// Fuzz entry for the checks of OLE presentation pictures: any bytes are judged as a bitmap, an enhanced
// metafile, a metafile, a presentation stream, each kind of contents stream and a compound document
// (also searched for a root stream) without reading outside them; the first byte picks how much of the input the judged
// block holds, so short blocks are reached as well as whole files.
#include "drawing/complex/KvOlePresentation.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 20)) {
    return 0;
  }
  // The block on its own allocation, so a read past its end is caught.
  const std::vector<unsigned char> block(data + 1, data + size);
  const std::size_t cut = data[0] == 0 ? block.size() : block.size() * data[0] / 256;
  const std::vector<unsigned char> part(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(cut));
  (void)KvOleIsSoundDib(part.data(), part.size());
  (void)KvOleIsSoundEnhMetafile(part.data(), part.size());
  (void)KvOleIsSoundMetafile(part.data(), part.size());
  (void)KvOleIsSoundPresentationStream(part.data(), part.size());
  (void)KvOleIsSoundCompoundFile(part.data(), part.size());
  (void)KvOleCompoundFileHasRootStream(part.data(), part.size(), u"Workbook");
  for (KvOleContents kind : {KvOleContents::kDib, KvOleContents::kMetafile, KvOleContents::kEnhMetafile}) {
    (void)KvOleIsSoundContentsStream(kind, part.data(), part.size());
  }
  return 0;
}
