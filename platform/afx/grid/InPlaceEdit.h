// The kit's in-place text editor: an edit control over a cell that reports its text and the key that
// ended it to its owner (the grid) with GVN_ENDLABELEDIT, then closes and deletes itself.
#pragma once

#include "afx/grid/GridDefs.h"

#include "afx/win/afxctl.h"

class KVGRID_API CInPlaceEdit : public CEdit {
  DECLARE_DYNAMIC(CInPlaceEdit)

 public:
  //! Creates the window over `rect` (style plus child, visible, auto-scroll) and takes the focus;
  //! `firstChar` is the key that started editing (VK_LBUTTON, VK_RETURN, VK_BACK, a character ...).
  CInPlaceEdit(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col, CString initialText, UINT firstChar);
  ~CInPlaceEdit() override;

  //! Sends GVN_ENDLABELEDIT (text, last key) to the owner once, then posts WM_CLOSE to itself.
  void EndEdit();
  int GetRow() const { return m_nRow; }
  int GetColumn() const { return m_nColumn; }
  UINT GetLastKey() const { return m_nLastChar; }

 protected:
  void PostNcDestroy() override;
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

  //! Remembers `key` and gives the focus back to the grid (which ends editing through the focus loss).
  void LeaveWith(UINT key);
  int m_nRow;
  int m_nColumn;
  CString m_strInitText;
  UINT m_nLastChar = 0;
  BOOL m_bExitOnArrows;
  BOOL m_bEnded = FALSE;
};
