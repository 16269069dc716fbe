// The definitions of what KvGridCells.h declares (described there).
#include "base/win/KvGridCells.h"

#include "base/KvGridCellRules.h"
#include "base/win/KvInPlaceEditors.h"

#include "afx/grid/GridCtrl.h"
#include "afx/win/afximagelist.h"

// --- CGridCellColor

IMPLEMENT_DYNCREATE(CGridCellColor, CGridCell)

CGridCellColor::CGridCellColor() = default;

CGridCellColor::~CGridCellColor() = default;

COLORREF CGridCellColor::GetColor(PCXSTR text) { return KvGridCellRules::ColorFromText(text); }

BOOL CGridCellColor::Draw(CDC* dc, int row, int col, CRect rect, BOOL eraseBk) {
  const BOOL drawn = CGridCell::Draw(dc, row, col, rect, eraseBk);
  CRect swatch(KvGridCellRules::SwatchRect(rect));
  dc->FillSolidRect(&swatch, m_crColor);
  CBrush black(RGB(0, 0, 0));
  dc->FrameRect(&swatch, &black);
  return drawn;
}

BOOL CGridCellColor::GetTextRect(LPRECT rect) {
  const RECT swatch = KvGridCellRules::SwatchRect(*rect);
  CGridCell::GetTextRect(rect);
  rect->left = swatch.right + 1;
  return TRUE;
}

// --- CGridCellColorEx

IMPLEMENT_DYNCREATE(CGridCellColorEx, CGridCellColor)

CGridCellColorEx::CGridCellColorEx() = default;

CGridCellColorEx::~CGridCellColorEx() = default;

BOOL CGridCellColorEx::Edit(int row, int col, CRect rect, CPoint, UINT id, UINT ch) {
  if (m_bEditing) {
    if (m_pEditWnd) m_pEditWnd->SendMessage(WM_CHAR, ch);
    return TRUE;
  }
  m_bEditing = TRUE;
  m_pEditWnd = new CInPlaceButton2(GetGrid(), rect, 0, id, row, col, GetText(), ch);
  return TRUE;
}

void CGridCellColorEx::EndEdit() {
  if (auto* button = dynamic_cast<CInPlaceButton2*>(m_pEditWnd)) button->EndEdit();
}

// --- CGridCellEdit, CGridCellEditEx

IMPLEMENT_DYNCREATE(CGridCellEdit, CGridCell)

CGridCellEdit::CGridCellEdit() = default;

CGridCellEdit::~CGridCellEdit() = default;

IMPLEMENT_DYNCREATE(CGridCellEditEx, CGridCellEdit)

CGridCellEditEx::CGridCellEditEx() = default;

CGridCellEditEx::~CGridCellEditEx() = default;

BOOL CGridCellEditEx::Edit(int row, int col, CRect rect, CPoint, UINT id, UINT ch) {
  if (m_bEditing) {
    if (m_pEditWnd) m_pEditWnd->SendMessage(WM_CHAR, ch);
    return TRUE;
  }
  m_bEditing = TRUE;
  m_pEditWnd = new CInPlaceEditEx(GetGrid(), rect, EditStyle(), id, row, col, GetText(), ch);
  return TRUE;
}

// --- CGridCellComboSimple

IMPLEMENT_DYNCREATE(CGridCellComboSimple, CGridCell)

CGridCellComboSimple::CGridCellComboSimple() = default;

CGridCellComboSimple::~CGridCellComboSimple() = default;

void CGridCellComboSimple::SetOptions(const CStringArray& options) {
  m_Strings.RemoveAll();
  for (INT_PTR i = 0; i < options.GetSize(); ++i) m_Strings.Add(options[i]);
}

CSize CGridCellComboSimple::GetCellExtent(CDC* dc) {
  CSize size = CGridCell::GetCellExtent(dc);
  size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
  size.cy = std::max<LONG>(size.cy, ::GetSystemMetrics(SM_CYHSCROLL));
  return size;
}

BOOL CGridCellComboSimple::Edit(int row, int col, CRect rect, CPoint, UINT id, UINT ch) {
  if (m_bEditing) {
    if (m_pEditWnd) m_pEditWnd->SendMessage(WM_CHAR, ch);
    return TRUE;
  }
  m_bEditing = TRUE;
  // Right of the cell's image, in a field as high as a horizontal scroll bar centred in the cell.
  CImageList* images = GetGrid() ? GetGrid()->GetImageList() : nullptr;
  IMAGEINFO info{};
  if (images && GetImage() >= 0 && images->GetImageInfo(GetImage(), &info)) {
    const int width = rect.Width();
    rect.left += info.rcImage.right - info.rcImage.left + 1;
    rect.right -= 1;
    if (rect.right < rect.left) rect.right = rect.left + width;
    const int height = rect.Height();
    rect.top += (height - ::GetSystemMetrics(SM_CYHSCROLL)) / 2;
    if (rect.bottom < rect.top) rect.bottom = rect.top + height;
  }
  m_pEditWnd = new CInPlaceListSimple(GetGrid(), rect, m_dwStyle, id, row, col, GetTextClr(), GetBackClr(), m_Strings,
                                      GetText(), ch);
  return TRUE;
}

void CGridCellComboSimple::EndEdit() {
  if (auto* list = dynamic_cast<CInPlaceListSimple*>(m_pEditWnd)) list->EndEdit();
}

CWnd* CGridCellComboSimple::GetEditWnd() const {
  auto* list = dynamic_cast<CInPlaceListSimple*>(m_pEditWnd);
  if (!list || (m_dwStyle & 0x3) == CBS_DROPDOWNLIST) return nullptr;
  return &list->m_edit;
}

// --- CGridCellCheckCombo

IMPLEMENT_DYNCREATE(CGridCellCheckCombo, CGridCell)

CGridCellCheckCombo::CGridCellCheckCombo() = default;

CGridCellCheckCombo::~CGridCellCheckCombo() = default;

void CGridCellCheckCombo::SetOptions(const CStringArray& options) {
  m_Strings.RemoveAll();
  for (INT_PTR i = 0; i < options.GetSize(); ++i) m_Strings.Add(options[i]);
}

CSize CGridCellCheckCombo::GetCellExtent(CDC* dc) {
  CSize size = CGridCell::GetCellExtent(dc);
  size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
  size.cy += ::GetSystemMetrics(SM_CYHSCROLL);
  return size;
}

BOOL CGridCellCheckCombo::Draw(CDC* dc, int row, int col, CRect rect, BOOL eraseBk) {
  const int bw = ::GetSystemMetrics(SM_CXVSCROLL), bh = ::GetSystemMetrics(SM_CYHSCROLL);
  const bool button =
      GetGrid() && GetGrid()->IsEditable() && !IsReadOnly() && !IsEditing() && rect.Height() > bh && rect.Width() > bw;
  if (!button) return CGridCell::Draw(dc, row, col, rect, eraseBk);
  CRect arrow(rect.right - bw, rect.top, rect.right, rect.top + bh);
  CRect textArea = rect;
  textArea.right = arrow.left;
  const BOOL drawn = CGridCell::Draw(dc, row, col, textArea, eraseBk);
  dc->DrawFrameControl(&arrow, DFC_SCROLL, DFCS_SCROLLDOWN);
  return drawn;
}

BOOL CGridCellCheckCombo::Edit(int row, int col, CRect rect, CPoint, UINT id, UINT ch) {
  if (m_bEditing) {
    if (m_pEditWnd) m_pEditWnd->SendMessage(WM_CHAR, ch);
    return TRUE;
  }
  m_bEditing = TRUE;
  m_pEditWnd = new CInPlaceCheckList(GetGrid(), rect, m_dwStyle, id, row, col, GetTextClr(), GetBackClr(), m_Strings,
                                     GetText(), ch);
  return TRUE;
}

void CGridCellCheckCombo::EndEdit() {
  if (auto* list = dynamic_cast<CInPlaceCheckList*>(m_pEditWnd)) list->EndEdit();
}

CWnd* CGridCellCheckCombo::GetEditWnd() const {
  auto* list = dynamic_cast<CInPlaceCheckList*>(m_pEditWnd);
  if (!list || (m_dwStyle & 0x3) == CBS_DROPDOWNLIST || !list->m_edit.m_hWnd) return nullptr;
  return &list->m_edit;
}
