// CKvGridColorProperty: the grid item of a colour row. It shows the colour's name after a swatch
// (white and "*多种*" while the row stands for entities of different colours) and is edited in a
// drop-down of colours (CMyColorComboBox) whose last entry asks the palette for the colour dialog; the
// text itself is never typed. The colour chosen is what the write-back gives the entities.
#pragma once

#include "drawing/runtime/KcCmColor.h"

#include "afx/propgrid/afxpropertygridctrl.h"

class CKvGridColorProperty : public CMFCPropertyGridProperty {
  DECLARE_DYNAMIC(CKvGridColorProperty)

 public:
  //! Sent (not posted) to the grid's parent with this item as lParam: open the colour dialog soon.
  static constexpr UINT kChooseColorMessage = 0x1A68;

  CKvGridColorProperty(const CString& name, const KcCmColor& color, PCXSTR description);
  ~CKvGridColorProperty() override;

  void ResetOriginalValue() override;
  void OnDrawValue(CDC* dc, CRect rect) override;
  CString FormatProperty() override;
  //! The text is never read back: only the list and the dialog change the colour.
  BOOL OnUpdateValue() override;
  BOOL OnEdit(LPPOINT point) override;
  void OnSelectCombo() override;
  void AdjustInPlaceEditRect(CRect& edit, CRect& spin) override;
  CComboBox* CreateCombo(CWnd* parent, CRect rect) override;
  BOOL IsValueChanged() const override;

  //! Runs the colour dialog (black first) while the item is still being edited; a colour taken
  //! becomes the item's and is announced, unless the grid took the item away meanwhile.
  void OnColorDialog();

  void SetMulti(bool multi) { m_bMulti = multi; }
  bool IsMulti() const { return m_bMulti; }
  const KcCmColor& GetColor() const { return m_color; }

 private:
  //! `color` becomes the item's; announced when it differs or the item stood for several colours.
  void Take(const KcCmColor& color);

  COLORREF m_rgb;
  COLORREF m_rgbOrig;
  bool m_bMulti = false;
  KcCmColor m_color;
};
