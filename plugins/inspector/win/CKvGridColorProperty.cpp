// The colour item of the grid: the definitions of what CKvGridColorProperty.h declares (described
// there).
#include "plugins/inspector/win/CKvGridColorProperty.h"

#include "plugins/inspector/win/CKvComboBoxes.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/document/KvColorServices.h"

#include "afx/win/afxdlgs.h"
#include "afx/win/afxgdi.h"

#include <set>

// Keeps the colour of a grid item in step with its drop-down list and the colour dialog. OnEdit
// fills the list, and OnSelectCombo hands a chosen colour to Take or, for the last entry, sends
// the grid's parent a message; OnColorDialog ends in Take as well. After construction only Take
// changes m_color, and it announces the change to the grid. The set of live items tells
// OnColorDialog whether its item outlived the dialog.
IMPLEMENT_DYNAMIC(CKvGridColorProperty, CMFCPropertyGridProperty)

namespace {

COLORREF RgbOf(const KcCmColor& color) { return static_cast<COLORREF>(Kv::kcedGetRGB(color) & 0xFFFFFFu); }

//! The colour items that exist: the grid may be refilled while the colour dialog runs.
std::set<const CKvGridColorProperty*>& LiveItems() {
  static std::set<const CKvGridColorProperty*> items;
  return items;
}

}  // namespace

CKvGridColorProperty::CKvGridColorProperty(const CString& name, const KcCmColor& color, PCXSTR description)
    : CMFCPropertyGridProperty(name, COleVariant(static_cast<long>(RgbOf(color))), description, 0),
      m_rgb(RgbOf(color)),
      m_rgbOrig(m_rgb),
      m_color(color) {
  LiveItems().insert(this);
}

CKvGridColorProperty::~CKvGridColorProperty() { LiveItems().erase(this); }

void CKvGridColorProperty::ResetOriginalValue() {
  CMFCPropertyGridProperty::ResetOriginalValue();
  m_rgb = m_rgbOrig;
}

BOOL CKvGridColorProperty::IsValueChanged() const { return m_rgb != m_rgbOrig; }

CString CKvGridColorProperty::FormatProperty() {
  if (m_bMulti) {
    return ML::GetLanguageString("ID_ARXOPE_MUILTTYPE", u"*多种*", nullptr);
  }
  CString name;
  unsigned long rgb = 0;
  Kv::kcedGetColorInformation(m_color, name, rgb);
  return name;
}

void CKvGridColorProperty::OnDrawValue(CDC* dc, CRect rect) {
  const int side = rect.Height();
  CRect text = rect;
  // A square as wide as the row is high is kept free on the left for the swatch. In a row 20
  // pixels high, deflating leaves 14 by 14, and moving the left and top edges makes it 13 by 13.
  text.left += side;
  CMFCPropertyGridProperty::OnDrawValue(dc, text);
  CRect swatch(rect.left, rect.top, rect.left + side, rect.bottom);
  swatch.DeflateRect(3, 3);
  swatch.left += 1;
  swatch.top += 1;
  dc->FillSolidRect(&swatch, m_bMulti ? RGB(255, 255, 255) : m_rgb);
  dc->Draw3dRect(&swatch, RGB(0, 0, 0), RGB(0, 0, 0));
}

BOOL CKvGridColorProperty::OnUpdateValue() { return m_pWndInPlace != nullptr; }

void CKvGridColorProperty::AdjustInPlaceEditRect(CRect& edit, CRect& spin) {
  spin.SetRectEmpty();
  edit = m_Rect;
  edit.top += 2;
  edit.bottom -= 2;
  if (m_pWndList != nullptr) {
    // Begins past the name column and the swatch's square, so the edit does not cover the swatch:
    // at a row height of 20 that is 23 pixels into the value column.
    edit.left = m_pWndList->GetListRect().left + m_pWndList->GetLeftColumnWidth() + m_Rect.Height() - 1 + 4;
  }
  if (!m_rectButton.IsRectEmpty()) {
    edit.right = m_rectButton.left;
  }
}

CComboBox* CKvGridColorProperty::CreateCombo(CWnd* parent, CRect rect) {
  // The height given to a drop-down list includes its dropped part, so the row's own height would
  // leave no room for entries.
  rect.bottom = rect.top + 400;
  auto* combo = new CMyColorComboBox;
  if (!combo->Create(WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, rect, parent, AFX_PROPLIST_ID_INPLACE)) {
    delete combo;
    return nullptr;
  }
  return combo;
}

BOOL CKvGridColorProperty::OnEdit(LPPOINT point) {
  if (!CMFCPropertyGridProperty::OnEdit(point)) {
    return FALSE;
  }
  // Must follow the base call, which is what starts the edit and its list.
  if (auto* colors = dynamic_cast<CMyColorComboBox*>(m_pWndCombo)) {
    colors->FillColors(m_color);
  }
  return TRUE;
}

void CKvGridColorProperty::OnSelectCombo() {
  auto* colors = dynamic_cast<CMyColorComboBox*>(m_pWndCombo);
  if (m_pWndInPlace == nullptr || colors == nullptr || colors->GetSafeHwnd() == nullptr) {
    return;
  }
  const int index = colors->GetCurSel();
  if (index < 0) {
    return;
  }
  CString text;
  colors->GetLBText(index, text);
  const KcCmColor color = colors->GetItemColor(index);
  // The top byte holds the colour method. This entry is a command and no colour, so the item keeps
  // its colour and Take is not called.
  if (color.color() >> 24 == CMyColorComboBox::kSelectColorMethod) {
    if (m_pWndList != nullptr && m_pWndList->GetParent() != nullptr) {
      m_pWndList->GetParent()->SendMessage(kChooseColorMessage, 0, reinterpret_cast<LPARAM>(this));
    }
    return;
  }
  m_pWndInPlace->SetWindowText(text);
  Take(color);
}

void CKvGridColorProperty::Take(const KcCmColor& color) {
  const bool differs = color.color() != m_color.color();
  m_color = color;
  m_rgb = RgbOf(color);
  // Taken before m_bMulti is cleared: for a row of several colours, choosing the very colour in
  // m_color must still be announced. The new state is complete before OnPropertyChanged runs.
  const bool announce = differs || m_bMulti;
  m_bMulti = false;
  if (announce && m_pWndList != nullptr) {
    m_pWndList->OnPropertyChanged(this);
  }
}

void CKvGridColorProperty::OnColorDialog() {
  if (m_pWndInPlace == nullptr || dynamic_cast<CMyColorComboBox*>(m_pWndCombo) == nullptr) {
    return;
  }
  CColorDialog dialog(0, 0, Tarvo::GetTarvoWnd(nullptr));
  // DoModal runs a message loop in which this item may be deleted. The set is asked by address
  // alone, and only then is a member read; the other order would touch a deleted object.
  if (dialog.DoModal() != IDOK || LiveItems().count(this) == 0 || m_pWndInPlace == nullptr) {
    return;
  }
  const COLORREF chosen = dialog.GetColor();
  KcCmColor color;
  color.setRGB(GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
  Take(color);
  Redraw();
}
