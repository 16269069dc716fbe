// GUID text: the system's new GUID written field by field in upper-case hexadecimal.
#include "base/KvGuid.h"

#include "base/KvGuid_p.h"

#include "afx/core/afxstr.h"

#include <string>

namespace KvT {

PCXSTR CreateGUID() {
  // One text per thread: the pointer handed out stays valid until the same thread asks again, and a
  // call on another thread never rewrites it under a reader. A plain array, not a CString: a DLL's
  // thread-local objects with destructors are destroyed after its thread storage is gone on MinGW.
  constexpr int kLength = 36;  // 8-4-4-4-12 hexadecimal digits and four hyphens
  thread_local char16_t text[kLength + 1];
  const kvbase::GuidFields g = kvbase::NewGuid();
  CString formatted;
  formatted.Format(_T("%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X"), g.data1, g.data2, g.data3, g.data4[0],
                   g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
  const int n = formatted.GetLength() < kLength ? formatted.GetLength() : kLength;
  std::char_traits<char16_t>::copy(text, formatted.GetString(), static_cast<size_t>(n));
  text[n] = 0;
  return text;
}

}  // namespace KvT
