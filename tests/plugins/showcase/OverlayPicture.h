// A white picture that a view overlay draws into, read back pixel by pixel: a screen-compatible memory
// bitmap on Windows, a raster canvas natively (both follow the device's rule that a thin line leaves
// its end pixel out).
#pragma once

#include "afx/core/afxdc.h"

#if defined(_WIN32)
#  include "afx/win/afxgdi.h"

#  include <windows.h>
#else
#  include "afx/core/afxrastercanvas.h"
#endif

#include <memory>
#include <set>
#include <utility>

class OverlayPicture {
 public:
  OverlayPicture(int w, int h) : m_w(w), m_h(h) {
#if defined(_WIN32)
    m_dc.CreateCompatibleDC(nullptr);
    HDC screen = ::GetDC(nullptr);
    m_bitmap.Attach(::CreateCompatibleBitmap(screen, w, h));
    ::ReleaseDC(nullptr, screen);
    m_previous = m_dc.SelectObject(&m_bitmap);
#else
    m_canvas = std::make_unique<KvRasterCanvas>(w, h);
    m_dc = std::make_unique<CDC>(m_canvas.get());
#endif
    Dc()->FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
  }
  ~OverlayPicture() {
#if defined(_WIN32)
    m_dc.SelectObject(m_previous);
#endif
  }
  OverlayPicture(const OverlayPicture&) = delete;
  OverlayPicture& operator=(const OverlayPicture&) = delete;

  CDC* Dc() {
#if defined(_WIN32)
    return &m_dc;
#else
    return m_dc.get();
#endif
  }
  //! The pure red pixels, as (x, y).
  std::set<std::pair<int, int>> Red() {
    std::set<std::pair<int, int>> red;
    for (int y = 0; y < m_h; ++y) {
      for (int x = 0; x < m_w; ++x) {
        if (Dc()->GetPixel(x, y) == RGB(255, 0, 0)) {
          red.emplace(x, y);
        }
      }
    }
    return red;
  }

 private:
  int m_w;
  int m_h;
#if defined(_WIN32)
  CDC m_dc;
  CBitmap m_bitmap;
  CBitmap* m_previous = nullptr;
#else
  std::unique_ptr<KvRasterCanvas> m_canvas;
  std::unique_ptr<CDC> m_dc;
#endif
};

//! The pixels of the closed outline of the pixel rectangle [left, right] x [top, bottom].
inline std::set<std::pair<int, int>> OutlinePixels(int left, int top, int right, int bottom) {
  std::set<std::pair<int, int>> out;
  for (int x = left; x <= right; ++x) {
    out.emplace(x, top);
    out.emplace(x, bottom);
  }
  for (int y = top; y <= bottom; ++y) {
    out.emplace(left, y);
    out.emplace(right, y);
  }
  return out;
}

//! The pixels of a flag cross centred on (cx, cy): both diagonals 15 pixels each way.
inline std::set<std::pair<int, int>> CrossPixels(int cx, int cy) {
  std::set<std::pair<int, int>> out;
  for (int d = -15; d <= 15; ++d) {
    out.emplace(cx + d, cy + d);
    out.emplace(cx + d, cy - d);
  }
  return out;
}
