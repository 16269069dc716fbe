// A test double that reads a property grid's items and drives its editing as a user would.
#include "afx/test/win/PropertyGridDriver.h"

namespace afx::test {

std::vector<CString> PropertyGridDriver::options(const CMFCPropertyGridProperty& item) {
  std::vector<CString> list;
  for (int i = 0; i < item.GetOptionCount(); ++i) list.emplace_back(item.GetOption(i));
  return list;
}

void PropertyGridDriver::pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (msg.message == WM_QUIT) return;
    AfxPumpMessage();
  }
}

void PropertyGridDriver::click(CPoint point) {
  // Activation and focus changes still queued would otherwise reach the editor after it opened.
  pump();
  m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

bool PropertyGridDriver::beginEdit(CMFCPropertyGridProperty& item) {
  m_grid.EnsureVisible(&item, TRUE);
  const CRect rect = item.m_Rect;
  if (rect.IsRectEmpty()) return false;
  const int right = item.m_rectButton.IsRectEmpty() ? rect.right : item.m_rectButton.left;
  click(CPoint((rect.left + m_grid.GetLeftColumnWidth() + right) / 2, rect.CenterPoint().y));
  return item.m_bInPlaceEdit && item.m_pWndInPlace != nullptr;
}

CString PropertyGridDriver::typeValue(CMFCPropertyGridProperty& item, PCXSTR text) {
  CString result;
  if (!item.m_pWndInPlace) return result;
  item.m_pWndInPlace->SendMessage(EM_SETSEL, 0, -1);
  for (PCXSTR p = text; *p; ++p) item.m_pWndInPlace->SendMessage(WM_CHAR, *p, 1);
  item.m_pWndInPlace->GetWindowText(result);
  return result;
}

void PropertyGridDriver::pressEnter(CMFCPropertyGridProperty& item) {
  if (!item.m_pWndInPlace) return;
  item.m_pWndInPlace->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  pump();
}

bool PropertyGridDriver::chooseOption(CMFCPropertyGridProperty& item, PCXSTR option) {
  if (!item.m_bInPlaceEdit && !beginEdit(item)) return false;
  CComboBox* combo = item.m_pWndCombo;
  if (!combo) return false;
  const int index = combo->FindStringExact(-1, option);
  if (index < 0) return false;
  combo->SetCurSel(index);
  m_grid.SendMessage(WM_COMMAND, MAKEWPARAM(combo->GetDlgCtrlID(), CBN_SELENDOK),
                     reinterpret_cast<LPARAM>(combo->m_hWnd));
  return true;
}

bool PropertyGridDriver::clickButton(CMFCPropertyGridProperty& item) {
  m_grid.EnsureVisible(&item, TRUE);
  if (item.m_rectButton.IsRectEmpty()) return false;
  click(item.m_rectButton.CenterPoint());
  return true;
}

}  // namespace afx::test
