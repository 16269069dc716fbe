// KvBase64: standard base64 (RFC 4648 alphabet, "=" padding, no line breaks) between bytes and text.
#pragma once

#include "base/KvBaseExport.h"

#include <string>
#include <vector>

class KVBASE52_API KvBase64 {
 public:
  //! Four characters per three bytes; a final group of one or two bytes is padded with "=".
  static std::string base64_encode(const unsigned char* bytes, unsigned int length);
  //! Decodes groups of four characters from the start; stops without complaint at the end, at the
  //! first "=" or at the first character outside the alphabet. A final group of 2 or 3 characters
  //! gives 1 or 2 bytes; a single leftover character gives nothing.
  static std::vector<unsigned char> base64_decode(const std::string& text);
};
