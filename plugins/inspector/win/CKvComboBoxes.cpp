// The property editor's owner-drawn lists: the definitions of what CKvComboBoxes.h declares
// (described there). The style, the item text and its drawing and the colour swatch are the control's
// picker boxes' own (KvComboDraw).
#include "plugins/inspector/win/CKvComboBoxes.h"

#include "control/window/win/KvPropertyComboBoxes.h"

#include "drawing/document/KvColorServices.h"

namespace {

// Draws the two lists and fills the colour list. Both Create methods pass the caller's style
// through KvComboDraw::Style. A colour entry keeps its colour as one word in the item data:
// AddColor stores it, and GetItemColor rebuilds the colour for drawing and for the grid item that
// reads the choice.
constexpr int kItemHeight = 16;
constexpr int kColorTextLeft = 20;

CString NameOf(const KcCmColor& color) {
  CString name;
  unsigned long rgb = 0;
  Kv::kcedGetColorInformation(color, name, rgb);
  return name;
}

}  // namespace

BOOL CKvComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CComboBox::Create(KvComboDraw::Style(style), rect, parent, id);
}

// A window that is attached to the class did not come through Create, so its style is adjusted on
// the existing handle.
void CKvComboBox::PreSubclassWindow() {
  CComboBox::PreSubclassWindow();
  const auto style = static_cast<DWORD>(::GetWindowLongW(GetSafeHwnd(), GWL_STYLE));
  ::SetWindowLongW(GetSafeHwnd(), GWL_STYLE, static_cast<LONG>(KvComboDraw::Style(style)));
}

void CKvComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  const CRect item(dis->rcItem);
  dc->FillSolidRect(&item, ::GetSysColor(COLOR_WINDOW));
  CString text;
  KvComboDraw::ItemText(*this, *dis, text);
  KvComboDraw::Text(*dc, *dis, static_cast<int>(dis->itemID), text, 0, false);
}

void CKvComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kItemHeight; }

int CKvComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return -1; }

BOOL CMyColorComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CComboBox::Create(KvComboDraw::Style(style), rect, parent, id);
}

// A negative result of AddString is an error code; it is passed on, and no item data is set.
int CMyColorComboBox::AddColor(const KcCmColor& color) {
  const int index = AddString(NameOf(color).GetString());
  if (index >= 0) {
    SetItemData(index, static_cast<DWORD_PTR>(color.color()));
  }
  return index;
}

int CMyColorComboBox::AddColorIndex(int index) {
  KcCmColor color;
  color.setColorIndex(static_cast<std::uint16_t>(index));
  return AddColor(color);
}

KcCmColor CMyColorComboBox::GetItemColor(int index) const {
  KcCmColor color;
  color.setColor(static_cast<std::uint32_t>(GetItemData(index)));
  return color;
}

void CMyColorComboBox::FillColors(const KcCmColor& color) {
  ResetContent();
  for (const int index : {256, 0, 1, 2, 3, 4, 5, 6, 7}) {
    AddColorIndex(index);
  }
  // The search starts at the top and accepts a name that merely begins with the text. Only when it
  // finds nothing is the colour appended and selected.
  if (SelectString(-1, NameOf(color).GetString()) < 0) {
    SetCurSel(AddColor(color));
  }
  KcCmColor select;
  // The method sits in the top byte: 9 << 24 is 0x09000000. The entry is added after the search,
  // so it stays last and cannot be the one selected here.
  select.setColor(kSelectColorMethod << 24);
  AddColor(select);
}

void CMyColorComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kItemHeight; }

void CMyColorComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  const CRect item(dis->rcItem);
  dc->FillSolidRect(&item, ::GetSysColor(COLOR_WINDOW));
  CString text;
  const int index = KvComboDraw::ItemText(*this, *dis, text);
  if (index >= 0) {
    const KcCmColor color = GetItemColor(index);
    CString name;
    unsigned long rgb = 0xFFFFFF;
    Kv::kcedGetColorInformation(color, name, rgb);
    KvComboDraw::ColorSwatch(*dc, item, color, rgb);
  }
  KvComboDraw::Text(*dc, *dis, static_cast<int>(dis->itemID), text, kColorTextLeft, false);
}
