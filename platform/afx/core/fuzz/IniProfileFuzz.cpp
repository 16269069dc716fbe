// Fuzz entry: any bytes as an INI profile file. Reads give values or defaults; a write followed by a
// read of the same entry gives the value back, whatever the rest of the file holds.
#include "afx/core/afxapp.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietDebugOutput quiet;
  kvfuzz::ScratchFile file(data, size, ".ini");
  CIniProfileStore store(file.Path());
  store.GetInt(u"Settings", u"Count", 7);
  store.GetString(u"Settings", u"Name", u"none");
  std::vector<BYTE> bytes;
  store.GetBinary(u"Settings", u"Blob", bytes);

  if (store.WriteString(u"Fuzz", u"Key", u"value 中")) {
    if (store.GetString(u"Fuzz", u"Key", u"").Compare(u"value 中") != 0) std::abort();
  }
  if (store.WriteInt(u"Fuzz", u"Number", -12345)) {
    if (store.GetInt(u"Fuzz", u"Number", 0) != -12345) std::abort();
  }
  return 0;
}
