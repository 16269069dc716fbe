// The desk command window on Windows: a resizable window filled by its own command line.
#include "control/window/CKvDeskCmdDialog.h"

#include "control/window/CCmdChildDlg.h"

#include "afx/win/afxwin.h"

namespace {

// Gives the command line a top-level or child window of its own. Create makes the window, then the
// command line inside it, and Fill stretches the line over the client area at that point and again
// on each WM_SIZE. Closing only hides the window, so Show and Toggle can bring the same one back.
// Both do nothing until Create has succeeded.
constexpr int kWidth = 710;
constexpr int kHeight = 424;

}  // namespace

//! The window: keeps the command line over its client area, hides on close and keeps Enter and
//! Escape from closing it.
class CKvDeskCmdWnd : public CWnd {
 public:
  explicit CKvDeskCmdWnd(CCmdChildDlg& line) : m_line(line) {}

  void Fill() {
    CRect client;
    GetClientRect(&client);
    m_line.MoveWithSplitter(0, 0, client.Width(), client.Height());
  }

  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
      return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) {
      ShowWindow(SW_HIDE);
      return 0;
    }
    // The base class handles the message first, so Fill then reads the client area at its new
    // size.
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE) {
      Fill();
    }
    return result;
  }

 private:
  CCmdChildDlg& m_line;
};

struct CKvDeskCmdDialog::Window {
  explicit Window(CCmdChildDlg& line) : wnd(line) {}
  CKvDeskCmdWnd wnd;
};

CKvDeskCmdDialog::CKvDeskCmdDialog(KvDocBase* doc)
    : m_pCmdLine(std::make_unique<CCmdChildDlg>(doc, nullptr)), m_pWindow(std::make_unique<Window>(*m_pCmdLine)) {
  m_pCmdLine->SetFocusViewOnEnter(true);
}

CKvDeskCmdDialog::~CKvDeskCmdDialog() {
  // The command line is a child of the window, so it is taken down before its parent.
  m_pCmdLine->DestroyWindow();
  if (HasWindow()) {
    m_pWindow->wnd.DestroyWindow();
  }
}

bool CKvDeskCmdDialog::Create(CWnd* parent, bool child) {
  CKvDeskCmdWnd& wnd = m_pWindow->wnd;
  if (HasWindow()) {
    return false;
  }
  // A system colour stands in for a class brush as its index plus one, since index 0 could not be
  // told from a null brush.
  PCXSTR className =
      AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  const DWORD style =
      child ? WS_CHILD | WS_CLIPCHILDREN : WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
  if (!wnd.CreateEx(child ? 0 : WS_EX_TOOLWINDOW, className, u"CAD控件 文本窗口", style, CRect(0, 0, kWidth, kHeight),
                    parent, 0)) {
    return false;
  }
  m_pCmdLine->AttachFace();
  if (!m_pCmdLine->Create(&wnd)) {
    // Without the command line the frame is useless. Destroying it makes HasWindow false again, so
    // a later Create can retry.
    wnd.DestroyWindow();
    return false;
  }
  m_pCmdLine->SetShown(true);
  m_pCmdLine->Show(true);
  wnd.Fill();
  return true;
}

bool CKvDeskCmdDialog::HasWindow() const { return ::IsWindow(m_pWindow->wnd.m_hWnd) != FALSE; }

HWND CKvDeskCmdDialog::GetSafeHwnd() const { return m_pWindow->wnd.GetSafeHwnd(); }

bool CKvDeskCmdDialog::IsVisible() const { return HasWindow() && m_pWindow->wnd.IsWindowVisible() != FALSE; }

void CKvDeskCmdDialog::Show(bool show) {
  if (HasWindow()) {
    m_pWindow->wnd.ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
}

void CKvDeskCmdDialog::Toggle() {
  if (!HasWindow()) {
    return;
  }
  CKvDeskCmdWnd& wnd = m_pWindow->wnd;
  // Hides the window only when it is both visible and active. A window that is open but behind
  // another one is activated instead, and the input box takes the focus.
  if (IsVisible() && ::GetActiveWindow() == wnd.m_hWnd) {
    wnd.ShowWindow(SW_HIDE);
    return;
  }
  wnd.ShowWindow(SW_SHOW);
  wnd.SetActiveWindow();
  if (const HWND input = ::GetDlgItem(m_pCmdLine->GetSafeHwnd(), CCmdChildDlg::kInputId)) {
    ::SetFocus(input);
  }
}
