// The windows of dynamic input: small popup dialogs owned by the view, a tip that shows a text and
// fields whose edit control takes the typed value. They paint through a memory device context, size
// themselves to their text in the status-bar font and keep the mouse and the Escape key while the
// user types into them.
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/KvDynamicInput.h"
#include "drawing/editor/KvDynamicWindow_p.h"

#include "kernel/core/KvMessageCycle.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxdlg.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afxmsg.h"

#include <windows.h>

namespace {

// Free functions in KvDynamicWindows forward to a KvDynamicWindow, which is either a tip that
// draws its own text or a field that lays an edit control over itself. Text and position come in
// through SetTextAndPos, which limits the point against the view's rectangle, measures the text
// and places the window at once or in a deferred batch. Typing goes the other way: the edit's
// change notice widens the window and asks the owning KvDynamicInput for a new layout. BeginEdit
// on a field takes the mouse capture and forbids the Escape exit, and LeaveEditing gives both
// back.
constexpr UINT kEditId = 3214;
constexpr UINT kEditingQuery = 0x7102;
constexpr UINT kDynamicWindowQuery = 0x5B2;
constexpr COLORREF kBackground = RGB(22, 20, 87);
constexpr COLORREF kTextColour = RGB(199, 199, 220);
constexpr COLORREF kFrameColour = RGB(199, 199, 220);
constexpr int kMarginX = 5;
constexpr int kMarginY = 2;

//! The dialog template of every window: a popup of 5 by 5 dialog units in 9-point "宋体", no controls.
LPCDLGTEMPLATEW DynamicTemplate() {
  // Built on the first call and shared by later ones. Windows wants a dialog template on a DWORD
  // boundary, hence the alignas.
  alignas(4) static WORD words[32] = {};
  static bool made = false;
  if (!made) {
    auto* head = reinterpret_cast<DLGTEMPLATE*>(words);
    head->style = WS_POPUP | DS_SETFONT;
    head->dwExtendedStyle = WS_EX_TOOLWINDOW;
    head->cdit = 0;
    head->cx = 5;
    head->cy = 5;
    // The variable part follows the header directly and its order is fixed: menu, class, title,
    // then the point size and the zero-terminated face name that DS_SETFONT announces.
    WORD* p = reinterpret_cast<WORD*>(head + 1);
    *p++ = 0;  // no menu
    *p++ = 0;  // the dialog class
    *p++ = 0;  // no title
    *p++ = 9;  // point size
    for (const char16_t* face = u"宋体"; *face != 0; ++face) {
      *p++ = static_cast<WORD>(*face);
    }
    *p++ = 0;
    made = true;
  }
  return reinterpret_cast<LPCDLGTEMPLATEW>(words);
}

LOGFONTW StatusBarFont() {
  NONCLIENTMETRICSW metrics{};
  // The call checks cbSize to learn the structure's version, so it must be set first.
  metrics.cbSize = sizeof(metrics);
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    return metrics.lfStatusFont;
  }
  // Reached only when the metrics cannot be read; the stock GUI font then stands in.
  LOGFONTW font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  return font;
}

}  // namespace

//! The popup dialog: it answers the caption code to hit tests.
class KvDynamicDialog : public CDialog {
 public:
  BOOL CreateFromTemplate(CWnd* parent) { return CreateIndirect(DynamicTemplate(), parent); }

 protected:
  // With the whole surface counted as caption, the popup can be dragged without having a title
  // bar.
  afx_msg LRESULT OnNcHitTest(CPoint) { return HTCAPTION; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KvDynamicDialog, CDialog)
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

class KvDynamicWindow : public KvDynamicDialog {
 public:
  // The LOGFONT is kept as a member because a field later makes a second, equal font from it for
  // its edit control.
  KvDynamicWindow() : m_logFont(StatusBarFont()) { m_font.CreateFontIndirect(&m_logFont); }
  ~KvDynamicWindow() override = default;

  //! Places the window with `text`; its width in pixels.
  virtual int SetTextAndPos(int x, int y, const CString& text, int centre, HDWP* defer);
  virtual void SetActive(bool active) { m_nActive = active ? 1 : 0; }
  virtual int IsActive() const { return m_nActive; }
  virtual void BeginEdit(const MSG* msg) = 0;
  virtual CString GetText() { return m_text; }
  virtual void PaintContent(CDC* dc, RECT rect);
  virtual void EndEdit() = 0;
  virtual bool IsField() const = 0;

  bool IsEditing() const { return m_bEditing; }
  void SetOwner(KvDynamicInput* owner) { m_pOwner = owner; }
  void ClearState() {
    m_nActive = 0;
    m_bEditing = false;
  }
  // Borrowed, not owned. It supplies the rectangle that limits positions; when null, positions are
  // taken as given.
  CWnd* m_pParentView = nullptr;

 protected:
  //! The text's size in the window's font.
  SIZE Measure(const CString& text);
  //! Moves or resizes the window, through `defer` when given.
  void Place(int x, int y, int cx, int cy, bool size, HDWP* defer);
  //! The window's size.
  SIZE Size() const;
  //! Releases the mouse and lets Escape end the command loop again.
  void LeaveEditing();

  afx_msg void OnPaint();
  // Claims the background as erased, which avoids flicker; OnPaint fills the whole client area
  // anyway.
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnKillFocus(CWnd* next) {
    CDialog::OnKillFocus(next);
    m_bEditing = false;
  }
  // Lets code that holds only a window handle ask by message whether an edit is in progress.
  afx_msg LRESULT OnEditingQuery(WPARAM, LPARAM) { return m_bEditing ? 1 : 0; }
  afx_msg LRESULT OnDynamicWindowQuery(WPARAM, LPARAM) { return 1; }
  DECLARE_MESSAGE_MAP()

  LOGFONTW m_logFont;
  CFont m_font;
  CString m_text;
  std::int32_t m_nActive = 0;
  bool m_bEditing = false;
  // Borrowed; null while the window is not assigned to an input.
  KvDynamicInput* m_pOwner = nullptr;
};

BEGIN_MESSAGE_MAP(KvDynamicWindow, KvDynamicDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_KILLFOCUS()
ON_MESSAGE(kEditingQuery, OnEditingQuery)
ON_MESSAGE(kDynamicWindowQuery, OnDynamicWindowQuery)
END_MESSAGE_MAP()

SIZE KvDynamicWindow::Measure(const CString& text) {
  // Starts at zero, so a failed measurement or an empty text falls under the minimum sizes that
  // the callers test for.
  SIZE size{0, 0};
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  // The old font is selected back before the device context is deleted, so m_font is not left
  // selected in it.
  HGDIOBJ old = ::SelectObject(dc, m_font.GetSafeHandle());
  ::GetTextExtentPoint32W(dc, afx::W(text.GetString()), text.GetLength(), &size);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  return size;
}

SIZE KvDynamicWindow::Size() const {
  RECT r{};
  ::GetWindowRect(m_hWnd, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void KvDynamicWindow::Place(int x, int y, int cx, int cy, bool size, HDWP* defer) {
  // With size false, SWP_NOSIZE makes Windows ignore cx and cy, so callers may pass zeros.
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (size ? 0 : SWP_NOSIZE);
  // DeferWindowPos may return another handle, so the caller's is overwritten. If it returns null,
  // the following windows of the batch are placed directly.
  if (defer != nullptr && *defer != nullptr) {
    *defer = ::DeferWindowPos(*defer, m_hWnd, nullptr, x, y, cx, cy, flags);
  } else {
    ::SetWindowPos(m_hWnd, nullptr, x, y, cx, cy, flags);
  }
}

// The unnamed argument is the centring request, which this base version ignores.
int KvDynamicWindow::SetTextAndPos(int x, int y, const CString& text, int, HDWP* defer) {
  RECT parent{};
  if (m_pParentView != nullptr && m_pParentView->GetSafeHwnd() != nullptr) {
    ::GetWindowRect(m_pParentView->GetSafeHwnd(), &parent);
    const CPoint limited = KvDynamicInputRules::LimitToParent(x, y, parent);
    x = limited.x;
    y = limited.y;
  }
  // An unchanged text only moves the window, without measuring or repainting.
  if (text == m_text) {
    Place(x, y, 0, 0, false, defer);
    return Size().cx;
  }
  const SIZE measured = Measure(text);
  // A text too small to show, such as an empty one, leaves the old text, size and position in
  // place.
  if (measured.cx < 2 || measured.cy < 5) {
    return Size().cx;
  }
  m_text = text;
  // Margins go on both sides: a text of 60 by 12 pixels gives a window of 70 by 16.
  Place(x, y, measured.cx + 2 * kMarginX, measured.cy + 2 * kMarginY, true, defer);
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  return measured.cx + 2 * kMarginX;
}

void KvDynamicWindow::PaintContent(CDC* dc, RECT rect) {
  // An active field gets only a white ground and the frame, because its edit control shows the
  // text. An inactive field paints m_text just as a tip does.
  const bool activeField = IsField() && m_nActive != 0;
  HDC h = dc->GetSafeHdc();
  HBRUSH fill = ::CreateSolidBrush(activeField ? RGB(255, 255, 255) : kBackground);
  ::FillRect(h, &rect, fill);
  ::DeleteObject(fill);
  HBRUSH frame = ::CreateSolidBrush(kFrameColour);
  ::FrameRect(h, &rect, frame);
  ::DeleteObject(frame);
  if (activeField) {
    return;
  }
  // Takes off the margins that were added when the window was sized.
  RECT inner{rect.left + kMarginX, rect.top + kMarginY, rect.right - kMarginX, rect.bottom - kMarginY};
  ::SetBkMode(h, TRANSPARENT);
  ::SetTextColor(h, kTextColour);
  HGDIOBJ old = ::SelectObject(h, m_font.GetSafeHandle());
  ::DrawTextW(h, afx::W(m_text.GetString()), m_text.GetLength(), &inner, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  ::SelectObject(h, old);
}

void KvDynamicWindow::OnPaint() {
  PAINTSTRUCT ps;
  HDC screen = ::BeginPaint(m_hWnd, &ps);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // Everything is drawn into a bitmap and reaches the screen in one copy, so the fill never shows
  // without its text.
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  PaintContent(CDC::FromHandle(memory), client);
  ::BitBlt(screen, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::EndPaint(m_hWnd, &ps);
}

void KvDynamicWindow::LeaveEditing() {
  // The capture is released only if this window holds it; another window's capture stays
  // untouched.
  if (::GetCapture() == m_hWnd) {
    ::ReleaseCapture();
  }
  ::SetCursor(nullptr);
  // Counterpart of the call with 0 in BeginEdit; without it Escape would stay barred from ending
  // the loop.
  Kv::MessageCycleManager()->SetAllowEscExit(1);
  m_bEditing = false;
}

class KvDynamicTipWindow : public KvDynamicWindow {
 public:
  // A tip has no edit control, so beginning an edit takes neither focus nor capture.
  void BeginEdit(const MSG*) override { m_bEditing = true; }
  void EndEdit() override {}
  bool IsField() const override { return false; }
};

class KvDynamicInputWindow : public KvDynamicWindow {
 public:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  int SetTextAndPos(int x, int y, const CString& text, int centre, HDWP* defer) override;
  void SetActive(bool active) override;
  void BeginEdit(const MSG* msg) override;
  CString GetText() override;
  void EndEdit() override {
    // The test makes a repeated call harmless: cursor and Escape permission change only when an
    // edit was running.
    if (m_bEditing) {
      LeaveEditing();
    }
  }
  bool IsField() const override { return true; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) { return CDialog::OnCreate(cs); }
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnEditChange();
  DECLARE_MESSAGE_MAP()

 private:
  //! Places the window for a text of `text` size, resized when its width differs; the width it gets.
  int FitTo(SIZE text, HDWP* defer, int x, int y, bool centre);

  CEdit m_edit;
  CFont m_editFont;
  // Set while SetTextAndPos runs. Writing to the edit control raises its change notice at once,
  // and OnEditChange would otherwise resize the window and ask for a new layout in the middle of
  // placing it.
  bool m_bBusy = false;
};

BEGIN_MESSAGE_MAP(KvDynamicInputWindow, KvDynamicWindow)
ON_WM_CREATE()
ON_WM_SIZE()
ON_EN_CHANGE(kEditId, OnEditChange)
END_MESSAGE_MAP()

BOOL KvDynamicInputWindow::OnInitDialog() {
  CDialog::OnInitDialog();
  // Created without WS_VISIBLE, so the control stays hidden until SetActive(true). The rectangle
  // is provisional, as OnSize fits the control to the dialog, and ES_NOHIDESEL keeps the selection
  // visible without focus.
  m_edit.Create(WS_CHILD | ES_CENTER | ES_AUTOHSCROLL | ES_NOHIDESEL, RECT{0, 0, 10, 20}, this, kEditId);
  m_editFont.CreateFontIndirect(&m_logFont);
  m_edit.SetFont(&m_editFont, FALSE);
  return FALSE;  // the focus stays where it is until the user types into the field
}

void KvDynamicInputWindow::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // A size message can arrive before OnInitDialog has made the control. The inset keeps the frame
  // visible: a client area of 72 by 16 gives an edit of 69 by 12 at (1, 2).
  if (m_edit.GetSafeHwnd() != nullptr) {
    ::MoveWindow(m_edit.GetSafeHwnd(), 1, 2, cx - 3, cy - 4, TRUE);
  }
}

CString KvDynamicInputWindow::GetText() {
  // Only an active field reads what the user has typed so far; otherwise the last stored text
  // counts.
  if (m_nActive == 0 || m_edit.GetSafeHwnd() == nullptr) {
    return m_text;
  }
  CString text;
  m_edit.GetWindowText(text);
  return text;
}

void KvDynamicInputWindow::SetActive(bool active) {
  KvDynamicWindow::SetActive(active);
  if (m_edit.GetSafeHwnd() != nullptr) {
    // SW_SHOWNA shows the control without moving the focus to it. The repaint that follows is
    // needed because the ground changes with the active state.
    m_edit.ShowWindow(active ? SW_SHOWNA : SW_HIDE);
  }
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

int KvDynamicInputWindow::FitTo(SIZE text, HDWP* defer, int x, int y, bool centre) {
  const SIZE now = Size();
  // Only the width decides. A text of 60 by 12 wants 60 + 10 + 2 = 72 pixels; if the window
  // already has 72, its height is kept as well.
  const bool resize = now.cx != text.cx + 2 * kMarginX + 2;
  const int cx = resize ? text.cx + 2 * kMarginX + 2 : now.cx;
  const int cy = resize ? text.cy + 2 * kMarginY : now.cy;
  // Here x and y name the centre: a window of 72 by 16 centred on (200, 100) has its corner at
  // (164, 92).
  if (centre) {
    x -= cx / 2;
    y -= cy / 2;
  }
  Place(x, y, cx, cy, resize, defer);
  return cx;
}

int KvDynamicInputWindow::SetTextAndPos(int x, int y, const CString& text, int centre, HDWP* defer) {
  m_bBusy = true;
  RECT parent{};
  if (m_pParentView != nullptr && m_pParentView->GetSafeHwnd() != nullptr) {
    ::GetWindowRect(m_pParentView->GetSafeHwnd(), &parent);
    // The given point is limited before FitTo applies the centring shift.
    const CPoint limited = KvDynamicInputRules::LimitToParent(x, y, parent);
    x = limited.x;
    y = limited.y;
  }
  // Takes FitTo's margins off the present size, so that FitTo arrives at the same width and only
  // moves the window unless a fresh measurement replaces this one.
  SIZE measured = Size();
  measured.cx -= 2 * kMarginX + 2;
  measured.cy -= 2 * kMarginY;
  // Compares lengths, not contents: going from 12.5 to 12.6 keeps the box as it is, so it does not
  // jitter while the value follows the cursor.
  if (text.GetLength() != m_text.GetLength()) {
    const SIZE fresh = Measure(text);
    if (fresh.cx >= 3) {
      measured = fresh;
    }
  }
  const int width = FitTo(measured, defer, x, y, centre == 1);
  if (text != m_text) {
    m_text = text;
    m_edit.SetWindowText(text.GetString());
    // The edit control repaints itself; only a field that draws its own text needs this.
    if (m_nActive == 0) {
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
  }
  // Selects the whole value, so the next typed character replaces it.
  m_edit.SendMessage(EM_SETSEL, 0, -1);
  m_edit.SendMessage(EM_SCROLLCARET, 0, 0);
  m_bBusy = false;
  return width;
}

void KvDynamicInputWindow::OnEditChange() {
  if (m_bBusy) {
    return;
  }
  CString typed;
  m_edit.GetWindowText(typed);
  const SIZE a = Measure(typed);
  const SIZE b = Measure(m_text);
  // The wider of the typed and the last set text counts, so typing less does not shrink the box
  // below the set value. With a set text 60 wide, typing 40 keeps 72 pixels and typing 80 gives
  // 92.
  const SIZE longer = a.cx >= b.cx ? a : b;
  if (longer.cx <= 1 || longer.cy <= 4) {
    return;
  }
  const int cx = longer.cx + 2 * kMarginX + 2;
  if (Size().cx != cx) {
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, cx, longer.cy + 2 * kMarginY, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The width has changed, so the owner must arrange its windows anew.
    if (m_pOwner != nullptr) {
      m_pOwner->LayoutWindows();
    }
  }
}

void KvDynamicInputWindow::BeginEdit(const MSG* msg) {
  m_edit.SetFocus();
  // The key that started the edit is posted on to the control, so the first character is not lost.
  if (msg != nullptr) {
    ::PostMessageW(m_edit.GetSafeHwnd(), msg->message, msg->wParam, msg->lParam);
  }
  // Set after SetFocus, because OnKillFocus clears the flag if the dialog itself had the focus.
  m_bEditing = true;
  ::SetCapture(m_hWnd);
  ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
  // From here Escape leaves the field, through PreTranslateMessage, instead of ending the command
  // loop.
  Kv::MessageCycleManager()->SetAllowEscExit(0);
}

BOOL KvDynamicInputWindow::PreTranslateMessage(MSG* msg) {
  if (m_bEditing) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB) {
      // Stored before the switch, since GetText returns m_text once the field is inactive.
      m_edit.GetWindowText(m_text);
      if (m_pOwner != nullptr) {
        m_pOwner->SwitchField(nullptr);
      }
      return TRUE;
    }
    // This Escape is used up by leaving the field; a later one is passed on.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
      LeaveEditing();
      return TRUE;
    }
    // The range runs from 0x201 to 0x20D and so covers the wheel and the extra buttons too. FALSE
    // lets the click go on to its target after the edit has ended.
    if (msg->message >= WM_LBUTTONDOWN && msg->message <= WM_MBUTTONDBLCLK + 4) {
      LeaveEditing();
      return FALSE;
    }
  }
  // The dialog class would turn these keys into Cancel and OK and close the window, so they bypass
  // it.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
    return FALSE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// --- The platform calls.

namespace KvDynamicWindows {

KvDynamicWindow* Make(KvViewArx* view, KvDynamicInput* owner, bool field) {
  if (view == nullptr || view->GetSafeHwnd() == nullptr) {
    return nullptr;
  }
  KvDynamicWindow* window = field ? static_cast<KvDynamicWindow*>(new KvDynamicInputWindow())
                                  : static_cast<KvDynamicWindow*>(new KvDynamicTipWindow());
  window->m_pParentView = view;
  window->SetOwner(owner);
  // Creating a dialog can move the focus. It is put back, if its window still exists, so that keys
  // keep going where the user was working.
  HWND focus = ::GetFocus();
  const BOOL created = window->CreateFromTemplate(view);
  if (focus != nullptr && ::GetFocus() != focus && ::IsWindow(focus)) {
    ::SetFocus(focus);
  }
  // On failure the object is freed here; on success the caller releases it through Destroy.
  if (!created) {
    delete window;
    return nullptr;
  }
  return window;
}

void Destroy(KvDynamicWindow* window) {
  if (window == nullptr) {
    return;
  }
  // The window goes while the object is still whole, so messages sent during destruction find
  // their handlers.
  if (::IsWindow(window->GetSafeHwnd())) {
    window->DestroyWindow();
  }
  delete window;
}

// The window must not be null; SetActive, IsActive, IsEditing, BeginEdit, EndEdit and GetText
// below rely on the same.
bool IsField(KvDynamicWindow* window) { return window->IsField(); }

void Reset(KvDynamicWindow* window, KvDynamicInput* owner) {
  // A null owner retires the window. Deactivating must precede ClearState, which zeroes the state
  // tested here, or the edit control would stay shown.
  if (owner == nullptr && window->IsActive() != 0) {
    window->SetActive(false);
  }
  window->ClearState();
  window->SetOwner(owner);
  if (owner == nullptr && ::IsWindow(window->GetSafeHwnd())) {
    ::ShowWindow(window->GetSafeHwnd(), SW_HIDE);
  }
}

bool Exists(KvDynamicWindow* window) { return window != nullptr && ::IsWindow(window->GetSafeHwnd()); }

bool IsVisible(KvDynamicWindow* window) { return Exists(window) && ::IsWindowVisible(window->GetSafeHwnd()); }

void Show(KvDynamicWindow* window, bool show) {
  if (!Exists(window)) {
    return;
  }
  if (!show) {
    ::ShowWindow(window->GetSafeHwnd(), SW_HIDE);
  } else if (!::IsWindowVisible(window->GetSafeHwnd())) {
    ::ShowWindow(window->GetSafeHwnd(), SW_SHOWNOACTIVATE);
  }
}

// A null defer places the window at once; otherwise it points to the handle from BeginDefer, which
// the call may replace. A missing window gives width 0.
int SetTextAndPos(KvDynamicWindow* window, int x, int y, const CString& text, bool centre, void** defer) {
  if (!Exists(window)) {
    return 0;
  }
  return window->SetTextAndPos(x, y, text, centre ? 1 : 0, reinterpret_cast<HDWP*>(defer));
}

RECT ScreenRect(KvDynamicWindow* window) {
  RECT r{};
  if (Exists(window)) {
    ::GetWindowRect(window->GetSafeHwnd(), &r);
  }
  return r;
}

void MoveTo(KvDynamicWindow* window, int x, int y) {
  if (Exists(window)) {
    ::SetWindowPos(window->GetSafeHwnd(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void SetActive(KvDynamicWindow* window, bool active) { window->SetActive(active); }

bool IsActive(KvDynamicWindow* window) { return window->IsActive() != 0; }

bool IsEditing(KvDynamicWindow* window) { return window->IsEditing(); }

void BeginEdit(KvDynamicWindow* window, const MSG* msg) { window->BeginEdit(msg); }

void EndEdit(KvDynamicWindow* window) { window->EndEdit(); }

CString GetText(KvDynamicWindow* window) { return window->GetText(); }

// A null result is usable: Place then moves each window directly and EndDefer does nothing.
void* BeginDefer(int count) { return ::BeginDeferWindowPos(count); }

void EndDefer(void* defer) {
  if (defer != nullptr) {
    ::EndDeferWindowPos(static_cast<HDWP>(defer));
  }
}

// On false the rectangle is left unchanged.
bool ViewScreenRect(KvViewArx* view, RECT& rect) {
  if (view == nullptr || view->GetSafeHwnd() == nullptr) {
    return false;
  }
  ::GetWindowRect(view->GetSafeHwnd(), &rect);
  return true;
}

bool ViewToScreen(KvViewArx* view, const CPoint& point, CPoint& screen) {
  if (view == nullptr || !::IsWindow(view->GetSafeHwnd())) {
    return false;
  }
  POINT p{point.x, point.y};
  ::ClientToScreen(view->GetSafeHwnd(), &p);
  screen = CPoint(p.x, p.y);
  return true;
}

}  // namespace KvDynamicWindows
