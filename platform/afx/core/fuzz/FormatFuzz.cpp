// Fuzz entry: any format text (format strings also come from language files) against a fixed set of
// arguments of every kind. A bad directive is reported, never a crash or an overrun.
#include "afx/core/afxformat.h"
#include "afx/core/afxstr.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietDebugOutput quiet;
  std::u16string fmt;
  fmt.reserve(size / 2);
  for (size_t i = 0; i + 1 < size; i += 2) fmt.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

  const CString wide(u"中文 text");
  const CStringA narrow("bytes \xD6\xD0");
  CString out;
  out.Format(fmt.c_str(), 42, -7LL, 3.25, wide, narrow, u'x', static_cast<const void*>(&out), 1e300, 0u);
  out.AppendFormat(fmt.c_str());
  out.FormatMessage(fmt.c_str(), u"one", wide, narrow);

  std::string fmtA(reinterpret_cast<const char*>(data), size);
  CStringA outA;
  outA.Format(fmtA.c_str(), 42, wide, narrow, 2.5, static_cast<const void*>(&outA));
  return 0;
}
