// Writing a PDF file by hand: KvPdfContent builds one page's content stream (paths in points, colours,
// line widths, clips and invisible text), KvPdfDocument lays the pages, the document information and
// the one font of the invisible text out as a PDF file with its cross-reference table.
//
// The invisible text serves search and copy only: its font is a Type0 font whose two-byte codes are the
// text's UTF-16 code units, with a ToUnicode map that gives them back; nothing of it is painted (text
// rendering mode 3), so no font program is embedded.
#pragma once

#include "dwgbridge/KvDwg52Export.h"
#include "dwgbridge/export/KvPageSink.h"

#include "afx/core/afxstr.h"
#include "afx/core/afxwintypes.h"

#include <string>
#include <vector>

class KVDWG52_API KvPdfContent : public KvPageSink {
 public:
  //! The stream repeats a colour or width only when it changes; widths are points.
  void StrokeColour(COLORREF colour) override;
  void FillColour(COLORREF colour) override;
  void LineWidth(double width) override;
  void RoundEnds() override;
  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
  void Close() override;
  void Stroke() override;
  void FillEvenOdd() override;
  void Fill() override;
  void Save() override;
  void Restore() override;
  void Clip() override;
  void InvisibleText(const CString& text, const double matrix[6], double size, double hscale) override;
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
