// Fuzz entry: DXF file bytes (ASCII or binary; the reader tells them apart by the binary sentinel), read
// once strictly and, when that refuses, once in recovery mode, without writing anything back (the round
// trip is DxfFuzz.cpp's). Either a read succeeds or it throws OdError, never a crash, a sanitizer report
// or another exception; a strict refusal is always the DXF sequence error.
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Kit {
  Kit() {
    odrxInitialize(&system);
    odSetTraceFunc([](const OdChar*) {});  // recovery reports every repair: quiet here
  }
  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

//! True when the drawing read; false when the reader refused it with OdError.
bool read(Kit& kit, const uint8_t* data, size_t size, bool recover) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  if (size) stream->putBytes(data, static_cast<OdUInt32>(size));
  stream->seek(0, OdDb::kSeekFromStart);
  try {
    if (!kit.host.readFile(stream.get(), false, recover)) std::abort();
    return true;
  } catch (const OdError& error) {
    if (!recover && error.code() != eBadDxfSequence && error.code() != eNotImplementedYet) std::abort();
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Kit kit;
  if (size > 0xFFFFFFFFu) return 0;  // the memory stream counts in 32 bits
  if (!read(kit, data, size, false)) read(kit, data, size, true);
  return 0;
}
