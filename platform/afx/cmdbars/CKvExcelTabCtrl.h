// CKvExcelTabCtrl: sheet-style tabs at the bottom (or top) of a strip, with an optional embedded
// horizontal scroll bar beside them. A click that changes the selection tells the parent with
// TCN_SELCHANGE; SetCurSel does not.
#pragma once

#include "afx/win/afxctl.h"

#include <vector>

#define KV_TAB_BOTTOM 0x1u
#define KV_TAB_ARROWS 0x2u
#define KV_TAB_HSCROLL 0x10u

class CKvExcelTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CKvExcelTabCtrl)

 public:
  CKvExcelTabCtrl();
  ~CKvExcelTabCtrl() override;

  //! `style` holds WS_* bits and the KV_TAB_* bits.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  //! Each tab keeps a label and a stored text (and a page window, not owned).
  int InsertItem(int index, PCXSTR label, PCXSTR storedText = nullptr, CWnd* page = nullptr);
  CString GetItemLabel(int index) const;
  CString GetItemStoredText(int index) const;
  CWnd* GetItemPage(int index) const;
  BOOL DeleteItem(int index);
  void DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  int GetCurSel() const { return m_cur; }
  //! Selects without telling the parent; returns the previous selection (-1 for a bad index).
  int SetCurSel(int index);
  //! The tab's rectangle in client coordinates; FALSE for a bad index.
  BOOL GetItemRect(int index, LPRECT rect) const;
  //! The tab under a client point, or -1.
  int HitTest(CPoint client) const;
  //! With KV_TAB_ARROWS: the first tab shown (tabs before it are scrolled out of view).
  int GetFirstVisible() const { return m_firstVisible; }
  //! With KV_TAB_ARROWS: the left and right scroll arrows (empty without the style).
  CRect GetArrowRect(bool right) const { return right ? m_arrowRight : m_arrowLeft; }
  CScrollBar* GetScrollBar() { return m_scroll.m_hWnd ? &m_scroll : nullptr; }
  //! Height the control needs for its tabs.
  int GetTabHeight() const;
  //! Widths of the tab area and of the scroll bar (0: unchanged).
  virtual void SetTabSizes(int tabsWidth, int scrollWidth);
  void Draw(HDC dc);

 protected:
  void Layout();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  int m_tabsWidth = 0;    //!< 0: the tabs take what the scroll bar leaves
  int m_scrollWidth = 0;  //!< 0: half of the control's width

 private:
  struct Item {
    CString label, stored;
    CWnd* page;
    CRect rect;
  };
  std::vector<Item> m_items;
  int m_cur = -1;
  int m_firstVisible = 0;
  DWORD m_kvStyle = 0;
  int m_tabsRight = 0;
  CRect m_arrowLeft, m_arrowRight;
  CScrollBar m_scroll;
};

//! CKvHyperLink: a static that shows text or a picture, a hand cursor, and opens its URL on a click.
class CKvHyperLink : public CStatic {
  DECLARE_DYNAMIC(CKvHyperLink)

 public:
  CKvHyperLink();
  ~CKvHyperLink() override;

  void SetURL(PCXSTR url) { m_url = url; }
  CString GetURL() const { return m_url; }
  //! Opens the URL with the shell's "open" verb; TRUE when the shell accepted it.
  virtual BOOL OpenURL();

 protected:
  void PreSubclassWindow() override;
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnClicked();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_url;
};
