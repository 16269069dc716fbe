// Base64: RFC 4648 vectors both ways, the lenient decoder's stopping rules, every byte value.
#include "base/KvBase64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Encode(const std::string& bytes) {
  return KvBase64::base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<unsigned int>(bytes.size()));
}

std::string Decode(const std::string& text) {
  const std::vector<unsigned char> bytes = KvBase64::base64_decode(text);
  return std::string(bytes.begin(), bytes.end());
}

TEST(KvBase64, EncodesAndDecodesTheStandardVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"M", "TQ=="},
      {"Ma", "TWE="},
      {"Man", "TWFu"},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xFB\xFF", "+/8="},
  };
  for (const auto& [bytes, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(text, Encode(bytes));
    EXPECT_EQ(bytes, Decode(text));
  }
  EXPECT_EQ("", KvBase64::base64_encode(nullptr, 5));
}

TEST(KvBase64, DecodingStopsAtTheFirstForeignCharacter) {
  const std::pair<const char*, const char*> cases[] = {
      {"TWFu!!!!", "Man"},  // the rest after "!" is ignored
      {"TWFuTWFu", "ManMan"},
      {"TWE=TWFu", "Ma"},  // nothing after the first "="
      {"TWF", "Ma"},       // a final group of three characters gives two bytes
      {"TW", "M"},         // of two characters one byte
      {"TWFuT", "Man"},    // a single leftover character gives nothing
      {"TW\nFu", "M"},     // line breaks are not skipped
      {"!TWFu", ""},
  };
  for (const auto& [text, bytes] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(bytes, Decode(text));
  }
}

TEST(KvBase64, EveryByteValueRoundTrips) {
  std::string bytes;
  for (int n = 0; n < 3; ++n)
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  for (std::size_t len : {bytes.size(), bytes.size() - 1, bytes.size() - 2}) {
    const std::string part = bytes.substr(0, len);
    const std::string text = Encode(part);
    EXPECT_EQ((len + 2) / 3 * 4, text.size());
    EXPECT_TRUE(Decode(text) == part) << len;
  }
}

}  // namespace
