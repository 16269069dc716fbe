// What the unit painter paints onto: one page's paths, colours, line widths, clips and searchable
// texts in the page's own units. The PDF content stream (KvPdfContent) and the DWF page's graphics
// stream (KvW2dContent) are the two pages the exports write.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afxstr.h"
#include "afx/core/afxwintypes.h"

class KVDWG52_API KvPageSink {
 public:
  virtual ~KvPageSink();
  //! Colours in COLORREF order (0x00BBGGRR).
  virtual void StrokeColour(COLORREF colour) = 0;
  virtual void FillColour(COLORREF colour) = 0;
  //! Page units; 0 is the thinnest line the device paints.
  virtual void LineWidth(double width) = 0;
  //! Round caps and joins, so that a dot (a segment of no length) shows.
  virtual void RoundEnds() = 0;
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
  //! Closes the current subpath (nothing without a path).
  virtual void Close() = 0;
  //! Strokes the path built since the last paint; nothing without one.
  virtual void Stroke() = 0;
  //! Fills the path with the even-odd rule, as the screen fills rings with the alternate rule.
  virtual void FillEvenOdd() = 0;
  //! Fills with the non-zero winding rule.
  virtual void Fill() = 0;
  virtual void Save() = 0;
  virtual void Restore() = 0;
  //! Intersects the clip with the current path (non-zero rule) and ends the path.
  virtual void Clip() = 0;
  //! `text` on the line from the origin of the matrix (a b c d e f, in page units), `size` high and
  //! squeezed to `hscale` percent, not painted.
  virtual void InvisibleText(const CString& text, const double matrix[6], double size, double hscale) = 0;
};
