// CMyListCtrl: a list and property control on the hooked grid. Row 0 holds the column titles, item i is
// grid row i + 1; cells are typed (text, number, colour, option list, edit with browse button); the
// selected item is saved in the application profile; the owner answers begin-edit, end-edit, browse,
// validation, insert, delete and selection events through one message (7693) to the grid's parent.
// The control is not a window itself: it owns the grid window through CMyListCtrlHelper. Windows only.
#pragma once

#include "base/KvBaseExport.h"
#include "base/win/CGridCtrlEx.h"

#include "afx/win/afximagelist.h"

#include <utility>
#include <vector>

//! "No value" of the list's items, columns, heights and answers.
#define KV_LIST_NONE (-999999999)
//! The event message to the grid's parent: wParam = the ListCtrlEvent's address, lParam = 0.
#define WM_LISTCTRL_EVENT 7693

class CMyListCtrl;

//! Event codes of ListCtrlEvent::nCode.
enum ListCtrlEventCode {
  kListAddItem = 1,
  kListDeleteItem = 2,
  kListFreeItem = 3,
  kListInsertItem = 4,
  kListSelChange = 5,
  kListBeginEdit = 6,
  kListEndEdit = 7,
  kListButtonClick = 8,
  kListValidate = 9,
  kListLButtonDown = 10,
  kListDblClick = 11,
};

//! The record of one event; fields an event does not use hold KV_LIST_NONE.
struct ListCtrlEvent {
  int nCode = 0;
  CMyListCtrl* pCtrl = nullptr;
  int nReserved = KV_LIST_NONE;
  int nDeleteItem = KV_LIST_NONE;  //!< the parent writes KV_LIST_NONE to cancel
  int nFreeItem = KV_LIST_NONE;
  int nInsertItem = KV_LIST_NONE;
  int nSelItem = KV_LIST_NONE;
  int nBeginEditItem = KV_LIST_NONE, nBeginEditCol = KV_LIST_NONE;
  int nEndEditItem = KV_LIST_NONE, nEndEditCol = KV_LIST_NONE;
  int nButtonItem = KV_LIST_NONE, nButtonCol = KV_LIST_NONE;
  int nValidItem = KV_LIST_NONE, nValidCol = KV_LIST_NONE;
  int bValid = 1;  //!< the parent writes 0 to declare the cell invalid
  int nLButtonDownItem = KV_LIST_NONE, nLButtonDownCol = KV_LIST_NONE;
  int nDblClickItem = KV_LIST_NONE, nDblClickCol = KV_LIST_NONE;
};

class KVBASE52_API CMyListCtrlHelper : public CGridCtrlEx {
  DECLARE_DYNAMIC(CMyListCtrlHelper)

 public:
  explicit CMyListCtrlHelper(CMyListCtrl* owner, HMODULE module);
  ~CMyListCtrlHelper() override;
  void OnInit() override;
  LRESULT ParentWndWndProc(MSG* msg, BOOL& continueFlag) override;

 protected:
  afx_msg void OnDestroy();
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

 private:
  CMyListCtrl* m_pOwner;
};

class KVBASE52_API CMyListCtrl {
 public:
  //! `style` and `flag` have no effect.
  CMyListCtrl(HMODULE module, PCXSTR saveKey, int colCount, DWORD style, int rowHeight, int headerHeight, BOOL flag);
  virtual ~CMyListCtrl();
  CMyListCtrl(const CMyListCtrl&) = delete;
  CMyListCtrl& operator=(const CMyListCtrl&) = delete;

  BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);
  CGridCtrlEx* GetGridCtrl() { return &m_grid; }
  operator CGridCtrlEx*() { return &m_grid; }

  // --- Events (virtual, in this order).
  virtual void OnInit();
  virtual LRESULT ParentWndWndProc(MSG* msg, BOOL& continueFlag);
  virtual void OnGridSelChange(int item);
  virtual int OnGridBeginEdit(int item, int col);
  virtual int OnGridLBtnDownCell(int item, int col);
  virtual int OnGridLBtnDblClkCell(int item, int col);
  virtual int OnInplaceBtnClk(int item, int col);
  virtual int OnGridEndEdit(int item, int col);
  virtual BOOL OnAddItem();
  virtual BOOL OnDeleteItem();
  virtual void OnFreeItem(int item);
  virtual void OnInsertItem(int item);

  // --- Columns.
  int GetColConut() const { return m_grid.GetColumnCount(); }
  void SetColCount(int count) { m_grid.SetColumnCount(count); }
  BOOL SetColumn(int index, PCXSTR title, double width, BOOL percent);
  BOOL SetColumn(const std::vector<std::pair<CString, double>>& columns, BOOL percent);

  // --- Items.
  int GetItemCount() const { return m_grid.GetRowCount() - 1; }
  int InsertItem(PCXSTR text, int index = -1);
  int InsertItem(int value, int index = -1);
  int InsertItem(double value, int decimals, int index = -1);
  int InsertItem(COLORREF color, int unused, BOOL picker, PCXSTR text);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  BOOL ChangeItem(int a, int b);

  // --- Cell values.
  BOOL SetItemText(int item, int col, PCXSTR text);
  BOOL SetItemText(int item, int col, int value);
  BOOL SetItemText(int item, int col, double value, int decimals);
  BOOL SetItemText(int item, int col, COLORREF color, BOOL picker, PCXSTR text);
  CString GetItemText(int item, int col) const;
  int GetItemInt(int item, int col) const;
  double GetItemDouble(int item, int col) const;
  COLORREF GetItemColor(int item, int col) const;
  BOOL SetItemData(int item, int col, LPARAM data);
  LPARAM GetItemData(int item, int col) const;
  BOOL SetItemImage(int item, int image, int col = 0);
  int GetItemImage(int item, int col = 0) const;

  // --- Cell types.
  CGridCellBase* Show(int item, int col, CRuntimeClass* cls);
  CGridCellBase* ShowCell(int item, int col);
  CGridCellBase* ShowColor(int item, int col);
  CGridCellBase* ShowColorEx(int item, int col);
  CGridCellBase* ShowCombo(int item, int col, DWORD listStyle);
  CGridCellBase* ShowEdit(int item, int col, BOOL allowEmpty);
  CGridCellBase* ShowEditEx(int item, int col, BOOL allowEmpty);
  CGridCellBase* ShowNumeric(int item, int col);
  BOOL SetAllowEmpty(int item, int col, BOOL allow);

  // --- Selection, images, look.
  int GetCurSel() const;
  BOOL SetCurSel(int item);
  void EnableSelection(BOOL enable) { m_grid.EnableSelection(enable); }
  void SetImageList(CImageList* images) { m_grid.SetImageList(images); }
  CImageList* GetImageList() const { return m_grid.GetImageList(); }
  int AddImage(CBitmap* bitmap, COLORREF mask);
  int AddImage(HICON icon);
  int AddImage(PCXSTR resource, COLORREF mask);
  int GridHeight() const { return m_grid.GetDefCellHeight(); }
  int GetImageWidth() const { return m_nRowHeight - 2; }
  void Invalidate(BOOL erase = TRUE);

  void SetSaveInfo(PCXSTR key) { m_strSaveKey = key ? key : u""; }
  //! Asks the parent to validate every cell (code 9); FALSE at the first invalid one.
  BOOL IsValidData(BOOL show, BOOL allowEmptyList);

  static int GetProfileIntW(PCXSTR entry, int def);
  static BOOL SetProfileInt(PCXSTR entry, int value);
  static CString GetProfileStringW(PCXSTR entry, PCXSTR def);
  static BOOL SetProfileString(PCXSTR entry, PCXSTR value);

  //! The grid window is being destroyed: saves the selection, releases every item.
  void OnDestroy();

 protected:
  //! Sends `event` to the grid's parent; the parent's answer.
  int SendEvent(ListCtrlEvent& event);
  BOOL IsValidPair(int item, int col) const {
    return item >= 0 && item < GetItemCount() && col >= 0 && col < GetColConut();
  }
  //! Restores the saved selection once the saved item exists.
  void RestoreSelection();

  CMyListCtrlHelper m_grid;
  int m_nHeaderHeight;
  int m_nRowHeight;
  CImageList m_imageList;
  CString m_strSaveKey;
  BOOL m_bRestored = FALSE;
  int m_nLastSel = KV_LIST_NONE;
};
