// Drawing surfaces for the native device context: KvCanvas holds the GDI-like drawing state (pen,
// brush, mix mode, text colours, current point) and draws primitives with it; KvRecordingCanvas writes
// every primitive as a line of text (golden tests), the raster canvas (native, afxrastercanvas.h)
// renders pixels.
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <string>
#include <vector>

//! Pen and brush as a canvas sees them.
struct KvCanvasPen {
  int style = PS_SOLID;  //!< PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL
  int width = 1;
  COLORREF color = 0;
};
struct KvCanvasBrush {
  int style = BS_SOLID;  //!< BS_SOLID or BS_NULL
  COLORREF color = RGB(255, 255, 255);
};

class AFX_EXT_CLASS KvCanvas {
 public:
  virtual ~KvCanvas();

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // --- State (as a device context keeps it).
  KvCanvasPen m_pen;
  KvCanvasBrush m_brush;
  int m_rop2 = R2_COPYPEN;
  COLORREF m_textColor = 0;
  COLORREF m_bkColor = RGB(255, 255, 255);
  int m_bkMode = OPAQUE;
  int m_fontHeight = 13;  //!< pixels, cell height
  POINT m_current{0, 0};

  // --- Primitives. Coordinates are pixels; right and bottom edges are excluded as in GDI.
  //! From the current point to (x, y), excluding (x, y); the current point moves there.
  virtual void LineTo(int x, int y) = 0;
  virtual void Polyline(const POINT* pts, int count) = 0;
  //! Filled with the brush (alternate rule), outlined with the pen.
  virtual void Polygon(const POINT* pts, int count) = 0;
  virtual void Rectangle(const RECT& r) = 0;
  virtual void Ellipse(const RECT& r) = 0;
  //! A solid fill that ignores the mix mode (FillSolidRect).
  virtual void FillRect(const RECT& r, COLORREF color) = 0;
  //! Text with its cell's top-left at (x, y), in the text colour; with OPAQUE the cell is filled with the
  //! background colour first.
  virtual void TextOut(int x, int y, const CString& text) = 0;
  virtual CSize TextExtent(const CString& text) const = 0;
  //! Copies a block from `src` (SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, DSTINVERT, PATCOPY, BLACKNESS,
  //! WHITENESS); false for other raster operations or a source it cannot read.
  virtual bool Blit(int x, int y, int w, int h, const KvCanvas* src, int sx, int sy, DWORD rop) = 0;
  //! CLR_INVALID outside the surface or when the canvas has no pixels.
  virtual COLORREF GetPixel(int x, int y) const;
  //! Sets one pixel (mix mode ignored); returns the colour set or CLR_INVALID.
  virtual COLORREF SetPixel(int x, int y, COLORREF color);
};

//! Records every primitive as a text line (colours as #RRGGBB, text as UTF-8), for golden tests.
class AFX_EXT_CLASS KvRecordingCanvas : public KvCanvas {
 public:
  KvRecordingCanvas(int width = 0, int height = 0);
  ~KvRecordingCanvas() override;

  int Width() const override { return m_width; }
  int Height() const override { return m_height; }
  void LineTo(int x, int y) override;
  void Polyline(const POINT* pts, int count) override;
  void Polygon(const POINT* pts, int count) override;
  void Rectangle(const RECT& r) override;
  void Ellipse(const RECT& r) override;
  void FillRect(const RECT& r, COLORREF color) override;
  void TextOut(int x, int y, const CString& text) override;
  CSize TextExtent(const CString& text) const override;
  bool Blit(int x, int y, int w, int h, const KvCanvas* src, int sx, int sy, DWORD rop) override;
  COLORREF SetPixel(int x, int y, COLORREF color) override;

  const std::vector<std::string>& Ops() const { return m_ops; }
  void Clear() { m_ops.clear(); }

 private:
  std::string penText() const;
  std::string brushText() const;
  int m_width, m_height;
  std::vector<std::string> m_ops;
};

namespace afx {
//! "#RRGGBB".
AFX_EXT_API std::string ColorText(COLORREF color);
}  // namespace afx
