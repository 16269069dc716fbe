// Fuzz entry for the format codes of multi-line text contents: the first byte picks the code page
// (a single-byte one or one of the double-byte ones), the rest is the contents as 8-bit text in it.
// The contents are parsed into runs and laid out with a fixed-width measurer at a width the input
// chooses; every run's text must lie inside the run-text buffer.
#include "drawing/complex/KvMTextLayout.h"

#include "afx/core/afxcodepage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const unsigned kCodePages[] = {1252, 936, 932, 950};

bool measure(const MTextRun& run, const char* text, double& w, double& h) {
  w = static_cast<double>(std::strlen(text)) * run.format().height;
  h = run.format().height;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  const unsigned codePage = kCodePages[data[0] % 4];
  const int widthChoice = data[0] / 4;
  const CString contents = afx::ToWide(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1), codePage);

  MTextCharFormat initial;
  initial.widthFactor = 1.0;
  MTextRunLists lists;
  parseMTextRuns(lists, contents, initial, codePage);
  for (const MTextRun& run : lists.runs) {
    const std::size_t start = static_cast<std::size_t>(run.start);
    const std::size_t length = static_cast<std::size_t>(run.length);
    if (run.start < 0 || run.length < 1 || start + length > lists.text.size() ||
        lists.text[start + length - 1] != '\0') {
      std::abort();  // a run outside the buffer
    }
  }

  MTextLayoutInput in;
  in.contents = contents;
  in.initial = initial;
  in.codePage = codePage;
  in.width = widthChoice % 8 == 0 ? 0.0 : widthChoice % 8 * 1.5;
  in.attachment = 1 + widthChoice % 9;
  in.lineSpacingStyle = 1 + widthChoice % 2;
  const MTextMeasurer measurer = measure;
  MTextFragmentOutput sink;
  sink.layout(in, &measurer);
  return 0;
}
