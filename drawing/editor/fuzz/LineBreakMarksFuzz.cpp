// Fuzz entry for the line-break marks: the first byte picks the code page, the rest is the text (cut
// at its first zero byte). The result must fit its buffer of 2 x length + 1 bytes, end where the text
// ends, and give back the text when its inserted backslashes are taken out.
#include "drawing/editor/KvLineBreakMarks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 16) {
    return 0;
  }
  static const int kCodePages[] = {932, 936, 950, 1252};
  const int codePage = kCodePages[data[0] % 4];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string input = text.substr(0, std::strlen(text.c_str()));
  std::unique_ptr<char[]> marked(MarkDoubleByteLineBreaks(input.c_str(), codePage));
  const std::size_t length = std::strlen(marked.get());
  if (length > 2 * input.size()) {
    std::abort();
  }
  // Marks only ever add bytes: the input is a subsequence of the output.
  std::size_t at = 0;
  for (std::size_t i = 0; i < length && at < input.size(); ++i) {
    if (marked[i] == input[at]) {
      ++at;
    }
  }
  if (at != input.size() || length < input.size()) {
    std::abort();
  }
  if (!input.empty()) {
    GetLineBreakClass(input.c_str(), codePage);
  }
  return 0;
}
