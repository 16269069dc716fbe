// HexText: the definitions of what HexText.h declares (described there).
#include "plugins/expresstools/HexText.h"

#include "afx/core/afxfile.h"

#include <cstdio>

namespace {

// Converts between file bytes and hexadecimal text, held in one string or in chunks. Reading goes
// from ReadWholeFile through FileToHexString to FileToHexChunks, which cuts the finished text.
// Writing runs the other way: HexChunksToFile joins the chunks, and HexStringToFile decodes them
// with HexTextToBytes before it writes. The functions share no state and report failure by
// returning false.
constexpr char16_t kDigits[] = u"0123456789ABCDEF";

// Lower-case digits are accepted too, although the text made here is upper case; -1 marks any
// other character.
int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') {
    return c - u'0';
  }
  if (c >= u'A' && c <= u'F') {
    return c - u'A' + 10;
  }
  if (c >= u'a' && c <= u'f') {
    return c - u'a' + 10;
  }
  return -1;
}

//! The whole file into `bytes`: false when it cannot be opened, measured or read, or is too large.
bool ReadWholeFile(const CString& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  FILE* file = afx::wfopen(path.GetString(), "rb");
  if (file == nullptr) {
    return false;
  }
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long length = ok ? std::ftell(file) : -1;
  // The size is checked before the resize, so an oversized file costs no memory.
  ok = ok && length >= 0 && length <= kHexTextMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(length));
    // An empty file counts as read, without passing fread a buffer pointer that may be null.
    ok = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  if (!ok) {
    bytes.clear();
  }
  return ok;
}

}  // namespace

bool HexTextToBytes(const CString& text, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const int length = text.GetLength();
  if (length <= 0 || length % 2 != 0) {
    return false;
  }
  bytes.reserve(static_cast<std::size_t>(length / 2));
  for (int i = 0; i < length; i += 2) {
    const int high = DigitValue(text[i]);
    const int low = DigitValue(text[i + 1]);
    if (high < 0 || low < 0) {
      bytes.clear();
      return false;
    }
    // For "3F" high is 3 and low is 15, giving 3 * 16 + 15 = 63.
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return true;
}

bool FileToHexString(const CString& path, CString& text) {
  text.Empty();
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    return false;
  }
  const int length = static_cast<int>(bytes.size());
  XCHAR* out = text.GetBufferSetLength(length * 2);
  for (int i = 0; i < length; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  text.ReleaseBufferSetLength(length * 2);
  return true;
}

bool HexStringToFile(const CString& text, const CString& path) {
  std::vector<std::uint8_t> bytes;
  // Decoding comes before the open, because "wb" would truncate an existing file even for bad
  // text.
  if (!HexTextToBytes(text, bytes)) {
    return false;
  }
  FILE* file = afx::wfopen(path.GetString(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered bytes may fail to reach the disk until fclose, so its result counts as well.
  return std::fclose(file) == 0 && whole;
}

bool FileToHexChunks(const CString& path, int chunkLength, std::vector<CString>& chunks) {
  if (chunkLength <= 0) {
    return false;
  }
  CString text;
  if (!FileToHexString(path, text)) {
    return false;
  }
  const int length = text.GetLength();
  // The offset is 64-bit because adding chunkLength near the largest text length would overflow an
  // int. Ten characters in chunks of 4 give pieces of 4, 4 and 2.
  for (std::int64_t offset = 0; offset < length; offset += chunkLength) {
    chunks.push_back(text.Mid(static_cast<int>(offset), chunkLength));
  }
  return true;
}

bool HexChunksToFile(const CString& path, const std::vector<CString>& chunks) {
  CString text;
  for (const CString& chunk : chunks) {
    text += chunk;
  }
  return HexStringToFile(text, path);
}
