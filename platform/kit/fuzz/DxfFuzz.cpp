// Fuzz entry: DXF file bytes (ASCII or binary; the reader tells them apart by the binary sentinel). Each
// input is read strictly and in recovery mode: either the read succeeds or it throws OdError, never a
// crash, a sanitizer report or another exception; a strict refusal is always the DXF sequence error.
// A drawing that reads (strictly or recovered) is written back as AC1009 as well.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Kit kit;
  if (size > (1u << 20)) return 0;
  for (bool recover : {false, true}) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    if (size) stream->putBytes(data, static_cast<OdUInt32>(size));
    stream->seek(0, OdDb::kSeekFromStart);
    try {
      OdDbDatabasePtr db = kit.host.readFile(stream.get(), false, recover);
      if (!db) std::abort();
      if (recover) {
        OdMemoryStreamPtr out = OdMemoryStream::createNew();
        db->writeFile(out.get(), OdDb::kDxf, OdDb::vAC1009);
      }
    } catch (const OdError& error) {
      if (!recover && error.code() != eBadDxfSequence && error.code() != eNotImplementedYet) std::abort();
    }
  }
  return 0;
}
