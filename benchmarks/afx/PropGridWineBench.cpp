// The property grid as a plain Windows timing program, run by hand under Wine (no Google Benchmark in
// the MinGW build): 1,000 items in 20 groups of 50 (text with options, integers, doubles) built into a
// grid and cleared, one page redrawn, and the whole list scrolled page by page with every page painted
// into a memory bitmap, beside the floor of drawing one page's names and values straight with DrawText.
//   scripts/wine-test build/<dir>/bin/KvPropGridWineBench.exe [repetitions]
#include "afx/propgrid/afxpropertygridctrl.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int kGroups = 20;
constexpr int kPerGroup = 50;
constexpr int kW = 300;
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
  std::printf("%-40s best %8.2f ms  mean %8.2f ms  %8.4f ms/%s (best)\n", name, best, sum / reps, best / items, unit);
  std::fflush(stdout);
}

CMFCPropertyGridProperty* MakeItem(int group, int index) {
  CString name;
  name.Format(u"property %d.%d", group, index);
  switch (index % 3) {
    case 0: {
      auto* item = new CMFCPropertyGridProperty(name, COleVariant(u"ByLayer"), u"a text with options");
      for (PCXSTR option : {u"ByLayer", u"ByBlock", u"Continuous"}) item->AddOption(option);
      item->AllowEdit(FALSE);
      return item;
    }
    case 1:
      return new CMFCPropertyGridProperty(name, COleVariant(static_cast<long>(index)), u"an integer");
    default:
      return new CMFCPropertyGridProperty(name, COleVariant(index * 0.25), u"a real number");
  }
}

//! Fills the grid as the property palette does: each group built, then added with redraw and layout.
void Build(CMFCPropertyGridCtrl& grid) {
  for (int g = 0; g < kGroups; ++g) {
    CString name;
    name.Format(u"group %d", g);
    auto* group = new CMFCPropertyGridProperty(name);
    for (int i = 0; i < kPerGroup; ++i) group->AddSubItem(MakeItem(g, i));
    grid.AddProperty(group);
  }
}

//! Pages from the top to the bottom, each painted; returns the number of pages.
int ScrollAndPaint(CMFCPropertyGridCtrl& grid, HDC dc) {
  grid.SendMessage(WM_VSCROLL, SB_TOP);
  int pages = 0;
  for (;;) {
    grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ++pages;
    const int before = ::GetScrollPos(grid.m_hWnd, SB_VERT);
    grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    if (::GetScrollPos(grid.m_hWnd, SB_VERT) == before) break;
  }
  ::GdiFlush();
  return pages;
}

//! The floor of one page: each row's name and value drawn straight, one DrawText each.
void FloorPage(HDC dc, int rows, int rowHeight) {
  wchar_t text[48];
  for (int r = 0; r < rows; ++r) {
    const int y = r * rowHeight;
    RECT name{rowHeight + 2, y, kW / 2, y + rowHeight};
    int n = std::swprintf(text, 48, L"property %d.%d", r / kPerGroup, r % kPerGroup);
    ::DrawTextW(dc, text, n, &name, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    RECT value{kW / 2 + 4, y, kW - 2, y + rowHeight};
    n = std::swprintf(text, 48, L"%d", r);
    ::DrawTextW(dc, text, n, &value, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  constexpr int kItems = kGroups * kPerGroup;
  CWnd host;
  if (!host.CreateEx(0, nullptr, u"bench", WS_POPUP, 0, 0, kW, kH, nullptr, nullptr)) return 1;
  CMFCPropertyGridCtrl grid;
  if (!grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kW, kH), &host, 6474)) return 1;
  grid.EnableHeaderCtrl(FALSE);
  grid.EnableDescriptionArea(TRUE);
  grid.SetVSDotNetLook(TRUE);
  grid.MarkModifiedProperties(TRUE, TRUE);
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kW, kH);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);

  // Building and clearing are timed in turns, so that no run clears the previous run's items.
  double buildBest = 1e300, clearBest = 1e300;
  for (int i = 0; i <= reps; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    Build(grid);
    const auto t1 = std::chrono::steady_clock::now();
    grid.RemoveAll();
    const auto t2 = std::chrono::steady_clock::now();
    if (i == 0) continue;  // warm-up
    buildBest = std::min(buildBest, std::chrono::duration<double, std::milli>(t1 - t0).count());
    clearBest = std::min(clearBest, std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  std::printf("%-40s best %8.2f ms  %8.4f ms/item\n%-40s best %8.2f ms  %8.4f ms/item\n",
              "build 1,000 items (20 groups of 50)", buildBest, buildBest / kItems, "clear 1,000 items (RemoveAll)",
              clearBest, clearBest / kItems);
  Build(grid);
  // A few changed values, drawn bold.
  for (int g = 0; g < kGroups; ++g) grid.GetProperty(g)->GetSubItem(1)->SetValue(COleVariant(-1L));
  Time("redraw one page (WM_PRINTCLIENT)", reps * 20, 1, "page", [&] {
    grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::GdiFlush();
  });
  const int pages = ScrollAndPaint(grid, dc);
  std::printf("pages from top to bottom: %d (%d rows of %d px)\n", pages, kItems + kGroups, grid.GetRowHeight());
  Time("scroll end to end, every page painted", reps, pages, "page", [&] { ScrollAndPaint(grid, dc); });
  const int rowsPerPage = grid.GetListRect().Height() / grid.GetRowHeight();
  HGDIOBJ oldFont = ::SelectObject(dc, grid.GetFont()->GetSafeHandle());
  Time("floor: the same pages as plain DrawText", reps, pages, "page", [&] {
    for (int p = 0; p < pages; ++p) FloorPage(dc, rowsPerPage, grid.GetRowHeight());
    ::GdiFlush();
  });
  ::SelectObject(dc, oldFont);
  grid.RemoveAll();
  grid.DestroyWindow();
  ::SelectObject(dc, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  host.DestroyWindow();
  return 0;
}
