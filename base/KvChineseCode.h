// KvChineseCode: conversions between UTF-16, UTF-8 and the double-byte encoding of the application
// code page (Kv::GetAppCodePage; GBK/936 on a Chinese installation, whence the names).
#pragma once

#include "base/KvBaseExport.h"

#include <string>

class KVBASE52_API KvChineseCode {
 public:
  //! Decodes exactly one three-byte UTF-8 sequence at `text` into `*out`, without checks.
  static void UTF_8ToUnicode(char16_t* out, const char* text);
  //! Writes exactly three bytes to `out`: the three-byte UTF-8 form of `*text` (no terminator).
  static void UnicodeToUTF_8(char* out, const char16_t* text);
  //! Writes the application-code-page form of `ch` to `out`: one or two bytes, no terminator; a
  //! character the code page lacks becomes "?".
  static void UnicodeToGB2312(char* out, char16_t ch);
  //! Converts the two bytes at `text` (one double-byte character) into `*out`; "?" when they form
  //! no character.
  static void Gb2312ToUnicode(char16_t* out, const char* text);
  //! Converts `length` bytes of application-code-page text to UTF-8 (shortest forms) in a new
  //! zero-terminated buffer stored in `out` (the caller releases it with delete[]); `*outLength`
  //! (when given) receives the number of bytes written without the terminator. A lead byte cut off
  //! at the end or followed by no valid trail byte becomes U+FFFD, and the byte after it is read on
  //! its own.
  static void GB2312ToUTF_8(char*& out, const char* text, int length, int* outLength);
  //! Converts `length` bytes of UTF-8 (sequences of one to four bytes; three-byte forms are decoded
  //! without a range check, so older overlong texts still read) to the application code page and
  //! assigns the result, up to a zero byte, to `out`. Malformed or cut-off sequences and characters
  //! the code page lacks become "?".
  static void UTF_8ToGB2312(std::string& out, const char* text, int length);
};
