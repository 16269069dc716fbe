// The command-line window on Windows: a child window holding three rich edits (the history, the
// prompt label and the input, which draw a thick caret) and an inert scroll bar in the input row.
#include "control/window/CCmdChildDlg.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvViewBase.h"

#include "afx/win/afxcmn.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afxmenu.h"
#include "afx/win/afxwin.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool IsCaretMessage(UINT message) {
  switch (message) {
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      return true;
    default:
      return false;
  }
}

bool IsCtrlDown() { return ::GetKeyState(VK_CONTROL) < 0; }

// The command line's edits hold plain text, so they trade it with the clipboard as Unicode text
// themselves. The rich edit's own copy goes through OLE's clipboard, whose data-object marshalling
// starts an RPC server on the window's thread and can stall it there (seen under Wine).
bool PutClipboardText(HWND owner, const std::wstring& text) {
  if (!::OpenClipboard(owner)) {
    return false;
  }
  ::EmptyClipboard();
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool placed = false;
  if (memory != nullptr) {
    if (void* at = ::GlobalLock(memory)) {
      std::memcpy(at, text.c_str(), bytes);
      ::GlobalUnlock(memory);
      placed = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (!placed) {
      ::GlobalFree(memory);
    }
  }
  ::CloseClipboard();
  return placed;
}

std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (!::IsClipboardFormatAvailable(CF_UNICODETEXT) || !::OpenClipboard(owner)) {
    return text;
  }
  if (HANDLE memory = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* at = static_cast<const wchar_t*>(::GlobalLock(memory))) {
      const SIZE_T room = ::GlobalSize(memory) / sizeof(wchar_t);
      text.assign(at, std::find(at, at + room, L'\0'));
      ::GlobalUnlock(memory);
    }
  }
  ::CloseClipboard();
  return text;
}

std::wstring SelectedText(HWND edit) {
  CHARRANGE range{};
  ::SendMessageW(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  if (range.cpMax <= range.cpMin) {
    return {};
  }
  std::wstring text(static_cast<std::size_t>(range.cpMax - range.cpMin) + 1, L'\0');
  const LRESULT got = ::SendMessageW(edit, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, static_cast<LRESULT>(text.size()) - 1)));
  return text;
}

//! The clipboard message a key stands for in an edit (Ctrl+C/X/V and the Insert and Delete forms), or 0.
UINT ClipboardMessageOfKey(WPARAM key) {
  const bool ctrl = IsCtrlDown();
  const bool shift = ::GetKeyState(VK_SHIFT) < 0;
  if (ctrl && (key == 'C' || key == VK_INSERT)) {
    return WM_COPY;
  }
  if ((ctrl && key == 'X') || (shift && key == VK_DELETE)) {
    return WM_CUT;
  }
  if ((ctrl && key == 'V') || (shift && key == VK_INSERT)) {
    return WM_PASTE;
  }
  return 0;
}

}  // namespace

class CCmdLineWnd;

//! A rich edit that draws a solid caret 2 pixels wide and as tall as its characters (times a scale).
class CBoldCaretEdit : public CRichEditCtrl {
 public:
  CBoldCaretEdit(CCmdLineWnd& owner, KvDocBase* doc) : m_owner(owner), m_pDoc(doc) {}
  int m_nCaretEnabled = 1;
  double m_dCaretScale = 1.0;

 protected:
  virtual bool IsCaretEnabled() { return m_nCaretEnabled != 0; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void UpdateCaret();
  void TradeWithClipboard(UINT message);

  CCmdLineWnd& m_owner;
  KvDocBase* m_pDoc;
};

//! The history display and the prompt label: their keys go on to the input.
class CCmdEditDisplay : public CBoldCaretEdit {
 public:
  using CBoldCaretEdit::CBoldCaretEdit;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

//! The input: its keys go to the document's message manager first.
class CCmdEdit : public CBoldCaretEdit {
 public:
  using CBoldCaretEdit::CBoldCaretEdit;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  bool IsCaretEnabled() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

//! The window that holds the parts.
class CCmdLineWnd : public CWnd {
 public:
  CCmdLineWnd(CCmdChildDlg& owner, KvDocBase* doc)
      : m_owner(owner), m_history(*this, doc), m_prompt(*this, doc), m_input(*this, doc) {}

  bool Build(CWnd* parent);
  void LayoutParts();
  void CreateTipFont();
  void OpenContextMenu();
  void RequestMenu(CBoldCaretEdit* edit, CPoint screen) {
    m_pMenuEdit = edit;
    m_menuPoint = screen;
    SetTimer(CCmdChildDlg::kMenuTimer, 10);
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    if ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) &&
        (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
      return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
  }

  CCmdChildDlg& m_owner;
  CCmdEditDisplay m_history;
  CCmdEditDisplay m_prompt;
  CCmdEdit m_input;
  CScrollBar m_scroll;
  CFont m_font;
  CFont m_promptFont;
  double m_dpiScale = 1.0;
  //! Set while the window puts the face's text into the input, so the change is not sent back.
  bool m_bFilling = false;
  CBoldCaretEdit* m_pMenuEdit = nullptr;
  CPoint m_menuPoint;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
};

struct CCmdChildDlg::Window {
  Window(CCmdChildDlg& owner, KvDocBase* doc) : wnd(owner, doc) {}
  CCmdLineWnd wnd;
};

// --- CBoldCaretEdit

LRESULT CBoldCaretEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT clipboard = message == WM_KEYDOWN ? ClipboardMessageOfKey(wParam) : message;
  if (clipboard == WM_COPY || clipboard == WM_CUT || clipboard == WM_PASTE) {
    TradeWithClipboard(clipboard);
    return 0;
  }
  const LRESULT result = CRichEditCtrl::WindowProc(message, wParam, lParam);
  if (IsCaretMessage(message) && ::GetFocus() == m_hWnd) {
    UpdateCaret();
  }
  if (message == WM_RBUTTONDOWN) {
    CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    ClientToScreen(&point);
    m_owner.RequestMenu(this, point);
  }
  return result;
}

void CBoldCaretEdit::UpdateCaret() {
  if (!IsCaretEnabled()) {
    ::HideCaret(m_hWnd);
    return;
  }
  CHARFORMAT2W format{};
  format.cbSize = sizeof(format);
  GetDefaultCharFormat(format);
  ::DestroyCaret();
  ::CreateCaret(m_hWnd, nullptr, 2, CCmdChildDlg::CaretHeight(format.yHeight, m_dCaretScale));
  ::ShowCaret(m_hWnd);
}

void CBoldCaretEdit::TradeWithClipboard(UINT message) {
  const bool editable = (::GetWindowLongW(m_hWnd, GWL_STYLE) & ES_READONLY) == 0;
  if (message != WM_PASTE) {
    const std::wstring text = SelectedText(m_hWnd);
    if (!text.empty() && PutClipboardText(m_hWnd, text) && message == WM_CUT && editable) {
      ::SendMessageW(m_hWnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
    }
    return;
  }
  std::wstring text = ClipboardText(m_hWnd);
  if ((::GetWindowLongW(m_hWnd, GWL_STYLE) & ES_MULTILINE) == 0) {
    text.erase(std::min(text.find_first_of(L"\r\n"), text.size()));
  }
  if (editable && !text.empty()) {
    ::SendMessageW(m_hWnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

// --- CCmdEditDisplay

BOOL CCmdEditDisplay::PreTranslateMessage(MSG* msg) {
  if (!CCmdChildDlg::IsWindowProcRoute() && m_owner.m_owner.RouteDisplayKey(*msg, IsCtrlDown())) {
    return TRUE;
  }
  return CBoldCaretEdit::PreTranslateMessage(msg);
}

LRESULT CCmdEditDisplay::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CCmdChildDlg::IsWindowProcRoute()) {
    MSG msg{m_hWnd, message, wParam, lParam, 0, {0, 0}};
    if (m_owner.m_owner.RouteDisplayKey(msg, IsCtrlDown())) {
      return 0;
    }
  }
  return CBoldCaretEdit::WindowProc(message, wParam, lParam);
}

// --- CCmdEdit

bool CCmdEdit::IsCaretEnabled() {
  const KvMessageCycleManager* cycles = Kv::MessageCycleManager();
  return Kv::ActiveDoc() == nullptr || cycles == nullptr || cycles->IsCanInput() != 0;
}

BOOL CCmdEdit::PreTranslateMessage(MSG* msg) {
  if (!CCmdChildDlg::IsWindowProcRoute() && msg->hwnd == m_hWnd && m_owner.m_owner.RouteInputKey(*msg, false)) {
    return TRUE;
  }
  return CBoldCaretEdit::PreTranslateMessage(msg);
}

LRESULT CCmdEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CCmdChildDlg::IsWindowProcRoute()) {
    MSG msg{m_hWnd, message, wParam, lParam, 0, {0, 0}};
    if (m_owner.m_owner.RouteInputKey(msg, true)) {
      return 0;
    }
  }
  return CBoldCaretEdit::WindowProc(message, wParam, lParam);
}

// --- CCmdLineWnd

bool CCmdLineWnd::Build(CWnd* parent) {
  AfxInitRichEdit2();
  PCXSTR className =
      AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  const RECT start{0, 0, 360, 150};
  if (!CreateEx(0, className, u"", WS_CHILD | WS_CLIPCHILDREN, start, parent, 0)) {
    return false;
  }
  const DWORD edit = WS_CHILD | WS_VISIBLE;
  const RECT none{0, 0, 80, 20};
  if (!m_history.Create(edit | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL, none, this,
                        CCmdChildDlg::kHistoryId) ||
      !m_prompt.Create(edit | ES_AUTOHSCROLL, none, this, CCmdChildDlg::kPromptId) ||
      !m_input.Create(edit | ES_AUTOHSCROLL, none, this, CCmdChildDlg::kInputId) ||
      !m_scroll.Create(WS_CHILD | SBS_HORZ, none, this, CCmdChildDlg::kScrollId)) {
    DestroyWindow();
    return false;
  }
  // The window's font: 宋体 of 10 points.
  m_font.CreatePointFont(100, u"宋体");
  for (CWnd* part : {static_cast<CWnd*>(this), static_cast<CWnd*>(&m_history), static_cast<CWnd*>(&m_prompt),
                     static_cast<CWnd*>(&m_input)}) {
    part->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), FALSE);
  }
  CClientDC dc(this);
  m_dpiScale = CCmdChildDlg::DpiScale(dc.GetDeviceCaps(LOGPIXELSX));
  m_input.m_dCaretScale = m_dpiScale;
  m_prompt.m_nCaretEnabled = 0;
  m_input.SetEventMask(m_input.GetEventMask() | ENM_CHANGE);
  CreateTipFont();
  LayoutParts();
  return true;
}

void CCmdLineWnd::CreateTipFont() {
  CHARFORMAT2W format{};
  format.cbSize = sizeof(format);
  m_prompt.GetDefaultCharFormat(format);
  LOGFONTW font{};
  font.lfHeight = static_cast<LONG>(format.yHeight / 15 * m_dpiScale);
  font.lfWeight = (format.dwEffects & CFE_BOLD) != 0 ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (format.dwEffects & CFE_ITALIC) != 0;
  font.lfUnderline = (format.dwEffects & CFE_UNDERLINE) != 0;
  font.lfStrikeOut = (format.dwEffects & CFE_STRIKEOUT) != 0;
  font.lfCharSet = format.bCharSet;
  font.lfPitchAndFamily = format.bPitchAndFamily;
  std::copy_n(format.szFaceName, LF_FACESIZE - 1, font.lfFaceName);
  m_promptFont.DeleteObject();
  m_promptFont.Attach(::CreateFontIndirectW(&font));
  m_prompt.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_promptFont.GetSafeHandle()), TRUE);
}

void CCmdLineWnd::LayoutParts() {
  if (!::IsWindow(m_history.m_hWnd)) {
    return;
  }
  CRect client;
  GetClientRect(&client);
  CRect prompt;
  m_prompt.GetWindowRect(&prompt);
  CRect scroll;
  m_scroll.GetWindowRect(&scroll);
  const CCmdChildDlg::Layout at =
      CCmdChildDlg::LayoutFor(client.Width(), client.Height(), prompt.Width(), prompt.Height(), scroll.Width(),
                              ::GetSystemMetrics(SM_CXVSCROLL));
  auto move = [](CWnd& wnd, const RECT& r) { wnd.MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE); };
  move(m_scroll, at.scroll);
  move(m_input, at.input);
  move(m_history, at.history);
  move(m_prompt, at.prompt);
  Invalidate();
}

void CCmdLineWnd::OpenContextMenu() {
  KillTimer(CCmdChildDlg::kMenuTimer);
  CBoldCaretEdit* edit = m_pMenuEdit;
  m_pMenuEdit = nullptr;
  if (edit == nullptr || !::IsWindow(edit->m_hWnd)) {
    return;
  }
  long start = 0;
  long end = 0;
  edit->GetSel(start, end);
  const UINT selection = start == end ? MF_GRAYED : MF_ENABLED;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING | selection, CCmdChildDlg::kCopyItem, u"复制(&C)");
  menu.AppendMenu(MF_STRING | selection, CCmdChildDlg::kCutItem, u"剪切(&T)");
  menu.AppendMenu(MF_STRING | (::IsClipboardFormatAvailable(CF_TEXT) ? MF_ENABLED : MF_GRAYED),
                  CCmdChildDlg::kPasteItem, u"粘贴(&P)");
  const UINT chosen = static_cast<UINT>(
      menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, m_menuPoint.x, m_menuPoint.y, this));
  if (chosen == CCmdChildDlg::kCopyItem) {
    edit->SendMessage(WM_COPY);
  } else if (chosen == CCmdChildDlg::kCutItem || chosen == CCmdChildDlg::kPasteItem) {
    edit->SendMessage(chosen == CCmdChildDlg::kCutItem ? WM_CUT : WM_PASTE);
    Invalidate();
  }
}

void CCmdLineWnd::Paint() {
  CPaintDC dc(this);
  if (!::IsWindow(m_history.m_hWnd)) {
    return;
  }
  auto frame = [&](CWnd& wnd, COLORREF topLeft, COLORREF bottomRight) {
    CRect r;
    wnd.GetWindowRect(&r);
    ScreenToClient(&r);
    r.InflateRect(1, 1);
    dc.Draw3dRect(&r, topLeft, bottomRight);
  };
  frame(m_history, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  frame(m_input, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

LRESULT CCmdLineWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      LayoutParts();
      return result;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == CCmdChildDlg::kInputId && HIWORD(wParam) == EN_CHANGE && !m_bFilling) {
        CString text;
        m_input.GetWindowText(text);
        m_owner.OnInputChanged(text);
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam == CCmdChildDlg::kMenuTimer) {
        OpenContextMenu();
        return 0;
      }
      break;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND: {
      CRect history;
      m_history.GetWindowRect(&history);
      ScreenToClient(&history);
      ::ExcludeClipRect(reinterpret_cast<HDC>(wParam), history.left, history.top, history.right, history.bottom);
      break;
    }
    case CCmdChildDlg::kQueryMessage:
      return 1;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// --- CCmdChildDlg, window half

CCmdChildDlg::CCmdChildDlg(KvDocBase* doc, CWnd* parent)
    : m_pDoc(doc), m_pWindow(std::make_unique<Window>(*this, doc)), m_bSplitter(parent != nullptr) {}

CCmdChildDlg::~CCmdChildDlg() {
  DetachFace();
  DestroyWindow();
}

bool CCmdChildDlg::Create(CWnd* parent) {
  if (HasWindow() || !m_pWindow->wnd.Build(parent)) {
    return false;
  }
  if (m_pFace != nullptr) {
    m_pFace->AcutPrintf(u"\n%s:", Kv::GetLanguageString("ID_COMLINE_COMTIP", u"\n命令").GetString());
    m_pFace->Notify();
  }
  return true;
}

void CCmdChildDlg::DestroyWindow() {
  if (HasWindow()) {
    m_pWindow->wnd.DestroyWindow();
  }
}

bool CCmdChildDlg::HasWindow() const { return ::IsWindow(m_pWindow->wnd.m_hWnd) != FALSE; }

HWND CCmdChildDlg::GetSafeHwnd() const { return m_pWindow->wnd.GetSafeHwnd(); }

HWND CCmdChildDlg::GetInputHwnd() const { return HasWindow() ? m_pWindow->wnd.m_input.GetSafeHwnd() : nullptr; }

void CCmdChildDlg::Show(bool show) {
  if (!HasWindow()) {
    return;
  }
  m_pWindow->wnd.ShowWindow(show ? SW_SHOW : SW_HIDE);
  if (m_pSplitterWnd != nullptr && ::IsWindow(m_pSplitterWnd->m_hWnd)) {
    m_pSplitterWnd->ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
}

void CCmdChildDlg::MoveWithSplitter(int x, int y, int cx, int cy) {
  if (!HasWindow()) {
    return;
  }
  if (!m_bSplitter) {
    m_pWindow->wnd.MoveWindow(x, y, cx, cy, TRUE);
    return;
  }
  if (m_pSplitterWnd != nullptr && ::IsWindow(m_pSplitterWnd->m_hWnd)) {
    m_pSplitterWnd->MoveWindow(x, y, 2 * (cx / 2), kSplitterThickness, TRUE);
  }
  m_pWindow->wnd.MoveWindow(x, y + kSplitterThickness, cx, cy - kSplitterThickness, TRUE);
}

int CCmdChildDlg::PostCmdMessage(const MSG& msg) {
  if (!IsCmdWindowVisible()) {
    return 0;
  }
  CCmdEdit& input = m_pWindow->wnd.m_input;
  input.SetFocus();
  return input.PostMessage(msg.message, msg.wParam, msg.lParam) ? 1 : 0;
}

bool CCmdChildDlg::IsCmdWindowVisible() {
  const HWND input = m_pWindow->wnd.m_input.m_hWnd;
  return ::IsWindow(input) && ::IsWindowVisible(input);
}

void CCmdChildDlg::ShowTexts(const CString& history, const CString& command, int caret) {
  CCmdLineWnd& wnd = m_pWindow->wnd;
  wnd.m_bFilling = true;
  wnd.m_history.SetWindowText(history);
  wnd.m_input.SetWindowText(command);
  wnd.m_bFilling = false;
  wnd.m_input.SetSel(caret, caret);
  wnd.m_history.SendMessage(EM_SCROLL, SB_BOTTOM);
}

void CCmdChildDlg::SetCmdTip(const CString& tip) {
  CCmdLineWnd& wnd = m_pWindow->wnd;
  CRect prompt;
  wnd.m_prompt.GetWindowRect(&prompt);
  wnd.ScreenToClient(&prompt);
  CRect input;
  wnd.m_input.GetWindowRect(&input);
  wnd.ScreenToClient(&input);
  CClientDC dc(&wnd.m_prompt);
  CFont* old = dc.SelectObject(&wnd.m_promptFont);
  const int width = tip.IsEmpty() ? 0 : dc.GetTextExtent(tip).cx;
  dc.SelectObject(old);
  prompt.right = prompt.left + width;
  input.left = prompt.right;
  wnd.m_prompt.MoveWindow(&prompt);
  wnd.m_input.MoveWindow(&input);
  wnd.m_prompt.SetWindowText(tip);
}

void CCmdChildDlg::FocusView() {
  KvViewBase* view = m_pDoc != nullptr ? m_pDoc->GetView() : nullptr;
  if (view == nullptr) {
    return;
  }
  if (const HWND wnd = view->GetViewWnd()) {
    ::SetActiveWindow(::GetAncestor(wnd, GA_ROOT));
  }
  view->SetFocus();
}

void CCmdChildDlg::ResendKeyDown(const MSG& msg) { ::SendMessageW(msg.hwnd, WM_KEYDOWN, msg.wParam, msg.lParam); }

CString CCmdChildDlg::GetHistoryText() const {
  CString text;
  m_pWindow->wnd.m_history.GetWindowText(text);
  return text;
}

CString CCmdChildDlg::GetInputText() const {
  CString text;
  m_pWindow->wnd.m_input.GetWindowText(text);
  return text;
}

CString CCmdChildDlg::GetPromptText() const {
  CString text;
  m_pWindow->wnd.m_prompt.GetWindowText(text);
  return text;
}
