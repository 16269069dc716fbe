// CGetPasswordDialog: the modal dialog that asks for the password of a protected own-format drawing
// (resource 4118: one password field, OK and Cancel). On OK the typed text is the dialog's password.
#pragma once

#include "control/api/win/CTarvoDialog.h"

class CGetPasswordDialog : public CTarvoDialog {
 public:
  enum { IDD = 4118, kPasswordId = 4033 };

  explicit CGetPasswordDialog(CWnd* parent = nullptr);

  //! What was typed, once the dialog ended with OK.
  CString m_password;

 protected:
  void OnOK() override;
};
