// KvMTextBuffer: a rich text in memory with the rich-edit control's rules that the multi-line text
// editor relies on: per-character formats whose masked fields are set over a selection, the agreement
// mask on read, inserted text taking the format of the text it replaces (or of the character before),
// and paragraphs ended by a carriage return sharing one paragraph format. It runs the editor's
// conversions without a window (tests, fuzzing, headless builds).
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/commands/KvMTextRichText.h"

#include <algorithm>
#include <string>
#include <vector>

// Keeps the text as a row of cells, one per character, with the character's own font format and a
// copy of its paragraph's format. SetSel places the selection, and the calls that read, replace or
// format then act on it, so a caller sets it first. Replacing text leaves the selection collapsed
// after the inserted cells. Formats merge by mask: a field whose bit is clear stays as it was.
class TARVO52_API KvMTextBuffer : public IKvMTextRichText {
 public:
  KvMTextBuffer();
  ~KvMTextBuffer() override;

  long TextLength() const override { return static_cast<long>(m_chars.size()); }
  char16_t CharAt(long pos) const override {
    return pos >= 0 && pos < TextLength() ? m_chars[static_cast<size_t>(pos)].c : 0;
  }
  // A negative position means the end of the text, larger ones are cut to it, and a reversed pair
  // is swapped. With five characters, (0, -1) selects 0 to 5 and (7, 2) selects 2 to 5.
  void SetSel(long start, long end) override {
    const long n = TextLength();
    m_start = start < 0 ? n : std::min(start, n);
    m_end = end < 0 ? n : std::min(end, n);
    if (m_end < m_start) {
      std::swap(m_start, m_end);
    }
  }
  void ReplaceSel(const CString& text) override {
    // Taken before the erase, because the cell whose format the new text inherits may be among
    // those removed.
    Cell like = Neighbour();
    m_chars.erase(m_chars.begin() + m_start, m_chars.begin() + m_end);
    std::vector<Cell> cells;
    for (int i = 0; i < text.GetLength(); ++i) {
      Cell cell = like;
      cell.c = text[i];
      cells.push_back(cell);
    }
    m_chars.insert(m_chars.begin() + m_start, cells.begin(), cells.end());
    m_start = m_end = m_start + static_cast<long>(cells.size());
  }
  void StreamInSel(const CString& text) override {
    CString paragraphs = text;
    // The pairs go first: if single line feeds were replaced before them, a pair would turn into
    // two carriage returns and so an extra empty paragraph.
    paragraphs.Replace(u"\r\n", u"\r");
    paragraphs.Replace(u"\n", u"\r");
    ReplaceSel(paragraphs);
  }
  // Reports the first selected character's format, with mask bits left set where all selected
  // characters agree. For bold followed by plain text the format still says bold, but kBold is
  // missing from the mask. An empty selection reports the character before it, or the default at
  // the start, under the full mask.
  uint32_t GetSelFormat(KvMTextCharFormat& format) const override {
    if (m_start >= m_end) {
      format = m_start > 0 ? m_chars[static_cast<size_t>(m_start - 1)].f : m_default;
      format.mask = kAll;
      return kAll;
    }
    format = m_chars[static_cast<size_t>(m_start)].f;
    uint32_t mask = kAll;
    for (long p = m_start + 1; p < m_end; ++p) {
      mask &= ~Differences(format, m_chars[static_cast<size_t>(p)].f);
    }
    format.mask = mask;
    return mask;
  }
  bool SetSelFormat(const KvMTextCharFormat& format) override {
    for (long p = m_start; p < m_end; ++p) {
      Apply(m_chars[static_cast<size_t>(p)].f, format);
    }
    return true;
  }
  uint32_t GetDefaultFormat(KvMTextCharFormat& format) const override {
    format = m_default;
    format.mask = kAll;
    return kAll;
  }
  bool SetDefaultFormat(const KvMTextCharFormat& format) override {
    Apply(m_default, format);
    return true;
  }
  void GetParaFormat(KvMTextParaFormat& format) const override {
    const long n = TextLength();
    format = n == 0 ? m_defaultPara : m_chars[static_cast<size_t>(std::min(m_start, n - 1))].para;
  }
  // Widens the selection to whole paragraphs, since cells carry their paragraph's format. In
  // "ab\rcd" with the caret at 4, first moves back to 3 and last on to 5, so cells 3 and 4 change.
  bool SetParaFormat(const KvMTextParaFormat& format) override {
    long first = m_start;
    while (first > 0 && CharAt(first - 1) != u'\r') {
      --first;
    }
    long last = std::max(m_end, m_start);
    while (last < TextLength() && CharAt(last) != u'\r') {
      ++last;
    }
    // The inclusive bound takes in the carriage return that ends the paragraph; the second test
    // covers a last paragraph without one, and empty text.
    for (long p = first; p <= last && p < TextLength(); ++p) {
      KvMTextParaFormat& para = m_chars[static_cast<size_t>(p)].para;
      if (format.mask & KvMTextFormatBits::kParaStartIndent) para.startIndent = format.startIndent;
      if (format.mask & KvMTextFormatBits::kParaOffset) para.offset = format.offset;
      if (format.mask & KvMTextFormatBits::kParaTabStops) para.tabs = format.tabs;
    }
    return true;
  }
  void SetBackgroundColor(uint32_t color) override { background = color; }
  void LimitText(long characters) override { limit = characters; }
  void NotifySelectionChanges() override { notifiesSelection = true; }
  void EmptyUndoBuffer() override {}

  std::u16string Text() const {
    std::u16string s;
    for (const Cell& cell : m_chars) {
      s += cell.c;
    }
    return s;
  }
  //! The format of the character at `pos`.
  const KvMTextCharFormat& At(long pos) const { return m_chars[static_cast<size_t>(pos)].f; }

  uint32_t background = 0xFFFFFFFF;
  long limit = 0;
  bool notifiesSelection = false;

 private:
  static constexpr uint32_t kAll = KvMTextFormatBits::kBold | KvMTextFormatBits::kItalic |
                                   KvMTextFormatBits::kUnderline | KvMTextFormatBits::kStyle |
                                   KvMTextFormatBits::kCharset | KvMTextFormatBits::kFace | KvMTextFormatBits::kColor |
                                   KvMTextFormatBits::kSize;
  struct Cell {
    char16_t c = 0;
    KvMTextCharFormat f;
    KvMTextParaFormat para;
  };

  // Picks the cell new text copies: the first of the selection, else the one before the caret,
  // else the one at the start of the text. The defaults serve when the text is empty.
  Cell Neighbour() const {
    Cell like;
    like.f = m_default;
    like.para = m_defaultPara;
    if (m_start < m_end) {
      like = m_chars[static_cast<size_t>(m_start)];
    } else if (m_start > 0) {
      like = m_chars[static_cast<size_t>(m_start - 1)];
    } else if (!m_chars.empty()) {
      like = m_chars.front();
    }
    return like;
  }
  static uint32_t Differences(const KvMTextCharFormat& a, const KvMTextCharFormat& b) {
    using namespace KvMTextFormatBits;
    uint32_t d = 0;
    for (uint32_t bit : {kBold, kItalic, kUnderline}) {
      d |= (a.effects & bit) != (b.effects & bit) ? bit : 0;
    }
    d |= a.style != b.style ? kStyle : 0;
    d |= a.charSet != b.charSet ? kCharset : 0;
    d |= a.face != b.face || a.pitchAndFamily != b.pitchAndFamily ? kFace : 0;
    d |= a.textColor != b.textColor ? kColor : 0;
    d |= a.height != b.height ? kSize : 0;
    return d;
  }
  static void Apply(KvMTextCharFormat& to, const KvMTextCharFormat& from) {
    using namespace KvMTextFormatBits;
    for (uint32_t bit : {kBold, kItalic, kUnderline}) {
      if (from.mask & bit) {
        to.effects = (to.effects & ~bit) | (from.effects & bit);
      }
    }
    if (from.mask & kStyle) to.style = from.style;
    if (from.mask & kCharset) to.charSet = from.charSet;
    if (from.mask & kFace) {
      to.face = from.face;
      to.pitchAndFamily = from.pitchAndFamily;
    }
    if (from.mask & kColor) to.textColor = from.textColor;
    if (from.mask & kSize) to.height = from.height;
  }

  std::vector<Cell> m_chars;
  KvMTextCharFormat m_default = [] {
    KvMTextCharFormat f;
    f.height = 200;
    f.face = u"Tahoma";
    return f;
  }();
  KvMTextParaFormat m_defaultPara;
  // Half-open range with 0 <= m_start <= m_end <= TextLength(). The cell indexing above relies on
  // it, so code that changes m_chars must leave both inside the new length.
  long m_start = 0, m_end = 0;
};
