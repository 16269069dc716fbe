// The graphics stream of a DWF page (W2D 6.0): KvW2dContent writes what the unit painter paints, in the
// stream's integer units, with a "Units" transform from drawing units to them, so that a reader gets
// drawing units back; KvW2dReadStream reads such a stream into a KvDwfPicture.
//
// What is written: the header, "(Units ...)" and "(Background r,g,b,a)", then colours (0x03, four bytes
// blue, green, red, alpha), line weights (0x17, 32 bits), strokes as polylines with 32-bit relative
// points ('p'), fills as polygons between fill on and off ('F' ... 'f'; rings one by one), and every
// text as invisible text ('v' "(Font ...)" "(Text x,y 'text')" 'V'), ending in "(EndOfDWF)". Curves are
// flattened (the rings of one fill are the polygons between one fill on and off, which this reader
// takes as one fill by the even-odd rule; a reader that fills polygons one by one fills their holes);
// what lies outside the page's area or a clip (a viewport's outline, by its bounding box) is
// cut off before it is written.
//
// What is read besides: lines, polylines, polytriangles and circles with 16- and 32-bit relative points,
// the origin ('O'), the ASCII lines and polylines ('L', 'P'), "(Color r,g,b,a)"; any other extended
// opcode, ASCII in parentheses or binary in braces, is passed over by its length. Every count and
// length is checked against the bytes there are; a stream that does not end in "(EndOfDWF)", or holds
// an opcode of unknown length, is refused.
#pragma once

#include "dwgbridge/KvDwg52Export.h"
#include "dwgbridge/export/KvPageSink.h"

#include "geometry/KcGePoint2d.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KvDwfPath {
  std::vector<KcGePoint2d> points;
  COLORREF colour = 0;
  bool filled = false;
  //! Polygons filled together (between one fill on and off: the rings of one fill, holes included)
  //! share a number; -1 for strokes and triangles.
  int fill = -1;
};

struct KvDwfCircle {
  KcGePoint2d centre;
  double radius = 0.0;
  COLORREF colour = 0;
  bool filled = false;
};

struct KvDwfText {
  KcGePoint2d position;
  double height = 0.0;
  //! Radians.
  double rotation = 0.0;
  CString text;
  COLORREF colour = 0;
  bool visible = true;
};

//! What a DWF page shows, in drawing units.
struct KvDwfPicture {
  bool hasBackground = false;
  COLORREF background = RGB(255, 255, 255);
  std::vector<KvDwfPath> paths;
  std::vector<KvDwfCircle> circles;
  std::vector<KvDwfText> texts;
};

class KVDWG52_API KvW2dContent : public KvPageSink {
 public:
  explicit KvW2dContent(COLORREF background) : m_background(background) {}
  //! `toLogical`: drawing units to the stream's units, px = a x + b y + c, py = d x + e y + f (a b c d
  //! e f), written as the stream's "Units"; what the painter hands on is already in the stream's units.
  void SetUnits(const double toLogical[6]);
  //! The page's area in the stream's units, (0, 0) to (width, height): what lies outside is cut off.
  void SetArea(double width, double height) { m_clips.front() = {0.0, 0.0, width, height}; }

  void StrokeColour(COLORREF colour) override { m_stroke = colour; }
  void FillColour(COLORREF colour) override { m_fill = colour; }
  void LineWidth(double width) override;
  void RoundEnds() override {}
  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
  void Close() override;
  void Stroke() override;
  void FillEvenOdd() override { FillPath(); }
  void Fill() override { FillPath(); }
  void Save() override { m_clips.push_back(m_clips.back()); }
  void Restore() override;
  //! The clip becomes the part of itself inside the current path's bounding box.
  void Clip() override;
  void InvisibleText(const CString& text, const double matrix[6], double size, double hscale) override;

  //! The whole stream, closed by "(EndOfDWF)".
  std::string Finish();

 private:
  struct Subpath {
    std::vector<KcGePoint2d> points;
    bool closed = false;
  };
  void Colour(COLORREF colour);
  void Polyline(const std::vector<KcGePoint2d>& points);
  void FillPath();
  std::string m_out;
  COLORREF m_background;
  double m_units[6] = {1, 0, 0, 0, 1, 0};
  std::vector<Subpath> m_path;
  //! Clip rectangles (x1, y1, x2, y2), the current one last; the first is the page's area.
  struct Box {
    double x1, y1, x2, y2;
  };
  std::vector<Box> m_clips{Box{-2147483647.0, -2147483647.0, 2147483647.0, 2147483647.0}};
  COLORREF m_stroke = 0, m_fill = 0, m_written = 0;
  bool m_haveColour = false;
  std::int32_t m_weight = 0;
  std::int64_t m_x = 0, m_y = 0;
};

class KVDWG52_API KvW2dReadStream {
 public:
  //! Reads the stream `data` (beginning with its version header) into `picture`; false with the reason
  //! in `error` when it is damaged.
  static bool Read(std::string_view data, KvDwfPicture& picture, std::string& error);
};
