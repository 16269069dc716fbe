// CCheckComboBox: a drop-down-list combo box whose list shows a check box before every item. A click
// on an item, or the space bar, toggles its check without closing the list; the closed box shows the
// checked items' texts joined by the user's list separator. Windows only.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/win/afxctl.h"

class KVBASE52_API CCheckComboBox : public CComboBox {
  DECLARE_DYNAMIC(CCheckComboBox)

 public:
  CCheckComboBox();
  ~CCheckComboBox() override;

  //! Always a drop-down list, owner-drawn with variable heights, with strings (other style bits kept).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  //! Stores `check` as the item's data; on success the joined text is stale and the box repaints.
  //! Returns the combo box's answer (negative for a bad index).
  int SetCheck(int index, BOOL check);
  //! The item's data (nonzero = checked).
  int GetCheck(int index) const;
  void SelectAll(BOOL check = TRUE);
  //! This box becomes the one whose list the check-list procedure acts for (done on every drop-down).
  void SetMe();

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

 protected:
  afx_msg LRESULT OnCtlColorListBox(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  friend LRESULT CALLBACK CheckComboListProc(HWND, UINT, WPARAM, LPARAM);
  //! Joins the checked items' texts when the cached text is stale.
  void RecalcText();
  //! Reverses the check of `index` and tells the parent (CBN_SELCHANGE) as a selection would.
  void Toggle(int index);

  HWND m_hListBox = nullptr;  //!< the drop-down list, subclassed on its first colour request
  CString m_strText;          //!< checked items' texts joined
  bool m_bTextUpdated = false;
  bool m_bItemHeightSet = false;
};
