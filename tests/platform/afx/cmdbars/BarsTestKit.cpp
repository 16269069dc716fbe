// Shared pieces of the command-bars tests.
#include "BarsTestKit.h"

#include <gtest/gtest.h>

namespace barstest {

// Ids 3024 to 18054 share one command handler and one update handler, while 157 (IDS_ORTHO) lies
// below that range and needs its own entry. An id with no entry, such as 20000, finds no handler
// here, and the tests rely on that.
BEGIN_MESSAGE_MAP(ControlWnd, KvDialog)
ON_WM_SIZE()
ON_COMMAND_RANGE(3024, 18054, OnToolbarCommand)
ON_UPDATE_COMMAND_UI_RANGE(3024, 18054, OnUpdateToolbar)
ON_UPDATE_COMMAND_UI(IDS_ORTHO, OnUpdateOrtho)
ON_NOTIFY(TCN_SELCHANGE, kTabId, OnTabChange)
ON_COMMAND(KV_ID_CUSTOMIZE, OnCustomize)
END_MESSAGE_MAP()

bool ControlWnd::Open(CWnd* parent) {
  // The order matters: the bars need the dialog's window, and GetCommandBars() is used only once
  // InitCommandBars has succeeded. The view's 10 x 10 size is provisional, because layout gives it
  // the space the bars leave.
  if (!Create(IDD_CONTROL, parent)) return false;
  if (!InitCommandBars()) return false;
  GetCommandBars()->EnableDocking();
  return m_view.Create(nullptr, u"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, kViewId) != FALSE;
}

CRect ControlWnd::ViewRect() const { return ChildRect(m_view); }

void ControlWnd::OnSize(UINT type, int cx, int cy) {
  KvDialog::OnSize(type, cx, cy);
  ++sizeMessages;
  // kViewId names the child that receives whatever client area the control bars leave over.
  RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, kViewId);
}

void ControlWnd::OnToolbarCommand(UINT id) { commands.push_back(id); }

void ControlWnd::OnUpdateToolbar(CCmdUI* ui) { ui->Enable(disabled.count(ui->m_nID) == 0); }

void ControlWnd::OnUpdateOrtho(CCmdUI* ui) { ui->SetCheck(ortho ? 1 : 0); }

// The code is unsigned in NMHDR; the cast brings back the negative form, so tests can compare with
// -551.
void ControlWnd::OnTabChange(NMHDR* nm, LRESULT*) { tabNotices.push_back(static_cast<int>(nm->code)); }

void ControlWnd::OnCustomize() { ++customizeRequests; }

// Mapping two points from the screen converts both corners at once. The result is relative to the
// immediate parent, so compare rectangles only between windows with the same parent.
CRect ChildRect(const CWnd& wnd) {
  CRect r;
  wnd.GetWindowRect(&r);
  ::MapWindowPoints(nullptr, ::GetParent(wnd.m_hWnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Click(CWnd& wnd, CPoint pt) {
  wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
  wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  // The press may already have destroyed the window, which clears m_hWnd.
  if (wnd.m_hWnd) wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

CPoint Centre(const KvControl* control) { return control->GetRect().CenterPoint(); }

COLORREF PixelAt(CWnd& wnd, CPoint pt) {
  CRect client;
  wnd.GetClientRect(&client);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = client.Width();
  bi.bmiHeader.biHeight = -client.Height();
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP bmp = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The DC's first bitmap is kept so that it can be selected again before cleanup; a bitmap still
  // selected cannot be deleted.
  HGDIOBJ old = ::SelectObject(dc, bmp);
  wnd.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  const COLORREF colour = ::GetPixel(dc, pt.x, pt.y);
  ::SelectObject(dc, old);
  ::DeleteObject(bmp);
  ::DeleteDC(dc);
  return colour;
}

HICON SolidIcon(COLORREF colour) {
  HDC screen = ::GetDC(nullptr);
  HBITMAP color = ::CreateCompatibleBitmap(screen, 16, 16);
  HDC dc = ::CreateCompatibleDC(screen);
  HGDIOBJ old = ::SelectObject(dc, color);
  RECT r{0, 0, 16, 16};
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  const WORD zeros[16] = {};
  // One bit per pixel makes each 16-pixel row one WORD, hence 16 zeros.
  HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, zeros);  // all opaque
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = mask;
  info.hbmColor = color;
  // The icon gets its own copies of both bitmaps, so they can be deleted here.
  HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(mask);
  ::DeleteObject(color);
  return icon;
}

namespace {

// A thread timer's callback carries no user pointer, so the action waits in this single slot. A
// second RunSoon before the first has fired replaces the waiting action.
std::function<void()>& PendingAction() {
  static std::function<void()> action;
  return action;
}

void CALLBACK RunPending(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  // The slot is emptied before the call, so that the action may itself call RunSoon.
  std::function<void()> action = std::move(PendingAction());
  PendingAction() = nullptr;
  if (action) action();
}

}  // namespace

void RunSoon(std::function<void()> action) {
  PendingAction() = std::move(action);
  ASSERT_NE(::SetTimer(nullptr, 0, 10, &RunPending), 0u);
}

}  // namespace barstest
