// CGetPasswordDialog: the modal dialog that asks for the password of a protected own-format drawing
// (resource 4118: one password field, OK and Cancel). On OK the typed text is the dialog's password
// and the field is emptied; the dialog overwrites its copy when it goes.
#pragma once

#include "afx/win/afxdlg.h"

class CGetPasswordDialog : public CDialog {
 public:
  enum { IDD = 4118, kPasswordId = 4033 };

  explicit CGetPasswordDialog(CWnd* parent = nullptr);
  ~CGetPasswordDialog() override;
  CGetPasswordDialog(const CGetPasswordDialog&) = delete;
  CGetPasswordDialog& operator=(const CGetPasswordDialog&) = delete;

  //! What was typed, once the dialog ended with OK.
  CString m_password;

 protected:
  void OnOK() override;
};
