// The grid's cells: the virtual interface every cell type implements (CGridCellBase), the plain text
// cell edited through CInPlaceEdit (CGridCell) and the digits-only cell (CGridCellNumeric).
#pragma once

#include "afx/grid/GridDefs.h"

class CGridCtrl;
class CFont;

class KVGRID_API CGridCellBase : public CObject {
  DECLARE_DYNAMIC(CGridCellBase)

 public:
  CGridCellBase();
  ~CGridCellBase() override;

  // --- State (kept when the grid changes a cell's type).
  virtual void SetText(PCXSTR text) { m_strText = text ? text : u""; }
  virtual PCXSTR GetText() const { return m_strText.GetString(); }
  void SetImage(int image) { m_nImage = image; }
  int GetImage() const { return m_nImage; }
  void SetData(LPARAM data) { m_lParam = data; }
  LPARAM GetData() const { return m_lParam; }
  void SetState(DWORD state) { m_nState = state; }
  DWORD GetState() const { return m_nState; }
  void SetFormat(DWORD format) { m_nFormat = format; }
  DWORD GetFormat() const { return m_nFormat; }
  void SetBackClr(COLORREF c) { m_crBkClr = c; }
  COLORREF GetBackClr() const { return m_crBkClr; }
  void SetTextClr(COLORREF c) { m_crFgClr = c; }
  COLORREF GetTextClr() const { return m_crFgClr; }
  void SetGrid(CGridCtrl* grid) { m_pGrid = grid; }
  CGridCtrl* GetGrid() const { return m_pGrid; }
  BOOL IsEditing() const { return m_bEditing; }
  BOOL IsReadOnly() const { return (m_nState & GVIS_READONLY) != 0; }
  BOOL IsFixed() const { return (m_nState & GVIS_FIXED) != 0; }
  BOOL IsFocused() const { return (m_nState & GVIS_FOCUSED) != 0; }
  BOOL IsSelected() const { return (m_nState & GVIS_SELECTED) != 0; }
  //! The grid's font.
  CFont* GetFont() const;
  //! Copies text, image, data, state, format and colours of `other`.
  void CopyState(const CGridCellBase& other);

  // --- Editing and drawing.
  //! Starts editing in `rect`; `ch` is the key that started it (VK_LBUTTON for the mouse).
  virtual BOOL Edit(int row, int col, CRect rect, CPoint pt, UINT id, UINT ch);
  //! Asks the editor, if any, to end editing.
  virtual void EndEdit();
  virtual CWnd* GetEditWnd() const { return nullptr; }
  //! Called by the grid once editing has ended.
  virtual void OnEndEdit();
  //! The size the cell's text and image need.
  virtual CSize GetCellExtent(CDC* dc);
  virtual BOOL Draw(CDC* dc, int row, int col, CRect rect, BOOL eraseBk = TRUE);
  //! In: the cell rectangle; out: where the text goes (right of the image, inset).
  virtual BOOL GetTextRect(LPRECT rect);
  virtual PCXSTR GetTipText() const { return GetText(); }

 protected:
  //! Draws the cell's image at the left of `rect` and moves `rect`'s left edge past it.
  void DrawImage(CDC* dc, CRect& rect) const;
  BOOL m_bEditing = FALSE;

 private:
  CString m_strText;
  int m_nImage = -1;
  LPARAM m_lParam = 0;
  DWORD m_nState = 0;
  DWORD m_nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  COLORREF m_crBkClr = CLR_DEFAULT;
  COLORREF m_crFgClr = CLR_DEFAULT;
  CGridCtrl* m_pGrid = nullptr;
};

//! A text cell edited in place with CInPlaceEdit.
class KVGRID_API CGridCell : public CGridCellBase {
  DECLARE_DYNCREATE(CGridCell)

 public:
  CGridCell();
  ~CGridCell() override;
  BOOL Edit(int row, int col, CRect rect, CPoint pt, UINT id, UINT ch) override;
  void EndEdit() override;
  CWnd* GetEditWnd() const override { return m_pEditWnd; }
  void OnEndEdit() override;

 protected:
  //! The style of the in-place edit (alignment from the cell format).
  virtual DWORD EditStyle() const;
  CWnd* m_pEditWnd = nullptr;  //!< the editor while editing (it deletes itself)
};

//! A cell whose editor accepts digits only.
class KVGRID_API CGridCellNumeric : public CGridCell {
  DECLARE_DYNCREATE(CGridCellNumeric)

 public:
  CGridCellNumeric();
  ~CGridCellNumeric() override;

 protected:
  DWORD EditStyle() const override { return CGridCell::EditStyle() | ES_NUMBER; }
};
