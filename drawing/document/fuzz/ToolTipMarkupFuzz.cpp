// Fuzz entry for the tooltip markup: whatever the text (read as UTF-16 code units, two bytes each),
// reading it answers without touching memory outside it, every count is at least one, and the text
// runs hold no character that the reader turns into a token of its own (tab, line feed, carriage
// return).
#include "drawing/document/CPPToolTip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CString text;
  for (size_t i = 0; i + 1 < size; i += 2) {
    const XCHAR c = static_cast<XCHAR>(data[i] | (data[i + 1] << 8));
    if (c == 0) {
      break;
    }
    text += c;
  }
  CPPToolTip tip;
  COLORREF table[CPPToolTip::kColourCount];
  for (int i = 0; i < CPPToolTip::kColourCount; ++i) {
    table[i] = tip.Colour(i);
  }
  for (const PPToolTipToken& t : CPPToolTip::Parse(text, table)) {
    if ((t.kind == PPToolTipToken::kBreak || t.kind == PPToolTipToken::kTab) && t.count < 1) {
      std::abort();
    }
    if (t.kind == PPToolTipToken::kText) {
      for (int i = 0; i < t.text.GetLength(); ++i) {
        const XCHAR c = t.text[i];
        if (c == u'\t' || c == u'\n' || c == u'\r') {
          std::abort();
        }
      }
    }
  }
  return 0;
}
