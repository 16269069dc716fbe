// The property grid's items: tree, value and original value, options, and the base drawing and
// in-place editing that item classes override.
#include "afx/core/afxcrt.h"
#include "afx/propgrid/afxpropertygridctrl.h"
#include "afx/propgrid/afxpropertygridproperty_p.h"
#include "afx/propgrid/afxvisualmanager.h"

#include <algorithm>

using afx::propgrid::InPlaceEdit;

// --- In-place editor

BEGIN_MESSAGE_MAP(InPlaceEdit, CEdit)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

void InPlaceEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_RETURN || ch == VK_ESCAPE) {
    ::PostMessageW(m_grid, afx::propgrid::kEndEditMessage, ch == VK_RETURN, reinterpret_cast<LPARAM>(m_hWnd));
    return;
  }
  CEdit::OnKeyDown(ch, repeat, flags);
}

void InPlaceEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_RETURN || ch == VK_ESCAPE) return;  // ended by the key press; no beep
  CEdit::OnChar(ch, repeat, flags);
}

void InPlaceEdit::OnKillFocus(CWnd* next) {
  CEdit::OnKillFocus(next);
  const HWND to = next ? next->m_hWnd : nullptr;
  if (to == m_grid || (to && ::GetParent(to) == m_grid)) return;  // the grid or its drop-down
  ::PostMessageW(m_grid, afx::propgrid::kEndEditMessage, TRUE, reinterpret_cast<LPARAM>(m_hWnd));
}

UINT InPlaceEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

// --- Item

IMPLEMENT_DYNAMIC(CMFCPropertyGridProperty, CObject)

namespace {

constexpr char16_t kTrue[] = u"True";
constexpr char16_t kFalse[] = u"False";

}  // namespace

CMFCPropertyGridProperty::CMFCPropertyGridProperty(const CString& groupName, DWORD_PTR data, BOOL isValueList)
    : m_strName(groupName), m_dwData(data), m_bGroup(TRUE), m_bIsValueList(isValueList) {}

CMFCPropertyGridProperty::CMFCPropertyGridProperty(const CString& name, const COleVariant& value, PCXSTR description,
                                                   DWORD_PTR data, PCXSTR editMask, PCXSTR editTemplate,
                                                   PCXSTR validChars)
    : m_strName(name),
      m_strDescription(description),
      m_strEditMask(editMask),
      m_strEditTempl(editTemplate),
      m_strValidChars(validChars),
      m_varValue(value),
      m_varValueOrig(value),
      m_dwData(data) {
  if (value.vt == VT_BOOL) {
    AddOption(kTrue);
    AddOption(kFalse);
    m_bAllowEdit = FALSE;
  }
}

CMFCPropertyGridProperty::~CMFCPropertyGridProperty() {
  if (m_pWndList) m_pWndList->Forget(this);
  OnEndEdit();
  for (CMFCPropertyGridProperty* item : m_lstSubItems) {
    item->m_pParent = nullptr;
    delete item;
  }
}

void CMFCPropertyGridProperty::SetOwnerList(CMFCPropertyGridCtrl* list) {
  m_pWndList = list;
  for (CMFCPropertyGridProperty* item : m_lstSubItems) item->SetOwnerList(list);
}

BOOL CMFCPropertyGridProperty::AddSubItem(CMFCPropertyGridProperty* item) {
  if (!item || item == this || item->m_pParent) return FALSE;
  if (m_pWndList &&
      std::find(m_pWndList->m_lstProps.begin(), m_pWndList->m_lstProps.end(), item) != m_pWndList->m_lstProps.end()) {
    return FALSE;
  }
  item->m_pParent = this;
  item->SetOwnerList(m_pWndList);
  m_lstSubItems.push_back(item);
  return TRUE;
}

CMFCPropertyGridProperty* CMFCPropertyGridProperty::GetSubItem(int index) const {
  return (index < 0 || index >= GetSubItemsCount()) ? nullptr : m_lstSubItems[static_cast<size_t>(index)];
}

void CMFCPropertyGridProperty::Expand(BOOL expand) {
  if (m_bExpanded == expand) return;
  m_bExpanded = expand;
  if (m_pWndList && m_pWndList->m_hWnd) {
    m_pWndList->AdjustLayout();
    m_pWndList->Invalidate();
  }
}

CMFCPropertyGridProperty* CMFCPropertyGridProperty::FindSubItemByData(DWORD_PTR data, BOOL searchSubItems) const {
  for (CMFCPropertyGridProperty* item : m_lstSubItems) {
    if (item->m_dwData == data) return item;
    if (searchSubItems) {
      if (CMFCPropertyGridProperty* found = item->FindSubItemByData(data, TRUE)) return found;
    }
  }
  return nullptr;
}

// --- Value

void CMFCPropertyGridProperty::SetValue(const COleVariant& value) {
  m_varValue = value;
  if (m_pWndInPlace && m_pWndInPlace->m_hWnd) m_pWndInPlace->SetWindowText(FormatProperty());
  Redraw();
}

void CMFCPropertyGridProperty::ResetOriginalValue() {
  m_varValue = m_varValueOrig;
  for (CMFCPropertyGridProperty* item : m_lstSubItems) item->ResetOriginalValue();
}

BOOL CMFCPropertyGridProperty::IsValueChanged() const {
  if (m_bGroup) return FALSE;
  return m_varValue != m_varValueOrig;
}

BOOL CMFCPropertyGridProperty::AddOption(PCXSTR option, BOOL insertUnique) {
  const CString text(option);
  if (insertUnique && std::find(m_lstOptions.begin(), m_lstOptions.end(), text) != m_lstOptions.end()) return FALSE;
  m_lstOptions.push_back(text);
  m_dwFlags |= AFX_PROP_HAS_LIST;
  return TRUE;
}

void CMFCPropertyGridProperty::RemoveAllOptions() {
  m_lstOptions.clear();
  m_dwFlags &= ~static_cast<DWORD>(AFX_PROP_HAS_LIST);
}

PCXSTR CMFCPropertyGridProperty::GetOption(int index) const {
  return (index < 0 || index >= GetOptionCount()) ? nullptr : m_lstOptions[static_cast<size_t>(index)].GetString();
}

BOOL CMFCPropertyGridProperty::Enable(BOOL enable) {
  const BOOL previous = m_bEnabled;
  m_bEnabled = enable;
  if (previous != enable) Redraw();
  return previous;
}

void CMFCPropertyGridProperty::Show(BOOL show, BOOL adjustLayout) {
  if (m_bVisible == show) return;
  m_bVisible = show;
  if (adjustLayout && m_pWndList && m_pWndList->m_hWnd) {
    m_pWndList->AdjustLayout();
    m_pWndList->Invalidate();
  }
}

BOOL CMFCPropertyGridProperty::IsSelected() const { return m_pWndList && m_pWndList->GetCurSel() == this; }

void CMFCPropertyGridProperty::SetName(PCXSTR name, BOOL redraw) {
  m_strName = name;
  if (redraw) Redraw();
}

void CMFCPropertyGridProperty::Redraw() {
  if (m_pWndList && m_pWndList->m_hWnd && !m_Rect.IsRectEmpty()) m_pWndList->InvalidateRect(&m_Rect);
}

// --- Drawing

CString CMFCPropertyGridProperty::FormatProperty() {
  CString text;
  switch (m_varValue.vt) {
    case VT_BSTR:
      return static_cast<CString>(m_varValue);
    case VT_I4:
      text.Format(u"%d", static_cast<int>(m_varValue.lVal));
      return text;
    case VT_R8:
      text.Format(u"%g", m_varValue.dblVal);
      return text;
    case VT_BOOL:
      return CString(m_varValue.boolVal ? kTrue : kFalse);
    default:
      return static_cast<CString>(m_varValue);
  }
}

void CMFCPropertyGridProperty::OnDrawValue(CDC* dc, CRect rect) {
  rect.DeflateRect(3, 0, 2, 0);
  dc->DrawText(FormatProperty(), &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CMFCPropertyGridProperty::OnDrawButton(CDC* dc, CRect rect) {
  const bool controlBar = m_pWndList && m_pWndList->DrawControlBarColors();
  dc->FillSolidRect(&rect, controlBar ? afxGlobalData.clrBarFace : afxGlobalData.clrBtnFace);
  const COLORREF text = m_bEnabled ? afxGlobalData.clrBtnText : afxGlobalData.clrGrayedText;
  if (m_dwFlags & AFX_PROP_HAS_LIST) {
    // A small down arrow in the middle.
    const CPoint mid = rect.CenterPoint();
    for (int i = 0; i < 4; ++i) dc->FillSolidRect(mid.x - 3 + i, mid.y - 1 + i, 7 - 2 * i, 1, text);
  } else {
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(text);
    CRect textRect = rect;
    dc->DrawText(CString(u"..."), &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
  }
  CMFCVisualManager::GetInstance()->OnDrawButtonBorder(dc, rect, m_bButtonIsDown);
  if (m_bButtonIsFocused) {
    CRect focus = rect;
    focus.DeflateRect(2, 2);
    dc->DrawFocusRect(&focus);
  }
}

// --- Editing

BOOL CMFCPropertyGridProperty::TextToValue(const CString& text, VARTYPE type, COleVariant& value) {
  PCXSTR begin = text.GetString();
  PCXSTR end = begin;
  switch (type) {
    case VT_I4: {
      const LONG number = afx::wcstol(begin, &end, 10);
      if (end == begin) return FALSE;
      value = COleVariant(static_cast<long>(number));
      break;
    }
    case VT_R8: {
      const double number = afx::wcstod(begin, &end);
      if (end == begin) return FALSE;
      value = COleVariant(number);
      break;
    }
    case VT_BOOL:
      value = COleVariant(text == kTrue);
      return TRUE;
    default:
      value = COleVariant(text);
      return TRUE;
  }
  // Only white space may follow the number.
  while (*end == u' ' || *end == u'\t') ++end;
  return *end == 0;
}

BOOL CMFCPropertyGridProperty::OnUpdateValue() {
  if (!m_pWndInPlace || !m_pWndInPlace->m_hWnd) return FALSE;
  CString text;
  m_pWndInPlace->GetWindowText(text);
  COleVariant value;
  if (!TextToValue(text, m_varValue.vt == VT_EMPTY ? static_cast<VARTYPE>(VT_BSTR) : m_varValue.vt, value)) {
    return FALSE;
  }
  if (value == m_varValue) return TRUE;
  SetValue(value);
  if (m_pWndList) m_pWndList->OnPropertyChanged(this);
  return TRUE;
}

void CMFCPropertyGridProperty::AdjustInPlaceEditRect(CRect& edit, CRect& spin) {
  spin.SetRectEmpty();
  const int nameWidth = m_pWndList ? m_pWndList->GetLeftColumnWidth() : 0;
  edit = m_Rect;
  edit.left = m_Rect.left + nameWidth + 3;
  edit.top += 1;
  edit.bottom -= 1;
  if (!m_rectButton.IsRectEmpty()) edit.right = m_rectButton.left;
}

CComboBox* CMFCPropertyGridProperty::CreateCombo(CWnd* parent, CRect rect) {
  rect.bottom = rect.top + 400;
  auto* combo = new CComboBox;
  if (!combo->Create(WS_CHILD | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST | WS_VSCROLL, rect, parent,
                     AFX_PROPLIST_ID_INPLACE)) {
    delete combo;
    return nullptr;
  }
  return combo;
}

BOOL CMFCPropertyGridProperty::OnEdit(LPPOINT) {
  if (!m_pWndList || !m_pWndList->m_hWnd || m_bGroup) return FALSE;
  CRect edit, spin;
  AdjustInPlaceEditRect(edit, spin);
  DWORD style = WS_VISIBLE | WS_CHILD | ES_AUTOHSCROLL;
  if (!m_bAllowEdit) style |= ES_READONLY;
  auto* editor = new InPlaceEdit(m_pWndList->m_hWnd);
  if (!editor->Create(style, edit, m_pWndList, AFX_PROPLIST_ID_INPLACE)) {
    delete editor;
    return FALSE;
  }
  editor->SetFont(m_pWndList->GetFont(), FALSE);
  editor->SetWindowText(FormatProperty());
  editor->SetSel(0, -1);
  editor->SetFocus();
  m_pWndInPlace = editor;
  if (m_dwFlags & AFX_PROP_HAS_LIST) {
    CRect comboRect = m_Rect;
    comboRect.left = edit.left;
    m_pWndCombo = CreateCombo(m_pWndList, comboRect);
    if (m_pWndCombo) {
      m_pWndCombo->SetFont(m_pWndList->GetFont(), FALSE);
      for (const CString& option : m_lstOptions) m_pWndCombo->AddString(option);
      m_pWndCombo->SelectString(-1, FormatProperty());
    }
  }
  m_bInPlaceEdit = TRUE;
  return TRUE;
}

void CMFCPropertyGridProperty::OnSelectCombo() {
  if (!m_pWndCombo || !m_pWndCombo->m_hWnd || !m_pWndInPlace) return;
  const int index = m_pWndCombo->GetCurSel();
  if (index < 0) return;
  CString text;
  m_pWndCombo->GetLBText(index, text);
  m_pWndInPlace->SetWindowText(text);
  OnUpdateValue();
}

void CMFCPropertyGridProperty::OnClickButton(CPoint) {}

BOOL CMFCPropertyGridProperty::OnEndEdit() {
  m_bInPlaceEdit = FALSE;
  m_bButtonIsDown = FALSE;
  if (m_pWndCombo) {
    if (m_pWndCombo->m_hWnd) m_pWndCombo->DestroyWindow();
    delete m_pWndCombo;
    m_pWndCombo = nullptr;
  }
  if (m_pWndInPlace) {
    if (m_pWndInPlace->m_hWnd) m_pWndInPlace->DestroyWindow();
    delete m_pWndInPlace;
    m_pWndInPlace = nullptr;
  }
  return TRUE;
}
