// The owner-drawn lists of the property editor: CKvComboBox, a plain text list (the text-style and
// text-height lists of the multi-line text editor), and CMyColorComboBox, the colour list of the
// grid's colour item with a swatch before each name and, last, the entry that asks the colour dialog
// for another colour. Both are drop-down lists with 16-pixel items, each text drawn after one space;
// neither sorts.
#pragma once

#include "drawing/runtime/KcCmColor.h"

#include "afx/win/afxctl.h"

class CKvComboBox : public CComboBox {
 public:
  //! Drop-down list, owner-drawn variable, with strings, whatever the caller's style says of those.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
  //! The list never sorts.
  int CompareItem(LPCOMPAREITEMSTRUCT cis) override;

 protected:
  //! The same styles for a list that comes from a dialog template.
  void PreSubclassWindow() override;
};

class CMyColorComboBox : public CComboBox {
 public:
  //! The colour method of the entry that asks the colour dialog for another colour.
  static constexpr std::uint32_t kSelectColorMethod = 9;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  //! Refills the list for the colour being edited: ByLayer, ByBlock, the indexes 1 to 7, `color` when
  //! no entry begins with its name (selected either way), and last the select-colour entry.
  void FillColors(const KcCmColor& color);
  //! Appends an entry with the colour's name and the colour's word as item data; its index.
  int AddColor(const KcCmColor& color);
  //! The entry of a colour index (256 ByLayer, 0 ByBlock, 1 to 255 by index).
  int AddColorIndex(int index);
  //! The colour of entry `index`.
  KcCmColor GetItemColor(int index) const;

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
};
