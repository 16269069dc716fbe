// What a page's content draws, in the page's own space (points, y up, the media box's lower-left
// corner at the origin, the page's rotation applied): painted paths with their subpaths and colours,
// and shown texts with their placement.
#pragma once

#include <string>
#include <vector>

namespace kvpdf {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

//! An affine map as PDF writes it: x' = a x + c y + e, y' = b x + d y + f.
struct Matrix {
  double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;
  Point apply(const Point& p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  //! This map followed by `then`.
  Matrix times(const Matrix& then) const {
    return {a * then.a + b * then.c, a * then.b + b * then.d,          c * then.a + d * then.c,
            c * then.b + d * then.d, e * then.a + f * then.c + then.e, e * then.b + f * then.d + then.f};
  }
};

struct Rgb {
  double r = 0.0, g = 0.0, b = 0.0;
};

struct Segment {
  enum class Kind { kLine, kCurve };
  Kind kind = Kind::kLine;
  //! The control points of a curve (unused for a line) and the end point.
  Point c1, c2, end;
};

struct Subpath {
  Point start;
  std::vector<Segment> segments;
  //! Closed by "h" (or a painting operator that closes).
  bool closed = false;
};

struct PathShape {
  std::vector<Subpath> subpaths;
  bool stroke = false;
  bool fill = false;
  bool evenOdd = false;
  Rgb strokeColor;
  Rgb fillColor;
};

struct TextRun {
  std::u16string text;
  //! The baseline's start.
  Point origin;
  //! The height of capitals, the direction of the baseline (radians) and the width to height ratio.
  double height = 0.0;
  double rotation = 0.0;
  double widthFactor = 1.0;
  Rgb color;
};

struct PageGraphics {
  std::vector<PathShape> paths;
  std::vector<TextRun> texts;
};

}  // namespace kvpdf
