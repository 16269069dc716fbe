// Base64 encoding and the lenient decoder that stops at the first character it does not know.
#include "base/KvBase64.h"

#include <cstddef>
#include <string_view>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The character's index in the alphabet, or -1 for anything else ("=" included).
int IndexOf(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string KvBase64::base64_encode(const unsigned char* bytes, unsigned int length) {
  std::string text;
  if (!bytes || length == 0) return text;
  text.reserve((static_cast<std::size_t>(length) + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < length; i += 3) {
    const unsigned v = static_cast<unsigned>(bytes[i]) << 16 | static_cast<unsigned>(bytes[i + 1]) << 8 | bytes[i + 2];
    text += kAlphabet[(v >> 18) & 63];
    text += kAlphabet[(v >> 12) & 63];
    text += kAlphabet[(v >> 6) & 63];
    text += kAlphabet[v & 63];
  }
  const std::size_t rest = length - i;
  if (rest > 0) {
    const unsigned v =
        static_cast<unsigned>(bytes[i]) << 16 | (rest == 2 ? static_cast<unsigned>(bytes[i + 1]) << 8 : 0u);
    text += kAlphabet[(v >> 18) & 63];
    text += kAlphabet[(v >> 12) & 63];
    text += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::vector<unsigned char> KvBase64::base64_decode(const std::string& text) {
  std::vector<unsigned char> bytes;
  bytes.reserve(text.size() / 4 * 3 + 2);
  int group[4];
  int count = 0;
  for (const char ch : text) {
    const int index = IndexOf(static_cast<unsigned char>(ch));
    if (index < 0) break;
    group[count++] = index;
    if (count == 4) {
      bytes.push_back(static_cast<unsigned char>(group[0] << 2 | group[1] >> 4));
      bytes.push_back(static_cast<unsigned char>((group[1] & 0x0F) << 4 | group[2] >> 2));
      bytes.push_back(static_cast<unsigned char>((group[2] & 0x03) << 6 | group[3]));
      count = 0;
    }
  }
  if (count >= 2) bytes.push_back(static_cast<unsigned char>(group[0] << 2 | group[1] >> 4));
  if (count == 3) bytes.push_back(static_cast<unsigned char>((group[1] & 0x0F) << 4 | group[2] >> 2));
  return bytes;
}
