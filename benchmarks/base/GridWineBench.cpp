// The grid-control kit as a plain Windows timing program, run by hand under Wine (no Google Benchmark in
// the MinGW build): a grid of 100,000 rows by 10 columns filled cell by cell, then scrolled from the top
// to the bottom page by page with every page painted into a memory bitmap, beside the floor of drawing
// the same page's texts straight with DrawText.
//   scripts/wine-test build/<dir>/bin/KvGridWineBench.exe [repetitions]
#include "afx/grid/GridCtrl.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;
constexpr int kW = 1000;
constexpr int kH = 600;

//! Runs `body` once to warm up, then `reps` times; prints the fastest and the mean run.
void Time(const char* name, int reps, double items, const char* unit, const std::function<void()>& body) {
  body();
  double best = 1e300, sum = 0.0;
  for (int i = 0; i < reps; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    body();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    best = std::min(best, ms);
    sum += ms;
  }
  std::printf("%-34s best %9.1f ms  mean %9.1f ms  %10.3f ms/%s (best)\n", name, best, sum / reps, best / items, unit);
  std::fflush(stdout);
}

void Fill(CGridCtrl& grid) {
  grid.SetRowCount(kRows + 1);
  CString text;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      text.Format(u"%d.%d", r, c);
      grid.SetItemText(r, c, text);
    }
  }
}

//! Pages from the top to the bottom, each painted; returns the number of pages.
int ScrollAndPaint(CGridCtrl& grid, HDC dc) {
  int pages = 0;
  grid.SetScrollPos32(CPoint(0, 0));
  for (;;) {
    grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ++pages;
    const CPoint before = grid.GetScrollPos32();
    grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    if (grid.GetScrollPos32() == before) break;
  }
  ::GdiFlush();
  return pages;
}

//! The floor of one page: the visible cells' texts drawn straight, one DrawText each.
void FloorPage(HDC dc, int firstRow, int rows) {
  wchar_t text[32];
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const int n = std::swprintf(text, 32, L"%d.%d", firstRow + r, c);
      RECT rect{c * 90 + 2, r * 20, c * 90 + 88, r * 20 + 19};
      ::DrawTextW(dc, text, n, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  CWnd host;
  if (!host.CreateEx(0, nullptr, u"bench", WS_POPUP, 0, 0, kW, kH, nullptr, nullptr)) return 1;
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kW, kH);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);

  // Filling and deleting are timed in turns, so that no run frees the previous run's grid.
  std::unique_ptr<CGridCtrl> grid;
  double fillBest = 1e300, deleteBest = 1e300;
  for (int i = 0; i <= reps; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    grid.reset();
    auto t1 = std::chrono::steady_clock::now();
    grid = std::make_unique<CGridCtrl>(0, kCols, 1, 1);
    grid->Create(CRect(0, 0, kW, kH), &host, 1);
    for (int c = 0; c < kCols; ++c) grid->SetColumnWidth(c, 90);
    Fill(*grid);
    auto t2 = std::chrono::steady_clock::now();
    if (i > 0) deleteBest = std::min(deleteBest, std::chrono::duration<double, std::milli>(t1 - t0).count());
    fillBest = std::min(fillBest, std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  std::printf("%-34s best %9.1f ms\n%-34s best %9.1f ms\n", "fill 100,000 x 10 (create + texts)", fillBest,
              "delete a filled grid", deleteBest);
  const int pages = ScrollAndPaint(*grid, dc);
  std::printf("pages from top to bottom: %d\n", pages);
  Time("scroll end to end, every page painted", reps, pages, "page", [&] { ScrollAndPaint(*grid, dc); });
  const int rowsPerPage = kH / 20;
  HGDIOBJ oldFont = ::SelectObject(dc, *grid->GetFont());
  Time("floor: same pages as plain DrawText", reps, pages, "page", [&] {
    for (int p = 0; p < pages; ++p) FloorPage(dc, p * rowsPerPage, rowsPerPage);
    ::GdiFlush();
  });
  ::SelectObject(dc, oldFont);
  grid.reset();
  ::SelectObject(dc, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  host.DestroyWindow();
  return 0;
}
