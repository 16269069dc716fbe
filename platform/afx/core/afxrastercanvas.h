// A canvas with pixels (native build): GDI-like rules (thin lines exclude their end point, fills cover
// the pixels whose centres lie inside, every mix mode of SetROP2), rendered with cairo without
// anti-aliasing, readable pixel by pixel and writable as PNG (pixel rows also as JPEG). Coordinates may
// reach anywhere in the int range: thin lines are walked only where they can show (the same pixels as
// walked whole), wide pens and fills are cut to the surface in doubles before cairo.
#pragma once

#include "afx/core/afxcanvas.h"

#include <cstdint>
#include <memory>
#include <string>

#if defined(_WIN32)
#  error "the raster canvas is the native build's; Windows draws with GDI"
#endif

class AFX_EXT_CLASS KvRasterCanvas : public KvCanvas {
 public:
  //! A black surface of width x height pixels; sizes outside 1..16384 give an empty canvas (IsValid false).
  KvRasterCanvas(int width, int height);
  ~KvRasterCanvas() override;
  KvRasterCanvas(const KvRasterCanvas&) = delete;
  KvRasterCanvas& operator=(const KvRasterCanvas&) = delete;

  bool IsValid() const;
  int Width() const override;
  int Height() const override;
  //! BGRX bytes, top-down, Stride() bytes per row.
  const BYTE* Data() const;
  int Stride() const;
  //! False when the file cannot be written.
  bool WritePng(const std::string& path) const;

  void LineTo(int x, int y) override;
  void Polyline(const POINT* pts, int count) override;
  void Polygon(const POINT* pts, int count) override;
  void Rectangle(const RECT& r) override;
  void Ellipse(const RECT& r) override;
  void FillRect(const RECT& r, COLORREF color) override;
  void TextOut(int x, int y, const CString& text) override;
  CSize TextExtent(const CString& text) const override;
  bool Blit(int x, int y, int w, int h, const KvCanvas* src, int sx, int sy, DWORD rop) override;
  COLORREF GetPixel(int x, int y) const override;
  COLORREF SetPixel(int x, int y, COLORREF color) override;

 private:
  class Imp;
  std::unique_ptr<Imp> m_imp;
};

namespace afx {
//! The result of mix mode `rop2` (R2_*) for pen colour `pen` over `dest` (both 0x00RRGGBB or COLORREF:
//! the operation is bitwise).
AFX_EXT_API std::uint32_t ApplyRop2(int rop2, std::uint32_t pen, std::uint32_t dest);
//! Rows of BGRX pixels (top-down, `stride` bytes apart) as an RGB JPEG file at libjpeg's default quality
//! (75, the Windows encoder's default). False, and no file left behind, when it cannot be written.
AFX_EXT_API bool WriteJpegFile(const BYTE* rows, int width, int height, int stride, const std::string& path);
}  // namespace afx
