// Fuzz entry: DXF file bytes (ASCII or binary; the reader tells them apart by the binary sentinel), read
// once strictly and, when that refuses, once in recovery mode, without writing anything back (the round
// trip is DxfFuzz.cpp's), and their preview read on its own, which answers or refuses them. Either a read succeeds or
// it throws OdError, never a crash, a sanitizer report or another exception; a strict refusal is always the DXF
// sequence error. Every other input is read through a small window of blocks (64 bytes and up), so that
// values and damage fall on the blocks' edges.
#include "kit/dxf/DxfInput_p.h"
#include "kit/fuzz/KitReadFuzz_p.h"

#include <cstdint>
#include <cstdlib>

namespace {

//! True when the drawing read; false when the reader refused it. A strict refusal is always the DXF
//! sequence error (or a version the reader does not take), or for bytes read as DWG the DWG read error.
bool read(kitfuzz::Kit& kit, const uint8_t* data, size_t size, bool recover) {
  const bool dwg = kitfuzz::looksLikeDwg(data, size);
  return kitfuzz::readDrawing(kit, data, size, recover, [&](const OdError& error) {
    return recover || error.code() == eBadDxfSequence || error.code() == eNotImplementedYet ||
           (dwg && error.code() == eDwgObjectImproperlyRead);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kitfuzz::Kit kit;
  if (size > 0xFFFFFFFFu) return 0;  // the memory stream counts in 32 bits
  odDxfSetReadWindowForTests(size % 2 ? 64 + size % 251 : 0);
  if (!read(kit, data, size, false)) read(kit, data, size, true);
  kitfuzz::readPreview(data, size);
  return 0;
}
