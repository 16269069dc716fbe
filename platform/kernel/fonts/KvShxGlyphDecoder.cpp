// The shape-byte decoder: runs a shape's commands with a pen (position, up or down, scale, position
// stack) and records what the pen draws as point runs and arcs in font units.
//
// A byte with a non-zero high nibble is a vector: length (high nibble) in one of 16 directions (low
// nibble). Otherwise it is a command: 0 end, 1 pen down, 2 pen up, 3 and 4 divide and multiply the
// scale by the next byte, 5 and 6 push and pop the position, 7 sub-shape, 8 one displacement (dx, dy
// signed bytes), 9 displacements up to (0, 0), 10 an arc by octants, 11 an arc by fractions of
// octants, 12 a bulge arc (dx, dy, bulge), 13 bulge arcs up to (0, 0), 14 run the next command only
// in vertical text. Sub-shapes share the pen; a sub-shape that is already being drawn is skipped, so
// a file cannot send the decoder round in circles, and a budget bounds the work of one glyph.
#include "base/KvConstants.h"
#include "kernel/fonts/KvShxFont_p.h"

#include <cmath>
#include <numbers>

namespace kvshx {

namespace {

constexpr double kOctant = std::numbers::pi / 4.0;
// The range of the pen scale; a scale command that leaves it marks the glyph as faulty.
constexpr double kSmallestScale = 1e-9;
constexpr double kLargestScale = 1e9;

// The 16 vector directions: on the sides of a square, not at equal angles.
constexpr double kDirX[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
constexpr double kDirY[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};

int8_t Signed(uint8_t b) { return static_cast<int8_t>(b); }

//! An angle in [0, 2π); within rounding of 2π counts as 0.
double Normalized(double a) {
  using KvConst::kTwoPi;
  a = std::fmod(a, kTwoPi);
  if (a < 0.0) {
    a += kTwoPi;
  }
  constexpr double kTurnSlack = 1e-9;
  return a > kTwoPi - kTurnSlack ? 0.0 : a;
}

class Decoder {
 public:
  Decoder(const FontData& font, bool vertical, KvShxGlyph& out) : m_font(font), m_vertical(vertical), m_out(out) {}

  void Run(uint32_t number) {
    const ShapeEntry* entry = m_font.Find(number);
    if (!entry) {
      return;
    }
    m_out.found = true;
    Shape(*entry, 0);
    CloseRun();
    m_out.advanceX = m_x;
    m_out.advanceY = m_y;
  }

 private:
  // --- The shape being read.
  struct Cursor {
    const uint8_t* p;
    const uint8_t* end;
    bool Has(size_t n) const { return static_cast<size_t>(end - p) >= n; }
  };

  void Shape(const ShapeEntry& entry, int depth) {
    if (depth > kMaxSubShapeDepth) {
      m_out.problems |= kShxTooDeep;
      return;
    }
    for (int i = 0; i < depth; ++i) {
      if (m_active[i] == entry.number) {
        m_out.problems |= kShxRecursion;
        return;
      }
    }
    m_active[depth] = entry.number;
    Cursor c{m_font.image.data() + entry.offset, m_font.image.data() + entry.offset + entry.length};
    while (c.Has(1) && !m_stop) {
      if (++m_commands > kMaxCommands) {
        Stop();
        break;
      }
      const uint8_t code = *c.p;
      if (code == 0) {
        break;
      }
      if (code == 14) {
        ++c.p;
        if (!m_vertical) {
          Skip(c);
        }
        continue;
      }
      Command(c, depth);
    }
  }

  void Stop() {
    m_out.problems |= kShxBudget;
    m_stop = true;
  }

  //! The bytes of the command at c (its code and operands); 0 when they run past the end.
  size_t CommandBytes(const Cursor& c) const {
    const uint8_t code = *c.p;
    if (code >= 0x10) {
      return 1;
    }
    switch (code) {
      case 3:
      case 4:
        return 2;
      case 7:
        return 1 + SubShapeOperandBytes(c);
      case 8:
        return 3;
      case 9:
      case 13: {
        // Pairs (with a bulge byte for 13) up to and including (0, 0).
        const size_t step = code == 9 ? 2 : 3;
        const size_t remaining = static_cast<size_t>(c.end - c.p);
        size_t n = 1;
        while (true) {
          if (n + 2 > remaining) {
            return 0;
          }
          if (c.p[n] == 0 && c.p[n + 1] == 0) {
            return n + 2;
          }
          n += step;
        }
      }
      case 10:
        return 3;
      case 11:
        return 6;
      case 12:
        return 4;
      default:
        return 1;  // 0, 1, 2, 5, 6, and 14 (whose own operand is the next command)
    }
  }

  size_t SubShapeOperandBytes(const Cursor& c) const {
    switch (m_font.kind) {
      case kUnicodeFont:
        return 2;
      case kBigFont:
        // A leading 0 marks the extended form: number, origin x, y, width, height.
        return (c.Has(2) && c.p[1] == 0) ? 7 : 2;
      default:
        return 1;
    }
  }

  void Skip(Cursor& c) {
    if (!c.Has(1)) {
      return;
    }
    const size_t n = CommandBytes(c);
    if (n == 0 || !c.Has(n)) {
      m_out.problems |= kShxTruncated;
      c.p = c.end;
      return;
    }
    c.p += n;
  }

  void Command(Cursor& c, int depth) {
    const size_t n = CommandBytes(c);
    if (n == 0 || !c.Has(n)) {
      m_out.problems |= kShxTruncated;
      c.p = c.end;
      return;
    }
    const uint8_t* op = c.p;
    c.p += n;
    const uint8_t code = op[0];
    if (code >= 0x10) {
      const double len = (code >> 4) * m_scale;
      MoveBy(len * kDirX[code & 0xF], len * kDirY[code & 0xF]);
      return;
    }
    switch (code) {
      case 1:
        m_penDown = true;
        break;
      case 2:
        m_penDown = false;
        CloseRun();
        break;
      case 3:
      case 4:
        Scale(code == 4, op[1]);
        break;
      case 5:
        Push();
        break;
      case 6:
        Pop();
        break;
      case 7:
        SubShape(op, n, depth);
        break;
      case 8:
        MoveBy(Signed(op[1]) * m_scale, Signed(op[2]) * m_scale);
        break;
      case 9:
        for (size_t i = 1; i + 2 < n; i += 2) {
          MoveBy(Signed(op[i]) * m_scale, Signed(op[i + 1]) * m_scale);
        }
        break;
      case 10:
        OctantArc(op[1] * m_scale, op[2], 0, 0);
        break;
      case 11:
        OctantArc(((op[3] << 8) | op[4]) * m_scale, op[5], op[1], op[2]);
        break;
      case 12:
        BulgeArc(Signed(op[1]) * m_scale, Signed(op[2]) * m_scale, Signed(op[3]));
        break;
      case 13:
        for (size_t i = 1; i + 2 < n; i += 3) {
          BulgeArc(Signed(op[i]) * m_scale, Signed(op[i + 1]) * m_scale, Signed(op[i + 2]));
        }
        break;
      default:
        break;  // 5 and 6 handled above; 15 is unused
    }
  }

  // --- Pen.

  void Scale(bool multiply, uint8_t factor) {
    if (factor == 0) {
      m_out.problems |= kShxBadScale;
      return;
    }
    const double s = multiply ? m_scale * factor : m_scale / factor;
    if (!(s >= kSmallestScale && s <= kLargestScale)) {
      m_out.problems |= kShxBadScale;
      return;
    }
    m_scale = s;
  }

  void Push() {
    if (m_depth >= kMaxStack) {
      m_out.problems |= kShxStack;
      return;
    }
    m_stack[m_depth++] = KvShxPoint{m_x, m_y};
  }

  //! The pen jumps back without drawing.
  void Pop() {
    if (m_depth <= 0) {
      m_out.problems |= kShxStack;
      return;
    }
    CloseRun();
    const KvShxPoint p = m_stack[--m_depth];
    m_x = p.x;
    m_y = p.y;
  }

  void SubShape(const uint8_t* op, size_t n, int depth) {
    uint32_t number = op[1];
    double scale = 1.0;
    double ox = 0.0, oy = 0.0;
    if (m_font.kind == kUnicodeFont || (m_font.kind == kBigFont && n == 3)) {
      number = (uint32_t(op[1]) << 8) | op[2];
    } else if (m_font.kind == kBigFont) {
      // Extended form: the sub-shape drawn at (x, y) of this cell, scaled to `height` units.
      number = (uint32_t(op[2]) << 8) | op[3];
      ox = op[4] * m_scale;
      oy = op[5] * m_scale;
      if (m_font.above > 0 && op[7] > 0) {
        scale = static_cast<double>(op[7]) / m_font.above;
      }
    }
    const ShapeEntry* entry = m_font.Find(number);
    if (!entry) {
      m_out.problems |= kShxMissingSubShape;
      return;
    }
    if (ox != 0.0 || oy != 0.0) {
      CloseRun();
      m_x += ox;
      m_y += oy;
    }
    const double saved = m_scale;
    m_scale *= scale;
    Shape(*entry, depth + 1);
    m_scale = saved;
  }

  void MoveBy(double dx, double dy) {
    const double x = m_x + dx, y = m_y + dy;
    if (m_penDown) {
      LineTo(x, y);
    }
    m_x = x;
    m_y = y;
  }

  void LineTo(double x, double y) {
    if (m_out.pts.size() + 2 > kMaxPoints) {
      Stop();
      return;
    }
    if (m_runStart < 0) {
      m_runStart = static_cast<int32_t>(m_out.pts.size());
      m_out.pts.push_back(KvShxPoint{m_x, m_y});
    }
    m_out.pts.push_back(KvShxPoint{x, y});
  }

  void CloseRun() {
    if (m_runStart < 0) {
      return;
    }
    KvShxNode node;
    node.kind = KvShxNode::kRun;
    node.first = m_runStart;
    node.count = static_cast<int32_t>(m_out.pts.size()) - m_runStart;
    m_out.nodes.push_back(node);
    m_runStart = -1;
  }

  //! An arc from the pen's position, which lies on it at the start angle. `octants`: bit 7 set for
  //! clockwise, bits 4-6 the start octant, bits 0-3 the octants spanned (0 = all eight). The two
  //! offsets (code 11) move the start and end into their octants by 1/256 of an octant.
  void OctantArc(double r, uint8_t octants, uint8_t startOffset, uint8_t endOffset) {
    const bool clockwise = (octants & 0x80) != 0;
    const int start = (octants >> 4) & 7;
    int span = octants & 0xF;
    if (span == 0) {
      span = 8;
    }
    const double dir = clockwise ? -1.0 : 1.0;
    double a0 = start * kOctant;
    double a1 = a0 + dir * span * kOctant;
    if (startOffset != 0 || endOffset != 0) {
      a0 += dir * startOffset * kOctant / 256.0;
      if (endOffset != 0) {
        a1 = (start + dir * (span - 1)) * kOctant + dir * endOffset * kOctant / 256.0;
      }
    }
    // The pen sits on the arc at its start (offset included).
    const double cx = m_x - r * std::cos(a0), cy = m_y - r * std::sin(a0);
    ArcFromCentre(cx, cy, r, a0, a1, clockwise);
  }

  //! Chord (dx, dy) with bulge b/127 = tan(sweep/4), counter-clockwise for positive b; 0 is a line.
  void BulgeArc(double dx, double dy, int b) {
    if (b == 0 || (dx == 0.0 && dy == 0.0)) {
      MoveBy(dx, dy);
      return;
    }
    const double t = b / 127.0;
    const double sweep = 4.0 * std::atan(t);
    const double chord = std::hypot(dx, dy);
    const double r = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    // The centre sits on the chord's perpendicular bisector, left of the chord for counter-clockwise.
    const double mx = m_x + dx / 2.0, my = m_y + dy / 2.0;
    const double d = r * std::cos(sweep / 2.0) * (sweep > 0 ? 1.0 : -1.0);
    const double nx = -dy / chord, ny = dx / chord;
    const double cx = mx + nx * d, cy = my + ny * d;
    const double a0 = std::atan2(m_y - cy, m_x - cx);
    ArcFromCentre(cx, cy, r, a0, a0 + sweep, sweep < 0);
  }

  //! Records the arc a0 -> a1 (clockwise when asked) and moves the pen to its end.
  void ArcFromCentre(double cx, double cy, double r, double a0, double a1, bool clockwise) {
    const double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
    if (m_penDown && r > 0.0) {
      CloseRun();
      KvShxNode node;
      node.kind = KvShxNode::kArc;
      node.cx = cx;
      node.cy = cy;
      node.r = r;
      // Nodes run counter-clockwise from a start in [0, 2π): a clockwise arc is stored from its end.
      const double from = clockwise ? a1 : a0;
      node.a0 = Normalized(from);
      node.a1 = node.a0 + std::fabs(a1 - a0);
      m_out.nodes.push_back(node);
    }
    m_x = ex;
    m_y = ey;
  }

  const FontData& m_font;
  const bool m_vertical;
  KvShxGlyph& m_out;
  double m_x = 0.0, m_y = 0.0;
  double m_scale = 1.0;
  bool m_penDown = true;
  bool m_stop = false;
  int32_t m_runStart = -1;
  int64_t m_commands = 0;
  KvShxPoint m_stack[kMaxStack];
  int m_depth = 0;
  uint32_t m_active[kMaxSubShapeDepth + 1] = {};
};

}  // namespace

void DecodeGlyph(const FontData& font, uint32_t number, bool vertical, KvShxGlyph& out) {
  out = KvShxGlyph();
  Decoder(font, vertical, out).Run(number);
}

}  // namespace kvshx
