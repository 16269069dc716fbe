// Fuzz entry: any text (URLs come from callers and settings) split by AfxParseURL. A URL either splits
// into a server without spaces and an object that starts with '/', or is refused with empty outputs.
#include "afx/core/afxurl.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) {
    const char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (c != 0) text.push_back(c);
  }
  DWORD service = 0;
  CString server, object;
  INTERNET_PORT port = 0;
  const BOOL ok = AfxParseURL(text.c_str(), service, server, object, port);
  if (ok) {
    if (server.IsEmpty() || object.IsEmpty() || object[0] != u'/') std::abort();
    if (server.Find(u' ') >= 0) std::abort();
  } else if (!server.IsEmpty() || !object.IsEmpty() || port != 0 || service != AFX_INET_SERVICE_UNK) {
    std::abort();
  }
  return 0;
}
