// The canvas interface over a GDI device context (Windows), so that code written against KvCanvas draws
// into windows, memory DCs and printers as well.
#pragma once

#include "afx/core/afxcanvas.h"

class AFX_EXT_CLASS KvGdiCanvas : public KvCanvas {
 public:
  //! Draws into `hdc` (not owned). `width` and `height` only answer Width/Height.
  explicit KvGdiCanvas(HDC hdc, int width = 0, int height = 0);
  ~KvGdiCanvas() override;
  KvGdiCanvas(const KvGdiCanvas&) = delete;
  KvGdiCanvas& operator=(const KvGdiCanvas&) = delete;

  HDC GetSafeHdc() const { return m_hdc; }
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
  //! Any GDI raster operation; `src` must be a KvGdiCanvas when the operation reads a source.
  bool Blit(int x, int y, int w, int h, const KvCanvas* src, int sx, int sy, DWORD rop) override;
  COLORREF GetPixel(int x, int y) const override;
  COLORREF SetPixel(int x, int y, COLORREF color) override;

 private:
  //! Selects pen, brush, mix mode and text state matching the canvas state (for the call's duration).
  class Scope;
  HDC m_hdc;
  int m_width, m_height;
};
