// Wheel zoom and pan of a control window under Wine, as a plain Windows timing program run by hand (there
// is no Google Benchmark for the MinGW build): the 200,000-entity drawing of ../shared/bench/gen_big_dxf.py
// opened in a control of 1280 x 800 pixels, then 100 wheel steps (in and out about points across the
// view) and 100 pan steps of the command "P", each sent to the view window and repainted at once; the
// median and the worst step of each, beside the floors of showing the unchanged view again and of painting the whole
// drawing again at the same view.
//   scripts/wine-test build/<dir>/bin/KvZoomPanWineBench.exe [drawing.dxf]
#include <windows.h>

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/window/COcxDoc.h"

#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"

#include "afx/win/afxwin.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvMessageManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSteps = 100;
constexpr int kWidth = 1280;
constexpr int kHeight = 800;

void Pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

//! Runs `step` (number i) kSteps times, each followed by a repaint of the view; prints the median and
//! the worst.
void Time(const char* name, HWND view, const std::function<void(int)>& step) {
  std::vector<double> ms;
  for (int i = 0; i < kSteps; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    step(i);
    ::RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::GdiFlush();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    Pump();
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-22s %d steps  median %8.2f ms  worst %8.2f ms\n", name, kSteps, ms[ms.size() / 2], ms.back());
  std::fflush(stdout);
}

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

}  // namespace

int main(int argc, char** argv) {
  const char* defaultPath = KV_ZOOMPAN_BENCH_DXF;
  const char* path = argc > 1 ? argv[1] : defaultPath;
  // The path is ASCII (a build folder on drive Z:).
  const std::wstring file(path, path + std::strlen(path));
  Tarvo::InitTarvo(false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  CWnd host;
  PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  if (!host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                     CRect(0, 0, kWidth + 40, kHeight + 60), nullptr, 0)) {
    std::fprintf(stderr, "no host window\n");
    return 1;
  }
  COcxDlg* control = Tarvo::CreateTarvo(&host, CRect(0, 0, kWidth, kHeight), 0, nullptr, nullptr, 0, 0);
  if (control == nullptr) {
    std::fprintf(stderr, "no control\n");
    return 1;
  }
  const auto t0 = std::chrono::steady_clock::now();
  if (Tarvo::ReadDwg(control, file.c_str(), false, 0, nullptr, nullptr, 0, nullptr, false, 0) != 1) {
    std::fprintf(stderr, "the drawing %s did not open\n", path);
    return 1;
  }
  Kv::ZoomE(control->GetOcxDoc()->KcApDoc());
  HWND view = control->GetOcxDoc()->ViewArx()->GetSafeHwnd();
  RECT client{};
  ::GetClientRect(view, &client);
  Pump();
  std::printf("%s opened in %.0f ms; view %ld x %ld pixels\n", path,
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(), client.right,
              client.bottom);
  const int w = client.right;
  const int h = client.bottom;

  Time("RepaintFloor", view, [](int) {});
  // The floor of a step: the whole drawing painted again at the same view.
  KvDisplay* display = control->GetOcxDoc()->DisplayHandle();
  Time("FullRepaintFloor", view, [&](int) { KvDisplay::InvalidateAllBufer(display); });
  Time("WheelZoomStep", view, [&](int i) {
    POINT screen{(i * 37) % w, (i * 53) % h};
    ::ClientToScreen(view, &screen);
    // Five in, five out: the view stays around the drawing's extents.
    const short delta = (i / 5) % 2 == 0 ? 120 : -120;
    ::SendMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(screen.x, screen.y));
  });
  Kv::ZoomE(control->GetOcxDoc()->KcApDoc());
  Tarvo::SendStringToExecute(control, L"P", true, false, false, nullptr, false, false);
  Pump();
  int x = w / 2;
  int y = h / 2;
  ::SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
  Time("PanStep", view, [&](int i) {
    // Back and forth, 12 pixels a step.
    x += (i / 10) % 2 == 0 ? 12 : -12;
    y += (i / 20) % 2 == 0 ? 7 : -7;
    ::SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, At(x, y));
  });
  ::SendMessageW(view, WM_LBUTTONUP, 0, At(x, y));
  Tarvo::FreeTarvoMem(control);
  host.DestroyWindow();
  Tarvo::UnInitTarvo();
  return 0;
}
