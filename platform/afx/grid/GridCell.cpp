// The definitions of what GridCell.h declares (described there).
#include "afx/grid/GridCell.h"

#include "afx/grid/GridCtrl.h"
#include "afx/grid/InPlaceEdit.h"
#include "afx/win/afximagelist.h"

// --- CGridCellBase

IMPLEMENT_DYNAMIC(CGridCellBase, CObject)

CGridCellBase::CGridCellBase() = default;

CGridCellBase::~CGridCellBase() = default;

CFont* CGridCellBase::GetFont() const { return m_pGrid ? m_pGrid->GetFont() : nullptr; }

// Copies through SetText and GetText, so a cell type that overrides them takes part. The grid
// pointer and the editing flag stay behind: SetCellType sets the grid itself, and the new cell
// starts without an editor.
void CGridCellBase::CopyState(const CGridCellBase& other) {
  SetText(other.GetText());
  m_nImage = other.m_nImage;
  m_lParam = other.m_lParam;
  m_nState = other.m_nState;
  m_nFormat = other.m_nFormat;
  m_crBkClr = other.m_crBkClr;
  m_crFgClr = other.m_crFgClr;
}

// FALSE tells CGridCtrl::EditCell that no editor was opened, and it then forgets the cell it had
// noted as being edited.
BOOL CGridCellBase::Edit(int, int, CRect, CPoint, UINT, UINT) { return FALSE; }

void CGridCellBase::EndEdit() {}

void CGridCellBase::OnEndEdit() { m_bEditing = FALSE; }

CSize CGridCellBase::GetCellExtent(CDC* dc) {
  HGDIOBJ old = GetFont() ? ::SelectObject(dc->m_hDC, *GetFont()) : nullptr;
  const CString text = GetText();
  // Empty text is measured as one space, so an empty cell still gets the height of a text line.
  CSize size = dc->GetTextExtent(text.IsEmpty() ? CString(u" ") : text);
  if (old) ::SelectObject(dc->m_hDC, old);
  size.cx += 8;
  size.cy += 4;
  IMAGEINFO info{};
  if (m_pGrid && m_pGrid->GetImageList() && m_nImage >= 0 && m_pGrid->GetImageList()->GetImageInfo(m_nImage, &info)) {
    // Text 50 wide with an image 16 wide gives 50 + 8 + 16 + 2 = 76. GetTextRect takes away 16 + 3
    // + 2 + 2 = 23, which leaves 53 for the text. Change the margins in both methods together.
    size.cx += info.rcImage.right - info.rcImage.left + 2;
    size.cy = std::max<LONG>(size.cy, info.rcImage.bottom - info.rcImage.top + 2);
  }
  return size;
}

BOOL CGridCellBase::GetTextRect(LPRECT rect) {
  IMAGEINFO info{};
  if (m_pGrid && m_pGrid->GetImageList() && m_nImage >= 0 && m_pGrid->GetImageList()->GetImageInfo(m_nImage, &info)) {
    rect->left += info.rcImage.right - info.rcImage.left + 3;
  }
  rect->left += 2;
  rect->right -= 2;
  return TRUE;
}

void CGridCellBase::DrawImage(CDC* dc, CRect& rect) const {
  CImageList* images = m_pGrid ? m_pGrid->GetImageList() : nullptr;
  IMAGEINFO info{};
  if (!images || m_nImage < 0 || !images->GetImageInfo(m_nImage, &info)) return;
  const int h = info.rcImage.bottom - info.rcImage.top;
  // Centres the image vertically: one 16 high in a cell 20 high starts 2 below the top.
  images->Draw(dc, m_nImage, CPoint(rect.left + 1, rect.top + (rect.Height() - h) / 2), ILD_NORMAL);
}

BOOL CGridCellBase::Draw(CDC* dc, int, int, CRect rect, BOOL eraseBk) {
  const bool fixed = IsFixed();
  COLORREF back =
      fixed ? ::GetSysColor(COLOR_BTNFACE) : (m_crBkClr == CLR_DEFAULT ? ::GetSysColor(COLOR_WINDOW) : m_crBkClr);
  COLORREF fore = m_crFgClr == CLR_DEFAULT ? ::GetSysColor(COLOR_WINDOWTEXT) : m_crFgClr;
  // Fixed cells keep the button face colour even when selected, and their own background colour is
  // not used.
  if (!fixed && IsSelected()) {
    back = ::GetSysColor(COLOR_HIGHLIGHT);
    fore = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  if (eraseBk) dc->FillSolidRect(&rect, back);
  if (fixed) dc->Draw3dRect(&rect, ::GetSysColor(COLOR_3DHIGHLIGHT), ::GetSysColor(COLOR_3DSHADOW));
  CRect content = rect;
  DrawImage(dc, content);
  // While the cell is being edited its text is left out. OnEndEdit clears the flag, and the grid
  // then redraws the cell.
  if (!m_bEditing) {
    CRect textRect = rect;
    // Starts from the full cell rectangle because GetTextRect adds the image width itself.
    GetTextRect(&textRect);
    HGDIOBJ old = GetFont() ? ::SelectObject(dc->m_hDC, *GetFont()) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(fore);
    dc->DrawText(GetText(), -1, &textRect, m_nFormat | DT_NOPREFIX);
    if (old) ::SelectObject(dc->m_hDC, old);
  }
  if (IsFocused() && !fixed && !(m_pGrid && m_pGrid->GetListMode())) {
    CRect focus = rect;
    focus.DeflateRect(1, 1);
    dc->DrawFocusRect(&focus);
  }
  return TRUE;
}

// --- CGridCell

IMPLEMENT_DYNCREATE(CGridCell, CGridCellBase)

CGridCell::CGridCell() = default;

CGridCell::~CGridCell() = default;

DWORD CGridCell::EditStyle() const {
  const DWORD format = GetFormat();
  // Left alignment is the fallback because DT_LEFT is zero and cannot be tested as a bit.
  if (format & DT_RIGHT) return ES_RIGHT;
  if (format & DT_CENTER) return ES_CENTER;
  return ES_LEFT;
}

BOOL CGridCell::Edit(int row, int col, CRect rect, CPoint, UINT id, UINT ch) {
  if (m_bEditing) {
    // A second call during editing opens no new editor but passes the character to the one already
    // there.
    if (m_pEditWnd) m_pEditWnd->SendMessage(WM_CHAR, ch);
    return TRUE;
  }
  m_bEditing = TRUE;
  m_pEditWnd = new CInPlaceEdit(GetGrid(), rect, EditStyle(), id, row, col, GetText(), ch);
  return TRUE;
}

void CGridCell::EndEdit() {
  // The cast gives null when no editor is open, so the call then does nothing.
  if (auto* edit = dynamic_cast<CInPlaceEdit*>(m_pEditWnd)) edit->EndEdit();
}

void CGridCell::OnEndEdit() {
  m_bEditing = FALSE;
  // The pointer is only dropped, not deleted, because the editor window deletes itself.
  m_pEditWnd = nullptr;
}

// --- CGridCellNumeric

IMPLEMENT_DYNCREATE(CGridCellNumeric, CGridCell)

CGridCellNumeric::CGridCellNumeric() = default;

CGridCellNumeric::~CGridCellNumeric() = default;
