// The W2D graphics stream written and read.
#include "dwgbridge/export/KvW2dStream.h"

#include "base/KvConstants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Run checks just the first six characters and the bracket at index 11 of this mark, so a stream
// with other version digits in the same places is read too.
constexpr char kHeader[] = "(W2D V06.00)";
// Length of kHeader without its terminating zero; Run starts reading opcodes at this offset.
constexpr std::size_t kHeaderSize = 12;
// Written by Finish as the last extended opcode. Run reports an error when the data runs out
// before it, which is how a truncated stream is told from a complete one.
constexpr char kEnd[] = "EndOfDWF";
//! Opcodes of one byte.
constexpr unsigned char kColourRgba = 0x03, kLineWeight = 0x17, kLine16 = 0x0C, kLine32 = 0x6C, kPoly16 = 0x10,
                        kPoly32 = 0x70, kTriangles16 = 0x14, kTriangles32 = 0x74, kCircle16 = 0x12, kCircle32 = 0x72,
                        kOrigin = 0x4F;
//! A polyline opcode carries at most this many points (a count byte of 0 adds a 16-bit count to 256).
constexpr std::size_t kMostPoints = 256 + 0xFFFF;
//! Pieces of a flattened curve.
constexpr int kCurvePieces = 16;
//! Units of a turn in the text rotation.
constexpr double kRotationUnits = 65536.0;
constexpr double kTurn = KvConst::kTwoPi;
//! Integer coordinates are held within this.
constexpr double kLargest = 2147483647.0;

// Rounds to the nearest whole logical unit. The clamp comes before the rounding because llround
// has no defined result for a value outside its range; NaN and infinities become 0, so one bad
// coordinate cannot stop the export.
std::int64_t logical(double value) {
  if (!std::isfinite(value)) {
    return 0;
  }
  return static_cast<std::int64_t>(std::llround(std::clamp(value, -kLargest, kLargest)));
}

// Appends the low 32 bits, least significant byte first, whatever the byte order of the machine:
// 258 gives 02 01 00 00 and -1 gives four FF bytes. W2dReader::Int32 reads the same order back.
void put32(std::string& out, std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
  for (int i = 0; i < 4; ++i) {
    out += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
}

//! The shortest text that reads back as the same number, locale-free.
std::string numberText(double value) {
  // The shortest form of a double takes at most 24 characters, so 40 bytes always hold it and the
  // error code of to_chars needs no check. No terminating zero is written, hence the string is
  // built from the end pointer.
  char text[40];
  const auto result = std::to_chars(text, text + sizeof text, std::isfinite(value) ? value : 0.0);
  return std::string(text, result.ptr);
}

//! A string as the stream quotes it: printable ASCII in single quotes, else its UTF-16 units in hex
//! between double quotes.
std::string quoted(const CString& text) {
  bool plain = true;
  for (int i = 0; i < text.GetLength(); ++i) {
    const XCHAR c = text[i];
    // A quote would end the string early, since the reader searches for the next quote character
    // and knows no escapes. Text with a quote, a backslash or a character outside printable ASCII
    // therefore goes to the hex form as a whole.
    plain = plain && c >= 0x20 && c < 0x7F && c != '\'' && c != '\\';
  }
  std::string out;
  if (plain) {
    out += '\'';
    for (int i = 0; i < text.GetLength(); ++i) {
      out += static_cast<char>(text[i]);
    }
    out += '\'';
    return out;
  }
  out += '"';
  for (int i = 0; i < text.GetLength(); ++i) {
    char hex[8];
    // Four digits for each unit, leading zeros kept, because stringOf cuts the hex into groups of
    // four: "é" becomes 00E9.
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(text[i]) & 0xFFFFu);
    out += hex;
  }
  out += '"';
  return out;
}

}  // namespace

// ---- writing ----

void KvW2dContent::SetUnits(const double toLogical[6]) { std::copy(toLogical, toLogical + 6, m_units); }

// Writes the colour opcode when the colour differs from the last one written. m_haveColour makes
// the first call write even if the colour equals the starting value of m_written. Stroke and
// FillPath both come through here, so the cache follows the one current colour that the stream has
// for lines and fills.
void KvW2dContent::Colour(COLORREF colour) {
  if (m_haveColour && m_written == colour) {
    return;
  }
  m_haveColour = true;
  m_written = colour;
  m_out += static_cast<char>(kColourRgba);
  // The bytes go out as blue, green, red, alpha; Run picks them up in that order, and a change
  // here must be made there as well. Alpha is written as fully opaque.
  m_out += static_cast<char>(GetBValue(colour));
  m_out += static_cast<char>(GetGValue(colour));
  m_out += static_cast<char>(GetRValue(colour));
  m_out += static_cast<char>(0xFF);
}

// Negative and non-finite widths end up as weight 0. A weight equal to the last one written adds
// nothing to the stream.
void KvW2dContent::LineWidth(double width) {
  const auto weight = static_cast<std::int32_t>(std::clamp<std::int64_t>(logical(width), 0, 0x7FFFFFFF));
  if (weight == m_weight) {
    return;
  }
  m_weight = weight;
  m_out += static_cast<char>(kLineWeight);
  put32(m_out, weight);
}

// Begins a new open subpath; those collected before it stay in m_path until Stroke, FillPath or
// Clip uses and clears them.
void KvW2dContent::MoveTo(double x, double y) { m_path.push_back({{KcGePoint2d(x, y)}, false}); }

// Without a current subpath the point starts one, so a missing MoveTo costs the first segment but
// no point.
void KvW2dContent::LineTo(double x, double y) {
  if (m_path.empty()) {
    MoveTo(x, y);
    return;
  }
  m_path.back().points.emplace_back(x, y);
}

// Flattens the cubic Bézier curve from the current point into kCurvePieces straight pieces through
// LineTo, since the path holds points and no curves. With no current point there is nothing to
// curve from, and just the end point is kept, as the start of a subpath.
void KvW2dContent::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (m_path.empty() || m_path.back().points.empty()) {
    MoveTo(x3, y3);
    return;
  }
  // Must be a copy: LineTo appends to the same vector, and a reference to its last element could
  // dangle or would no longer be the start of the curve.
  const KcGePoint2d p0 = m_path.back().points.back();
  for (int i = 1; i <= kCurvePieces; ++i) {
    const double t = static_cast<double>(i) / kCurvePieces, s = 1.0 - t;
    // The Bernstein weights, which add up to 1: at i = 8, t is 0.5 and they are 0.125, 0.375,
    // 0.375 and 0.125. At i = 16, s is 0, so the last piece ends on (x3, y3) itself.
    const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
    LineTo(a * p0.x + b * x1 + c * x2 + d * x3, a * p0.y + b * y1 + c * y2 + d * y3);
  }
}

// Just marks the subpath; Stroke adds the closing segment later. FillPath does not look at the
// mark, as clipRing takes every ring as closed.
void KvW2dContent::Close() {
  if (!m_path.empty()) {
    m_path.back().closed = true;
  }
}

// Writes the points as relative 32-bit polylines and moves the pen (m_x, m_y) along. Fewer than
// two points write nothing, which lets Stroke hand over an empty run without asking.
void KvW2dContent::Polyline(const std::vector<KcGePoint2d>& points) {
  // Runs longer than one opcode carries go on in the next, from the last point written.
  std::size_t at = 0;
  while (at + 1 < points.size()) {
    const std::size_t count = std::min(kMostPoints, points.size() - at);
    m_out += static_cast<char>(kPoly32);
    if (count < 256) {
      m_out += static_cast<char>(count);
    } else {
      // From 256 points on, a zero byte announces a 16-bit count less 256, low byte first: 300
      // points are written as 00 2C 00, because 300 - 256 = 44.
      m_out += '\0';
      m_out += static_cast<char>((count - 256) & 0xFF);
      m_out += static_cast<char>(((count - 256) >> 8) & 0xFF);
    }
    for (std::size_t i = at; i < at + count; ++i) {
      const std::int64_t x = logical(points[i].x), y = logical(points[i].y);
      // The difference is taken between rounded positions, and the pen then holds the rounded one.
      // Rounding errors thus stay within half a unit at each point instead of adding up along the
      // run.
      put32(m_out, x - m_x);
      put32(m_out, y - m_y);
      m_x = x;
      m_y = y;
    }
    // Steps back one point, so that the next opcode starts where this one ended and no segment is
    // lost. With 70000 points the first opcode carries 65791, and the second starts again at index
    // 65790 with the remaining 4210.
    at += count - 1;
  }
}

// The bottom entry stays even after surplus calls, because Clip, Stroke and FillPath read
// m_clips.back() without checking.
void KvW2dContent::Restore() {
  if (m_clips.size() > 1) {
    m_clips.pop_back();
  }
}

// Narrows the current clip to its overlap with the bounding box of the path; the shape of the path
// inside that box plays no part. A clip from 0 to 100 and a path from 50 to 150 leave 50 to 100.
// The path is used up, as it is by Stroke and FillPath.
void KvW2dContent::Clip() {
  // Starts inside out so that the first point sets all four sides. A path without points leaves it
  // so, and the clip then lets nothing through.
  Box box{1e300, 1e300, -1e300, -1e300};
  for (const Subpath& sub : m_path) {
    for (const KcGePoint2d& p : sub.points) {
      box = {std::min(box.x1, p.x), std::min(box.y1, p.y), std::max(box.x2, p.x), std::max(box.y2, p.y)};
    }
  }
  Box& clip = m_clips.back();
  clip = {std::max(clip.x1, box.x1), std::max(clip.y1, box.y1), std::min(clip.x2, box.x2), std::min(clip.y2, box.y2)};
  m_path.clear();
}

namespace {

//! The part of the segment a-b inside the box (Liang and Barsky); false when none is.
bool clipSegment(KcGePoint2d& a, KcGePoint2d& b, double x1, double y1, double x2, double y2) {
  // The visible part is the range t0 to t1 along a-b, narrowed by one side of the box at a time.
  // For (0,5)-(20,5) in a box from 0 to 10 the right side gives t = 10 / 20, so t1 becomes 0.5 and
  // b moves to (10,5).
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {a.x - x1, x2 - a.x, a.y - y1, y2 - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side, so there is no crossing to divide for: it lies
    // outside as a whole or the side does not limit it.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) {
        return false;
      }
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p means that the segment enters across this side, which can raise t0; a positive
    // one means that it leaves, which can lower t1. Once t0 passes t1 nothing is left inside.
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) {
      return false;
    }
  }
  // b is computed from the old a too, so a must be saved before it is overwritten.
  const KcGePoint2d start = a;
  a = KcGePoint2d(start.x + t0 * dx, start.y + t0 * dy);
  b = KcGePoint2d(start.x + t1 * dx, start.y + t1 * dy);
  return true;
}

//! The ring cut to the box, one side after the other (Sutherland and Hodgman).
std::vector<KcGePoint2d> clipRing(const std::vector<KcGePoint2d>& ring, double x1, double y1, double x2, double y2) {
  // Each side works on the result of the one before. For the triangle (0,0), (20,0), (0,20) the
  // side x <= 10 yields (0,0), (10,0), (10,10), (0,20), which then goes on to the two y sides. A
  // ring wholly outside becomes empty and ends the loop.
  std::vector<KcGePoint2d> out = ring;
  for (int side = 0; side < 4 && !out.empty(); ++side) {
    auto inside = [&](const KcGePoint2d& p) {
      return side == 0 ? p.x >= x1 : side == 1 ? p.x <= x2 : side == 2 ? p.y >= y1 : p.y <= y2;
    };
    auto cross = [&](const KcGePoint2d& a, const KcGePoint2d& b) {
      // Called just for edges with one end inside and one outside, so the two ends differ in the
      // tested coordinate and the divisor is not zero.
      const double t =
          side < 2 ? ((side == 0 ? x1 : x2) - a.x) / (b.x - a.x) : ((side == 2 ? y1 : y2) - a.y) / (b.y - a.y);
      return KcGePoint2d(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    };
    std::vector<KcGePoint2d> next;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const KcGePoint2d& a = out[i];
      // The modulo joins the last point to the first, so the ring needs no repeated end point.
      const KcGePoint2d& b = out[(i + 1) % out.size()];
      if (inside(a)) {
        next.push_back(a);
        if (!inside(b)) {
          next.push_back(cross(a, b));
        }
      } else if (inside(b)) {
        next.push_back(cross(a, b));
      }
    }
    out = std::move(next);
  }
  return out;
}

}  // namespace

// Writes the outlines of the collected path in the stroke colour, cut to the current clip, and
// clears the path. The subpaths are extended in place, which does no harm because they are dropped
// at the end.
void KvW2dContent::Stroke() {
  if (m_path.empty()) {
    return;
  }
  Colour(m_stroke);
  const Box& c = m_clips.back();
  for (Subpath& sub : m_path) {
    if (sub.points.size() == 1) {
      // Doubling the point gives a segment of length zero, which passes clipSegment if it lies in
      // the clip and meets the two points that Polyline asks for.
      sub.points.push_back(sub.points.front());  // a dot
    } else if (sub.closed && sub.points.size() > 1) {
      sub.points.push_back(sub.points.front());
    }
    // The runs of the subpath inside the clip, each written as it ends.
    std::vector<KcGePoint2d> run;
    for (std::size_t i = 0; i + 1 < sub.points.size(); ++i) {
      KcGePoint2d a = sub.points[i], b = sub.points[i + 1];
      if (!clipSegment(a, b, c.x1, c.y1, c.x2, c.y2)) {
        Polyline(run);
        run.clear();
        continue;
      }
      // A segment whose visible part does not start where the run ended has been cut at its
      // beginning, for instance on re-entering the clip. The run so far is written and a new one
      // begins, so no line is drawn along the gap.
      if (run.empty() || run.back().x != a.x || run.back().y != a.y) {
        Polyline(run);
        run.assign({a});
      }
      run.push_back(b);
    }
    // The last run is still pending, as runs are otherwise written when a gap follows.
    Polyline(run);
  }
  m_path.clear();
}

// Writes the rings of one fill between 'F' and 'f'. The reader gives all paths between the two
// marks the same fill number, which is how a hole stays tied to its outer ring; separate marks for
// each ring would lose that.
void KvW2dContent::FillPath() {
  const Box& c = m_clips.back();
  std::vector<std::vector<KcGePoint2d>> rings;
  for (const Subpath& sub : m_path) {
    if (sub.points.size() >= 3) {
      std::vector<KcGePoint2d> ring = clipRing(sub.points, c.x1, c.y1, c.x2, c.y2);
      if (ring.size() >= 3) {
        rings.push_back(std::move(ring));
      }
    }
  }
  // When no ring survives the clip, neither the colour nor an empty pair of marks is written.
  if (!rings.empty()) {
    Colour(m_fill);
    m_out += 'F';
    for (const std::vector<KcGePoint2d>& ring : rings) {
      Polyline(ring);
    }
    m_out += 'f';
  }
  m_path.clear();
}

// Switches visibility off, sets the font, writes the text and switches visibility on again, so
// that what follows is drawn. Of the matrix it uses the direction of the x axis and the
// translation; the height comes from `size` alone. The clip is not applied.
void KvW2dContent::InvisibleText(const CString& text, const double matrix[6], double size, double) {
  if (text.IsEmpty() || !std::isfinite(size) || !(size > 0.0)) {
    return;
  }
  double turns = std::atan2(matrix[1], matrix[0]) / kTurn;
  // Brings the angle into 0 to 1 turn: -90 degrees is -0.25 turn, becomes 0.75 and is written as
  // 49152. The remainder below catches an angle just under a full turn that rounds up to 65536 and
  // makes it 0.
  turns -= std::floor(turns);
  const auto rotation = static_cast<long long>(std::llround(turns * kRotationUnits)) % 65536;
  char head[160];
  std::snprintf(head, sizeof head, "v(Font 'standard' (Height %lld) (Rotation %lld))(Text %lld,%lld ",
                static_cast<long long>(std::max<std::int64_t>(logical(size), 1)), rotation,
                static_cast<long long>(logical(matrix[4])), static_cast<long long>(logical(matrix[5])));
  m_out += head;
  m_out += quoted(text);
  m_out += ")V";
}

// Puts the stream together: header, units transform, background, the collected opcodes and the end
// mark. The units and the background are taken as they stand at this call, so they may be set
// after drawing. The collected opcodes are emptied.
std::string KvW2dContent::Finish() {
  // Row vectors: (x y z 1) times the matrix, so the translation is the last row.
  const double* u = m_units;
  // The six units values land in elements 0, 4, 12 and 1, 5, 13, the ones W2dReader::Units takes
  // out again.
  const double m[16] = {u[0], u[3], 0, 0, u[1], u[4], 0, 0, 0, 0, 1, 0, u[2], u[5], 0, 1};
  std::string out = kHeader;
  out += "(Units 'mm' (";
  for (int row = 0; row < 4; ++row) {
    out += '(';
    for (int col = 0; col < 4; ++col) {
      out += numberText(m[row * 4 + col]);
      out += col < 3 ? " " : "";
    }
    out += ')';
  }
  out += "))";
  char text[64];
  std::snprintf(text, sizeof text, "(Background %d,%d,%d,255)\n", GetRValue(m_background), GetGValue(m_background),
                GetBValue(m_background));
  out += text;
  out += m_out;
  out += "\n(EndOfDWF)";
  m_out.clear();
  return out;
}

// ---- reading ----

namespace {

// Reads one stream into a picture. Run dispatches on each opcode, and the methods it calls move
// m_at past their data and use or change the current state (colour, fill, visibility, font, pen).
// Points are gathered in logical units and ToDrawing converts them once at the end.
class W2dReader {
 public:
  // Keeps a view and a reference, so the data and the picture must outlive the reader.
  W2dReader(std::string_view data, KvDwfPicture& picture) : m_data(data), m_picture(picture) {}

  bool Run(std::string& error);

 private:
  // Returns false so that a caller can record the reason and give up in one statement; Run passes
  // the reason on.
  bool Fail(const char* reason) {
    m_error = reason;
    return false;
  }
  // Compares with what is left instead of adding to m_at, so a huge size cannot wrap around. This
  // relies on m_at not being past the end.
  bool Need(std::size_t bytes) const { return m_data.size() - m_at >= bytes; }
  // Does not check the length, and neither does Int16: the caller must have asked Need first.
  std::int32_t Int32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_data[m_at++])) << (8 * i);
    }
    return static_cast<std::int32_t>(v);
  }
  std::int16_t Int16() {
    const auto v = static_cast<std::uint16_t>(static_cast<unsigned char>(m_data[m_at]) |
                                              (static_cast<unsigned char>(m_data[m_at + 1]) << 8));
    m_at += 2;
    return static_cast<std::int16_t>(v);
  }
  bool Points(std::size_t count, bool wide, std::vector<KcGePoint2d>& out);
  bool RelativeRun(unsigned char opcode);
  bool Circle(bool wide);
  bool Extended();
  bool ExtendedBinary();
  bool AsciiRun(bool line);
  void Add(std::vector<KcGePoint2d>&& points, bool triangles);
  bool Units(std::string_view body);
  bool Font(std::string_view body);
  bool Text(std::string_view body);
  bool Colour(std::string_view body, COLORREF& colour);
  void ToDrawing();

  std::string_view m_data;
  std::size_t m_at = 0;
  KvDwfPicture& m_picture;
  std::string m_error;
  COLORREF m_colour = 0;
  bool m_fill = false, m_visible = true;
  //! The number of the fill under way (counted by fill on).
  int m_fills = -1;
  std::int64_t m_x = 0, m_y = 0;
  double m_height = 1.0, m_rotation = 0.0;
  //! Logical units to drawing units.
  double m_map[6] = {1, 0, 0, 0, 1, 0};
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

//! The numbers of `text` in order, whatever separates them (spaces, commas, parentheses).
std::vector<double> numbersOf(std::string_view text, std::size_t most) {
  std::vector<double> numbers;
  std::size_t at = 0;
  while (at < text.size() && numbers.size() < most) {
    const char c = text[at];
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
      double value = 0.0;
      // from_chars does not accept a leading plus, so it is stepped over.
      const char* begin = text.data() + at + (c == '+' ? 1 : 0);
      const auto result = std::from_chars(begin, text.data() + text.size(), value);
      if (result.ec != std::errc() || result.ptr == begin) {
        ++at;
        continue;
      }
      numbers.push_back(value);
      at = static_cast<std::size_t>(result.ptr - text.data());
    } else if (c == '\'' || c == '"') {
      // A quoted string holds no numbers of the list.
      const std::size_t close = text.find(c, at + 1);
      at = close == std::string_view::npos ? text.size() : close + 1;
    } else {
      ++at;
    }
  }
  return numbers;
}

//! The body of the sub-option "(name ...)" of `text`; empty when absent.
std::string_view optionOf(std::string_view text, std::string_view name) {
  for (std::size_t at = text.find('('); at != std::string_view::npos; at = text.find('(', at + 1)) {
    std::string_view rest = trimmed(text.substr(at + 1));
    if (rest.substr(0, name.size()) == name) {
      const std::size_t close = rest.find(')');
      return close == std::string_view::npos ? std::string_view() : rest.substr(name.size(), close - name.size());
    }
  }
  return std::string_view();
}

bool hexValue(char c, unsigned& value) {
  if (c >= '0' && c <= '9') {
    value = static_cast<unsigned>(c - '0');
  } else if (c >= 'A' && c <= 'F') {
    value = static_cast<unsigned>(c - 'A' + 10);
  } else if (c >= 'a' && c <= 'f') {
    value = static_cast<unsigned>(c - 'a' + 10);
  } else {
    return false;
  }
  return true;
}

//! A quoted string at the start of `text` (after spaces): 'plain' or "hex of UTF-16 units".
bool stringOf(std::string_view text, CString& out) {
  text = trimmed(text);
  if (text.size() < 2 || (text.front() != '\'' && text.front() != '"')) {
    return false;
  }
  const char quote = text.front();
  const std::size_t close = text.find(quote, 1);
  if (close == std::string_view::npos) {
    return false;
  }
  const std::string_view inner = text.substr(1, close - 1);
  out.Empty();
  if (quote == '\'') {
    for (char c : inner) {
      out += static_cast<XCHAR>(static_cast<unsigned char>(c));
    }
    return true;
  }
  if (inner.size() % 4 != 0) {
    return false;
  }
  for (std::size_t i = 0; i < inner.size(); i += 4) {
    unsigned unit = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      unsigned digit = 0;
      if (!hexValue(inner[i + k], digit)) {
        return false;
      }
      unit = unit * 16 + digit;
    }
    out += static_cast<XCHAR>(unit);
  }
  return true;
}

}  // namespace

// Reads pairs of differences and adds each to the pen, which stays on the last point for the next
// opcode. The length of the whole run is checked first, so a bad count fails before any memory is
// reserved for it.
bool W2dReader::Points(std::size_t count, bool wide, std::vector<KcGePoint2d>& out) {
  if (!Need(count * (wide ? 8 : 4))) {
    return Fail("a run of points goes past the end of the stream");
  }
  out.reserve(out.size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t dx = wide ? Int32() : Int16();
    const std::int64_t dy = wide ? Int32() : Int16();
    m_x += dx;
    m_y += dy;
    out.emplace_back(static_cast<double>(m_x), static_cast<double>(m_y));
  }
  return true;
}

// Hidden geometry is dropped here, after its points have been read, because the pen must move
// along all the same.
void W2dReader::Add(std::vector<KcGePoint2d>&& points, bool triangles) {
  if (!m_visible || points.empty()) {
    return;
  }
  if (triangles) {
    // The points form a strip in which each point after the second makes a triangle with the two
    // before it: 5 points give 3 triangles. They count as filled whatever the fill mode is, and -1
    // keeps each apart from any numbered fill.
    for (std::size_t i = 0; i + 2 < points.size(); ++i) {
      m_picture.paths.push_back({{points[i], points[i + 1], points[i + 2]}, m_colour, true, -1});
    }
    return;
  }
  m_picture.paths.push_back({std::move(points), m_colour, m_fill, m_fill ? m_fills : -1});
}

// Handles lines, polylines and triangle strips, which differ in the width of their numbers and in
// whether a count precedes the points; a line has 2 points and no count.
bool W2dReader::RelativeRun(unsigned char opcode) {
  const bool wide = opcode == kLine32 || opcode == kPoly32 || opcode == kTriangles32;
  std::size_t count = 2;
  if (opcode != kLine16 && opcode != kLine32) {
    if (!Need(1)) {
      return Fail("a polyline without its count");
    }
    count = static_cast<unsigned char>(m_data[m_at++]);
    if (count == 0) {
      if (!Need(2)) {
        return Fail("a polyline without its count");
      }
      // The cast to unsigned matters: stored counts from 32768 up would otherwise turn negative.
      count = 256 + static_cast<std::uint16_t>(Int16());
    }
  }
  std::vector<KcGePoint2d> points;
  if (!Points(count, wide, points)) {
    return false;
  }
  Add(std::move(points), opcode == kTriangles16 || opcode == kTriangles32);
  return true;
}

// The centre is relative and moves the pen like any point; the radius is an unsigned size, not a
// difference.
bool W2dReader::Circle(bool wide) {
  std::vector<KcGePoint2d> centre;
  if (!Points(1, wide, centre) || !Need(wide ? 4 : 2)) {
    return Fail("a circle goes past the end of the stream");
  }
  const double radius = wide ? static_cast<double>(static_cast<std::uint32_t>(Int32()))
                             : static_cast<double>(static_cast<std::uint16_t>(Int16()));
  if (m_visible) {
    m_picture.circles.push_back({centre[0], radius, m_colour, m_fill});
  }
  return true;
}

bool W2dReader::AsciiRun(bool line) {
  // "L x,y x,y" or "P count x,y ...": absolute points, up to the next opcode.
  std::size_t end = m_at;
  while (end < m_data.size()) {
    const char c = m_data[end];
    // The letter of the next opcode ends the run, and so does a decimal point: the coordinates of
    // this form are whole numbers.
    if (!(isSpace(c) || c == ',' || c == '-' || c == '+' || (c >= '0' && c <= '9'))) {
      break;
    }
    ++end;
  }
  const std::string_view text = m_data.substr(m_at, end - m_at);
  m_at = end;
  std::vector<double> numbers = numbersOf(text, text.size());
  std::size_t count = 2;
  std::size_t first = 0;
  if (!line) {
    if (numbers.empty() || numbers[0] < 0 || numbers[0] > static_cast<double>(kMostPoints)) {
      return Fail("an ASCII polyline without a fitting count");
    }
    count = static_cast<std::size_t>(numbers[0]);
    first = 1;
  }
  if (numbers.size() != first + 2 * count) {
    return Fail("an ASCII polyline whose points do not match its count");
  }
  std::vector<KcGePoint2d> points;
  for (std::size_t i = 0; i < count; ++i) {
    points.emplace_back(numbers[first + 2 * i], numbers[first + 2 * i + 1]);
  }
  // The pen moves to the last absolute point, since later relative opcodes count from there.
  if (!points.empty()) {
    m_x = static_cast<std::int64_t>(points.back().x);
    m_y = static_cast<std::int64_t>(points.back().y);
  }
  Add(std::move(points), false);
  return true;
}

bool W2dReader::Colour(std::string_view body, COLORREF& colour) {
  const std::vector<double> rgba = numbersOf(body, 4);
  if (rgba.size() < 3) {
    return Fail("a colour without its values");
  }
  auto byte = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 255.0)); };
  colour = RGB(byte(rgba[0]), byte(rgba[1]), byte(rgba[2]));
  return true;
}

// Inverts the drawing-to-logical transform and keeps the result in m_map. As it is applied after
// the whole stream has been read, the last Units opcode holds for everything, including what came
// before it.
bool W2dReader::Units(std::string_view body) {
  const std::vector<double> m = numbersOf(body, 16);
  if (m.size() != 16) {
    return Fail("a units transform without its sixteen values");
  }
  // Drawing to logical: x' = m0 x + m4 y + m12, y' = m1 x + m5 y + m13; its inverse maps back.
  const double a = m[0], b = m[4], c = m[12], d = m[1], e = m[5], f = m[13];
  const double det = a * e - b * d;
  if (!std::isfinite(det) || std::fabs(det) < 1e-300 || !std::isfinite(c) || !std::isfinite(f)) {
    return Fail("a units transform that cannot be inverted");
  }
  m_map[0] = e / det;
  m_map[1] = -b / det;
  m_map[3] = -d / det;
  m_map[4] = a / det;
  // The translation goes through the inverted matrix: for x' = 2x + 10, m_map[0] is 0.5 and
  // m_map[2] is -5, so logical 30 maps back to 10.
  m_map[2] = -(m_map[0] * c + m_map[1] * f);
  m_map[5] = -(m_map[3] * c + m_map[4] * f);
  return true;
}

// An option that is absent leaves the height or rotation of the previous font in force for the
// texts that follow.
bool W2dReader::Font(std::string_view body) {
  const std::vector<double> height = numbersOf(optionOf(body, "Height"), 1);
  const std::vector<double> rotation = numbersOf(optionOf(body, "Rotation"), 1);
  if (!height.empty() && std::isfinite(height[0])) {
    m_height = std::fabs(height[0]);
  }
  if (!rotation.empty() && std::isfinite(rotation[0])) {
    m_rotation = rotation[0] / kRotationUnits * kTurn;
  }
  return true;
}

bool W2dReader::Text(std::string_view body) {
  const std::size_t quote = body.find_first_of("'\"");
  if (quote == std::string_view::npos) {
    return Fail("a text without its string");
  }
  // The position is looked for before the quote, so digits within the text cannot be taken for
  // coordinates.
  const std::vector<double> position = numbersOf(body.substr(0, quote), 2);
  KvDwfText text;
  if (position.size() != 2 || !stringOf(body.substr(quote), text.text)) {
    return Fail("a damaged text");
  }
  text.position = KcGePoint2d(position[0], position[1]);
  text.height = m_height;
  text.rotation = m_rotation;
  text.colour = m_colour;
  // Unlike paths and circles, hidden text is kept and marked, because it carries the searchable
  // words.
  text.visible = m_visible;
  m_picture.texts.push_back(std::move(text));
  return true;
}

//! "(Name ...)": parentheses nest, quoted strings are passed over whole.
bool W2dReader::Extended() {
  const std::size_t start = m_at;
  int depth = 1;
  while (m_at < m_data.size() && depth > 0) {
    const char c = m_data[m_at++];
    if (c == '\'' || c == '"') {
      // Strings are skipped whole so that a parenthesis inside a text does not upset the depth
      // count.
      const std::size_t close = m_data.find(c, m_at);
      if (close == std::string_view::npos) {
        return Fail("a string that does not end");
      }
      m_at = close + 1;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    }
  }
  if (depth > 0) {
    return Fail("an extended opcode that does not end");
  }
  const std::string_view inner = m_data.substr(start, m_at - 1 - start);
  std::size_t name = 0;
  while (name < inner.size() && !isSpace(inner[name]) && inner[name] != '(') {
    ++name;
  }
  const std::string_view opcode = inner.substr(0, name), body = inner.substr(name);
  if (opcode == kEnd) {
    return true;
  }
  if (opcode == "Units") {
    return Units(body);
  }
  if (opcode == "Background") {
    m_picture.hasBackground = true;
    return Colour(body, m_picture.background);
  }
  if (opcode == "Color") {
    return Colour(body, m_colour);
  }
  if (opcode == "Font") {
    return Font(body);
  }
  if (opcode == "Text") {
    return Text(body);
  }
  // Other names are passed over without an error; their extent is known from the parentheses.
  return true;
}

bool W2dReader::ExtendedBinary() {
  // '{', the size of what follows (opcode, data and the closing brace), then those bytes.
  if (!Need(4)) {
    return Fail("an extended binary opcode without its size");
  }
  // The size counts the closing brace, so checking for '}' at its last byte confirms that the size
  // fits before the block is skipped unread.
  const auto size = static_cast<std::uint32_t>(Int32());
  if (size < 3 || !Need(size) || m_data[m_at + size - 1] != '}') {
    return Fail("an extended binary opcode goes past the end of the stream");
  }
  m_at += size;
  return true;
}

// Positions go through the full map. Radii and heights are single numbers and take the mean scale,
// the square root of the determinant; rotations gain the angle of the mapped x axis.
void W2dReader::ToDrawing() {
  const double* m = m_map;
  auto map = [m](KcGePoint2d& p) { p = KcGePoint2d(m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]); };
  const double scale = std::sqrt(std::fabs(m[0] * m[4] - m[1] * m[3]));
  const double turn = std::atan2(m[3], m[0]);
  for (KvDwfPath& path : m_picture.paths) {
    for (KcGePoint2d& p : path.points) {
      map(p);
    }
  }
  for (KvDwfCircle& circle : m_picture.circles) {
    map(circle.centre);
    circle.radius *= scale;
  }
  for (KvDwfText& text : m_picture.texts) {
    map(text.position);
    text.height *= scale;
    text.rotation += turn;
  }
}

bool W2dReader::Run(std::string& error) {
  const std::string_view head = m_data.substr(0, kHeaderSize);
  if (head.size() < kHeaderSize || (head.substr(0, 6) != "(W2D V" && head.substr(0, 6) != "(DWF V") ||
      head[11] != ')') {
    error = "no W2D graphics stream";
    return false;
  }
  m_at = kHeaderSize;
  bool ended = false;
  while (!ended && m_at < m_data.size()) {
    const auto opcode = static_cast<unsigned char>(m_data[m_at++]);
    bool ok = true;
    switch (opcode) {
      case ' ':
      case '\t':
      case '\r':
      case '\n':
        break;
      case '(': {
        const std::size_t start = m_at;
        ok = Extended();
        // Extended returns true for the end mark as for other names, so the name is compared again
        // here to leave the loop.
        ended = ok && m_data.substr(start, sizeof kEnd - 1) == kEnd;
        break;
      }
      case '{':
        ok = ExtendedBinary();
        break;
      case kColourRgba:
        if ((ok = Need(4))) {
          m_colour = RGB(static_cast<unsigned char>(m_data[m_at + 2]), static_cast<unsigned char>(m_data[m_at + 1]),
                         static_cast<unsigned char>(m_data[m_at]));
          m_at += 4;
        } else {
          m_error = "a colour goes past the end of the stream";
        }
        break;
      case kLineWeight:
        if ((ok = Need(4))) {
          // The weight is skipped, as the picture's paths are stored without one.
          m_at += 4;
        } else {
          m_error = "a line weight goes past the end of the stream";
        }
        break;
      case kOrigin:
        if ((ok = Need(8))) {
          m_x = Int32();
          m_y = Int32();
        } else {
          m_error = "an origin goes past the end of the stream";
        }
        break;
      case kLine16:
      case kLine32:
      case kPoly16:
      case kPoly32:
      case kTriangles16:
      case kTriangles32:
        ok = RelativeRun(opcode);
        break;
      case kCircle16:
      case kCircle32:
        ok = Circle(opcode == kCircle32);
        break;
      case 'L':
      case 'P':
        ok = AsciiRun(opcode == 'L');
        break;
      case 'F':
        m_fill = true;
        // A new number for each fill, starting at 0, so that Add can tie together the paths drawn
        // until 'f'.
        ++m_fills;
        break;
      case 'f':
        m_fill = false;
        break;
      case 'V':
      case 'v':
        m_visible = opcode == 'V';
        break;
      // The length of an unknown opcode's data cannot be known, so reading on would take data for
      // opcodes; the read fails instead.
      default:
        ok = Fail("an opcode this reader does not know");
        break;
    }
    if (!ok) {
      error = m_error;
      return false;
    }
  }
  if (!ended) {
    error = "the graphics stream ends before its end mark";
    return false;
  }
  ToDrawing();
  return true;
}

// The picture is emptied before the read and again on failure, so the caller gets a complete
// picture or an empty one with `error` set.
bool KvW2dReadStream::Read(std::string_view data, KvDwfPicture& picture, std::string& error) {
  picture = KvDwfPicture();
  W2dReader reader(data, picture);
  if (!reader.Run(error)) {
    picture = KvDwfPicture();
    return false;
  }
  return true;
}
