// The custom status bar on Windows: a one-line child window with a static text and a flat progress
// bar painted in one colour over the whole client area.
#include "control/window/CCustomStatusBarDlg.h"

#include "kernel/core/KvDocBase.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afxwin.h"

namespace {

constexpr COLORREF kFillColour = RGB(0, 55, 111);
constexpr int kWidth = 672;
constexpr int kTextLeft = 4;
constexpr int kTextTop = 3;
constexpr int kTextWidth = 537;
constexpr int kTextHeight = 13;

}  // namespace

//! A flat progress bar: the part up to the position filled with one colour, nothing else painted.
class CCustomProgressCtrl : public CStatic {
 public:
  int m_nPos = 0;
  int m_nLower = 0;
  int m_nUpper = 1;

  //! The old position; repaints at once when the window exists.
  int SetPos(int pos) {
    const int old = m_nPos;
    m_nPos = pos;
    if (::IsWindow(m_hWnd)) {
      CClientDC dc(this);
      Paint(dc);
    }
    return old;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) {
      CPaintDC dc(this);
      Paint(dc);
      return 0;
    }
    return CStatic::WindowProc(message, wParam, lParam);
  }

 private:
  void Paint(CDC& dc) {
    CRect client;
    GetClientRect(&client);
    const int right = CCustomStatusBarDlg::ProgressFillRight(client.left, client.right, m_nPos, m_nLower, m_nUpper);
    dc.FillSolidRect(CRect(client.left, client.top, right, client.bottom), kFillColour);
  }
};

//! The bar's window: keeps the progress bar over its client area.
class CCustomStatusBarWnd : public CWnd {
 public:
  CStatic m_text;
  CCustomProgressCtrl m_progress;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SIZE && ::IsWindow(m_progress.m_hWnd)) {
      m_progress.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

struct CCustomStatusBarDlg::Window {
  CCustomStatusBarWnd wnd;
};

CCustomStatusBarDlg::CCustomStatusBarDlg(KvDocBase* doc) : m_pDoc(doc), m_pWindow(std::make_unique<Window>()) {}

CCustomStatusBarDlg::~CCustomStatusBarDlg() {
  if (m_bAttached) {
    m_pDoc->GetInformationFace()->Detach(this);
  }
  if (HasWindow()) {
    m_pWindow->wnd.DestroyWindow();
  }
}

bool CCustomStatusBarDlg::Create(CWnd* parent) {
  CCustomStatusBarWnd& wnd = m_pWindow->wnd;
  if (HasWindow() || parent == nullptr || m_pDoc == nullptr) {
    return false;
  }
  PCXSTR className =
      AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  if (!wnd.CreateEx(0, className, u"", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, kWidth, kDefaultHeight), parent, 0)) {
    return false;
  }
  // The text is clipped by the progress bar that covers it while progress is shown.
  wnd.m_text.Create(u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                    CRect(kTextLeft, kTextTop, kTextLeft + kTextWidth, kTextTop + kTextHeight), &wnd, kTextId);
  wnd.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  wnd.m_text.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  CRect window;
  wnd.GetWindowRect(&window);
  m_nHeight = window.Height();
  wnd.ShowWindow(SW_SHOW);
  m_bShown = true;
  CRect client;
  wnd.GetClientRect(&client);
  wnd.m_progress.Create(u"", WS_CHILD | WS_BORDER, client, &wnd, kProgressId);
  wnd.m_progress.ShowWindow(SW_HIDE);
  m_pDoc->GetInformationFace()->Attach(this);
  m_bAttached = true;
  return true;
}

bool CCustomStatusBarDlg::HasWindow() const { return ::IsWindow(m_pWindow->wnd.m_hWnd) != FALSE; }

HWND CCustomStatusBarDlg::GetSafeHwnd() const { return m_pWindow->wnd.GetSafeHwnd(); }

bool CCustomStatusBarDlg::Show(bool show) {
  if (!HasWindow()) {
    return false;
  }
  m_pWindow->wnd.ShowWindow(show ? SW_SHOW : SW_HIDE);
  m_bShown = show;
  return true;
}

void CCustomStatusBarDlg::Move(int x, int y, int cx, int cy) {
  if (HasWindow()) {
    m_pWindow->wnd.MoveWindow(x, y, cx, cy, TRUE);
  }
}

bool CCustomStatusBarDlg::HasProgress() const { return ::IsWindow(m_pWindow->wnd.m_progress.m_hWnd) != FALSE; }

void CCustomStatusBarDlg::ShowProgress(bool show) {
  CCustomProgressCtrl& progress = m_pWindow->wnd.m_progress;
  if ((progress.IsWindowVisible() != FALSE) == show) {
    return;
  }
  if (show) {
    // Over the text, which was made first.
    ::SetWindowPos(progress.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  } else {
    progress.ShowWindow(SW_HIDE);
  }
}

void CCustomStatusBarDlg::SetProgress(int range, int pos) {
  CCustomProgressCtrl& progress = m_pWindow->wnd.m_progress;
  if (progress.m_nLower != 0 || progress.m_nUpper != range) {
    progress.m_nLower = 0;
    progress.m_nUpper = range;
    progress.Invalidate();
  }
  progress.SetPos(pos);
  MSG msg;
  if (::PeekMessageW(&msg, progress.m_hWnd, WM_PAINT, WM_PAINT, PM_REMOVE)) {
    ::DispatchMessageW(&msg);
  }
}

void CCustomStatusBarDlg::SetText(const CString& text) { m_pWindow->wnd.m_text.SetWindowText(text); }

CString CCustomStatusBarDlg::GetText() const {
  CString text;
  if (::IsWindow(m_pWindow->wnd.m_text.m_hWnd)) {
    m_pWindow->wnd.m_text.GetWindowText(text);
  }
  return text;
}

bool CCustomStatusBarDlg::IsProgressShown() const {
  return HasProgress() && m_pWindow->wnd.m_progress.IsWindowVisible() != FALSE;
}

int CCustomStatusBarDlg::GetProgressUpper() const { return m_pWindow->wnd.m_progress.m_nUpper; }

int CCustomStatusBarDlg::GetProgressPos() const { return m_pWindow->wnd.m_progress.m_nPos; }
