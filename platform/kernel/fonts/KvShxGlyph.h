// Decoded shape-font glyphs: the strokes of one shape in font units (point runs and circular arcs),
// with the pen position it ends at. Plain standard C++, shared by the kernel's font manager and the
// reader's fuzz entry.
#pragma once

#include <cstdint>
#include <vector>

struct KvShxPoint {
  double x = 0.0;
  double y = 0.0;
};

//! One stroke: a run of `count` points from pts[first], or a counter-clockwise arc a0 -> a1 (radians)
//! about (cx, cy).
struct KvShxNode {
  enum Kind : int32_t { kRun = 0, kArc = 1 };
  int32_t kind = kRun;
  int32_t first = 0;
  int32_t count = 0;
  double cx = 0.0, cy = 0.0, r = 0.0, a0 = 0.0, a1 = 0.0;
};

//! Faults met while decoding, as bits: the shape still yields what was drawn before the fault.
enum KvShxGlyphProblem : uint32_t {
  kShxTruncated = 0x01,        //!< a command's operands run past the end of the shape
  kShxRecursion = 0x02,        //!< a sub-shape calls itself (directly or through others); skipped
  kShxTooDeep = 0x04,          //!< sub-shapes nested deeper than the limit; skipped
  kShxMissingSubShape = 0x08,  //!< a sub-shape number the file does not hold; skipped
  kShxBudget = 0x10,           //!< the command or point budget of one glyph ran out; decoding stopped
  kShxStack = 0x20,            //!< position stack overflow or pop from an empty stack; ignored
  kShxBadScale = 0x40,         //!< scale by zero or out of range; ignored
};

struct KvShxGlyph {
  std::vector<KvShxPoint> pts;
  std::vector<KvShxNode> nodes;
  //! The pen position after the last command: the advance to the next character.
  double advanceX = 0.0;
  double advanceY = 0.0;
  //! The shape exists in the file.
  bool found = false;
  //! KvShxGlyphProblem bits.
  uint32_t problems = 0;
};
