// Writing a PDF file by hand: KvPdfContent builds one page's content stream (paths in points, colours,
// line widths, clips and invisible text), KvPdfDocument lays the pages, the document information and
// the one font of the invisible text out as a PDF file with its cross-reference table.
//
// The invisible text serves search and copy only: its font is a Type0 font whose two-byte codes are the
// text's UTF-16 code units, with a ToUnicode map that gives them back; nothing of it is painted (text
// rendering mode 3), so no font program is embedded.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afxstr.h"
#include "afx/core/afxwintypes.h"

#include <string>
#include <vector>

class KVDWG52_API KvPdfContent {
 public:
  //! Colours in COLORREF order (0x00BBGGRR); the stream repeats a value only when it changes.
  void StrokeColour(COLORREF colour);
  void FillColour(COLORREF colour);
  //! Points; 0 is the thinnest line the device paints.
  void LineWidth(double width);
  //! Round caps and joins, so that a dot (a segment of no length) shows.
  void RoundEnds();
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  //! Closes the current subpath (nothing without a path).
  void Close();
  //! Strokes the path built since the last paint; nothing without one.
  void Stroke();
  //! Fills the path with the even-odd rule, as the screen fills rings with the alternate rule.
  void FillEvenOdd();
  //! Fills with the non-zero winding rule.
  void Fill();
  void Save();
  void Restore();
  //! Intersects the clip with the current path (non-zero rule) and ends the path.
  void Clip();
  //! `text` on the line from the origin of the matrix (a b c d e f, in points), `size` points high
  //! and squeezed to `hscale` percent, not painted.
  void InvisibleText(const CString& text, const double matrix[6], double size, double hscale);
  const std::string& Bytes() const { return m_out; }
  bool HasText() const { return m_text; }

 private:
  void Number(double value);
  void Op(const char* op);
  //! Paints or clips with the path built since the last one; nothing without a path.
  void Paint(const char* op);
  std::string m_out;
  bool m_haveStroke = false, m_haveFill = false, m_haveWidth = false;
  COLORREF m_stroke = 0, m_fill = 0;
  double m_width = 0.0;
  bool m_text = false;
  bool m_path = false;
  //! Save/Restore forget the cached values.
  int m_depth = 0;
};

//! The document information; empty texts are left out.
struct KvPdfInfo {
  CString title, author, subject, keywords, creator, producer;
};

class KVDWG52_API KvPdfDocument {
 public:
  //! One page of `width` by `height` points showing `content`.
  void AddPage(double width, double height, const KvPdfContent& content);
  std::size_t PageCount() const { return m_pages.size(); }
  //! The whole file: header of version `version` (16: 1.6), objects, cross references, trailer.
  std::string Build(const KvPdfInfo& info, int version) const;

  //! A number as the file writes it: at most three decimals, no exponent, no locale.
  static std::string NumberText(double value);
  //! A text string of the information dictionary: UTF-16BE with its byte-order mark, in hex.
  static std::string TextString(const CString& text);

 private:
  struct Page {
    double width, height;
    std::string content;
    bool text;
  };
  std::vector<Page> m_pages;
};
