// The grid control: rows and columns of cells (fixed header rows and columns first), per-row heights and
// per-column widths, scrolling, focus and selection (cell or whole-row list mode), in-place editing with
// begin/end notifications to the parent, and the kit's notifications. Windows only.
#pragma once

#include "afx/grid/GridCell.h"

#include "afx/win/afxgdi.h"

#include <vector>

class CImageList;

class KVGRID_API CGridCtrl : public CWnd {
  DECLARE_DYNCREATE(CGridCtrl)

 public:
  CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
  ~CGridCtrl() override;
  BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);

  // --- Structure.
  BOOL SetRowCount(int rows);
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  BOOL SetColumnCount(int cols);
  int GetColumnCount() const { return static_cast<int>(m_colWidths.size()); }
  BOOL SetFixedRowCount(int fixed);
  int GetFixedRowCount() const { return m_nFixedRows; }
  BOOL SetFixedColumnCount(int fixed);
  int GetFixedColumnCount() const { return m_nFixedCols; }
  //! Inserts a row before `before` (-1 or the row count: appends); its first cell gets `heading`.
  //! Returns the new row's index, -1 on failure.
  int InsertRow(PCXSTR heading, int before = -1);
  BOOL DeleteRow(int row);
  BOOL DeleteAllItems();
  BOOL SetRowHeight(int row, int height);
  int GetRowHeight(int row) const;
  BOOL SetColumnWidth(int col, int width);
  int GetColumnWidth(int col) const;
  void SetDefCellHeight(int height) { m_nDefCellHeight = height; }
  int GetDefCellHeight() const { return m_nDefCellHeight; }
  void SetDefCellWidth(int width) { m_nDefCellWidth = width; }
  int GetDefCellWidth() const { return m_nDefCellWidth; }
  void ResetScrollBars();

  // --- Cells.
  BOOL SetItem(const GV_ITEM* item);
  BOOL SetItemText(int row, int col, PCXSTR text);
  CString GetItemText(int row, int col) const;
  BOOL SetItemData(int row, int col, LPARAM data);
  LPARAM GetItemData(int row, int col) const;
  BOOL SetItemImage(int row, int col, int image);
  int GetItemImage(int row, int col) const;
  BOOL SetItemState(int row, int col, UINT state);
  UINT GetItemState(int row, int col) const;
  BOOL SetItemFormat(int row, int col, UINT format);
  UINT GetItemFormat(int row, int col) const;
  CGridCellBase* GetCell(int row, int col) const;
  //! Replaces the cell by a new object of `cls` (a CGridCellBase kind), keeping its state.
  BOOL SetCellType(int row, int col, CRuntimeClass* cls);
  BOOL SetDefaultCellType(CRuntimeClass* cls);
  BOOL IsValid(int row, int col) const { return row >= 0 && row < GetRowCount() && col >= 0 && col < GetColumnCount(); }
  BOOL IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }

  // --- Focus and selection.
  virtual CCellID SetFocusCell(CCellID cell);
  CCellID SetFocusCell(int row, int col) { return SetFocusCell(CCellID(row, col)); }
  CCellID GetFocusCell() const { return m_idCurrentCell; }
  void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL forceRepaint = FALSE);
  void SetSelectedRange(const CCellRange& range, BOOL forceRepaint = FALSE);
  CCellRange GetSelectedRange() const { return m_selection; }
  BOOL IsCellSelected(int row, int col) const { return m_selection.InRange(row, col); }
  void EnableSelection(BOOL enable = TRUE);
  BOOL IsSelectable() const { return m_bEnableSelection; }
  void SetListMode(BOOL enable = TRUE) { m_bListMode = enable; }
  BOOL GetListMode() const { return m_bListMode; }
  void SetFixedRowSelection(BOOL on) { m_bFixedRowSelection = on; }
  void SetFixedColumnSelection(BOOL on) { m_bFixedColumnSelection = on; }
  void SetTrackFocusCell(BOOL track) { m_bTrackFocusCell = track; }
  void SetSortColumn(int col) { m_nSortColumn = col; }
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL IsCellVisible(int row, int col) const;
  void EnsureVisible(int row, int col);
  void EnsureVisible(const CCellID& cell) { EnsureVisible(cell.row, cell.col); }

  // --- Look.
  void SetImageList(CImageList* images) { m_pImageList = images; }
  CImageList* GetImageList() const { return m_pImageList; }
  void SetEditable(BOOL editable = TRUE) { m_bEditable = editable; }
  BOOL IsEditable() const { return m_bEditable; }
  void EnableTitleTips(BOOL enable = TRUE) { m_bTitleTips = enable; }
  void SetAutoSizeStyle(int style = GVS_BOTH) { m_nAutoSizeStyle = style; }
  int GetAutoSizeStyle() const { return m_nAutoSizeStyle; }
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  BOOL RedrawCell(int row, int col);
  BOOL RedrawRow(int row);
  BOOL GetCellRect(int row, int col, LPRECT rect) const;
  //! The cell under a client point, (-1, -1) outside the cells.
  CCellID GetCellFromPt(CPoint pt) const;
  //! Scroll position in pixels of the non-fixed area.
  CPoint GetScrollPos32() const { return m_scroll; }
  //! Moves the non-fixed area to `pos` (clamped) and repaints what moved.
  void SetScrollPos32(CPoint pos);

  // --- Editing.
  //! Ends any editing in progress.
  void EndEditing();
  //! Starts editing `row`, `col` with `ch` (VK_LBUTTON for the mouse) unless the grid, the cell or the
  //! parent (GVN_BEGINLABELEDIT < 0) refuses; TRUE when the editor opened.
  BOOL EditCell(int row, int col, CPoint pt, UINT ch);

 protected:
  //! After an editor's GVN_ENDLABELEDIT was forwarded to the parent (a negative answer restored the old
  //! text): tells the cell that editing ended and redraws it. `text` is the cell's text now.
  virtual void OnEndEditCell(int row, int col, CString text);
  //! Sends a NM_GRIDVIEW with `code` to the parent; its answer.
  LRESULT SendMessageToParent(int row, int col, int code) const;
  //! Sends `info` (an editor's record) to the parent with the grid as its sender.
  LRESULT ForwardToParent(GV_DISPINFO* info) const;
  CGridCellBase* CreateCell(int row, int col) const;
  //! Moves the focus by a navigation key; TRUE when the key was one.
  BOOL MoveFocusByKey(UINT key);

  afx_msg void OnPaint();
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg UINT OnGetDlgCode();
  afx_msg LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  DECLARE_MESSAGE_MAP()

 private:
  //! Draws the part of the client area inside `clip`.
  void DrawAll(CDC* dc, const CRect& clip);
  void DrawCells(CDC* dc, const CRect& clip);
  void FreeRow(std::vector<CGridCellBase*>& row);
  int FixedHeight() const;
  int FixedWidth() const;
  int TotalHeight() const;
  int TotalWidth() const;
  //! Top of `row` in content coordinates (fixed rows from 0, the rest unscrolled after them).
  int RowTop(int row) const;
  int ColLeft(int col) const;
  //! First non-fixed row whose bottom lies below content coordinate `y`.
  int RowAt(int y) const;
  int ColAt(int x) const;
  void ApplySelectionState(const CCellRange& range, BOOL select);
  void InvalidateRowTops() { m_rowTopsValid = false; }
  void UpdateRowTops() const;

  std::vector<std::vector<CGridCellBase*>> m_rows;
  std::vector<int> m_rowHeights;
  std::vector<int> m_colWidths;
  mutable std::vector<int> m_rowTops;  //!< cumulative tops, rebuilt after a height change
  mutable bool m_rowTopsValid = false;
  int m_nFixedRows = 0;
  int m_nFixedCols = 0;
  int m_nDefCellHeight = 20;
  int m_nDefCellWidth = 60;
  CRuntimeClass* m_pDefaultCellType;
  CCellID m_idCurrentCell;
  CCellRange m_selection;
  CPoint m_scroll{0, 0};
  CImageList* m_pImageList = nullptr;
  CFont* m_pFont = nullptr;
  CFont m_defaultFont;
  BOOL m_bEditable = TRUE;
  BOOL m_bEnableSelection = TRUE;
  BOOL m_bListMode = FALSE;
  BOOL m_bFixedRowSelection = FALSE;
  BOOL m_bFixedColumnSelection = FALSE;
  BOOL m_bTrackFocusCell = TRUE;
  BOOL m_bTitleTips = TRUE;
  int m_nAutoSizeStyle = GVS_BOTH;
  int m_nSortColumn = -1;
  CCellID m_editing{-1, -1};
};
