// The standard controls: creation under their system class names, text getters, and the owner-draw
// messages the parent reflects.
#include "afx/win/afxctl.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

// --- CStatic.

CStatic::CStatic() = default;
CStatic::~CStatic() = default;

BOOL CStatic::Create(PCXSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"STATIC", text, style, rect, parent, id);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) return AfxReflectOwnerDraw(*this, message, lParam, result);
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

// --- CButton.

CButton::CButton() = default;
CButton::~CButton() = default;

BOOL CButton::Create(PCXSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"BUTTON", caption, style, rect, parent, id);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) return AfxReflectOwnerDraw(*this, message, lParam, result);
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

// --- CEdit.

CEdit::CEdit() = default;
CEdit::~CEdit() = default;

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"EDIT", nullptr, style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

// --- CComboBox.

CComboBox::CComboBox() = default;
CComboBox::~CComboBox() = default;

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"COMBOBOX", nullptr, style, rect, parent, id);
}

namespace {

// Text of an item of a list (combo or list box) through the length and text messages of its kind.
int ItemText(const CWnd& list, UINT lenMessage, UINT textMessage, int index, CString& text) {
  const int n = static_cast<int>(list.SendMessage(lenMessage, static_cast<WPARAM>(index)));
  if (n < 0) {
    text.Empty();
    return n;
  }
  PXSTR buf = text.GetBufferSetLength(n);
  const int got =
      static_cast<int>(list.SendMessage(textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf)));
  text.ReleaseBuffer(got < 0 ? 0 : got);
  return got;
}

}  // namespace

int CComboBox::GetLBText(int index, CString& text) const {
  return ItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text);
}

BOOL CComboBox::GetComboBoxInfo(COMBOBOXINFO* info) const {
  if (info == nullptr) return FALSE;
  info->cbSize = sizeof(COMBOBOXINFO);
  return ::GetComboBoxInfo(m_hWnd, info);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (AfxReflectOwnerDraw(*this, message, lParam, result)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

// --- CListBox.

CListBox::CListBox() = default;
CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"LISTBOX", nullptr, style, rect, parent, id);
}

int CListBox::GetText(int index, CString& text) const {
  return ItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index, text);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& outside) const {
  const DWORD r = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
  outside = HIWORD(r) != 0;
  return LOWORD(r);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (AfxReflectOwnerDraw(*this, message, lParam, result)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

// --- CScrollBar.

CScrollBar::CScrollBar() = default;
CScrollBar::~CScrollBar() = default;

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"SCROLLBAR", nullptr, style, rect, parent, id);
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) const {
  if (info == nullptr) return FALSE;
  info->cbSize = sizeof(SCROLLINFO);
  info->fMask = mask;
  return ::GetScrollInfo(m_hWnd, SB_CTL, info);
}
