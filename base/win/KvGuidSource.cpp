// New GUIDs on Windows: CoCreateGuid.
#include "base/KvGuid_p.h"

#include <windows.h>
// (after <windows.h>)
#include <objbase.h>

#include <cstring>

namespace kvbase {

GuidFields NewGuid() {
  GUID guid{};
  if (FAILED(CoCreateGuid(&guid))) {
    // CoCreateGuid only fails when the system has no random source left; a zero GUID is the
    // documented nil value rather than uninitialised bytes.
    guid = GUID{};
  }
  GuidFields fields;
  fields.data1 = guid.Data1;
  fields.data2 = guid.Data2;
  fields.data3 = guid.Data3;
  std::memcpy(fields.data4, guid.Data4, sizeof fields.data4);
  return fields;
}

}  // namespace kvbase
