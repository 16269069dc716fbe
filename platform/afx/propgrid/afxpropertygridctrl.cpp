// The property grid control: layout of the shown rows, drawing, selection, scrolling, and the start and
// end of in-place editing.
#include "afx/propgrid/afxpropertygridctrl.h"

#include "afx/propgrid/afxpropertygridproperty_p.h"
#include "afx/propgrid/afxvisualmanager.h"

#include <algorithm>

// Lays out a tree of items as equal-height rows and edits one of them in place. AdjustLayout
// flattens the visible tree into m_rows and gives the rows on screen their rectangles; drawing,
// hit testing and keys then work from that list, so a change to the tree, font or size needs a new
// layout. Editing belongs to the selected item: EditItem opens the editor and EndEditItem takes
// its text and closes it, which happens before the selection or scroll position moves. Taking a
// value can notify the owner synchronously, and the owner may remove items, so the pointers m_pSel
// and m_pPressed are compared again after such calls.
UINT AFX_WM_PROPERTY_CHANGED = ::RegisterWindowMessageW(L"AFX_WM_PROPERTY_CHANGED");

IMPLEMENT_DYNAMIC(CMFCPropertyGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CMFCPropertyGridCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_MESSAGE(WM_VSCROLL, OnVScroll)
ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
ON_MESSAGE(WM_SETFONT, OnSetFontMsg)
ON_MESSAGE(WM_GETFONT, OnGetFontMsg)
ON_MESSAGE(afx::propgrid::kEndEditMessage, OnEndEditMsg)
END_MESSAGE_MAP()

CMFCPropertyGridCtrl::CMFCPropertyGridCtrl() { UpdateFonts(nullptr); }

CMFCPropertyGridCtrl::~CMFCPropertyGridCtrl() {
  EndEditItem(FALSE);
  // The window goes before the items, so no paint or input message can reach a deleted item.
  if (m_hWnd) DestroyWindow();
  std::vector<CMFCPropertyGridProperty*> items;
  // The list is emptied first, so code that reaches the grid while an item is being deleted finds
  // no half-deleted entries in it.
  items.swap(m_lstProps);
  for (CMFCPropertyGridProperty* item : items) delete item;
}

BOOL CMFCPropertyGridCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // WS_CLIPCHILDREN keeps the grid's own painting from drawing over the open editor, which is a
  // child window.
  if (!CWnd::Create(nullptr, u"", style | WS_VSCROLL | WS_CLIPCHILDREN, rect, parent, id)) return FALSE;
  AdjustLayout();
  return TRUE;
}

// --- Items

int CMFCPropertyGridCtrl::AddProperty(CMFCPropertyGridProperty* item, BOOL redraw, BOOL adjustLayout) {
  // An item may sit in one place of the tree, since its holder deletes it. A sub-item or an item
  // already in the list is refused, as a second entry would mean deleting it twice.
  if (!item || item->m_pParent || std::find(m_lstProps.begin(), m_lstProps.end(), item) != m_lstProps.end()) {
    return -1;
  }
  m_lstProps.push_back(item);
  item->SetOwnerList(this);
  if (adjustLayout) AdjustLayout();
  if (redraw && m_hWnd) Invalidate();
  return static_cast<int>(m_lstProps.size()) - 1;
}

void CMFCPropertyGridCtrl::RemoveAll() {
  EndEditItem(FALSE);
  // Selection, pressed item and rows are plain pointers into the tree, so they are dropped before
  // the items they point to are deleted.
  m_pSel = nullptr;
  m_pPressed = nullptr;
  std::vector<CMFCPropertyGridProperty*> items;
  items.swap(m_lstProps);
  m_rows.clear();
  for (CMFCPropertyGridProperty* item : items) delete item;
  m_nScrollRow = 0;
  AdjustLayout();
  if (m_hWnd) Invalidate();
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::GetProperty(int index) const {
  return (index < 0 || index >= GetPropertyCount()) ? nullptr : m_lstProps[static_cast<size_t>(index)];
}

// Returns the first match in tree order: an item is tested before its sub-items, and a whole
// branch before the next top-level item. If several items carry the same data, the later ones are
// not reached.
CMFCPropertyGridProperty* CMFCPropertyGridCtrl::FindItemByData(DWORD_PTR data, BOOL searchSubItems) const {
  for (CMFCPropertyGridProperty* item : m_lstProps) {
    if (item->m_dwData == data) return item;
    if (searchSubItems) {
      if (CMFCPropertyGridProperty* found = item->FindSubItemByData(data, TRUE)) return found;
    }
  }
  return nullptr;
}

// Compares addresses without reading through the pointer, so it also works for an item whose
// destruction has begun. Clearing m_pPressed is what tells OnLButtonDown that the item vanished
// during its button click.
void CMFCPropertyGridCtrl::Forget(const CMFCPropertyGridProperty* item) {
  if (m_pSel == item) m_pSel = nullptr;
  if (m_pPressed == item) m_pPressed = nullptr;
  m_rows.erase(std::remove(m_rows.begin(), m_rows.end(), item), m_rows.end());
}

int CMFCPropertyGridCtrl::DepthOf(const CMFCPropertyGridProperty* item) const {
  int depth = 0;
  for (const CMFCPropertyGridProperty* p = item->m_pParent; p; p = p->m_pParent) ++depth;
  return depth;
}

// --- Layout

namespace {

// Adds the item and then its branch, parents before children. A hidden item hides its whole
// branch, while a collapsed one still contributes its own row.
void CollectShown(CMFCPropertyGridProperty* item, std::vector<CMFCPropertyGridProperty*>& rows) {
  if (!item->IsVisible()) return;
  rows.push_back(item);
  if (!item->IsExpanded()) return;
  for (int i = 0; i < item->GetSubItemsCount(); ++i) CollectShown(item->GetSubItem(i), rows);
}

// An empty m_Rect marks an item as having no row on screen; DrawAll and the editor check in
// AdjustLayout rely on it. Collapsed and hidden branches are cleared too, otherwise they would
// keep rectangles from an earlier layout.
void ClearRects(CMFCPropertyGridProperty* item) {
  item->m_Rect.SetRectEmpty();
  item->m_rectButton.SetRectEmpty();
  for (int i = 0; i < item->GetSubItemsCount(); ++i) ClearRects(item->GetSubItem(i));
}

}  // namespace

void CMFCPropertyGridCtrl::CollectRows(std::vector<CMFCPropertyGridProperty*>& rows) const {
  rows.clear();
  for (CMFCPropertyGridProperty* item : m_lstProps) CollectShown(item, rows);
}

void CMFCPropertyGridCtrl::AdjustLayout() {
  CollectRows(m_rows);
  for (CMFCPropertyGridProperty* item : m_lstProps) ClearRects(item);
  // Without a window there is no client area to divide, but m_rows is already up to date; Create
  // runs the layout again.
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  m_rectHeader.SetRectEmpty();
  m_rectDescription.SetRectEmpty();
  m_rectList = client;
  if (m_bHeaderCtrl) {
    m_rectHeader.SetRect(client.left, client.top, client.right, client.top + m_nRowHeight + 2);
    m_rectList.top = m_rectHeader.bottom;
  }
  if (m_bDescriptionArea) {
    // Three rows plus a margin, but at most half of what the header left. With 18-pixel rows that
    // is 60, or 50 when the remaining height is 100.
    const int height = std::min(3 * m_nRowHeight + 6, std::max(0, static_cast<int>(m_rectList.Height()) / 2));
    m_rectDescription.SetRect(client.left, client.bottom - height, client.right, client.bottom);
    m_rectList.bottom = m_rectDescription.top;
  }
  // Until SetLeftColumnWidth is called, the split follows the window at half its width.
  if (!m_bLeftColumnSet) m_nLeftColumnWidth = m_rectList.Width() / 2;
  const int rows = static_cast<int>(m_rows.size());
  const int page = std::max(1, static_cast<int>(m_rectList.Height()) / m_nRowHeight);
  // Callers may ask for any row; it is limited here so that the last page stays full. With 20 rows
  // and a page of 5 the highest first row is 15.
  m_nScrollRow = std::clamp(m_nScrollRow, 0, std::max(0, rows - page));
  // The test uses <= to lay out one row beyond the full page, for the partly visible one at the
  // bottom. A list 100 high with 18-pixel rows has a page of 5, and the sixth row covers 90 to
  // 108.
  for (int i = m_nScrollRow; i < rows && i - m_nScrollRow <= page; ++i) {
    CMFCPropertyGridProperty* item = m_rows[static_cast<size_t>(i)];
    const int top = m_rectList.top + (i - m_nScrollRow) * m_nRowHeight;
    item->m_Rect.SetRect(m_rectList.left, top, m_rectList.right, top + m_nRowHeight);
    if (!item->IsGroup() && (item->m_dwFlags & (AFX_PROP_HAS_LIST | AFX_PROP_HAS_BUTTON))) {
      item->m_rectButton.SetRect(item->m_Rect.right - m_nRowHeight, top, item->m_Rect.right, top + m_nRowHeight);
    }
  }
  SCROLLINFO si{sizeof(si),
                SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                0,
                std::max(0, rows - 1),
                static_cast<UINT>(page),
                m_nScrollRow,
                0};
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
  // An open editor follows its row, and closes when the row scrolled away.
  if (m_pSel && m_pSel->m_bInPlaceEdit) {
    if (m_pSel->m_Rect.IsRectEmpty()) {
      // Taking the text may notify the owner, so this comes after the rows and the scroll bar are
      // complete.
      EndEditItem(TRUE);
    } else if (m_pSel->m_pWndInPlace && m_pSel->m_pWndInPlace->m_hWnd) {
      CRect edit, spin;
      m_pSel->AdjustInPlaceEditRect(edit, spin);
      m_pSel->m_pWndInPlace->MoveWindow(&edit);
    }
  }
}

void CMFCPropertyGridCtrl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  AdjustLayout();
  Invalidate();
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::HitTest(CPoint point) const {
  if (!m_rectList.PtInRect(point)) return nullptr;
  // Computed from the row height, without looking at the items' rectangles. With the list top at
  // 20, 18-pixel rows and row 3 shown first, y = 60 gives 3 + 40 / 18 = 5. The area below the last
  // row gives null.
  const int row = m_nScrollRow + (point.y - m_rectList.top) / m_nRowHeight;
  return row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(row)] : nullptr;
}

// Scrolling closes an open editor and takes its text before the rows move. The row may lie past
// the end, as AdjustLayout limits it.
void CMFCPropertyGridCtrl::SetScrollRow(int row) {
  EndEditItem(TRUE);
  m_nScrollRow = row;
  AdjustLayout();
  if (m_hWnd) Invalidate(FALSE);
}

void CMFCPropertyGridCtrl::EnsureVisible(CMFCPropertyGridProperty* item, BOOL expandParents) {
  if (!item) return;
  if (expandParents) {
    // Sets the flags directly, so that one layout below covers all the parents.
    for (CMFCPropertyGridProperty* p = item->m_pParent; p; p = p->m_pParent) p->m_bExpanded = TRUE;
  }
  AdjustLayout();
  const auto it = std::find(m_rows.begin(), m_rows.end(), item);
  // An item that is hidden or inside a collapsed parent has no row, so there is nothing to scroll
  // to.
  if (it == m_rows.end() || !m_hWnd) return;
  const int index = static_cast<int>(it - m_rows.begin());
  const int page = std::max(1, static_cast<int>(m_rectList.Height()) / m_nRowHeight);
  if (index < m_nScrollRow) {
    SetScrollRow(index);
  } else if (index >= m_nScrollRow + page) {
    // Scrolls just far enough to make the item the last full row: index 7 with a page of 5 makes
    // row 3 the first, showing 3 to 7.
    SetScrollRow(index - page + 1);
  }
}

// Walks the tree with its own stack; the visiting order does not matter because each item is set
// independently. Items without sub-items keep their flag. If the edited row disappears in a
// collapsed parent, AdjustLayout ends its editing.
void CMFCPropertyGridCtrl::ExpandAll(BOOL expand) {
  std::vector<CMFCPropertyGridProperty*> stack(m_lstProps.begin(), m_lstProps.end());
  while (!stack.empty()) {
    CMFCPropertyGridProperty* item = stack.back();
    stack.pop_back();
    if (item->GetSubItemsCount() > 0) item->m_bExpanded = expand;
    stack.insert(stack.end(), item->m_lstSubItems.begin(), item->m_lstSubItems.end());
  }
  AdjustLayout();
  if (m_hWnd) Invalidate();
}

void CMFCPropertyGridCtrl::ToggleGroup(CMFCPropertyGridProperty* group) {
  EndEditItem(TRUE);
  group->Expand(!group->IsExpanded());
}

// --- Selection and editing

void CMFCPropertyGridCtrl::SetCurSel(CMFCPropertyGridProperty* item, BOOL redraw) {
  // Selecting the current item again changes nothing, so an editor open on it stays open.
  if (item == m_pSel) return;
  // EndEditItem works on m_pSel, so it has to run while that still names the previous item.
  EndEditItem(TRUE);
  m_pSel = item;
  if (item) EnsureVisible(item);
  if (redraw && m_hWnd) Invalidate();
}

BOOL CMFCPropertyGridCtrl::EditItem(CMFCPropertyGridProperty* item, LPPOINT point) {
  if (!item || item->IsGroup() || !item->IsEnabled() || !m_hWnd) return FALSE;
  SetCurSel(item);
  // Ending the previous edit may notify the owner, whose handler can change the selection; editing
  // then does not start.
  if (m_pSel != item) return FALSE;
  // Closes an editor already open on this same item, for which SetCurSel returned early, before
  // OnEdit opens another.
  EndEditItem(TRUE);
  if (!item->OnEdit(point)) return FALSE;
  item->Redraw();
  return TRUE;
}

// Returns TRUE when no edit is open. When the text does not read as a value the result is FALSE,
// but the editor is closed all the same and the old value stays.
BOOL CMFCPropertyGridCtrl::EndEditItem(BOOL updateValue) {
  CMFCPropertyGridProperty* item = m_pSel;
  if (!item || !item->m_bInPlaceEdit) return TRUE;
  // Noted before the editor is closed, because afterwards the focus can no longer tell. Handing it
  // back to the grid keeps the arrow keys working, while focus that had already moved elsewhere is
  // left there.
  const bool editorHadFocus = item->m_pWndInPlace && ::GetFocus() == item->m_pWndInPlace->m_hWnd;
  const BOOL updated = !updateValue || item->OnUpdateValue();
  if (m_pSel != item) return updated;  // the owner removed the item while told of the change
  item->OnEndEdit();
  item->Redraw();
  if (editorHadFocus && m_hWnd) SetFocus();
  return updated;
}

LRESULT CMFCPropertyGridCtrl::OnEndEditMsg(WPARAM wParam, LPARAM lParam) {
  // The message is posted, so its editor may be gone by the time it arrives. Comparing window
  // handles keeps a late message from closing an editor opened since.
  if (m_pSel && m_pSel->m_pWndInPlace && m_pSel->m_pWndInPlace->m_hWnd == reinterpret_cast<HWND>(lParam)) {
    EndEditItem(wParam != 0);
  }
  return 0;
}

void CMFCPropertyGridCtrl::OnPropertyChanged(CMFCPropertyGridProperty* item) const {
  if (!m_hWnd) return;
  // Redrawn before the owner is told, because SendMessage returns after the owner's handler has
  // run, and that handler may delete the item.
  item->Redraw();
  if (CWnd* owner = GetOwner()) {
    owner->SendMessage(AFX_WM_PROPERTY_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(item));
  }
}

BOOL CMFCPropertyGridCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  CMFCPropertyGridProperty* item = m_pSel;
  if (item && item->m_pWndCombo && reinterpret_cast<HWND>(lParam) == item->m_pWndCombo->m_hWnd) {
    switch (HIWORD(wParam)) {
      // Sent when a choice is confirmed, not while the user moves through the open list, so
      // passing over options does not change the value.
      case CBN_SELENDOK:
        item->OnSelectCombo();
        break;
      case CBN_CLOSEUP:
        item->m_pWndCombo->ShowWindow(SW_HIDE);
        break;
      case CBN_KILLFOCUS: {
        // The focus left the drop-down for a window outside the grid: editing ends as for the editor.
        const HWND to = ::GetFocus();
        // Focus moving to the grid or to one of its direct children, such as the editor, does not
        // end the edit.
        if (to != m_hWnd && ::GetParent(to) != m_hWnd && item->m_pWndInPlace) {
          // Posted instead of called directly, as ending the edit closes the drop-down, which is
          // still in the middle of sending this notification.
          PostMessage(afx::propgrid::kEndEditMessage, TRUE, reinterpret_cast<LPARAM>(item->m_pWndInPlace->m_hWnd));
        }
        break;
      }
      default:
        break;
    }
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

// --- Mouse and keys

void CMFCPropertyGridCtrl::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  CMFCPropertyGridProperty* item = HitTest(point);
  if (!item) {
    // A click on the header, the description or the space below the last row ends the edit but
    // keeps the selection.
    EndEditItem(TRUE);
    return;
  }
  if (item->IsGroup()) {
    SetCurSel(item);
    // The whole square at the left of the row acts as the expand box, not just the box drawn in
    // it.
    if (point.x < m_rectList.left + m_nRowHeight) ToggleGroup(item);
    return;
  }
  if (item->m_rectButton.PtInRect(point) && item->IsEnabled()) {
    SetCurSel(item);
    if (item->m_dwFlags & AFX_PROP_HAS_BUTTON) {
      // OnClickButton is overridable and may run for long or remove the item. Forget and RemoveAll
      // clear m_pPressed in that case, so the comparison afterwards decides whether the item can
      // still be touched.
      m_pPressed = item;
      item->m_bButtonIsDown = TRUE;
      item->Redraw();
      item->OnClickButton(point);
      if (m_pPressed == item) {
        item->m_bButtonIsDown = FALSE;
        item->Redraw();
      }
      m_pPressed = nullptr;
    } else if (EditItem(item, &point) && item->m_pWndCombo) {
      item->m_pWndCombo->ShowWindow(SW_SHOW);
      item->m_pWndCombo->ShowDropDown(TRUE);
    }
    return;
  }
  SetCurSel(item);
  // A click in the name column just selects the row; one in the value column also opens the
  // editor.
  if (point.x >= m_rectList.left + m_nLeftColumnWidth) EditItem(item, &point);
}

void CMFCPropertyGridCtrl::OnLButtonUp(UINT flags, CPoint point) { CWnd::OnLButtonUp(flags, point); }

void CMFCPropertyGridCtrl::OnLButtonDblClk(UINT, CPoint point) {
  CMFCPropertyGridProperty* item = HitTest(point);
  // Applies to any row with sub-items, so value rows that have them open and close this way too.
  if (item && item->GetSubItemsCount() > 0) ToggleGroup(item);
}

void CMFCPropertyGridCtrl::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  const auto it = std::find(m_rows.begin(), m_rows.end(), m_pSel);
  // -1 means nothing is selected or the selected item has no row. Down then goes to row 0, and Up
  // does nothing.
  const int index = it == m_rows.end() ? -1 : static_cast<int>(it - m_rows.begin());
  const int count = static_cast<int>(m_rows.size());
  switch (ch) {
    case VK_UP:
      if (index > 0) SetCurSel(m_rows[static_cast<size_t>(index - 1)]);
      return;
    case VK_DOWN:
      if (index + 1 < count) SetCurSel(m_rows[static_cast<size_t>(index + 1)]);
      return;
    case VK_LEFT:
    case VK_RIGHT:
      if (m_pSel && m_pSel->GetSubItemsCount() > 0) m_pSel->Expand(ch == VK_RIGHT);
      return;
    case VK_RETURN:
    case VK_F2:
      if (m_pSel) EditItem(m_pSel);
      return;
    default:
      CWnd::OnKeyDown(ch, repeat, flags);
  }
}

// Inside a dialog the arrow keys would otherwise move the focus between controls and not reach
// OnKeyDown.
UINT CMFCPropertyGridCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

LRESULT CMFCPropertyGridCtrl::OnVScroll(WPARAM wParam, LPARAM) {
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(m_hWnd, SB_VERT, &si);
  const int page = std::max(1, static_cast<int>(si.nPage));
  int row = m_nScrollRow;
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      --row;
      break;
    case SB_LINEDOWN:
      ++row;
      break;
    case SB_PAGEUP:
      row -= page;
      break;
    case SB_PAGEDOWN:
      row += page;
      break;
    case SB_TOP:
      row = 0;
      break;
    case SB_BOTTOM:
      // nMax is the last row's index; AdjustLayout lowers it to the start of the last full page.
      row = si.nMax;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The thumb position comes from SCROLLINFO because the message itself carries just 16 bits
      // of it.
      row = si.nTrackPos;
      break;
    default:
      // Other codes, such as the one sent when scrolling ends, must not reach SetScrollRow, which
      // would close the editor.
      return 0;
  }
  if (row != m_nScrollRow) SetScrollRow(std::max(0, row));
  return 0;
}

LRESULT CMFCPropertyGridCtrl::OnMouseWheel(WPARAM wParam, LPARAM) {
  const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
  // Three rows per notch, and turning the wheel towards the user is negative: a delta of -240 is
  // -2 notches and moves 6 rows down.
  if (notches != 0) SetScrollRow(std::max(0, m_nScrollRow - 3 * notches));
  return 0;
}

// --- Look

void CMFCPropertyGridCtrl::EnableHeaderCtrl(BOOL enable, PCXSTR left, PCXSTR right) {
  m_bHeaderCtrl = enable;
  m_strHeaderLeft = left;
  m_strHeaderRight = right;
  AdjustLayout();
  if (m_hWnd) Invalidate();
}

void CMFCPropertyGridCtrl::EnableDescriptionArea(BOOL enable) {
  m_bDescriptionArea = enable;
  AdjustLayout();
  if (m_hWnd) Invalidate();
}

void CMFCPropertyGridCtrl::SetVSDotNetLook(BOOL set) {
  m_bVSDotNetLook = set;
  if (m_hWnd) Invalidate();
}

void CMFCPropertyGridCtrl::MarkModifiedProperties(BOOL mark, BOOL redraw) {
  m_bMarkModifiedProperties = mark;
  if (redraw && m_hWnd) Invalidate();
}

BOOL CMFCPropertyGridCtrl::IsDrawnBold(const CMFCPropertyGridProperty* item) const {
  return m_bMarkModifiedProperties && item && !item->IsGroup() && item->IsValueChanged();
}

void CMFCPropertyGridCtrl::SetLeftColumnWidth(int width) {
  m_nLeftColumnWidth = std::max(0, width);
  // From now on the width stays as given when the grid is resized, instead of following half the
  // window.
  m_bLeftColumnSet = TRUE;
  AdjustLayout();
  if (m_hWnd) Invalidate();
}

// Derives the bold font and the row height from the font; null stands for the regular font of
// afxGlobalData. Existing rectangles are not updated, so a grid with a window needs AdjustLayout
// afterwards.
void CMFCPropertyGridCtrl::UpdateFonts(HFONT font) {
  m_hFont = font;
  LOGFONTW lf{};
  ::GetObjectW(font ? static_cast<HGDIOBJ>(font) : afxGlobalData.fontRegular.GetSafeHandle(), sizeof(lf), &lf);
  lf.lfWeight = FW_BOLD;
  // The old bold font has to be released before the same CFont object can hold a new one.
  m_fontBold.DeleteObject();
  m_fontBold.CreateFontIndirect(&lf);
  HDC screen = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(screen, font ? static_cast<HGDIOBJ>(font) : afxGlobalData.fontRegular.GetSafeHandle());
  TEXTMETRICW tm{};
  ::GetTextMetricsW(screen, &tm);
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  // Text height plus 4 pixels of space, so 13 gives 17. The minimum of 8 also keeps the divisions
  // by the row height away from zero.
  m_nRowHeight = std::max(8, static_cast<int>(tm.tmHeight) + 4);
}

void CMFCPropertyGridCtrl::SetFont(CFont* font, BOOL redraw) {
  const HFONT handle = font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr;
  if (m_hWnd) {
    // Goes through the message so that SetFont and a WM_SETFONT from elsewhere share one path,
    // including the new layout. Before the window exists, Create does that layout.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(handle), redraw);
  } else {
    UpdateFonts(handle);
  }
}

CFont* CMFCPropertyGridCtrl::GetFont() const {
  // The handle belongs to the caller of SetFont and has to stay valid as long as the grid uses it.
  return m_hFont ? CFont::FromHandle(m_hFont) : &afxGlobalData.fontRegular;
}

LRESULT CMFCPropertyGridCtrl::OnSetFontMsg(WPARAM wParam, LPARAM lParam) {
  UpdateFonts(reinterpret_cast<HFONT>(wParam));
  AdjustLayout();
  if (LOWORD(lParam)) Invalidate();
  return 0;
}

LRESULT CMFCPropertyGridCtrl::OnGetFontMsg(WPARAM, LPARAM) {
  return reinterpret_cast<LRESULT>(GetFont()->GetSafeHandle());
}

// --- Drawing

BOOL CMFCPropertyGridCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CMFCPropertyGridCtrl::OnPaint() {
  CPaintDC dc(this);
  DrawAll(&dc);
}

LRESULT CMFCPropertyGridCtrl::OnPrintClient(WPARAM wParam, LPARAM) {
  if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) DrawAll(dc);
  return 0;
}

void CMFCPropertyGridCtrl::DrawAll(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  // WM_PRINTCLIENT passes in a device context of the sender's, so the font, colours and background
  // mode changed below are put back at the end.
  const int saved = dc->SaveDC();
  // Fills the whole list first, as OnEraseBkgnd erases nothing and the rows may not reach the
  // bottom.
  dc->FillSolidRect(&m_rectList, afxGlobalData.clrWindow);
  dc->SelectObject(GetFont());
  dc->SetBkMode(TRANSPARENT);
  for (CMFCPropertyGridProperty* item : m_rows) {
    if (item->m_Rect.IsRectEmpty()) continue;
    if (item->IsGroup()) {
      DrawGroupRow(dc, item);
    } else {
      DrawRow(dc, item, DepthOf(item));
    }
  }
  // The line between the columns, below the last row too.
  const int split = m_rectList.left + m_nLeftColumnWidth;
  dc->FillSolidRect(split, m_rectList.top, 1, m_rectList.Height(), afxGlobalData.clrBtnFace);
  if (m_bHeaderCtrl) DrawHeader(dc);
  // Drawn after the rows because the partly visible last row can reach past the list into this
  // area.
  if (m_bDescriptionArea) DrawDescription(dc);
  dc->RestoreDC(saved);
}

void CMFCPropertyGridCtrl::DrawGroupRow(CDC* dc, CMFCPropertyGridProperty* item) {
  const CRect& rect = item->m_Rect;
  dc->FillSolidRect(&rect, m_bVSDotNetLook ? afxGlobalData.clrBarFace : afxGlobalData.clrWindow);
  if (item->GetSubItemsCount() > 0) {
    // The expand box: a square with a minus (expanded) or a plus.
    const int size = 9;
    const CPoint mid(rect.left + m_nRowHeight / 2, rect.top + m_nRowHeight / 2);
    // The right and bottom edges are exclusive, hence the + 1: with 18-pixel rows the box runs
    // from 5 to 14, which is 9 pixels with the centre at 9.
    CRect box(mid.x - size / 2, mid.y - size / 2, mid.x + size / 2 + 1, mid.y + size / 2 + 1);
    dc->FillSolidRect(&box, afxGlobalData.clrWindow);
    dc->Draw3dRect(&box, afxGlobalData.clrBtnShadow, afxGlobalData.clrBtnShadow);
    dc->FillSolidRect(mid.x - 2, mid.y, 5, 1, afxGlobalData.clrWindowText);
    if (!item->IsExpanded()) dc->FillSolidRect(mid.x, mid.y - 2, 1, 5, afxGlobalData.clrWindowText);
  }
  CRect text = rect;
  text.left += m_nRowHeight + 2;
  const bool selected = item == m_pSel;
  if (selected) dc->FillSolidRect(&text, afxGlobalData.clrHilite);
  dc->SetTextColor(selected ? afxGlobalData.clrTextHilite : afxGlobalData.clrWindowText);
  CFont* old = dc->SelectObject(&m_fontBold);
  dc->DrawText(CString(item->GetName()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(old);
}

void CMFCPropertyGridCtrl::DrawRow(CDC* dc, CMFCPropertyGridProperty* item, int depth) {
  const CRect& rect = item->m_Rect;
  const int split = m_rectList.left + m_nLeftColumnWidth;
  // The gutter at the left, shaded in the flat look.
  dc->FillSolidRect(rect.left, rect.top, m_nRowHeight, rect.Height(),
                    m_bVSDotNetLook ? afxGlobalData.clrBarFace : afxGlobalData.clrWindow);
  // Top-level values and those directly in a group start at the same place: with 18-pixel rows,
  // depths 0 and 1 give 18, and depth 2 gives 36.
  CRect name(rect.left + m_nRowHeight * std::max(1, depth), rect.top, split, rect.bottom);
  const bool selected = item == m_pSel;
  if (selected) dc->FillSolidRect(&name, afxGlobalData.clrHilite);
  const COLORREF textColor = item->IsEnabled() ? afxGlobalData.clrWindowText : afxGlobalData.clrGrayedText;
  dc->SetTextColor(selected ? afxGlobalData.clrTextHilite : textColor);
  CRect nameText = name;
  nameText.left += 2;
  dc->DrawText(CString(item->GetName()), &nameText,
               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The layout gives every value row on screen with a list or button flag a button rectangle, but
  // it is drawn, and narrows the value, on the selected row alone.
  const bool button = selected && !item->m_rectButton.IsRectEmpty();
  CRect value(split + 1, rect.top, button ? item->m_rectButton.left : rect.right, rect.bottom);
  // The highlight covers the name cell only, so the value goes back to the normal or greyed text
  // colour.
  dc->SetTextColor(textColor);
  CFont* old = IsDrawnBold(item) ? dc->SelectObject(&m_fontBold) : nullptr;
  item->OnDrawValue(dc, value);
  if (old) dc->SelectObject(old);
  if (button) item->OnDrawButton(dc, item->m_rectButton);
  dc->FillSolidRect(name.left, rect.bottom - 1, rect.right - name.left, 1, afxGlobalData.clrBtnFace);
}

void CMFCPropertyGridCtrl::DrawHeader(CDC* dc) {
  const int split = m_rectHeader.left + m_nLeftColumnWidth;
  CRect left(m_rectHeader.left, m_rectHeader.top, split, m_rectHeader.bottom);
  CRect right(split, m_rectHeader.top, m_rectHeader.right, m_rectHeader.bottom);
  dc->SetTextColor(afxGlobalData.clrBtnText);
  for (auto [cell, text] : {std::pair<CRect*, const CString*>{&left, &m_strHeaderLeft}, {&right, &m_strHeaderRight}}) {
    dc->FillSolidRect(cell, afxGlobalData.clrBtnFace);
    dc->DrawEdge(cell, EDGE_RAISED, BF_RECT);
    CRect textRect = *cell;
    textRect.left += 4;
    dc->DrawText(*text, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

void CMFCPropertyGridCtrl::DrawDescription(CDC* dc) {
  dc->FillSolidRect(&m_rectDescription, afxGlobalData.clrBarFace);
  dc->FillSolidRect(m_rectDescription.left, m_rectDescription.top, m_rectDescription.Width(), 1,
                    afxGlobalData.clrBtnShadow);
  // With nothing selected the area stays as an empty panel.
  if (!m_pSel) return;
  CRect text = m_rectDescription;
  text.DeflateRect(4, 3);
  dc->SetTextColor(afxGlobalData.clrBtnText);
  CFont* old = dc->SelectObject(&m_fontBold);
  CRect title(text.left, text.top, text.right, text.top + m_nRowHeight);
  dc->DrawText(CString(m_pSel->GetName()), &title, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(old);
  // The description wraps in the space left below the one-row title.
  text.top = title.bottom;
  dc->DrawText(CString(m_pSel->GetDescription()), &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
}
