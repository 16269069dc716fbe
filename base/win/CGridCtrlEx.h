// CGridCtrlEx: the kit's grid with a hook on its parent window (the parent's messages reach
// ParentWndWndProc first) and the list-mode selection rule: the selection follows the focus cell (its
// whole row in list mode). Windows only.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/grid/GridCtrl.h"

//! Sent by the grid to itself once its window exists, before OnInit.
#define WM_GRIDCTRLEX_INITCONTROL 7691

class KVBASE52_API CGridCtrlEx : public CGridCtrl {
  DECLARE_DYNCREATE(CGridCtrlEx)

 public:
  CGridCtrlEx(HMODULE module, int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
  CGridCtrlEx(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
  ~CGridCtrlEx() override;

  //! The kit's focus change, then the selection becomes the focus row (list mode) or cell; the cell is
  //! scrolled into view.
  CCellID SetFocusCell(CCellID cell) override;
  CCellID SetFocusCell(int row, int col) { return SetFocusCell(CCellID(row, col)); }

  //! The text of a new row ("新插入项"); TRUE.
  virtual BOOL OnBeginNewItem(CString& text);
  virtual void OnEndNewItem(int item);
  virtual BOOL OnBeginDelItem(int item);
  virtual void OnEndDelItem(int item);
  //! Runs when the window has been created: hooks the parent window.
  virtual void OnInit();
  //! Sees the parent's messages first (see CWndHook::CallWndProc); the base returns 0 and lets them pass.
  virtual LRESULT ParentWndWndProc(MSG* msg, BOOL& continueFlag);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnInitControl(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  //! Removes this grid's hook from its parent (the parent may outlive the grid).
  void UnhookParent();
  HWND m_hHookedParent = nullptr;
};
