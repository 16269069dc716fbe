// Fuzz entry of the DWG writer: DWG file bytes read in recovery mode; a drawing that reads is written in
// every DWG version the writer writes, and each written file must read back strictly and write again. A
// write may refuse the drawing only with an
// OdError (a handle beyond the object map's 32 bits); anything else stops the fuzzer.
#include "kit/fuzz/KitReadFuzz_p.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kitfuzz::Kit kit;
  if (size > (1u << 22)) return 0;
  OdDbDatabasePtr db;
  if (!kitfuzz::readDrawing(
          kit, data, size, true, [](const OdError&) { return true; }, &db))
    return 0;
  for (const OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1018, OdDb::vAC1024, OdDb::vAC1027, OdDb::vAC1032}) {
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    try {
      db->writeFile(out.get(), OdDb::kDwg, version);
    } catch (const OdError&) {
      continue;  // refused whole, with its reason
    }
    out->seek(0, OdDb::kSeekFromStart);
    OdDbDatabasePtr back;
    try {
      back = kit.host.readFile(out.get(), false, false);
    } catch (const OdError&) {
      std::abort();  // what the writer writes must read strictly
    }
    if (!back) std::abort();
    // A written file reread writes again: the second write may not fail where the first did not.
    OdMemoryStreamPtr again = OdMemoryStream::createNew();
    back->writeFile(again.get(), OdDb::kDwg, version);
  }
  return 0;
}
