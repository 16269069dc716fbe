// GUID text: the system's new GUID written field by field in upper-case hexadecimal.
#include "base/KvGuid.h"

#include "base/KvGuid_p.h"

#include "afx/core/afxstr.h"

namespace KvT {

PCXSTR CreateGUID() {
  // One text per thread: the pointer handed out stays valid until the same thread asks again, and a
  // call on another thread never rewrites it under a reader.
  thread_local CString text;
  const kvbase::GuidFields g = kvbase::NewGuid();
  CString data1, data2, data3, b[8];
  data1.Format(_T("%08X"), g.data1);
  data2.Format(_T("%04X"), g.data2);
  data3.Format(_T("%04X"), g.data3);
  for (int i = 0; i < 8; ++i) b[i].Format(_T("%02X"), g.data4[i]);
  text.Format(_T("%s-%s-%s-%s%s-%s%s%s%s%s%s"), data1, data2, data3, b[0], b[1], b[2], b[3], b[4], b[5], b[6],
              b[7]);
  return text.GetString();
}

}  // namespace KvT
