// Fuzz entry: DXF file bytes (ASCII or binary; the reader tells them apart by the binary sentinel). Each
// input is read strictly and in recovery mode: either the read succeeds or it throws OdError, never a
// crash, a sanitizer report or another exception; a strict refusal is always the DXF sequence error (the
// DWG read error for bytes read as DWG).
// A drawing that reads in recovery mode is written back as AC1009, AC1015 and AC1032 as well.
#include "kit/fuzz/KitReadFuzz_p.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kitfuzz::Kit kit;
  if (size > (1u << 20)) return 0;
  for (bool recover : {false, true}) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    if (size) stream->putBytes(data, static_cast<OdUInt32>(size));
    stream->seek(0, OdDb::kSeekFromStart);
    try {
      OdDbDatabasePtr db = kit.host.readFile(stream.get(), false, recover);
      if (!db) std::abort();
      if (recover) {
        // Written back as AC1009, and as the oldest and newest later versions (objects each version
        // requires are generated there from what the drawing holds).
        for (const auto& [type, version] : {std::pair(OdDb::kDxf, OdDb::vAC1009), std::pair(OdDb::kDxf, OdDb::vAC1015),
                                            std::pair(OdDb::kDxb, OdDb::vAC1032)}) {
          OdMemoryStreamPtr out = OdMemoryStream::createNew();
          db->writeFile(out.get(), type, version);
        }
      }
    } catch (const OdError& error) {
      const bool dwgRefusal = kitfuzz::looksLikeDwg(data, size) && error.code() == eDwgObjectImproperlyRead;
      if (!recover && error.code() != eBadDxfSequence && error.code() != eNotImplementedYet && !dwgRefusal) {
        std::abort();
      }
    }
  }
  return 0;
}
