// The content interpreter.
#include "kvpdf/PdfContent.h"

#include "kvpdf/PdfFonts.h"
#include "kvpdf/PdfParser.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvpdf {

namespace {

// Runs a page's operators and turns what they paint into path shapes and text runs in page
// coordinates. interpretPage builds an Interpreter and its base matrix; run joins the content
// streams and passes them to execute, which gathers operands until a keyword arrives and lets op
// act on them. op changes the graphics state, grows the current path, or calls paint and showText,
// which append to PageGraphics. A form goes through drawForm back into execute, so nested streams
// work on the same members, and drawForm has to set state, path and text matrices aside first.
constexpr std::size_t kMaxOperators = 20000000;
// Counted over the whole page, forms included. Past the limit further segments are dropped, while
// the other operators still run.
constexpr std::size_t kMaxSegments = 5000000;
constexpr std::size_t kMaxOperands = 4096;
constexpr std::size_t kMaxSavedStates = 256;
// A form can reach itself through its resources; this depth is what ends such a recursion.
constexpr int kMaxFormDepth = 12;
constexpr std::size_t kFontCodes = 1u << 20;

// These settings are saved and restored by q and Q with the rest of the state; the text matrices
// are not, they live in Interpreter. The scale is a factor, not the operator's percentage, and the
// font is null until Tf finds one.
struct TextState {
  const Font* font = nullptr;
  double size = 0.0;
  double charSpacing = 0.0;
  double wordSpacing = 0.0;
  double scale = 1.0;
  double leading = 0.0;
  double rise = 0.0;
  int mode = 0;
};

struct GraphicsState {
  Matrix ctm;
  Rgb stroke;
  Rgb fill;
  TextState text;
};

Rgb grey(double value) { return {value, value, value}; }

// Each ink takes away its own light and black dims what is left: 0, 1, 1, 0.5 gives 0.5, 0, 0, a
// dark red.
Rgb fromCmyk(double c, double m, double y, double k) {
  return {(1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k)};
}

//! A colour from 1, 3 or 4 components (grey, RGB, CMYK); other counts (patterns) keep `current`.
Rgb fromComponents(const std::vector<double>& values, const Rgb& current) {
  switch (values.size()) {
    case 1:
      return grey(values[0]);
    case 3:
      return {values[0], values[1], values[2]};
    case 4:
      return fromCmyk(values[0], values[1], values[2], values[3]);
    default:
      return current;
  }
}

//! Where an inline image's data ends: after the "EI" that stands between white space.
std::size_t endOfInlineImage(const std::uint8_t* data, std::size_t size, std::size_t at) {
  // Image bytes can contain "EI" by chance, hence the white space asked for on both sides.
  // Starting one past `at` keeps data[i - 1] inside the searched part.
  for (std::size_t i = at + 1; i + 1 < size; ++i) {
    if (data[i] == 'E' && data[i + 1] == 'I' && Parser::isSpace(data[i - 1]) &&
        (i + 2 == size || Parser::isSpace(data[i + 2]))) {
      return i + 2;
    }
  }
  // Without an end mark the rest of the stream counts as image data, so execute stops there
  // instead of reading pixels as operators.
  return size;
}

// Moves the box's lower left corner to the origin, then turns the page clockwise and shifts it
// back into positive coordinates. For a 612 by 792 box turned by 90, (0, 0) goes to (0, 612) and
// (0, 792) to (792, 612), so the result is 792 wide and 612 high. An angle not listed here leaves
// the page upright.
Matrix pageBase(const PageInfo& page) {
  const double width = page.box[2] - page.box[0];
  const double height = page.box[3] - page.box[1];
  const Matrix origin{1, 0, 0, 1, -page.box[0], -page.box[1]};
  Matrix turn;
  switch (page.rotate) {
    case 90:
      turn = {0, -1, 1, 0, 0, width};
      break;
    case 180:
      turn = {-1, 0, 0, -1, width, height};
      break;
    case 270:
      turn = {0, 1, -1, 0, height, 0};
      break;
    default:
      break;
  }
  return origin.times(turn);
}

class Interpreter {
 public:
  Interpreter(Document& document, PageGraphics& graphics) : m_document(document), m_graphics(graphics) {}

  bool run(const Object& contents, const Object* resources, const Matrix& base) {
    m_state.ctm = base;
    std::vector<std::uint8_t> data;
    const Object& resolved = m_document.resolve(contents);
    bool any = false;
    if (resolved.kind == Object::Kind::kStream) {
      any = m_document.streamData(resolved, data);
    } else if (resolved.kind == Object::Kind::kArray) {
      for (const Object& part : resolved.items) {
        // A part that does not decode is skipped and the others are still drawn; the page fails
        // when no part decodes.
        std::vector<std::uint8_t> piece;
        if (m_document.streamData(m_document.resolve(part), piece)) {
          any = true;
          data.insert(data.end(), piece.begin(), piece.end());
          // The parts form one program, and an operator's operands may stand in the part before
          // it. The line break keeps the last token of one part from merging with the first of the
          // next.
          data.push_back('\n');
        }
      }
    } else {
      return true;  // a page without contents is an empty page
    }
    if (!any) {
      return false;
    }
    execute(data, resources, 0);
    return true;
  }

 private:
  void execute(const std::vector<std::uint8_t>& data, const Object* resources, int depth);
  void op(const std::string& name, const Object* resources, int depth);
  void paint(bool close, bool stroke, bool fill, bool evenOdd);
  void showText(const Object& operand);
  void showGlyphs(const std::string& bytes, std::u16string& text, bool& started, TextRun& run);
  void drawForm(const std::string& name, const Object* resources, int depth);
  const Font* font(const std::string& name, const Object* resources);
  double number(std::size_t index) const { return index < m_operands.size() ? m_operands[index].numberOr(0.0) : 0.0; }
  // Looks at the end of the operand list, so surplus operands in front are ignored. It has to
  // succeed before last() is called, which indexes without a check of its own.
  bool have(std::size_t count) const {
    if (m_operands.size() < count) {
      return false;
    }
    for (std::size_t i = m_operands.size() - count; i < m_operands.size(); ++i) {
      if (!m_operands[i].isNumber()) {
        return false;
      }
    }
    return true;
  }
  //! The last `count` operands as numbers (after have(count)).
  double last(std::size_t count, std::size_t index) const {
    return m_operands[m_operands.size() - count + index].number;
  }
  // Points are transformed as they are added, so a later "cm" does not move the part of the path
  // already built.
  Point user(double x, double y) const { return m_state.ctm.apply({x, y}); }
  void lineTo(const Point& end) { addSegment({Segment::Kind::kLine, {}, {}, end}); }
  void addSegment(const Segment& segment);
  void setTextMatrix(const Matrix& matrix) {
    m_textMatrix = matrix;
    m_lineMatrix = matrix;
  }
  // The offset is in the units of the line matrix and counts from the start of the line, not from
  // where the last glyph ended. Both matrices then stand at the new line.
  void nextLine(double tx, double ty) { setTextMatrix(Matrix{1, 0, 0, 1, tx, ty}.times(m_lineMatrix)); }

  Document& m_document;
  PageGraphics& m_graphics;
  GraphicsState m_state;
  std::vector<GraphicsState> m_saved;
  // Saves beyond kMaxSavedStates that were not stored. Their Q operators are counted off first, so
  // that the stored states still meet their own Q.
  std::size_t m_skippedSaves = 0;
  std::vector<Object> m_operands;
  std::vector<Subpath> m_path;
  // In page coordinates, like the points in m_path; "v" reuses it as a control point without
  // transforming it again.
  Point m_current;
  bool m_hasCurrent = false;
  std::size_t m_operators = 0;
  std::size_t m_segments = 0;
  Matrix m_textMatrix;
  // The start of the current line. Showing text advances m_textMatrix alone, which is how the next
  // line finds its left edge.
  Matrix m_lineMatrix;
  // Keyed by the address of the font's dictionary, so one font reached under several names or from
  // several forms is loaded once and charged to the budget once.
  std::map<const Object*, std::unique_ptr<Font>> m_fonts;
  //! What the page's fonts may map and size together (see Font::load).
  std::size_t m_fontBudget = kFontCodes;
  // The parser of the innermost running stream, with its bytes in the next two fields. They point
  // at locals of execute and its callers, and "ID" needs them to jump over image data.
  Parser* m_parser = nullptr;
  const std::uint8_t* m_data = nullptr;
  std::size_t m_dataSize = 0;
};

// Objects are collected until something that is not an object turns up; that ends the operator and
// clears the list, so operands never leak into the next one. The operator count is shared with
// nested forms: when a form uses it up, the outer streams stop too.
void Interpreter::execute(const std::vector<std::uint8_t>& data, const Object* resources, int depth) {
  Parser parser(data.data(), data.size());
  Parser* outer = m_parser;
  const std::uint8_t* outerData = m_data;
  const std::size_t outerSize = m_dataSize;
  m_parser = &parser;
  m_data = data.data();
  m_dataSize = data.size();
  m_operands.clear();
  while (m_operators < kMaxOperators && !parser.atEnd()) {
    const std::size_t before = parser.position();
    Object object;
    std::string keyword;
    if (parser.parseObject(object, &keyword)) {
      // Surplus operands are still parsed but dropped, so the parser moves on while memory stays
      // bounded.
      if (m_operands.size() < kMaxOperands) {
        m_operands.push_back(std::move(object));
      }
      continue;
    }
    if (parser.position() == before) {
      parser.seek(before + 1);  // a stray byte: passed over
    }
    // Stray bytes count as well, so a stream of rubbish also runs into the limit.
    ++m_operators;
    if (!keyword.empty()) {
      op(keyword, resources, depth);
    }
    m_operands.clear();
  }
  m_parser = outer;
  m_data = outerData;
  m_dataSize = outerSize;
}

// Drops a segment that has no current point, such as an "l" straight after a painting operator.
// The count rises only for segments that pass the first two tests.
void Interpreter::addSegment(const Segment& segment) {
  if (m_path.empty() || !m_hasCurrent || ++m_segments > kMaxSegments) {
    return;
  }
  m_path.back().segments.push_back(segment);
  m_current = segment.end;
}

// Each painting operator ends here, "n" included, and the path is gone afterwards whether or not
// anything was drawn. The closing flag goes to the last subpath; earlier ones keep what "h" or
// "re" gave them.
void Interpreter::paint(bool close, bool stroke, bool fill, bool evenOdd) {
  if (close && !m_path.empty()) {
    m_path.back().closed = true;
  }
  PathShape shape;
  for (Subpath& subpath : m_path) {
    // Leaves out subpaths that were begun and never drawn on: a lone "m", or the one "h" opens in
    // advance.
    if (!subpath.segments.empty()) {
      shape.subpaths.push_back(std::move(subpath));
    }
  }
  m_path.clear();
  m_hasCurrent = false;
  if ((!stroke && !fill) || shape.subpaths.empty()) {
    return;
  }
  shape.stroke = stroke;
  shape.fill = fill;
  shape.evenOdd = evenOdd;
  shape.strokeColor = m_state.stroke;
  shape.fillColor = m_state.fill;
  m_graphics.paths.push_back(std::move(shape));
}

// Null when the resources do not name a font dictionary; showGlyphs then falls back to fixed
// metrics. The returned pointer stays valid as long as the interpreter, since m_fonts owns the
// font.
const Font* Interpreter::font(const std::string& name, const Object* resources) {
  if (!resources) {
    return nullptr;
  }
  const Object& fonts = m_document.lookup(*resources, "Font");
  const Object* entry = fonts.isDict() ? fonts.get(name) : nullptr;
  const Object& dict = entry ? m_document.resolve(*entry) : nullObject();
  if (!dict.isDict()) {
    return nullptr;
  }
  auto& slot = m_fonts[&dict];
  if (!slot) {
    slot = std::make_unique<Font>();
    slot->load(m_document, dict, m_fontBudget);
  }
  return slot.get();
}

// Appends the glyphs' text and advances the text matrix past each of them. The first glyph of the
// whole operator fixes the run's origin, angle, height and colour; `started` carries that over the
// several strings of one array.
void Interpreter::showGlyphs(const std::string& bytes, std::u16string& text, bool& started, TextRun& run) {
  const TextState& ts = m_state.text;
  std::vector<Glyph> glyphs;
  if (ts.font) {
    ts.font->decode(bytes, glyphs);
  } else {
    // Without a font each byte becomes the character of the same code, half the font size wide.
    for (const char byte : bytes) {
      glyphs.push_back({std::u16string(1, static_cast<char16_t>(static_cast<std::uint8_t>(byte))), 500.0, byte == ' '});
    }
  }
  for (const Glyph& glyph : glyphs) {
    if (!started) {
      // Font size, horizontal scale and rise come first, then the text matrix, then the page. With
      // size 12, no other scaling and a cap height of 700 the run is 8.4 high; a horizontal scale
      // of 80 percent gives a width factor of 0.8.
      const Matrix placement =
          Matrix{ts.size * ts.scale, 0, 0, ts.size, 0, ts.rise}.times(m_textMatrix).times(m_state.ctm);
      const double xLength = std::hypot(placement.a, placement.b);
      const double yLength = std::hypot(placement.c, placement.d);
      const double capHeight = (ts.font ? ts.font->capHeight() : 700.0) / 1000.0;
      run.origin = {placement.e, placement.f};
      run.rotation = std::atan2(placement.b, placement.a);
      run.height = yLength * capHeight;
      run.widthFactor = yLength > 0 ? xLength / yLength : 1.0;
      run.color = m_state.fill;
      started = true;
    }
    text += glyph.text;
    // Glyph widths are in thousandths of the font size. A width of 500 at size 12 with character
    // spacing 1 advances 7 units, or 3.5 at half scale; the spacings are scaled too.
    const double advance =
        ((glyph.width / 1000.0) * ts.size + ts.charSpacing + (glyph.wordSpace ? ts.wordSpacing : 0.0)) * ts.scale;
    m_textMatrix = Matrix{1, 0, 0, 1, advance, 0}.times(m_textMatrix);
  }
}

void Interpreter::showText(const Object& operand) {
  TextRun run;
  std::u16string text;
  bool started = false;
  if (operand.kind == Object::Kind::kString) {
    showGlyphs(operand.text, text, started, run);
  } else if (operand.kind == Object::Kind::kArray) {
    for (const Object& item : operand.items) {
      if (item.kind == Object::Kind::kString) {
        showGlyphs(item.text, text, started, run);
      } else if (item.isNumber()) {
        // Positive numbers pull the next glyph back, negative ones push it on: -250 at size 12 and
        // full scale moves 3 units forward. A number ahead of the first string shifts the run's
        // origin, which is not fixed yet.
        const double shift = -item.number / 1000.0 * m_state.text.size * m_state.text.scale;
        m_textMatrix = Matrix{1, 0, 0, 1, shift, 0}.times(m_textMatrix);
        // A gap of a quarter of the font size or more separates words.
        if (item.number <= -250.0 && !text.empty() && text.back() != u' ') {
          text.push_back(u' ');
        }
      }
    }
  }
  // Invisible text (modes 3 and 7: a scanned page's searchable layer) is not drawn.
  if (!started || text.empty() || m_state.text.mode == 3 || m_state.text.mode == 7 || run.height <= 0.0) {
    return;
  }
  run.text = std::move(text);
  m_graphics.texts.push_back(std::move(run));
}

// `name` refers into m_operands, which execute clears, so it must not be used after the nested
// run.
void Interpreter::drawForm(const std::string& name, const Object* resources, int depth) {
  if (!resources || depth >= kMaxFormDepth) {
    return;
  }
  const Object& objects = m_document.lookup(*resources, "XObject");
  const Object* entry = objects.isDict() ? objects.get(name) : nullptr;
  const Object& form = entry ? m_document.resolve(*entry) : nullObject();
  if (form.kind != Object::Kind::kStream || !m_document.lookup(form, "Subtype").isName("Form")) {
    return;  // images are not imported
  }
  std::vector<std::uint8_t> data;
  if (!m_document.streamData(form, data)) {
    return;
  }
  Matrix matrix;
  const Object& given = m_document.lookup(form, "Matrix");
  if (given.kind == Object::Kind::kArray && given.items.size() == 6) {
    double v[6];
    for (int i = 0; i < 6; ++i) {
      v[i] = m_document.resolve(given.items[i]).numberOr(i == 0 || i == 3 ? 1.0 : 0.0);
    }
    matrix = {v[0], v[1], v[2], v[3], v[4], v[5]};
  }
  // A form without its own resources uses those of the stream that draws it.
  const Object& own = m_document.lookup(form, "Resources");
  const GraphicsState saved = m_state;
  // Operators in the form would add to the caller's unfinished path, or clear it by painting, so
  // it is moved out and put back afterwards.
  const std::vector<Subpath> path = std::move(m_path);
  m_path.clear();
  const Matrix textMatrix = m_textMatrix;
  const Matrix lineMatrix = m_lineMatrix;
  m_state.ctm = matrix.times(m_state.ctm);
  const std::size_t savedDepth = m_saved.size();
  execute(data, own.isDict() ? &own : resources, depth + 1);
  // Drops states the form saved without restoring, so the caller's next Q does not get one of
  // them.
  m_saved.resize(std::min(m_saved.size(), savedDepth));
  m_state = saved;
  m_path = path;
  m_textMatrix = textMatrix;
  m_lineMatrix = lineMatrix;
}

// Operators with missing or wrong operands match no branch and do nothing, as do unknown ones.
// `gs` and `ts` alias m_state, so changes take effect at once. After "Do" the operand list is
// empty.
void Interpreter::op(const std::string& name, const Object* resources, int depth) {
  GraphicsState& gs = m_state;
  TextState& ts = gs.text;
  const std::size_t n = m_operands.size();
  if (name == "q") {
    if (m_saved.size() < kMaxSavedStates) {
      m_saved.push_back(gs);
    } else {
      ++m_skippedSaves;
    }
  } else if (name == "Q") {
    if (m_skippedSaves > 0) {
      --m_skippedSaves;
    } else if (!m_saved.empty()) {
      gs = m_saved.back();
      m_saved.pop_back();
    }
  } else if (name == "cm" && have(6)) {
    gs.ctm = Matrix{last(6, 0), last(6, 1), last(6, 2), last(6, 3), last(6, 4), last(6, 5)}.times(gs.ctm);
  } else if (name == "m" && have(2)) {
    m_path.push_back(Subpath{user(last(2, 0), last(2, 1)), {}, false});
    m_current = m_path.back().start;
    m_hasCurrent = true;
  } else if (name == "l" && have(2)) {
    lineTo(user(last(2, 0), last(2, 1)));
  } else if (name == "c" && have(6)) {
    addSegment({Segment::Kind::kCurve, user(last(6, 0), last(6, 1)), user(last(6, 2), last(6, 3)),
                user(last(6, 4), last(6, 5))});
  } else if (name == "v" && have(4)) {
    // The current point serves as the first control point; in "y" below, the end point serves as
    // the second.
    addSegment({Segment::Kind::kCurve, m_current, user(last(4, 0), last(4, 1)), user(last(4, 2), last(4, 3))});
  } else if (name == "y" && have(4)) {
    const Point end = user(last(4, 2), last(4, 3));
    addSegment({Segment::Kind::kCurve, user(last(4, 0), last(4, 1)), end, end});
  } else if (name == "h") {
    if (!m_path.empty() && m_hasCurrent) {
      m_path.back().closed = true;
      m_current = m_path.back().start;
      // Drawing on after "h" starts a new subpath at the same point.
      m_path.push_back(Subpath{m_current, {}, false});
    }
  } else if (name == "re" && have(4)) {
    const double x = last(4, 0), y = last(4, 1), w = last(4, 2), h = last(4, 3);
    m_path.push_back(Subpath{user(x, y), {}, false});
    m_hasCurrent = true;
    lineTo(user(x + w, y));
    lineTo(user(x + w, y + h));
    lineTo(user(x, y + h));
    m_path.back().closed = true;
    m_current = m_path.back().start;
  } else if (name == "S" || name == "s") {
    paint(name == "s", true, false, false);
  } else if (name == "f" || name == "F" || name == "f*") {
    // Filling treats an open path as closed, hence the closing flag without an "h".
    paint(true, false, true, name == "f*");
  } else if (name == "B" || name == "B*" || name == "b" || name == "b*") {
    paint(name[0] == 'b', true, true, name.size() == 2);
  } else if (name == "n") {
    paint(false, false, false, false);
  } else if (name == "G" && have(1)) {
    gs.stroke = grey(last(1, 0));
  } else if (name == "g" && have(1)) {
    gs.fill = grey(last(1, 0));
  } else if (name == "RG" && have(3)) {
    gs.stroke = {last(3, 0), last(3, 1), last(3, 2)};
  } else if (name == "rg" && have(3)) {
    gs.fill = {last(3, 0), last(3, 1), last(3, 2)};
  } else if (name == "K" && have(4)) {
    gs.stroke = fromCmyk(last(4, 0), last(4, 1), last(4, 2), last(4, 3));
  } else if (name == "k" && have(4)) {
    gs.fill = fromCmyk(last(4, 0), last(4, 1), last(4, 2), last(4, 3));
  } else if (name == "SC" || name == "SCN" || name == "sc" || name == "scn") {
    std::vector<double> values;
    // The number of numeric operands picks the colour model, as the colour space itself is not
    // tracked. A pattern name is no number, so "/P1 scn" leaves the list empty and the colour as
    // it was.
    for (const Object& operand : m_operands) {
      if (operand.isNumber()) {
        values.push_back(operand.number);
      }
    }
    Rgb& target = name[0] == 'S' ? gs.stroke : gs.fill;
    target = fromComponents(values, target);
  } else if (name == "CS" || name == "cs") {
    (name == "CS" ? gs.stroke : gs.fill) = Rgb();
  } else if (name == "BT") {
    setTextMatrix(Matrix());
  } else if (name == "Tf" && n >= 2 && m_operands[n - 2].kind == Object::Kind::kName) {
    ts.font = font(m_operands[n - 2].text, resources);
    ts.size = number(n - 1);
  } else if (name == "Tc" && have(1)) {
    ts.charSpacing = last(1, 0);
  } else if (name == "Tw" && have(1)) {
    ts.wordSpacing = last(1, 0);
  } else if (name == "Tz" && have(1)) {
    ts.scale = last(1, 0) / 100.0;
  } else if (name == "TL" && have(1)) {
    ts.leading = last(1, 0);
  } else if (name == "Ts" && have(1)) {
    ts.rise = last(1, 0);
  } else if (name == "Tr" && have(1)) {
    ts.mode = static_cast<int>(last(1, 0));
  } else if (name == "Td" && have(2)) {
    nextLine(last(2, 0), last(2, 1));
  } else if (name == "TD" && have(2)) {
    // The downward step becomes the leading: "0 -14 TD" sets 14, and each later "T*" goes down by
    // 14 again.
    ts.leading = -last(2, 1);
    nextLine(last(2, 0), last(2, 1));
  } else if (name == "Tm" && have(6)) {
    setTextMatrix({last(6, 0), last(6, 1), last(6, 2), last(6, 3), last(6, 4), last(6, 5)});
  } else if (name == "T*") {
    nextLine(0, -ts.leading);
  } else if ((name == "Tj" || name == "TJ") && n >= 1) {
    showText(m_operands[n - 1]);
  } else if (name == "'" && n >= 1) {
    nextLine(0, -ts.leading);
    showText(m_operands[n - 1]);
  } else if (name == "\"" && n >= 3) {
    // Word spacing comes first, then character spacing, then the string. Both stay set for later
    // text.
    ts.wordSpacing = number(n - 3);
    ts.charSpacing = number(n - 2);
    nextLine(0, -ts.leading);
    showText(m_operands[n - 1]);
  } else if (name == "Do" && n >= 1 && m_operands[n - 1].kind == Object::Kind::kName) {
    drawForm(m_operands[n - 1].text, resources, depth);
  } else if (name == "ID" && m_parser) {
    m_parser->seek(endOfInlineImage(m_data, m_dataSize, m_parser->position()));
  }
}

}  // namespace

// `page` has to come from the document's page list, since its node is dereferenced unchecked.
// Results are appended to `graphics`.
bool interpretPage(Document& document, const PageInfo& page, PageGraphics& graphics) {
  Interpreter interpreter(document, graphics);
  const Object& contents = document.lookup(*page.page, "Contents");
  return interpreter.run(contents, page.resources, pageBase(page));
}

}  // namespace kvpdf
