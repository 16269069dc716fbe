// The base library's cell types for the grid-control kit: colour cells (a swatch before the text, with
// or without a "..." picker button), text edit cells (with or without a browse button) and the simple
// option-list cell. All are dynamically creatable, so the grid can switch a cell's type by class.
// Windows only.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxcoll.h"
#include "afx/grid/GridCell.h"

class KVBASE52_API CGridCellColor : public CGridCell {
  DECLARE_DYNCREATE(CGridCellColor)

 public:
  CGridCellColor();
  ~CGridCellColor() override;
  void SetColor(COLORREF color) { m_crColor = color; }
  COLORREF GetCellColor() const { return m_crColor; }
  //! The base cell, then the swatch filled with the colour and framed in black.
  BOOL Draw(CDC* dc, int row, int col, CRect rect, BOOL eraseBk = TRUE) override;
  //! The base text rectangle, starting one pixel right of the swatch.
  BOOL GetTextRect(LPRECT rect) override;
  PCXSTR GetTipText() const override { return nullptr; }

 protected:
  //! The colour `text` names as "red,green,blue"; white for anything else.
  virtual COLORREF GetColor(PCXSTR text);
  COLORREF m_crColor = 0xFFFFFF;
};

class KVBASE52_API CGridCellColorEx : public CGridCellColor {
  DECLARE_DYNCREATE(CGridCellColorEx)

 public:
  CGridCellColorEx();
  ~CGridCellColorEx() override;
  //! Opens a "..." button right of the cell (CInPlaceButton2).
  BOOL Edit(int row, int col, CRect rect, CPoint pt, UINT id, UINT ch) override;
  void EndEdit() override;
};

class KVBASE52_API CGridCellEdit : public CGridCell {
  DECLARE_DYNCREATE(CGridCellEdit)

 public:
  CGridCellEdit();
  ~CGridCellEdit() override;
};

class KVBASE52_API CGridCellEditEx : public CGridCellEdit {
  DECLARE_DYNCREATE(CGridCellEditEx)

 public:
  CGridCellEditEx();
  ~CGridCellEditEx() override;
  //! Opens a CInPlaceEditEx (edit plus browse button).
  BOOL Edit(int row, int col, CRect rect, CPoint pt, UINT id, UINT ch) override;
};

class KVBASE52_API CGridCellComboSimple : public CGridCell {
  DECLARE_DYNCREATE(CGridCellComboSimple)

 public:
  CGridCellComboSimple();
  ~CGridCellComboSimple() override;
  //! Opens a CInPlaceListSimple with the options below the cell.
  BOOL Edit(int row, int col, CRect rect, CPoint pt, UINT id, UINT ch) override;
  void EndEdit() override;
  //! The list's edit field when the list is not a drop-down list, else null.
  CWnd* GetEditWnd() const override;
  //! The base extent widened by the vertical scroll bar, at least a horizontal scroll bar high.
  CSize GetCellExtent(CDC* dc) override;
  void SetOptions(const CStringArray& options);
  void SetStyle(DWORD style) { m_dwStyle = style; }
  DWORD GetStyle() const { return m_dwStyle; }

 protected:
  CStringArray m_Strings;
  DWORD m_dwStyle = CBS_DROPDOWN;
};

class KVBASE52_API CGridCellCheckCombo : public CGridCell {
  DECLARE_DYNCREATE(CGridCellCheckCombo)

 public:
  CGridCellCheckCombo();
  ~CGridCellCheckCombo() override;
  //! Opens a CInPlaceCheckList (dropped down) below the cell.
  BOOL Edit(int row, int col, CRect rect, CPoint pt, UINT id, UINT ch) override;
  void EndEdit() override;
  CWnd* GetEditWnd() const override;
  //! The base extent widened by the vertical and heightened by the horizontal scroll bar.
  CSize GetCellExtent(CDC* dc) override;
  //! The base cell with a drop-down arrow at the top right while the cell can be edited.
  BOOL Draw(CDC* dc, int row, int col, CRect rect, BOOL eraseBk = TRUE) override;
  void SetOptions(const CStringArray& options);
  void SetStyle(DWORD style) { m_dwStyle = style; }
  DWORD GetStyle() const { return m_dwStyle; }

 protected:
  CStringArray m_Strings;
  DWORD m_dwStyle = CBS_DROPDOWN;
};
