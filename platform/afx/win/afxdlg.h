// Dialogs: CDialog (modal, modeless, child and from in-memory templates) with the pieces its modal run is
// made of, and data exchange (DDX_/DDV_ functions over CDataExchange).
#pragma once

#include "afx/win/afxres.h"
#include "afx/win/afxwin.h"

class AFX_EXT_CLASS CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  explicit CDialog(UINT idTemplate, CWnd* parent = nullptr);
  CDialog(PCXSTR nameTemplate, CWnd* parent);
  ~CDialog() override;

  //! Runs the dialog from its template (found through the resource chain); -1 when the template is
  //! missing. Returns what EndDialog was given.
  virtual INT_PTR DoModal();
  //! Modeless (a child window when the template has WS_CHILD); FALSE when the template is missing or
  //! creation fails.
  virtual BOOL Create(UINT idTemplate, CWnd* parent = nullptr);
  virtual BOOL Create(PCXSTR nameTemplate, CWnd* parent = nullptr);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATEW dialogTemplate, CWnd* parent = nullptr, void* initData = nullptr);
  //! For DoModal from an in-memory template.
  BOOL InitModalIndirect(LPCDLGTEMPLATEW dialogTemplate, CWnd* parent = nullptr);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  //! Modal: ends the loop with `result`; modeless: records it and hides the window.
  void EndDialog(int result);
  void NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
  void PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
  void GotoDlgCtrl(CWnd* ctl);
  void SetDefID(UINT id) { ::SendMessageW(m_hWnd, DM_SETDEFID, id, 0); }
  DWORD GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }
  void MapDialogRect(LPRECT r) const { ::MapDialogRect(m_hWnd, r); }
  //! Dialog keyboard navigation (IsDialogMessage) for the dialog and its children.
  BOOL PreTranslateMessage(MSG* msg) override;

  //! The template's integer id, or 0 for a named or in-memory template.
  UINT GetTemplateId() const;

  HWND m_hWndTop = nullptr;  //!< the top-level window PreModal disabled, re-enabled by PostModal
  CWnd* m_pParentWnd = nullptr;
  UINT m_nIDHelp = 0;
  PCXSTR m_lpszTemplateName = nullptr;
  LPCDLGTEMPLATEW m_lpDialogTemplate = nullptr;

 protected:
  //! The owner as GetSafeOwner determines it (its top-level window disabled and kept in m_hWndTop when it
  //! is not the owner), modeless windows of the application disabled, window creation hooked.
  HWND PreModal();
  //! Unhooks, re-enables m_hWndTop, enables the application's modeless windows again.
  void PostModal();
  //! Creates the dialog window with this object hooked to it.
  BOOL CreateDlgIndirect(LPCDLGTEMPLATEW dialogTemplate, CWnd* parent, HINSTANCE instance);
  //! The template of m_lpszTemplateName (resource chain) or m_lpDialogTemplate; null when missing.
  LPCDLGTEMPLATEW FindTemplate(HINSTANCE* instance) const;

  afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strTemplateName;  // storage behind m_lpszTemplateName for named templates
};

//! The dialog procedure of every CDialog: runs OnInitDialog, leaves the rest to the dialog manager.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

//! State of one UpdateData run.
class AFX_EXT_CLASS CDataExchange {
 public:
  CDataExchange(CWnd* dlg, BOOL saveAndValidate);

  BOOL m_bSaveAndValidate;  //!< TRUE: controls to members (with validation); FALSE: members to controls
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;
  UINT m_idLastControl = 0;

  //! The control `id` (throws CResourceException when the dialog has none); it becomes the one Fail focuses.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  //! Focuses the last prepared control (selecting an edit's text) and throws CUserException, which
  //! UpdateData turns into FALSE.
  [[noreturn]] void Fail();
};

AFX_EXT_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
AFX_EXT_API void DDX_Text(CDataExchange* dx, int id, CString& value);
AFX_EXT_API void DDX_Text(CDataExchange* dx, int id, int& value);
AFX_EXT_API void DDX_Text(CDataExchange* dx, int id, UINT& value);
AFX_EXT_API void DDX_Text(CDataExchange* dx, int id, long& value);
AFX_EXT_API void DDX_Text(CDataExchange* dx, int id, DWORD& value);
AFX_EXT_API void DDX_Text(CDataExchange* dx, int id, double& value);
AFX_EXT_API void DDX_Text(CDataExchange* dx, int id, float& value);
//! 0, 1 or 2 (indeterminate).
AFX_EXT_API void DDX_Check(CDataExchange* dx, int id, int& value);
//! Index of the checked button in the group that starts at `id`; -1 for none.
AFX_EXT_API void DDX_Radio(CDataExchange* dx, int id, int& value);
AFX_EXT_API void DDX_CBIndex(CDataExchange* dx, int id, int& index);
AFX_EXT_API void DDX_CBString(CDataExchange* dx, int id, CString& value);
AFX_EXT_API void DDX_LBIndex(CDataExchange* dx, int id, int& index);

AFX_EXT_API void DDV_MinMaxInt(CDataExchange* dx, int value, int minVal, int maxVal);
AFX_EXT_API void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minVal, UINT maxVal);
AFX_EXT_API void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minVal, double maxVal);
AFX_EXT_API void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
