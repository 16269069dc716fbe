// The common dialogs: file (explorer style with hook and optional child template), colour, print and
// page setup. A process-wide hook may answer any of them without showing it (tests script them).
#pragma once

#include "afx/win/afxdlg.h"

#include <commdlg.h>

#include <functional>
#include <optional>
#include <vector>

class AFX_EXT_CLASS CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)

 public:
  explicit CCommonDialog(CWnd* parent);
  ~CCommonDialog() override;

 protected:
  //! The answer of the common-dialog hook, when one is set and answers.
  std::optional<INT_PTR> AskHook();
};

//! Called by every common dialog's DoModal before it shows anything; an answer ends DoModal with that
//! result (the hook fills the dialog's record as the user would have). Empty removes it. Returns the
//! previous hook.
typedef std::function<std::optional<INT_PTR>(CCommonDialog& dlg)> AfxCommonDialogHook;
AFX_EXT_API AfxCommonDialogHook AfxSetCommonDialogHook(AfxCommonDialogHook hook);

class AFX_EXT_CLASS CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  //! `filter`: pairs of description and pattern separated by '|', ending in "||". `vistaStyle` is
  //! accepted and ignored: the explorer-style dialog with hook (and child template) is always used.
  explicit CFileDialog(BOOL openFileDialog, PCXSTR defExt = nullptr, PCXSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, PCXSTR filter = nullptr,
                       CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);
  ~CFileDialog() override;

  OPENFILENAMEW m_ofn{};
  BOOL m_bOpenFileDialog;

  //! IDOK or IDCANCEL. With OFN_ENABLETEMPLATE, m_ofn.hInstance and lpTemplateName name a child template
  //! (m_ofn.hInstance is found through the resource chain when left null).
  INT_PTR DoModal() override;

  //! The chosen path (while the dialog is open: the one it shows now).
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  //! The folder of the chosen path, without a trailing backslash.
  CString GetFolderPath() const;
  //! Sets the chosen path as the dialog would (the common-dialog hook answers with it).
  void SetResultPath(PCXSTR path);

  //! The explorer dialog's notifications to the child dialog this object stands for.
  virtual void OnInitDone();
  virtual void OnFileNameChange();
  virtual void OnFolderChange();
  virtual void OnTypeChange();
  //! FALSE accepts the chosen name, TRUE keeps the dialog open.
  virtual BOOL OnFileNameOK();
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnInitDialog() override;

 private:
  friend UINT_PTR CALLBACK AfxFileDlgHookProc(HWND, UINT, WPARAM, LPARAM);
  CString QueryParent(UINT message) const;
  std::vector<wchar_t> m_file;
  std::vector<wchar_t> m_title;
  std::vector<wchar_t> m_filter;
  CString m_strDefExt;
};

class AFX_EXT_CLASS CColorDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CColorDialog)

 public:
  explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
  ~CColorDialog() override;

  CHOOSECOLORW m_cc{};
  INT_PTR DoModal() override;
  COLORREF GetColor() const { return m_cc.rgbResult; }
  //! The sixteen custom colours shared by all colour dialogs of the process.
  static COLORREF* GetSavedCustomColors();
};

class AFX_EXT_CLASS CPrintDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CPrintDialog)

 public:
  explicit CPrintDialog(BOOL printSetupOnly,
                        DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                      PD_NOSELECTION,
                        CWnd* parent = nullptr);
  //! The device blocks (m_pd.hDevMode, hDevNames) and the printer DC belong to the caller, as with the
  //! system's dialog.
  ~CPrintDialog() override;

  PRINTDLGW m_pd{};
  INT_PTR DoModal() override;
  //! The default printer's blocks into m_pd without showing anything; FALSE when there is no printer.
  BOOL GetDefaults();
  CString GetDeviceName() const;
  CString GetDriverName() const;
  CString GetPortName() const;
  //! The locked device mode (unlocked again at once: the block is movable only in name); null when none.
  LPDEVMODEW GetDevMode() const;
  //! A printer DC for the chosen device (m_pd.hDC when the dialog made one; the caller deletes it); null
  //! when none.
  HDC CreatePrinterDC();

 private:
  CString DevNamesField(int which) const;
};

class AFX_EXT_CLASS CPageSetupDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CPageSetupDialog)

 public:
  explicit CPageSetupDialog(DWORD flags = PSD_MARGINS | PSD_INWININIINTLMEASURE, CWnd* parent = nullptr);
  ~CPageSetupDialog() override;

  PAGESETUPDLGW m_psd{};
  INT_PTR DoModal() override;
};
