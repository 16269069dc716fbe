// The fonts of a page as the text import needs them: how a shown string splits into character codes,
// what text each code stands for (the ToUnicode map, else the simple font's encoding with its
// differences) and how far each advances (the widths). Glyph outlines are not read.
#pragma once

#include "kvpdf/PdfObject.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kvpdf {

class Document;

struct Glyph {
  std::u16string text;
  //! Advance in thousandths of the font size.
  double width = 0.0;
  //! The single-byte code 32, to which word spacing applies.
  bool wordSpace = false;
};

class Font {
 public:
  //! `budget`: how many more codes the fonts of one page may map and size (maps and width arrays);
  //! what this font takes is subtracted, and a font past the budget keeps its plain encoding.
  void load(Document& document, const Object& font, std::size_t& budget);
  void decode(const std::string& bytes, std::vector<Glyph>& glyphs) const;
  //! The height of capital letters in thousandths of the font size: the descriptor's when it is at most
  //! the em, else 700.
  double capHeight() const { return m_capHeight; }

 private:
  void loadToUnicode(Document& document, const Object& stream, std::size_t& budget);
  void loadSimpleEncoding(Document& document, const Object& encoding);
  void loadCidWidths(Document& document, const Object& widths, std::size_t& budget);
  double widthOf(std::uint32_t code) const;

  bool m_twoByte = false;
  std::map<std::uint32_t, std::u16string> m_toUnicode;
  char16_t m_encoding[256] = {};
  int m_firstChar = 0;
  std::vector<double> m_widths;
  double m_missingWidth = 0.0;
  std::map<std::uint32_t, double> m_cidWidths;
  double m_defaultWidth = 1000.0;
  double m_capHeight = 700.0;
};

//! The Unicode character a glyph name stands for ("A", "zero", "uni4E2D", ...); 0 when not known.
char16_t glyphNameToUnicode(const std::string& name);

}  // namespace kvpdf
