// CSearchSpaceDialog: the hidden dialog (resource 4101) that holds the rectangle index's private
// control instance, made in the place of its hidden group box 4026. Deleting the dialog frees the
// control. OK, Cancel and the close box only hide the window: the index keeps it.
#pragma once

#include "afx/win/afxdlg.h"

class COcxDlg;

class CSearchSpaceDialog : public CDialog {
 public:
  enum { IDD = 4101, kPlaceId = 4026 };

  CSearchSpaceDialog() = default;
  ~CSearchSpaceDialog() override;
  CSearchSpaceDialog(const CSearchSpaceDialog&) = delete;
  CSearchSpaceDialog& operator=(const CSearchSpaceDialog&) = delete;

  //! The control in the window; null before the window exists or when it could not be made.
  COcxDlg* Control() const { return m_pControl; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  COcxDlg* m_pControl = nullptr;
};
