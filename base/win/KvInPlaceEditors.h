// The base library's in-place editors of grid cells: the simple option list (CInPlaceListSimple with
// its edit part CComboEditSimple), the "..." colour-picker button (CInPlaceButton2) and the text edit
// with a browse button (CInPlaceEditEx, CInPlaceButton). Each reports the end of editing to its owner
// (the grid) with GVN_ENDLABELEDIT carrying its text and the last key; browse clicks report
// GVN_BROWSECLICK. Windows only.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxcoll.h"
#include "afx/grid/InPlaceEdit.h"
#include "afx/win/afxctl.h"
#include "base/win/CCheckComboBox.h"

//! Control id given to the edit field of an editable option list.
#define IDC_COMBOEDIT_SIMPLE 8050

class CInPlaceListSimple;

class KVBASE52_API CComboEditSimple : public CEdit {
  DECLARE_DYNAMIC(CComboEditSimple)

 public:
  CComboEditSimple();
  ~CComboEditSimple() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

 private:
  CInPlaceListSimple* List() const;
};

class KVBASE52_API CInPlaceListSimple : public CComboBox {
  DECLARE_DYNAMIC(CInPlaceListSimple)

 public:
  CInPlaceListSimple(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col, COLORREF crFore,
                     COLORREF crBack, const CStringArray& options, const CString& initialText, UINT firstChar);
  ~CInPlaceListSimple() override;
  //! Sends GVN_ENDLABELEDIT with the window text and the last key once, then posts WM_CLOSE.
  void EndEdit();
  //! The dropped width for the current options (see KvGridCellRules::DroppedWidth).
  int ComputeDroppedWidth();
  CComboEditSimple m_edit;
  int m_nNumLines = 4;
  CString m_sInitText;
  int m_nRow;
  int m_nCol;
  UINT m_nLastChar = 0;
  BOOL m_bExitOnArrows = FALSE;

 protected:
  void PostNcDestroy() override;
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnDropDown();
  afx_msg void OnCloseUp();
  DECLARE_MESSAGE_MAP()

 private:
  friend class CComboEditSimple;
  BOOL IsDropDownList() const { return (GetStyle() & 0x3) == CBS_DROPDOWNLIST; }
  void ApplyFirstChar(UINT firstChar);
  BOOL m_bEnded = FALSE;
};

class KVBASE52_API CInPlaceButton2 : public CButton {
  DECLARE_DYNAMIC(CInPlaceButton2)

 public:
  //! A "..." button in the square right of `rect` (the cell), as high as the cell; takes the focus.
  CInPlaceButton2(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col, const CString& text,
                  UINT firstChar);
  ~CInPlaceButton2() override;
  //! Sends GVN_ENDLABELEDIT, then closes (sent) — once.
  void EndEdit();
  int m_nRow;
  int m_nCol;
  CString m_sText;
  UINT m_nLastChar = 0;
  BOOL m_bExitOnArrows = TRUE;
  CRect m_rectCell;

 protected:
  void PostNcDestroy() override;
  afx_msg void OnClicked();
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

 private:
  void LeaveWith(UINT key);
  BOOL m_bEnded = FALSE;
};

class CInPlaceEditEx;

class KVBASE52_API CInPlaceButton : public CButton {
  DECLARE_DYNAMIC(CInPlaceButton)

 public:
  explicit CInPlaceButton(CInPlaceEditEx* edit);
  ~CInPlaceButton() override;
  CInPlaceEditEx* m_pEdit;
  BOOL m_bMayEnd = TRUE;

 protected:
  afx_msg void OnClicked();
  afx_msg void OnKillFocus(CWnd* next);
  DECLARE_MESSAGE_MAP()
};

class KVBASE52_API CInPlaceEditEx : public CInPlaceEdit {
  DECLARE_DYNAMIC(CInPlaceEditEx)

 public:
  //! The kit's in-place edit plus a "..." button (id + 33) in the square right of `rect`.
  CInPlaceEditEx(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col, CString initialText,
                 UINT firstChar);
  ~CInPlaceEditEx() override;
  //! Sends GVN_BROWSECLICK with the edit's text (not while one is being sent).
  void OnButtonClick();
  CInPlaceButton* m_pButton = nullptr;

 protected:
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

//! The edit part of a check list (drop-down lists have no edit field; kept for the editor's layout).
class KVBASE52_API CCheckComboEdit : public CEdit {
  DECLARE_DYNAMIC(CCheckComboEdit)

 public:
  CCheckComboEdit();
  ~CCheckComboEdit() override;
};

class KVBASE52_API CComboEdit : public CEdit {
  DECLARE_DYNAMIC(CComboEdit)

 public:
  CComboEdit();
  ~CComboEdit() override;
};

//! The multi-check option list: a drop-down check combo box over the cell whose list opens at once.
//! The options named in the initial text (joined by the list separator) start checked, so that
//! closing the editor unchanged gives the same text back.
class KVBASE52_API CInPlaceCheckList : public CCheckComboBox {
  DECLARE_DYNAMIC(CInPlaceCheckList)

 public:
  CInPlaceCheckList(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col, COLORREF crFore, COLORREF crBack,
                    const CStringArray& options, const CString& initialText, UINT firstChar, BOOL dropDown = TRUE);
  ~CInPlaceCheckList() override;
  //! Sends GVN_ENDLABELEDIT with the joined text and the last key once, then posts WM_CLOSE.
  void EndEdit();
  CCheckComboEdit m_edit;
  int m_nNumLines = 4;
  CString m_sInitText;
  int m_nRow;
  int m_nCol;
  UINT m_nLastChar = 0;
  BOOL m_bExitOnArrows = TRUE;

 protected:
  void PostNcDestroy() override;
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

 private:
  void CheckNamedOptions(const CString& text);
  void LeaveWith(UINT key);
  BOOL m_bEnded = FALSE;
};

//! As CInPlaceCheckList, but the list does not open by itself.
class KVBASE52_API CInPlaceList : public CInPlaceCheckList {
  DECLARE_DYNAMIC(CInPlaceList)

 public:
  CInPlaceList(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col, COLORREF crFore, COLORREF crBack,
               const CStringArray& options, const CString& initialText, UINT firstChar);
  ~CInPlaceList() override;
};
