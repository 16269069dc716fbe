// CListBoxST: row pictures kept beside the rows, drawn from the image list.
#include "afx/stctrl/ListBoxST.h"

#include "afx/win/afximagelist.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CListBoxST, CListBox)

BEGIN_MESSAGE_MAP(CListBoxST, CListBox)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CListBoxST::CListBoxST() = default;
CListBoxST::~CListBoxST() = default;

int CListBoxST::RowHeight() const {
  int height = 0;
  if (m_hWnd != nullptr) {
    HDC dc = ::GetDC(m_hWnd);
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ old = ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    height = tm.tmHeight + 2;
  }
  int cx = 0, cy = 0;
  if (m_pImageList != nullptr && ImageList_GetIconSize(m_pImageList->m_hImageList, &cx, &cy)) {
    height = std::max(height, cy + 2);
  }
  return height;
}

void CListBoxST::SetImageList(CImageList* list) {
  m_pImageList = list;
  if (m_hWnd == nullptr) return;
  const int height = RowHeight();
  if (GetItemHeight(0) < height) SetItemHeight(0, static_cast<UINT>(height));
  Invalidate();
}

int CListBoxST::AddString(PCXSTR text, int image) {
  const int index = CListBox::AddString(text);
  if (index >= 0)
    m_images.insert(m_images.begin() + std::min<size_t>(static_cast<size_t>(index), m_images.size()), image);
  return index;
}

int CListBoxST::InsertString(int index, PCXSTR text, int image) {
  const int at = CListBox::InsertString(index, text);
  if (at >= 0) m_images.insert(m_images.begin() + std::min<size_t>(static_cast<size_t>(at), m_images.size()), image);
  return at;
}

int CListBoxST::DeleteString(int index) {
  const int left = CListBox::DeleteString(static_cast<UINT>(index));
  if (left >= 0 && index >= 0 && static_cast<size_t>(index) < m_images.size()) m_images.erase(m_images.begin() + index);
  return left;
}

void CListBoxST::ResetContent() {
  CListBox::ResetContent();
  m_images.clear();
}

void CListBoxST::SetImage(int index, int image, BOOL repaint) {
  if (index < 0 || static_cast<size_t>(index) >= m_images.size()) return;
  m_images[static_cast<size_t>(index)] = image;
  if (repaint && m_hWnd != nullptr) {
    RECT r{};
    if (GetItemRect(index, &r) != LB_ERR) InvalidateRect(&r);
  }
}

void CListBoxST::GetImage(int index, int* image) const {
  if (image == nullptr) return;
  *image = (index >= 0 && static_cast<size_t>(index) < m_images.size()) ? m_images[static_cast<size_t>(index)] : -1;
}

void CListBoxST::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = static_cast<UINT>(RowHeight()); }

void CListBoxST::DrawItem(LPDRAWITEMSTRUCT dis) {
  const int index = static_cast<int>(dis->itemID);
  if (index < 0) return;
  HDC dc = dis->hDC;
  const RECT& r = dis->rcItem;
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  const bool disabled = (dis->itemState & ODS_DISABLED) != 0 || !IsWindowEnabled();
  ::SetBkColor(dc, ::GetSysColor(selected && !disabled ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  int textLeft = r.left + 2;
  int cx = 0, cy = 0;
  if (m_pImageList != nullptr && ImageList_GetIconSize(m_pImageList->m_hImageList, &cx, &cy)) {
    int image = -1;
    GetImage(index, &image);
    if (image >= 0 && image < m_pImageList->GetImageCount()) {
      const int y = r.top + (r.bottom - r.top - cy) / 2;
      ImageList_Draw(m_pImageList->m_hImageList, image, dc, r.left + 2, y,
                     disabled ? (ILD_TRANSPARENT | ILD_BLEND50) : ILD_TRANSPARENT);
    }
    textLeft += cx + 4;  // rows without a picture start their text at the same place
  }
  CString text;
  GetText(index, text);
  RECT textRect{textLeft, r.top, r.right, r.bottom};
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(disabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  ::DrawTextW(dc, afx::W(text.GetString()), text.GetLength(), &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if ((dis->itemState & ODS_FOCUS) && (dis->itemAction & (ODA_FOCUS | ODA_DRAWENTIRE))) ::DrawFocusRect(dc, &r);
}

void CListBoxST::OnDestroy() {
  m_images.clear();
  CListBox::OnDestroy();
}
