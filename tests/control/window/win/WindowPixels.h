// Test helpers for control windows under Wine: pumping the thread's messages for a while and the
// client pixels of a window as the screen shows them.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <vector>

namespace kvtest {

inline void Pump(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    ::Sleep(5);
  } while (std::chrono::steady_clock::now() < until);
}

//! A window's client pixels as the screen shows them.
struct Grab {
  int w = 0;
  int h = 0;
  std::vector<COLORREF> pixels;
  COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
  //! The most frequent colour: the background.
  COLORREF background() const {
    std::map<COLORREF, int> counts;
    for (COLORREF c : pixels) {
      ++counts[c];
    }
    COLORREF best = 0;
    int most = -1;
    for (const auto& [c, n] : counts) {
      if (n > most) {
        most = n;
        best = c;
      }
    }
    return best;
  }
};

inline Grab GrabClient(HWND wnd) {
  Grab g;
  RECT client{};
  ::GetClientRect(wnd, &client);
  g.w = client.right;
  g.h = client.bottom;
  HDC dc = ::GetDC(wnd);
  HDC mem = ::CreateCompatibleDC(dc);
  HBITMAP bitmap = ::CreateCompatibleBitmap(dc, g.w, g.h);
  HGDIOBJ old = ::SelectObject(mem, bitmap);
  ::BitBlt(mem, 0, 0, g.w, g.h, dc, 0, 0, SRCCOPY);
  for (int y = 0; y < g.h; ++y) {
    for (int x = 0; x < g.w; ++x) {
      g.pixels.push_back(::GetPixel(mem, x, y));
    }
  }
  ::SelectObject(mem, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(mem);
  ::ReleaseDC(wnd, dc);
  return g;
}

}  // namespace kvtest
