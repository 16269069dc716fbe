// Property sheets over the common-control property sheet: pages are dialogs created by the sheet on
// their first activation; the sheet runs modal, modeless, or as a child window without buttons inside
// another window.
#pragma once

#include "afx/win/afxcmn.h"
#include "afx/win/afxdlg.h"

#include <prsht.h>

#include <vector>

class CPropertySheet;

class AFX_EXT_CLASS CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  //! The template is found through the resource chain when the page is added to a sheet; `idCaption`
  //! (a string resource) replaces the template's caption as the tab title.
  explicit CPropertyPage(UINT idTemplate, UINT idCaption = 0);
  ~CPropertyPage() override;

  PROPSHEETPAGEW m_psp{};

  //! The page becomes the active one; FALSE refuses (the sheet stays on its page).
  virtual BOOL OnSetActive();
  //! The page is left; base: UpdateData(TRUE), FALSE keeps the page.
  virtual BOOL OnKillActive();
  //! Apply or OK of the sheet; base: OnOK, TRUE.
  virtual BOOL OnApply();
  //! Cancel of the sheet; base: OnCancel.
  virtual void OnReset();
  //! Nothing: a page does not end a dialog.
  void OnOK() override;
  void OnCancel() override;
  //! Enables or disables the sheet's Apply button for this page.
  void SetModified(BOOL changed = TRUE);

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  //! Fills m_psp for the sheet: the template (resource chain), dialog procedure and caption. FALSE when the
  //! template is missing.
  BOOL PreparePage();

 private:
  CString m_strCaption;
};

class AFX_EXT_CLASS CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)

 public:
  explicit CPropertySheet(UINT idCaption, CWnd* parent = nullptr, UINT selectPage = 0);
  explicit CPropertySheet(PCXSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;

  PROPSHEETHEADERW m_psh{};

  void AddPage(CPropertyPage* page);
  void RemovePage(int index);
  void RemovePage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  int GetPageIndex(const CPropertyPage* page) const;
  //! Before creation: the page that will be shown first.
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  //! Creates the page's window on its first activation (its OnInitDialog runs then). Before the sheet
  //! exists: chooses the page shown first.
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);
  //! The sheet's tab control (null before creation).
  CTabCtrl* GetTabControl();
  void SetTitle(PCXSTR title, UINT style = 0);
  BOOL PressButton(int button);

  //! Modal sheet with the control's OK, Cancel and Apply; IDOK or IDCANCEL.
  virtual INT_PTR DoModal();
  //! Modeless; with WS_CHILD in `style` a child of `parent` without its own buttons. -1: a visible popup
  //! with caption and system menu.
  virtual BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);

  BOOL ContinueModal() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CWnd* m_pParentWnd = nullptr;

 protected:
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  friend int CALLBACK AfxPropSheetCallback(HWND, UINT, LPARAM);
  void CommonConstruct(CWnd* parent, UINT selectPage);
  BOOL CreateSheet(HWND parent, DWORD style, DWORD exStyle);
  std::vector<CPropertyPage*> m_pages;
  std::vector<PROPSHEETPAGEW> m_pageHeaders;
  CString m_strCaption;
  DWORD m_dwStyle = 0;
  DWORD m_dwExStyle = 0;
  CTabCtrl m_tab;
};
