// The definitions of what GridCtrl.h declares (described there).
#include "afx/grid/GridCtrl.h"

#include <algorithm>

// Shows a scrollable table of cell objects, with fixed rows and columns along the top and left
// edges. The grid owns the cells in m_rows, and the row heights, column widths and cached row tops
// must stay in step with them. Mouse and keyboard input becomes a change of focus, selection or
// scroll position, or a call to EditCell. An editor reports back through OnNotify, which stores
// the text and lets the owner refuse it. Methods that change the structure end editing first and
// then recompute the scroll bars.
IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_GETDLGCODE()
ON_MESSAGE(WM_VSCROLL, OnVScroll)
ON_MESSAGE(WM_HSCROLL, OnHScroll)
ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols) : m_pDefaultCellType(RUNTIME_CLASS(CGridCell)) {
  LOGFONTW lf{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  // The grid builds its own font from the stock GUI font's description. GetFont returns it for as
  // long as SetFont has supplied none.
  m_defaultFont.CreateFontIndirect(&lf);
  // Columns come before rows so that each new row is filled with cells at once. The fixed counts
  // come last because they mark existing cells, and they enlarge the grid if it has too few rows
  // or columns.
  SetColumnCount(cols);
  SetRowCount(rows);
  SetFixedRowCount(fixedRows);
  SetFixedColumnCount(fixedCols);
}

CGridCtrl::~CGridCtrl() {
  // The window goes first: an editor still open reports to this object while it is destroyed.
  if (m_hWnd) DestroyWindow();
  for (auto& row : m_rows) FreeRow(row);
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
  // WS_CLIPCHILDREN is added whatever the caller's style, so that painting the grid does not draw
  // over an in-place editor, which is a child window.
  if (!CWnd::Create(nullptr, u"", style | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, rect, parent, id)) return FALSE;
  // The counts set in the constructor could not reach the scroll bars, as ResetScrollBars does
  // nothing without a window.
  ResetScrollBars();
  return TRUE;
}

// --- Structure

void CGridCtrl::FreeRow(std::vector<CGridCellBase*>& row) {
  for (CGridCellBase*& cell : row) {
    delete cell;
    cell = nullptr;
  }
}

// Makes a cell of the default type, tied to this grid. The fixed flag follows from the fixed
// counts at the time of the call, so a later change of those counts has to go over the cells
// again, as SetFixedRowCount does.
CGridCellBase* CGridCtrl::CreateCell(int row, int col) const {
  auto* cell = static_cast<CGridCellBase*>(m_pDefaultCellType->CreateObject());
  if (!cell) return nullptr;
  cell->SetGrid(const_cast<CGridCtrl*>(this));
  if (row < m_nFixedRows || col < m_nFixedCols) cell->SetState(cell->GetState() | GVIS_FIXED);
  return cell;
}

BOOL CGridCtrl::SetRowCount(int rows) {
  if (rows < 0) return FALSE;
  // Editing ends while the old rows still exist, because the closing editor reports its text by
  // row and column.
  EndEditing();
  const int old = GetRowCount();
  // The vectors hold plain pointers, so shrinking them frees no cells. The surplus rows must be
  // deleted before the resize.
  for (int r = rows; r < old; ++r) FreeRow(m_rows[static_cast<size_t>(r)]);
  m_rows.resize(static_cast<size_t>(rows));
  // Existing rows keep their heights and only the added ones get the default.
  m_rowHeights.resize(static_cast<size_t>(rows), m_nDefCellHeight);
  for (int r = old; r < rows; ++r) {
    auto& cells = m_rows[static_cast<size_t>(r)];
    cells.resize(m_colWidths.size());
    for (int c = 0; c < GetColumnCount(); ++c) cells[static_cast<size_t>(c)] = CreateCell(r, c);
  }
  // The fixed count must be lowered before ResetScrollBars runs, since FixedHeight uses it as an
  // index into the row tops.
  if (m_nFixedRows > rows) m_nFixedRows = rows;
  if (m_idCurrentCell.row >= rows) m_idCurrentCell = CCellID();
  if (m_selection.maxRow >= rows) m_selection = CCellRange();
  InvalidateRowTops();
  ResetScrollBars();
  return TRUE;
}

// Applies the new width to each row, deleting surplus cells or creating missing ones. With no rows
// only the column widths are recorded, and SetRowCount later sizes its rows from them.
BOOL CGridCtrl::SetColumnCount(int cols) {
  if (cols < 0) return FALSE;
  EndEditing();
  const int old = GetColumnCount();
  m_colWidths.resize(static_cast<size_t>(cols), m_nDefCellWidth);
  for (int r = 0; r < GetRowCount(); ++r) {
    auto& cells = m_rows[static_cast<size_t>(r)];
    for (int c = cols; c < old; ++c) delete cells[static_cast<size_t>(c)];
    cells.resize(static_cast<size_t>(cols));
    for (int c = old; c < cols; ++c) cells[static_cast<size_t>(c)] = CreateCell(r, c);
  }
  if (m_nFixedCols > cols) m_nFixedCols = cols;
  if (m_idCurrentCell.col >= cols) m_idCurrentCell = CCellID();
  if (m_selection.maxCol >= cols) m_selection = CCellRange();
  ResetScrollBars();
  return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int fixed) {
  if (fixed < 0) return FALSE;
  // Asking for more fixed rows than exist adds the missing ones: 3 fixed rows in a grid of 2 makes
  // it 3 rows high.
  if (fixed > GetRowCount()) SetRowCount(fixed);
  m_nFixedRows = fixed;
  for (int r = 0; r < GetRowCount(); ++r) {
    for (int c = 0; c < GetColumnCount(); ++c) {
      CGridCellBase* cell = m_rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      const bool fixedCell = r < m_nFixedRows || c < m_nFixedCols;
      // Only the fixed bit changes. Selection, focus and read-only bits survive, and cells that
      // are no longer fixed lose the mark.
      cell->SetState(fixedCell ? (cell->GetState() | GVIS_FIXED) : (cell->GetState() & ~GVIS_FIXED));
    }
  }
  InvalidateRowTops();
  ResetScrollBars();
  return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int fixed) {
  if (fixed < 0) return FALSE;
  if (fixed > GetColumnCount()) SetColumnCount(fixed);
  m_nFixedCols = fixed;
  // The row method marks cells by both counts, so calling it with the unchanged row count updates
  // the columns too and refreshes the scroll bars.
  return SetFixedRowCount(m_nFixedRows);
}

// Returns the index of the new row, or -1 when there are no columns and so no cell for the
// heading. A negative or too large position appends: with 3 rows, -1 gives row 3.
int CGridCtrl::InsertRow(PCXSTR heading, int before) {
  if (GetColumnCount() == 0) return -1;
  EndEditing();
  const int row = (before < 0 || before >= GetRowCount()) ? GetRowCount() : before;
  std::vector<CGridCellBase*> cells(m_colWidths.size());
  // The cells are made before the fixed count grows. A row inserted among the fixed ones has an
  // index below the old count, so it is already marked as fixed.
  for (int c = 0; c < GetColumnCount(); ++c) cells[static_cast<size_t>(c)] = CreateCell(row, c);
  if (heading) cells[0]->SetText(heading);
  m_rows.insert(m_rows.begin() + row, std::move(cells));
  m_rowHeights.insert(m_rowHeights.begin() + row, m_nDefCellHeight);
  if (row < m_nFixedRows) ++m_nFixedRows;
  // The current cell moves down with its content: if row 4 is current and a row is inserted at 2,
  // row 5 becomes current.
  if (m_idCurrentCell.row >= row) ++m_idCurrentCell.row;
  if (m_selection.IsValid() && m_selection.minRow >= row) {
    ++m_selection.minRow;
    ++m_selection.maxRow;
  }
  InvalidateRowTops();
  ResetScrollBars();
  if (m_hWnd) Invalidate();
  return row;
}

BOOL CGridCtrl::DeleteRow(int row) {
  if (row < 0 || row >= GetRowCount()) return FALSE;
  EndEditing();
  FreeRow(m_rows[static_cast<size_t>(row)]);
  m_rows.erase(m_rows.begin() + row);
  m_rowHeights.erase(m_rowHeights.begin() + row);
  if (row < m_nFixedRows) --m_nFixedRows;
  // If the current cell was in the deleted row there is no current cell afterwards. If it was
  // further down, its index follows the content up by one.
  if (m_idCurrentCell.row == row) {
    m_idCurrentCell = CCellID();
  } else if (m_idCurrentCell.row > row) {
    --m_idCurrentCell.row;
  }
  if (m_selection.IsValid()) {
    ApplySelectionState(m_selection, FALSE);
    m_selection = CCellRange();
  }
  InvalidateRowTops();
  ResetScrollBars();
  if (m_hWnd) Invalidate();
  return TRUE;
}

// Removes the columns as well as the rows. InsertRow returns -1 until SetColumnCount has been
// called again.
BOOL CGridCtrl::DeleteAllItems() {
  EndEditing();
  for (auto& row : m_rows) FreeRow(row);
  m_rows.clear();
  m_rowHeights.clear();
  m_colWidths.clear();
  m_nFixedRows = m_nFixedCols = 0;
  m_idCurrentCell = CCellID();
  m_selection = CCellRange();
  m_scroll = CPoint(0, 0);
  InvalidateRowTops();
  ResetScrollBars();
  if (m_hWnd) Invalidate();
  return TRUE;
}

// A height of zero is allowed and hides the row, since DrawCells skips it. The cached row tops
// depend on the heights, so any change to one must also call InvalidateRowTops.
BOOL CGridCtrl::SetRowHeight(int row, int height) {
  if (row < 0 || row >= GetRowCount() || height < 0) return FALSE;
  m_rowHeights[static_cast<size_t>(row)] = height;
  InvalidateRowTops();
  ResetScrollBars();
  return TRUE;
}

int CGridCtrl::GetRowHeight(int row) const {
  return (row < 0 || row >= GetRowCount()) ? -1 : m_rowHeights[static_cast<size_t>(row)];
}

BOOL CGridCtrl::SetColumnWidth(int col, int width) {
  if (col < 0 || col >= GetColumnCount() || width < 0) return FALSE;
  m_colWidths[static_cast<size_t>(col)] = width;
  ResetScrollBars();
  return TRUE;
}

int CGridCtrl::GetColumnWidth(int col) const {
  return (col < 0 || col >= GetColumnCount()) ? -1 : m_colWidths[static_cast<size_t>(col)];
}

// --- Geometry

void CGridCtrl::UpdateRowTops() const {
  if (m_rowTopsValid) return;
  // There is one entry more than there are rows, and the last holds the total height. Heights 20,
  // 20 and 30 give 0, 20, 40 and 70.
  m_rowTops.resize(m_rowHeights.size() + 1);
  int top = 0;
  for (size_t r = 0; r < m_rowHeights.size(); ++r) {
    m_rowTops[r] = top;
    top += m_rowHeights[r];
  }
  m_rowTops.back() = top;
  m_rowTopsValid = true;
}

int CGridCtrl::FixedHeight() const {
  UpdateRowTops();
  // The top of the first row that is not fixed equals the height of all fixed rows. When every row
  // is fixed, this is the extra last entry.
  return m_rowTops[static_cast<size_t>(m_nFixedRows)];
}

int CGridCtrl::FixedWidth() const {
  int w = 0;
  for (int c = 0; c < m_nFixedCols; ++c) w += m_colWidths[static_cast<size_t>(c)];
  return w;
}

int CGridCtrl::TotalHeight() const {
  UpdateRowTops();
  return m_rowTops.back();
}

int CGridCtrl::TotalWidth() const {
  int w = 0;
  for (int width : m_colWidths) w += width;
  return w;
}

// Gives the top in client coordinates. Fixed rows ignore the scroll position and the others move
// with it, so the result can be negative or lie behind the fixed rows.
int CGridCtrl::RowTop(int row) const {
  UpdateRowTops();
  const int top = m_rowTops[static_cast<size_t>(row)];
  return row < m_nFixedRows ? top : top - m_scroll.y;
}

// The column after the last is accepted too, and DrawAll uses it to find the right edge of the
// content.
int CGridCtrl::ColLeft(int col) const {
  int left = 0;
  for (int c = 0; c < col; ++c) left += m_colWidths[static_cast<size_t>(c)];
  return col < m_nFixedCols ? left : left - m_scroll.x;
}

int CGridCtrl::RowAt(int y) const {
  UpdateRowTops();
  if (y < FixedHeight()) {
    for (int r = 0; r < m_nFixedRows; ++r) {
      if (y < m_rowTops[static_cast<size_t>(r) + 1]) return r;
    }
  }
  const int content = y < FixedHeight() ? FixedHeight() : y + m_scroll.y;
  // Finds the first row top beyond the point, and the row sought is the one before it. With rows
  // of 20, one of them fixed, and a scroll position of 40, y = 50 becomes 90; the next top is 100
  // at index 5, so the row is 4. A hidden row is passed over because its top equals that of the
  // next.
  auto it = std::upper_bound(m_rowTops.begin() + m_nFixedRows, m_rowTops.end(), content);
  const int row = static_cast<int>(it - m_rowTops.begin()) - 1;
  // Below the last row the search runs to the end and gives the row count, which is reported as
  // -1.
  return row < GetRowCount() ? row : -1;
}

int CGridCtrl::ColAt(int x) const {
  int left = 0;
  for (int c = 0; c < GetColumnCount(); ++c) {
    const int width = m_colWidths[static_cast<size_t>(c)];
    const int shown = c < m_nFixedCols ? left : left - m_scroll.x;
    // A scrolled column is not hit where it lies behind the fixed ones, hence the extra test
    // against FixedWidth.
    if (x >= shown && x < shown + width && (c < m_nFixedCols || x >= FixedWidth())) return c;
    left += width;
  }
  return -1;
}

// The rectangle is in client coordinates and is not clipped: it can lie outside the window or
// behind the fixed cells. It includes the grid lines at the right and bottom. An invalid cell
// leaves rect untouched.
BOOL CGridCtrl::GetCellRect(int row, int col, LPRECT rect) const {
  if (!IsValid(row, col)) return FALSE;
  rect->left = ColLeft(col);
  rect->top = RowTop(row);
  rect->right = rect->left + m_colWidths[static_cast<size_t>(col)];
  rect->bottom = rect->top + m_rowHeights[static_cast<size_t>(row)];
  return TRUE;
}

CCellID CGridCtrl::GetCellFromPt(CPoint pt) const {
  if (pt.x < 0 || pt.y < 0) return CCellID();
  const int row = RowAt(pt.y);
  const int col = ColAt(pt.x);
  return (row < 0 || col < 0) ? CCellID() : CCellID(row, col);
}

BOOL CGridCtrl::IsCellVisible(int row, int col) const {
  if (!IsValid(row, col) || !m_hWnd) return FALSE;
  CRect client, cell;
  GetClientRect(&client);
  GetCellRect(row, col, &cell);
  const int minY = row < m_nFixedRows ? 0 : FixedHeight();
  const int minX = col < m_nFixedCols ? 0 : FixedWidth();
  // The whole cell must be in view. A partly hidden one counts as not visible, so EnsureVisible
  // scrolls it in.
  return cell.top >= minY && cell.bottom <= client.bottom && cell.left >= minX && cell.right <= client.right;
}

void CGridCtrl::EnsureVisible(int row, int col) {
  if (!IsValid(row, col) || !m_hWnd || IsCellVisible(row, col)) return;
  CRect client, cell;
  GetClientRect(&client);
  GetCellRect(row, col, &cell);
  CPoint pos = m_scroll;
  // Fixed rows never scroll, so only the other direction is adjusted for a cell in one of them.
  // The same holds for fixed columns below.
  if (row >= m_nFixedRows) {
    if (cell.top < FixedHeight())
      pos.y -= FixedHeight() - cell.top;
    else if (cell.bottom > client.bottom)
      pos.y += std::min(cell.bottom - client.bottom, cell.top - FixedHeight());
  }
  if (col >= m_nFixedCols) {
    if (cell.left < FixedWidth())
      pos.x -= FixedWidth() - cell.left;
    else if (cell.right > client.right)
      pos.x += std::min(cell.right - client.right, cell.left - FixedWidth());
  }
  SetScrollPos32(pos);
}

// --- Scrolling

void CGridCtrl::ResetScrollBars() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
  const int contentH = TotalHeight() - FixedHeight();
  const int pageH = std::max(0, static_cast<int>(client.Height()) - FixedHeight());
  // Only the part that scrolls is counted. Windows lets the thumb reach nMax - nPage + 1: content
  // of 500 and a page of 200 give 499 - 200 + 1 = 300, the same limit the clamp below uses.
  si.nMax = std::max(0, contentH - 1);
  si.nPage = static_cast<UINT>(pageH);
  m_scroll.y = std::clamp(m_scroll.y, 0L, static_cast<LONG>(std::max(0, contentH - pageH)));
  si.nPos = m_scroll.y;
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
  const int contentW = TotalWidth() - FixedWidth();
  const int pageW = std::max(0, static_cast<int>(client.Width()) - FixedWidth());
  si.nMax = std::max(0, contentW - 1);
  si.nPage = static_cast<UINT>(pageW);
  m_scroll.x = std::clamp(m_scroll.x, 0L, static_cast<LONG>(std::max(0, contentW - pageW)));
  si.nPos = m_scroll.x;
  ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
  Invalidate();
}

// Scrolling requests from the bars, the wheel and EnsureVisible end here, so callers may pass
// positions out of range. An unchanged position causes no repaint.
void CGridCtrl::SetScrollPos32(CPoint pos) {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const int maxY = std::max(0, TotalHeight() - static_cast<int>(client.Height()));
  const int maxX = std::max(0, TotalWidth() - static_cast<int>(client.Width()));
  pos.y = std::clamp(pos.y, 0L, static_cast<LONG>(maxY));
  pos.x = std::clamp(pos.x, 0L, static_cast<LONG>(maxX));
  if (pos == m_scroll) return;
  m_scroll = pos;
  ::SetScrollPos(m_hWnd, SB_VERT, m_scroll.y, TRUE);
  ::SetScrollPos(m_hWnd, SB_HORZ, m_scroll.x, TRUE);
  Invalidate(FALSE);
}

namespace {

// The new position of a scroll bar for a WM_xSCROLL request.
LONG ScrollTarget(HWND hWnd, int bar, WPARAM wParam, LONG current, int line) {
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(hWnd, bar, &si);
  // The page is at least 1, so paging still moves when the window has no room beyond the fixed
  // cells.
  const int page = std::max(1, static_cast<int>(si.nPage));
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      return current - line;
    case SB_LINEDOWN:
      return current + line;
    case SB_PAGEUP:
      return current - page;
    case SB_PAGEDOWN:
      return current + page;
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      // This is beyond the last reachable position, and SetScrollPos32 cuts it back.
      return si.nMax;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The tracking position comes from GetScrollInfo because the message itself carries only 16
      // bits of it.
      return si.nTrackPos;
    default:
      return current;
  }
}

}  // namespace

LRESULT CGridCtrl::OnVScroll(WPARAM wParam, LPARAM) {
  SetScrollPos32(CPoint(m_scroll.x, ScrollTarget(m_hWnd, SB_VERT, wParam, m_scroll.y, m_nDefCellHeight)));
  return 0;
}

LRESULT CGridCtrl::OnHScroll(WPARAM wParam, LPARAM) {
  SetScrollPos32(CPoint(ScrollTarget(m_hWnd, SB_HORZ, wParam, m_scroll.x, m_nDefCellWidth), m_scroll.y));
  return 0;
}

LRESULT CGridCtrl::OnMouseWheel(WPARAM wParam, LPARAM) {
  const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
  // A positive delta means the wheel turned away from the user, which moves the view up. A delta
  // of 240 is 2 notches, so the position falls by six default row heights.
  SetScrollPos32(CPoint(m_scroll.x, m_scroll.y - notches * 3 * m_nDefCellHeight));
  return 0;
}

void CGridCtrl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // The editor was placed for the old layout, and ResetScrollBars may now move the cells, so
  // editing ends first.
  EndEditing();
  ResetScrollBars();
}

// --- Cells

CGridCellBase* CGridCtrl::GetCell(int row, int col) const {
  return IsValid(row, col) ? m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)] : nullptr;
}

// Changes only the fields named in the mask and does not repaint; the caller redraws the cell when
// needed.
BOOL CGridCtrl::SetItem(const GV_ITEM* item) {
  CGridCellBase* cell = item ? GetCell(item->row, item->col) : nullptr;
  if (!cell) return FALSE;
  if (item->mask & GVIF_TEXT) cell->SetText(item->strText);
  if (item->mask & GVIF_PARAM) cell->SetData(item->lParam);
  if (item->mask & GVIF_IMAGE) cell->SetImage(item->iImage);
  // Replaces the whole state, including the fixed, focused and selected bits. To change one bit,
  // start from GetItemState. SetItemState works the same way.
  if (item->mask & GVIF_STATE) cell->SetState(item->nState);
  if (item->mask & GVIF_FORMAT) cell->SetFormat(item->nFormat);
  if (item->mask & GVIF_BKCLR) cell->SetBackClr(item->crBkClr);
  if (item->mask & GVIF_FGCLR) cell->SetTextClr(item->crFgClr);
  return TRUE;
}

BOOL CGridCtrl::SetItemText(int row, int col, PCXSTR text) {
  CGridCellBase* cell = GetCell(row, col);
  if (!cell) return FALSE;
  cell->SetText(text);
  return TRUE;
}

CString CGridCtrl::GetItemText(int row, int col) const {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? CString(cell->GetText()) : CString();
}

BOOL CGridCtrl::SetItemData(int row, int col, LPARAM data) {
  CGridCellBase* cell = GetCell(row, col);
  if (!cell) return FALSE;
  cell->SetData(data);
  return TRUE;
}

LPARAM CGridCtrl::GetItemData(int row, int col) const {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetData() : 0;
}

BOOL CGridCtrl::SetItemImage(int row, int col, int image) {
  CGridCellBase* cell = GetCell(row, col);
  if (!cell) return FALSE;
  cell->SetImage(image);
  return TRUE;
}

int CGridCtrl::GetItemImage(int row, int col) const {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetImage() : -1;
}

BOOL CGridCtrl::SetItemState(int row, int col, UINT state) {
  CGridCellBase* cell = GetCell(row, col);
  if (!cell) return FALSE;
  cell->SetState(state);
  return TRUE;
}

UINT CGridCtrl::GetItemState(int row, int col) const {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? static_cast<UINT>(cell->GetState()) : 0;
}

BOOL CGridCtrl::SetItemFormat(int row, int col, UINT format) {
  CGridCellBase* cell = GetCell(row, col);
  if (!cell) return FALSE;
  cell->SetFormat(format);
  return TRUE;
}

UINT CGridCtrl::GetItemFormat(int row, int col) const {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? static_cast<UINT>(cell->GetFormat()) : 0;
}

BOOL CGridCtrl::SetCellType(int row, int col, CRuntimeClass* cls) {
  CGridCellBase* old = GetCell(row, col);
  // The class is checked before anything is created, because the cast below does not check the
  // object.
  if (!old || !cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase))) return FALSE;
  CObject* object = cls->CreateObject();
  if (!object) return FALSE;
  // Editing ends while the old cell is still in its slot, so the text arrives there through
  // OnNotify before CopyState reads it.
  if (old->IsEditing()) EndEditing();
  auto* cell = static_cast<CGridCellBase*>(object);
  cell->CopyState(*old);
  cell->SetGrid(this);
  m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)] = cell;
  delete old;
  return TRUE;
}

BOOL CGridCtrl::SetDefaultCellType(CRuntimeClass* cls) {
  // A class without a creation function is refused: CreateCell would return null, and the painting
  // and selection code uses the cells without testing them.
  if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)) || !cls->m_pfnCreateObject) return FALSE;
  m_pDefaultCellType = cls;
  return TRUE;
}

// --- Focus and selection

CCellID CGridCtrl::SetFocusCell(CCellID cell) {
  const CCellID previous = m_idCurrentCell;
  if (cell == previous) return previous;
  if (cell.IsValid() && !IsValid(cell)) return previous;
  // The owner is told before the change, and its answer is not used.
  if (cell.IsValid()) SendMessageToParent(cell.row, cell.col, GVN_SELCHANGING);
  if (CGridCellBase* old = GetCell(previous.row, previous.col)) {
    old->SetState(old->GetState() & ~GVIS_FOCUSED);
    RedrawCell(previous.row, previous.col);
  }
  m_idCurrentCell = cell;
  if (CGridCellBase* now = GetCell(cell.row, cell.col)) {
    now->SetState(now->GetState() | GVIS_FOCUSED);
    RedrawCell(cell.row, cell.col);
    // Sent after m_idCurrentCell has changed, so an owner that asks the grid for the current cell
    // gets the new one.
    SendMessageToParent(cell.row, cell.col, GVN_SELCHANGED);
  }
  return previous;
}

void CGridCtrl::ApplySelectionState(const CCellRange& range, BOOL select) {
  if (!range.IsValid()) return;
  // The limits cut off the part of a range that lies beyond the current rows and columns.
  for (int r = range.minRow; r <= range.maxRow && r < GetRowCount(); ++r) {
    for (int c = range.minCol; c <= range.maxCol && c < GetColumnCount(); ++c) {
      CGridCellBase* cell = m_rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      cell->SetState(select ? (cell->GetState() | GVIS_SELECTED) : (cell->GetState() & ~GVIS_SELECTED));
    }
  }
}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL forceRepaint) {
  SetSelectedRange(CCellRange(minRow, minCol, maxRow, maxCol), forceRepaint);
}

void CGridCtrl::SetSelectedRange(const CCellRange& range, BOOL forceRepaint) {
  // The old marks are removed before the new ones are set. In the other order, cells in both
  // ranges would end up unselected.
  ApplySelectionState(m_selection, FALSE);
  // A range that reaches outside the grid is not trimmed but clears the selection.
  const bool inside = range.IsValid() && range.maxRow < GetRowCount() && range.maxCol < GetColumnCount();
  m_selection = inside ? range : CCellRange();
  ApplySelectionState(m_selection, TRUE);
  if (m_hWnd) {
    Invalidate(FALSE);
    if (forceRepaint) UpdateWindow();
  }
}

void CGridCtrl::EnableSelection(BOOL enable) {
  m_bEnableSelection = enable;
  // Switching selection off removes the present one. The switch is tested in the mouse and
  // keyboard handlers, so SetSelectedRange still works when called directly.
  if (!enable) SetSelectedRange(CCellRange());
}

// --- Look

void CGridCtrl::SetFont(CFont* font, BOOL redraw) {
  // The grid keeps the pointer and does not own the font, so the font must outlive its use here.
  // Null brings back the default font, and row heights do not follow the font.
  m_pFont = font;
  if (m_hWnd && redraw) Invalidate();
}

CFont* CGridCtrl::GetFont() const { return m_pFont ? m_pFont : const_cast<CFont*>(&m_defaultFont); }

BOOL CGridCtrl::RedrawCell(int row, int col) {
  CRect rect;
  if (!m_hWnd || !GetCellRect(row, col, &rect)) return FALSE;
  // No background erase is requested, as Draw fills the cell itself and erasing first would
  // flicker.
  InvalidateRect(&rect, FALSE);
  return TRUE;
}

BOOL CGridCtrl::RedrawRow(int row) {
  if (!m_hWnd || row < 0 || row >= GetRowCount()) return FALSE;
  CRect client;
  GetClientRect(&client);
  client.top = RowTop(row);
  client.bottom = client.top + m_rowHeights[static_cast<size_t>(row)];
  InvalidateRect(&client, FALSE);
  return TRUE;
}

// --- Painting

BOOL CGridCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CGridCtrl::OnPaint() {
  CPaintDC dc(this);
  DrawAll(&dc, CRect(dc.m_ps.rcPaint));
}

LRESULT CGridCtrl::OnPrintClient(WPARAM wParam, LPARAM) {
  CRect client;
  GetClientRect(&client);
  // Draws the whole client area into the device context passed in wParam, since this message
  // brings no paint rectangle.
  DrawAll(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), client);
  return 0;
}

void CGridCtrl::DrawAll(CDC* dc, const CRect& clip) {
  CRect client;
  GetClientRect(&client);
  // Cells scroll under the fixed rows and columns: the four blocks are drawn under their own clips.
  const int fw = FixedWidth(), fh = FixedHeight();
  DrawCells(dc, CRect(std::max<LONG>(clip.left, fw), std::max<LONG>(clip.top, fh), clip.right, clip.bottom));
  DrawCells(dc, CRect(std::max<LONG>(clip.left, fw), clip.top, clip.right, std::min<LONG>(clip.bottom, fh)));
  DrawCells(dc, CRect(clip.left, std::max<LONG>(clip.top, fh), std::min<LONG>(clip.right, fw), clip.bottom));
  DrawCells(dc, CRect(clip.left, clip.top, std::min<LONG>(clip.right, fw), std::min<LONG>(clip.bottom, fh)));
  // The area past the last row and column.
  const int right = std::max(0, ColLeft(GetColumnCount())),
            bottom = std::max(0, GetRowCount() ? RowTop(GetRowCount() - 1) + m_rowHeights.back() : 0);
  if (right < client.right)
    dc->FillSolidRect(CRect(right, 0, client.right, client.bottom), ::GetSysColor(COLOR_WINDOW));
  // Ends at the right edge of the columns because the strip beyond it was filled just above.
  if (bottom < client.bottom) dc->FillSolidRect(CRect(0, bottom, right, client.bottom), ::GetSysColor(COLOR_WINDOW));
}

void CGridCtrl::DrawCells(CDC* dc, const CRect& clip) {
  if (clip.IsRectEmpty() || GetRowCount() == 0 || GetColumnCount() == 0) return;
  // The clip set next can only be narrowed, so the saved state is what lets the next block start
  // from the full area again.
  const int saved = ::SaveDC(dc->m_hDC);
  dc->IntersectClipRect(&clip);
  const int firstRow = RowAt(clip.top);
  CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DLIGHT));
  CPen* oldPen = dc->SelectObject(&pen);
  // RowAt gives -1 when the clip starts below the last row, and the loop then does not run.
  // Otherwise drawing starts at the first row touched, without walking through the rows above it.
  for (int r = firstRow < 0 ? GetRowCount() : firstRow; r < GetRowCount(); ++r) {
    const int top = RowTop(r);
    if (top >= clip.bottom) break;
    const int height = m_rowHeights[static_cast<size_t>(r)];
    if (height == 0 || top + height <= clip.top) continue;
    for (int c = 0; c < GetColumnCount(); ++c) {
      const int left = ColLeft(c);
      const int width = m_colWidths[static_cast<size_t>(c)];
      if (left >= clip.right) break;
      if (width == 0 || left + width <= clip.left) continue;
      CRect rect(left, top, left + width, top + height);
      // The cell gets one pixel less at the right and bottom, which is where the grid lines go.
      // EditCell shrinks the editor's rectangle in the same way.
      CRect inner(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
      m_rows[static_cast<size_t>(r)][static_cast<size_t>(c)]->Draw(dc, r, c, inner, TRUE);
      dc->MoveTo(rect.left, rect.bottom - 1);
      dc->LineTo(rect.right - 1, rect.bottom - 1);
      dc->LineTo(rect.right - 1, rect.top - 1);
    }
  }
  // The old pen goes back before the local pen is destroyed, since GDI cannot delete a pen that is
  // still selected.
  dc->SelectObject(oldPen);
  ::RestoreDC(dc->m_hDC, saved);
}

// --- Input

UINT CGridCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

void CGridCtrl::OnLButtonDown(UINT, CPoint point) {
  // Taken before SetFocus, because the focus change and the notification below can run other code
  // that moves the current cell.
  const CCellID before = m_idCurrentCell;
  SetFocus();
  const CCellID cell = GetCellFromPt(point);
  if (!cell.IsValid()) return;
  CGridCellBase* target = GetCell(cell.row, cell.col);
  if (!target->IsEditing()) SendMessageToParent(cell.row, cell.col, GVN_LBUTTONDOWNCELL);
  // Fixed cells report the click to the owner but take neither focus nor selection.
  if (cell.row < m_nFixedRows || cell.col < m_nFixedCols) return;
  // Editing starts only on a click in the cell that was current before and still is. The first
  // click on another cell just selects it.
  if (cell == before && m_idCurrentCell == before) {
    EditCell(cell.row, cell.col, point, VK_LBUTTON);
    return;
  }
  SetFocusCell(cell);
  if (m_bEnableSelection) {
    // In list mode the selection covers the row from the first column that is not fixed to the
    // last one.
    SetSelectedRange(m_bListMode ? CCellRange(cell.row, m_nFixedCols, cell.row, GetColumnCount() - 1)
                                 : CCellRange(cell.row, cell.col, cell.row, cell.col));
  }
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point) {
  const CCellID cell = GetCellFromPt(point);
  if (cell.IsValid()) SendMessageToParent(cell.row, cell.col, GVN_LBUTTONDBLCLKCELL);
}

// Returns TRUE when the key is a movement key, even if the focus cannot go further, and FALSE when
// the caller should pass it on. Without a current cell the move is counted from the first cell
// that is not fixed.
BOOL CGridCtrl::MoveFocusByKey(UINT key) {
  CCellID next = m_idCurrentCell;
  if (!next.IsValid()) next = CCellID(m_nFixedRows, m_nFixedCols);
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  // A window 220 high with fixed rows of 20 and default rows of 20 pages by 10. Without a window
  // the result would be zero or less, so at least one row is taken.
  const int pageRows = std::max(1, static_cast<int>(client.Height() - FixedHeight()) / std::max(1, m_nDefCellHeight));
  const int lastRow = GetRowCount() - 1, lastCol = GetColumnCount() - 1;
  switch (key) {
    case VK_DOWN:
      ++next.row;
      break;
    case VK_UP:
      --next.row;
      break;
    case VK_RIGHT:
      ++next.col;
      break;
    case VK_LEFT:
      --next.col;
      break;
    case VK_NEXT:
      next.row += pageRows;
      break;
    case VK_PRIOR:
      next.row -= pageRows;
      break;
    case VK_HOME:
      next.col = m_nFixedCols;
      break;
    case VK_END:
      next.col = lastCol;
      break;
    case VK_TAB:
      if (::GetKeyState(VK_SHIFT) < 0) {
        // Tab goes on to the next row after the last column, and Shift+Tab goes back to the end of
        // the row above before the first. With columns 1 to 4, Tab in column 4 of row 2 leads to
        // column 1 of row 3.
        if (--next.col < m_nFixedCols) next = CCellID(next.row - 1, lastCol);
      } else if (++next.col > lastCol) {
        next = CCellID(next.row + 1, m_nFixedCols);
      }
      break;
    default:
      return FALSE;
  }
  next.row = std::clamp(next.row, m_nFixedRows, lastRow);
  next.col = std::clamp(next.col, m_nFixedCols, lastCol);
  if (!IsValid(next)) return TRUE;
  SetFocusCell(next);
  if (m_bEnableSelection) {
    SetSelectedRange(m_bListMode ? CCellRange(next.row, m_nFixedCols, next.row, lastCol)
                                 : CCellRange(next.row, next.col, next.row, next.col));
  }
  EnsureVisible(next);
  return TRUE;
}

void CGridCtrl::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_F2) {
    // VK_LBUTTON stands in for a typed character, so F2 opens the editor in the same way as a
    // click. The point (-1, -1) says that no mouse position is involved.
    EditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), VK_LBUTTON);
    return;
  }
  if (!MoveFocusByKey(ch)) CWnd::OnKeyDown(ch, repeat, flags);
}

void CGridCtrl::OnChar(UINT ch, UINT repeat, UINT flags) {
  // Printable characters, Enter and Backspace open the editor and are handed to it. Other control
  // characters, such as Tab (9) and Escape (27), go to the base class.
  if (::GetKeyState(VK_CONTROL) >= 0 && (ch >= 32 || ch == VK_RETURN || ch == VK_BACK)) {
    EditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), ch);
    return;
  }
  CWnd::OnChar(ch, repeat, flags);
}

// --- Editing and notifications

LRESULT CGridCtrl::SendMessageToParent(int row, int col, int code) const {
  CWnd* owner = m_hWnd ? GetOwner() : nullptr;
  if (!owner || !owner->IsWindowHandle()) return 0;
  NM_GRIDVIEW nm{};
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  nm.hdr.code = static_cast<UINT>(code);
  nm.iRow = row;
  nm.iColumn = col;
  return owner->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

LRESULT CGridCtrl::ForwardToParent(GV_DISPINFO* info) const {
  CWnd* owner = m_hWnd ? GetOwner() : nullptr;
  if (!owner || !owner->IsWindowHandle()) return 0;
  // Works on a copy so that the owner sees the grid as the sender instead of the editor. What the
  // owner writes into the structure does not come back to the caller.
  GV_DISPINFO copy = *info;
  copy.hdr.hwndFrom = m_hWnd;
  copy.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  return owner->SendMessage(WM_NOTIFY, copy.hdr.idFrom, reinterpret_cast<LPARAM>(&copy));
}

// Opens the editor of a cell, or passes ch to it when it is already open. Returns FALSE for
// read-only, fixed or missing cells and when the owner refuses.
BOOL CGridCtrl::EditCell(int row, int col, CPoint pt, UINT ch) {
  CGridCellBase* cell = GetCell(row, col);
  if (!m_bEditable || !m_hWnd || !cell || cell->IsReadOnly() || row < m_nFixedRows || col < m_nFixedCols) return FALSE;
  CRect rect;
  if (cell->IsEditing()) {
    GetCellRect(row, col, &rect);
    return cell->Edit(row, col, rect, pt, IDC_INPLACE_CONTROL, ch);
  }
  EndEditing();
  // Scrolling moves the cell, so it comes before GetCellRect, or the editor would open at the old
  // place.
  EnsureVisible(row, col);
  GV_DISPINFO begin{};
  begin.hdr.code = static_cast<UINT>(GVN_BEGINLABELEDIT);
  begin.item.row = row;
  begin.item.col = col;
  // A negative answer from the owner refuses the edit. No editor exists yet, so nothing has to be
  // undone.
  if (ForwardToParent(&begin) < 0) return FALSE;
  GetCellRect(row, col, &rect);
  rect.right -= 1;
  rect.bottom -= 1;
  // Noted before Edit runs, so that EndEditing can find the cell as soon as its editor exists. The
  // note is taken back if the cell opens none.
  m_editing = CCellID(row, col);
  if (!cell->Edit(row, col, rect, pt, IDC_INPLACE_CONTROL, ch)) {
    m_editing = CCellID();
    return FALSE;
  }
  return TRUE;
}

// Does nothing when no cell is being edited. It leaves m_editing alone: the editor's closing
// notification reaches OnNotify, and OnEndEditCell clears it there.
void CGridCtrl::EndEditing() {
  CGridCellBase* cell = GetCell(m_editing.row, m_editing.col);
  if (cell && cell->IsEditing()) cell->EndEdit();
}

BOOL CGridCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // Only notifications from windows inside the grid are handled here. The grid's own and foreign
  // ones go to the base class.
  if (header->hwndFrom == m_hWnd || !::IsChild(m_hWnd, header->hwndFrom)) {
    return CWnd::OnNotify(wParam, lParam, result);
  }
  // The pointer is used beyond the header only after the code has been recognised, because other
  // notifications carry different structures.
  auto* info = reinterpret_cast<GV_DISPINFO*>(lParam);
  const int code = static_cast<int>(header->code);
  if (code == GVN_BROWSECLICK) {
    *result = ForwardToParent(info);
    return TRUE;
  }
  if (code != GVN_ENDLABELEDIT) return CWnd::OnNotify(wParam, lParam, result);
  const int row = info->item.row, col = info->item.col;
  const CString old = GetItemText(row, col);
  // The new text is stored before the owner is asked, so the owner can already read it from the
  // grid. If "5" is changed to "7" and the owner answers -1, the cell returns to "5".
  SetItemText(row, col, info->item.strText);
  *result = ForwardToParent(info);
  if (*result < 0) SetItemText(row, col, old);
  // Runs whether the text was accepted or refused, since the editor is closing in both cases. It
  // gets the text that finally stands in the cell.
  OnEndEditCell(row, col, GetItemText(row, col));
  return TRUE;
}

void CGridCtrl::OnEndEditCell(int row, int col, CString) {
  if (CGridCellBase* cell = GetCell(row, col)) cell->OnEndEdit();
  // Cleared only if it still names this cell, so an edit noted for another cell in the meantime is
  // kept.
  if (m_editing == CCellID(row, col)) m_editing = CCellID();
  // Comes after OnEndEdit because Draw leaves the text out while the editing flag is set.
  RedrawCell(row, col);
}
