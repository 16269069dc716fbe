// The definitions of what KvInPlaceEditors.h declares (described there).
#include "base/win/KvInPlaceEditors.h"

#include "base/KvGridCellRules.h"

#include "afx/win/afxgdi.h"

namespace {

bool IsNavigationKey(UINT key) {
  return key == VK_PRIOR || key == VK_NEXT || key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

bool CtrlDown() { return ::GetKeyState(VK_CONTROL) < 0; }

// Sends an editor's record (end of editing or a browse click) to `owner`.
LRESULT SendEditorNotify(HWND from, CWnd* owner, int code, int row, int col, const CString& text, UINT lastKey) {
  if (!owner || !owner->IsWindowHandle()) return 0;
  GV_DISPINFO info{};
  info.hdr.hwndFrom = from;
  info.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(from));
  info.hdr.code = static_cast<UINT>(code);
  info.item.mask = GVIF_TEXT | GVIF_PARAM;
  info.item.row = row;
  info.item.col = col;
  info.item.strText = text;
  info.item.lParam = static_cast<LPARAM>(lastKey);
  return owner->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

// Process-wide re-entry guards of the button notifications.
bool g_button2Browsing = false;
bool g_button2Ending = false;
bool g_editExBrowsing = false;

}  // namespace

// --- CComboEditSimple

IMPLEMENT_DYNAMIC(CComboEditSimple, CEdit)

BEGIN_MESSAGE_MAP(CComboEditSimple, CEdit)
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
END_MESSAGE_MAP()

CComboEditSimple::CComboEditSimple() = default;

CComboEditSimple::~CComboEditSimple() = default;

CInPlaceListSimple* CComboEditSimple::List() const {
  return dynamic_cast<CInPlaceListSimple*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

BOOL CComboEditSimple::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) {
    ::TranslateMessage(msg);
    ::DispatchMessageW(msg);
    return TRUE;
  }
  if (msg->message == WM_SYSCHAR) return TRUE;
  return CEdit::PreTranslateMessage(msg);
}

void CComboEditSimple::OnKillFocus(CWnd* next) {
  CEdit::OnKillFocus(next);
  if (CInPlaceListSimple* list = List()) list->EndEdit();
}

void CComboEditSimple::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  if (IsNavigationKey(ch) && CtrlDown() && GetDlgCtrlID() == IDC_COMBOEDIT_SIMPLE) {
    if (CInPlaceListSimple* list = List()) list->SendMessage(WM_KEYDOWN, ch, MAKELPARAM(repeat, flags));
    return;
  }
  CEdit::OnKeyDown(ch, repeat, flags);
}

void CComboEditSimple::OnKeyUp(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_TAB || ch == VK_RETURN || ch == VK_ESCAPE) {
    if (CInPlaceListSimple* list = List()) list->SendMessage(WM_KEYUP, ch, MAKELPARAM(repeat, flags));
    return;
  }
  CEdit::OnKeyUp(ch, repeat, flags);
}

// --- CInPlaceListSimple

IMPLEMENT_DYNAMIC(CInPlaceListSimple, CComboBox)

BEGIN_MESSAGE_MAP(CInPlaceListSimple, CComboBox)
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_GETDLGCODE()
ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDown)
ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

CInPlaceListSimple::CInPlaceListSimple(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col, COLORREF,
                                       COLORREF, const CStringArray& options, const CString& initialText,
                                       UINT firstChar)
    : m_sInitText(initialText), m_nRow(row), m_nCol(col) {
  const int height = rect.Height();
  CRect dropRect = rect;
  dropRect.bottom += m_nNumLines * height + ::GetSystemMetrics(SM_CYHSCROLL);
  if (!Create(style | WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | CBS_AUTOHSCROLL, dropRect, parent, id)) return;
  for (INT_PTR i = 0; i < options.GetSize(); ++i) AddString(options[i]);
  SetFont(parent->GetFont());
  SetItemHeight(-1, height);
  SetDroppedWidth(static_cast<UINT>(ComputeDroppedWidth()));
  if (SelectString(-1, initialText) == CB_ERR) {
    if (IsDropDownList()) {
      if (GetCount() > 0) SetCurSel(0);
    } else {
      SetWindowText(initialText);
    }
  }
  SetFocus();
  if (!IsDropDownList()) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (GetComboBoxInfo(&info) && info.hwndItem) {
      ::SetWindowLongPtrW(info.hwndItem, GWLP_ID, IDC_COMBOEDIT_SIMPLE);
      m_edit.SubclassWindow(info.hwndItem);
      ApplyFirstChar(firstChar);
    }
  }
}

CInPlaceListSimple::~CInPlaceListSimple() = default;

void CInPlaceListSimple::ApplyFirstChar(UINT firstChar) {
  const int length = m_edit.GetWindowTextLength();
  if (firstChar == VK_LBUTTON || firstChar == VK_RETURN) {
    m_edit.SetSel(length, -1);
  } else if (firstChar == VK_BACK) {
    m_edit.SetSel(length, -1);
    m_edit.SendMessage(WM_CHAR, VK_BACK);
  } else if (firstChar >= VK_PRIOR && firstChar <= VK_DOWN) {
    m_edit.SetSel(0, -1);
  } else {
    m_edit.SetSel(0, -1);
    m_edit.SendMessage(WM_CHAR, firstChar);
  }
}

int CInPlaceListSimple::ComputeDroppedWidth() {
  CClientDC dc(this);
  HGDIOBJ old = ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
  int widest = 0;
  for (int i = 0; i < GetCount(); ++i) {
    CString text;
    GetLBText(i, text);
    widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx));
  }
  const int zero = dc.GetTextExtent(CString(u"0")).cx;
  ::SelectObject(dc.m_hDC, old);
  return KvGridCellRules::DroppedWidth(widest, ::GetSystemMetrics(SM_CXVSCROLL), zero);
}

void CInPlaceListSimple::OnDropDown() { SetDroppedWidth(static_cast<UINT>(ComputeDroppedWidth())); }

void CInPlaceListSimple::OnCloseUp() {
  if (IsDropDownList()) {
    if (CWnd* parent = GetParent()) parent->SetFocus();
  }
}

void CInPlaceListSimple::OnKillFocus(CWnd* next) {
  CComboBox::OnKillFocus(next);
  if (next && next->m_hWnd == m_edit.m_hWnd) return;
  if (IsDropDownList()) EndEdit();
}

void CInPlaceListSimple::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  if (IsNavigationKey(ch) && (m_bExitOnArrows || CtrlDown())) {
    m_nLastChar = ch;
    if (CWnd* parent = GetParent()) parent->SetFocus();
    if (!m_bEnded) EndEdit();
    return;
  }
  CComboBox::OnKeyDown(ch, repeat, flags);
}

void CInPlaceListSimple::OnKeyUp(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_ESCAPE) SetWindowText(m_sInitText);
  if (ch == VK_ESCAPE || ch == VK_TAB || ch == VK_RETURN) {
    m_nLastChar = ch;
    if (CWnd* parent = GetParent()) parent->SetFocus();
    if (!m_bEnded) EndEdit();
    return;
  }
  CComboBox::OnKeyUp(ch, repeat, flags);
}

UINT CInPlaceListSimple::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CInPlaceListSimple::EndEdit() {
  if (m_bEnded || !m_hWnd) return;
  m_bEnded = TRUE;
  CString text;
  GetWindowText(text);
  SendEditorNotify(m_hWnd, GetOwner(), GVN_ENDLABELEDIT, m_nRow, m_nCol, text, m_nLastChar);
  PostMessage(WM_CLOSE);
}

void CInPlaceListSimple::PostNcDestroy() {
  CComboBox::PostNcDestroy();
  delete this;
}

// --- CInPlaceButton2

IMPLEMENT_DYNAMIC(CInPlaceButton2, CButton)

BEGIN_MESSAGE_MAP(CInPlaceButton2, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CInPlaceButton2::CInPlaceButton2(CWnd* parent, CRect& rect, DWORD, UINT id, int row, int col, const CString& text, UINT)
    : m_nRow(row), m_nCol(col), m_sText(text), m_rectCell(rect) {
  const int side = rect.Height();
  const CRect square(rect.right, rect.top, rect.right + side, rect.top + side);
  if (!Create(u"...", WS_CHILD | WS_VISIBLE, square, parent, id)) return;
  SetFont(parent->GetFont());
  SetFocus();
}

CInPlaceButton2::~CInPlaceButton2() = default;

void CInPlaceButton2::OnClicked() {
  if (g_button2Browsing) return;
  g_button2Browsing = true;
  SendEditorNotify(m_hWnd, GetOwner(), GVN_BROWSECLICK, m_nRow, m_nCol, m_sText, m_nLastChar);
  g_button2Browsing = false;
}

void CInPlaceButton2::LeaveWith(UINT key) {
  m_nLastChar = key;
  if (CWnd* parent = GetParent()) parent->SetFocus();
  if (!m_bEnded) EndEdit();
}

void CInPlaceButton2::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  if (IsNavigationKey(ch) && (m_bExitOnArrows || CtrlDown())) {
    LeaveWith(ch);
    return;
  }
  CButton::OnKeyDown(ch, repeat, flags);
}

void CInPlaceButton2::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_ESCAPE || ch == VK_TAB || ch == VK_RETURN) {
    LeaveWith(ch);
    return;
  }
  CButton::OnChar(ch, repeat, flags);
}

UINT CInPlaceButton2::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CInPlaceButton2::OnKillFocus(CWnd* next) {
  CButton::OnKillFocus(next);
  EndEdit();
}

void CInPlaceButton2::EndEdit() {
  if (m_bEnded || g_button2Ending || !m_hWnd) return;
  m_bEnded = TRUE;
  g_button2Ending = true;
  SendEditorNotify(m_hWnd, GetOwner(), GVN_ENDLABELEDIT, m_nRow, m_nCol, m_sText, m_nLastChar);
  g_button2Ending = false;
  SendMessage(WM_CLOSE);
}

void CInPlaceButton2::PostNcDestroy() {
  CButton::PostNcDestroy();
  delete this;
}

// --- CInPlaceButton

IMPLEMENT_DYNAMIC(CInPlaceButton, CButton)

BEGIN_MESSAGE_MAP(CInPlaceButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CInPlaceButton::CInPlaceButton(CInPlaceEditEx* edit) : m_pEdit(edit) {}

CInPlaceButton::~CInPlaceButton() = default;

void CInPlaceButton::OnClicked() {
  m_bMayEnd = FALSE;
  m_pEdit->OnButtonClick();
  if (m_pEdit->m_hWnd) {
    m_pEdit->SetFocus();
    m_pEdit->SetSel(0, -1);
    m_pEdit->SendMessage(EM_SCROLLCARET);
  }
  m_bMayEnd = TRUE;
}

void CInPlaceButton::OnKillFocus(CWnd* next) {
  CButton::OnKillFocus(next);
  if (m_bMayEnd && !(next && next->m_hWnd == m_pEdit->m_hWnd)) m_pEdit->EndEdit();
}

// --- CInPlaceEditEx

IMPLEMENT_DYNAMIC(CInPlaceEditEx, CInPlaceEdit)

BEGIN_MESSAGE_MAP(CInPlaceEditEx, CInPlaceEdit)
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CInPlaceEditEx::CInPlaceEditEx(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col, CString initialText,
                               UINT firstChar)
    : CInPlaceEdit(parent, rect, style, id, row, col, initialText, firstChar) {
  if (!m_hWnd) return;
  const int side = rect.Height();
  m_pButton = new CInPlaceButton(this);
  if (!m_pButton->Create(u"...", WS_CHILD | WS_VISIBLE, CRect(rect.right, rect.top, rect.right + side, rect.bottom),
                         parent, id + 33)) {
    delete m_pButton;
    m_pButton = nullptr;
    return;
  }
  m_pButton->SetFont(parent->GetFont());
}

CInPlaceEditEx::~CInPlaceEditEx() = default;

void CInPlaceEditEx::OnButtonClick() {
  if (g_editExBrowsing) return;
  g_editExBrowsing = true;
  CString text;
  GetWindowText(text);
  SendEditorNotify(m_hWnd, GetOwner(), GVN_BROWSECLICK, m_nRow, m_nColumn, text, m_nLastChar);
  g_editExBrowsing = false;
}

void CInPlaceEditEx::OnKillFocus(CWnd* next) {
  if (m_pButton && next && next->m_hWnd == m_pButton->m_hWnd) {
    CEdit::OnKillFocus(next);
    return;
  }
  CInPlaceEdit::OnKillFocus(next);
}

void CInPlaceEditEx::OnDestroy() {
  if (m_pButton) {
    m_pButton->DestroyWindow();
    delete m_pButton;
    m_pButton = nullptr;
  }
  CInPlaceEdit::OnDestroy();
}

// --- CCheckComboEdit, CComboEdit

IMPLEMENT_DYNAMIC(CCheckComboEdit, CEdit)

CCheckComboEdit::CCheckComboEdit() = default;

CCheckComboEdit::~CCheckComboEdit() = default;

IMPLEMENT_DYNAMIC(CComboEdit, CEdit)

CComboEdit::CComboEdit() = default;

CComboEdit::~CComboEdit() = default;

// --- CInPlaceCheckList, CInPlaceList

IMPLEMENT_DYNAMIC(CInPlaceCheckList, CCheckComboBox)

BEGIN_MESSAGE_MAP(CInPlaceCheckList, CCheckComboBox)
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CInPlaceCheckList::CInPlaceCheckList(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col, COLORREF,
                                     COLORREF, const CStringArray& options, const CString& initialText, UINT,
                                     BOOL dropDown)
    : m_sInitText(initialText), m_nRow(row), m_nCol(col) {
  const int height = rect.Height();
  CRect dropRect = rect;
  dropRect.bottom += m_nNumLines * height + ::GetSystemMetrics(SM_CYHSCROLL);
  const DWORD listStyle = (style & ~0xFu) | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS |
                          CBS_AUTOHSCROLL | WS_VSCROLL | WS_BORDER | WS_CHILD | WS_VISIBLE;
  if (!Create(listStyle, dropRect, parent, id)) return;
  for (INT_PTR i = 0; i < options.GetSize(); ++i) AddString(options[i]);
  SetFont(parent->GetFont());
  SetItemHeight(-1, height);
  CheckNamedOptions(initialText);
  if (dropDown) ShowDropDown(TRUE);
  SetFocus();
}

CInPlaceCheckList::~CInPlaceCheckList() = default;

void CInPlaceCheckList::CheckNamedOptions(const CString& text) {
  wchar_t buf[10] = {};
  ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, buf, 10);
  const char16_t separator = buf[0] ? static_cast<char16_t>(buf[0]) : u';';
  int start = 0;
  while (start <= text.GetLength()) {
    int end = text.Find(separator, start);
    if (end < 0) end = text.GetLength();
    CString name = text.Mid(start, end - start);
    name.Trim();
    const int index = name.IsEmpty() ? CB_ERR : FindStringExact(-1, name);
    if (index != CB_ERR) SetCheck(index, TRUE);
    start = end + 1;
  }
}

void CInPlaceCheckList::LeaveWith(UINT key) {
  m_nLastChar = key;
  if (CWnd* parent = GetParent()) parent->SetFocus();
  if (!m_bEnded) EndEdit();
}

void CInPlaceCheckList::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  if (IsNavigationKey(ch) && (m_bExitOnArrows || CtrlDown())) {
    LeaveWith(ch);
    return;
  }
  CCheckComboBox::OnKeyDown(ch, repeat, flags);
}

void CInPlaceCheckList::OnKeyUp(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_ESCAPE || ch == VK_TAB || ch == VK_RETURN) {
    if (ch == VK_ESCAPE) {
      SelectAll(FALSE);
      CheckNamedOptions(m_sInitText);
    }
    LeaveWith(ch);
    return;
  }
  CCheckComboBox::OnKeyUp(ch, repeat, flags);
}

UINT CInPlaceCheckList::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CInPlaceCheckList::OnKillFocus(CWnd* next) {
  CCheckComboBox::OnKillFocus(next);
  if (next && ::IsChild(m_hWnd, next->m_hWnd)) return;
  EndEdit();
}

void CInPlaceCheckList::EndEdit() {
  if (m_bEnded || !m_hWnd) return;
  m_bEnded = TRUE;
  CString text;
  GetWindowText(text);
  SendEditorNotify(m_hWnd, GetOwner(), GVN_ENDLABELEDIT, m_nRow, m_nCol, text, m_nLastChar);
  PostMessage(WM_CLOSE);
}

void CInPlaceCheckList::PostNcDestroy() {
  CCheckComboBox::PostNcDestroy();
  delete this;
}

IMPLEMENT_DYNAMIC(CInPlaceList, CInPlaceCheckList)

CInPlaceList::CInPlaceList(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col, COLORREF crFore,
                           COLORREF crBack, const CStringArray& options, const CString& initialText, UINT firstChar)
    : CInPlaceCheckList(parent, rect, style, id, row, col, crFore, crBack, options, initialText, firstChar, FALSE) {}

CInPlaceList::~CInPlaceList() = default;
