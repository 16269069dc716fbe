// The PDF file's objects written out by hand.
#include "dwgbridge/export/KvPdfDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

//! Objects before the pages: catalogue, page tree, the text font with its CID font, descriptor and
//! ToUnicode map, the document information.
enum FixedObject { kCatalog = 1, kPages, kFont, kCidFont, kDescriptor, kToUnicode, kInfo, kFirstPage };

//! The largest coordinate written: PDF readers keep numbers within about ±32767 points safely, far
//! beyond any page; a stray value is held there instead of breaking the file.
constexpr double kLargest = 1.0e7;

// Four digits are always written, since the text codes and the map both rely on fixed two-byte
// codes: 0x41 becomes 0041.
void appendHex16(std::string& out, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFFu);
  out += text;
}

std::string toUnicodeMap() {
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /KvText-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // Each code is its own UTF-16 code unit; a range may not cross a change of the first byte.
  for (unsigned block = 0; block < 256; block += 100) {
    // A CMap section may hold at most 100 ranges, so the 256 first bytes are split into sections
    // of 100, 100 and 56.
    const unsigned count = std::min(100u, 256u - block);
    map += std::to_string(count) + " beginbfrange\n";
    for (unsigned high = block; high < block + count; ++high) {
      map += "<";
      // For the first byte 0x20 the line reads <2000> <20FF> <2000>: start, end and the character
      // the start maps to.
      appendHex16(map, high << 8);
      map += "> <";
      appendHex16(map, (high << 8) | 0xFF);
      map += "> <";
      appendHex16(map, high << 8);
      map += ">\n";
    }
    map += "endbfrange\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return map;
}

// The length counts the data alone, not the line break before endstream.
std::string streamObject(const std::string& data) {
  return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

}  // namespace

// ---- content ----

KvPageSink::~KvPageSink() = default;

// The trailing space separates operands, so callers write the numbers first and then the operator
// through Op.
void KvPdfContent::Number(double value) {
  m_out += KvPdfDocument::NumberText(value);
  m_out += ' ';
}

void KvPdfContent::Op(const char* op) {
  m_out += op;
  m_out += '\n';
}

void KvPdfContent::StrokeColour(COLORREF colour) {
  // A repeated colour is not written again. The separate flag is needed because every COLORREF
  // value, 0 included, is a real colour.
  if (m_haveStroke && m_stroke == colour) {
    return;
  }
  m_haveStroke = true;
  m_stroke = colour;
  // PDF wants channels from 0 to 1: 128 becomes 0.502.
  Number(GetRValue(colour) / 255.0);
  Number(GetGValue(colour) / 255.0);
  Number(GetBValue(colour) / 255.0);
  Op("RG");
}

void KvPdfContent::FillColour(COLORREF colour) {
  if (m_haveFill && m_fill == colour) {
    return;
  }
  m_haveFill = true;
  m_fill = colour;
  Number(GetRValue(colour) / 255.0);
  Number(GetGValue(colour) / 255.0);
  Number(GetBValue(colour) / 255.0);
  Op("rg");
}

void KvPdfContent::LineWidth(double width) {
  if (m_haveWidth && m_width == width) {
    return;
  }
  m_haveWidth = true;
  m_width = width;
  Number(width);
  Op("w");
}

// Caps and joins belong to the graphics state, so a Restore brings back those in force at the
// matching Save.
void KvPdfContent::RoundEnds() { Op("1 J 1 j"); }

void KvPdfContent::MoveTo(double x, double y) {
  // Only MoveTo marks a path as begun. LineTo and CurveTo rely on it having been called, or Paint
  // would leave out the painting operator.
  m_path = true;
  Number(x);
  Number(y);
  Op("m");
}

void KvPdfContent::LineTo(double x, double y) {
  Number(x);
  Number(y);
  Op("l");
}

void KvPdfContent::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  for (double v : {x1, y1, x2, y2, x3, y3}) {
    Number(v);
  }
  Op("c");
}

void KvPdfContent::Close() {
  if (m_path) {
    Op("h");
  }
}

// The operators passed here all end the path in PDF, hence the reset; a second paint without a new
// MoveTo writes nothing.
void KvPdfContent::Paint(const char* op) {
  if (m_path) {
    Op(op);
  }
  m_path = false;
}

void KvPdfContent::Stroke() { Paint("S"); }
void KvPdfContent::FillEvenOdd() { Paint("f*"); }
void KvPdfContent::Fill() { Paint("f"); }

void KvPdfContent::Save() {
  // Saving changes no value, so the remembered colours and width stay valid.
  ++m_depth;
  Op("q");
}

void KvPdfContent::Restore() {
  // A Restore without a Save is dropped, since an unmatched Q is an error in a content stream.
  if (m_depth == 0) {
    return;
  }
  --m_depth;
  Op("Q");
  // What the restored state holds is not known here: the next values are written again.
  m_haveStroke = m_haveFill = m_haveWidth = false;
}

// W marks the path as clip and n ends it unpainted. A clip can only shrink, so widening it again
// takes a Save before and a Restore after.
void KvPdfContent::Clip() { Paint("W n"); }

void KvPdfContent::InvisibleText(const CString& text, const double matrix[6], double size, double hscale) {
  // The negated comparison also catches NaN, and isfinite catches infinity.
  if (text.IsEmpty() || !(size > 0.0) || !std::isfinite(size)) {
    return;
  }
  // Build reads this through HasText and names the font F1 in the page's resources only then.
  m_text = true;
  // Rendering mode 3 neither fills nor strokes, which leaves the text searchable but unseen.
  m_out += "BT 3 Tr /F1 ";
  Number(size);
  Op("Tf");
  // The font gives each code a width of one em, so at size 10 and 50 percent four characters
  // advance 20 units before the matrix applies.
  Number(hscale);
  Op("Tz");
  for (int i = 0; i < 6; ++i) {
    Number(matrix[i]);
  }
  Op("Tm");
  m_out += '<';
  for (int i = 0; i < text.GetLength(); ++i) {
    appendHex16(m_out, static_cast<unsigned>(text[i]));
  }
  m_out += "> Tj ET\n";
}

// ---- document ----

std::string KvPdfDocument::NumberText(double value) {
  // PDF has no spelling for NaN or infinity. This must come before the clamp, which would let NaN
  // through.
  if (!std::isfinite(value)) {
    value = 0.0;
  }
  value = std::clamp(value, -kLargest, kLargest);
  char text[48];
  // Fixed notation is needed because PDF numbers have no exponent, and to_chars ignores the
  // locale, so the point does not turn into a comma.
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  if (error != std::errc()) {
    return "0";
  }
  // Trailing zeros and a bare point go; "-0" is written as "0".
  char* last = end;
  // Three decimals are always present, so the loop stops at the point at the latest: 100.000
  // becomes 100 and 12.500 becomes 12.5.
  while (last > text && last[-1] == '0') {
    --last;
  }
  if (last > text && last[-1] == '.') {
    --last;
  }
  std::string out(text, last);
  // A small negative value such as -0.0001 is rounded to -0.000 and trimmed to "-0".
  return out == "-0" || out.empty() ? "0" : out;
}

// The leading FEFF marks the string as big-endian UTF-16: "Kv" becomes <FEFF004B0076>.
std::string KvPdfDocument::TextString(const CString& text) {
  std::string out = "<FEFF";
  for (int i = 0; i < text.GetLength(); ++i) {
    appendHex16(out, static_cast<unsigned>(text[i]));
  }
  return out + ">";
}

void KvPdfDocument::AddPage(double width, double height, const KvPdfContent& content) {
  m_pages.push_back(Page{width, height, content.Bytes(), content.HasText()});
}

std::string KvPdfDocument::Build(const KvPdfInfo& info, int version) const {
  // Object n sits at index n - 1. Seven fixed objects come first, then two per page: page i is
  // object 8 + 2i and its content 9 + 2i. The references written as literals, such as 2 0 R and 3
  // 0 R, must keep matching FixedObject.
  std::vector<std::string> objects(kFirstPage - 1);
  std::string kids;
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    kids += std::to_string(kFirstPage + 2 * i) + " 0 R ";
  }
  objects[kCatalog - 1] = "<< /Type /Catalog /Pages 2 0 R >>";
  objects[kPages - 1] = "<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(m_pages.size()) + " >>";
  objects[kFont - 1] =
      "<< /Type /Font /Subtype /Type0 /BaseFont /KvText /Encoding /Identity-H /DescendantFonts [ 4 0 R ] "
      "/ToUnicode 6 0 R >>";
  objects[kCidFont - 1] =
      "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /KvText /CIDSystemInfo << /Registry (Adobe) /Ordering "
      "(Identity) /Supplement 0 >> /FontDescriptor 5 0 R /DW 1000 /CIDToGIDMap /Identity >>";
  objects[kDescriptor - 1] =
      "<< /Type /FontDescriptor /FontName /KvText /Flags 32 /FontBBox [ 0 -200 1000 900 ] /ItalicAngle 0 "
      "/Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 >>";
  objects[kToUnicode - 1] = streamObject(toUnicodeMap());
  std::string infoDict = "<< ";
  const struct {
    const char* key;
    const CString& value;
  } entries[] = {{"Title", info.title},       {"Author", info.author},   {"Subject", info.subject},
                 {"Keywords", info.keywords}, {"Creator", info.creator}, {"Producer", info.producer}};
  for (const auto& entry : entries) {
    // Empty fields are left out of the dictionary altogether.
    if (!entry.value.IsEmpty()) {
      infoDict += std::string("/") + entry.key + " " + TextString(entry.value) + " ";
    }
  }
  objects[kInfo - 1] = infoDict + ">>";
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    const Page& page = m_pages[i];
    const std::string resources = page.text ? " /Resources << /Font << /F1 3 0 R >> >>" : " /Resources << >>";
    // The page and its content must be appended as a pair and in page order, because /Kids and
    // /Contents compute their numbers from that.
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 " + NumberText(page.width) + " " +
                      NumberText(page.height) + " ]" + resources + " /Contents " +
                      std::to_string(kFirstPage + 2 * i + 1) + " 0 R >>");
    objects.push_back(streamObject(page.content));
  }

  // A version of 17 is written as 1.7. The four bytes above 127 in the comment line tell transfer
  // tools that the file is binary.
  std::string file =
      "%PDF-" + std::to_string(version / 10) + "." + std::to_string(version % 10) + "\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so it is the byte position of its "n 0 obj" line. Any
    // later change to the text before it would invalidate the table.
    offsets.push_back(file.size());
    file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = file.size();
  // The count is one higher than the number of objects, as entry 0 heads the list of free objects.
  file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char line[24];
    // Each entry must be exactly 20 bytes long, including the space before the line break, because
    // readers jump to entries by position.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    file += line;
  }
  file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info 7 0 R >>\nstartxref\n" +
          std::to_string(xref) + "\n%%EOF\n";
  return file;
}
