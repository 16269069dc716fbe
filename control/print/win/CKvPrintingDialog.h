// CKvPrintingDialog: the progress dialog of a print job, made modeless from the standard printing
// template with the document, printer, port and page texts and a Cancel button that stops the job.
#pragma once

#include "afx/win/afxdlg.h"

class CKvPrintingDialog : public CDialog {
 public:
  //! Creates the dialog over `parent`; clears the process-wide abort flag.
  explicit CKvPrintingDialog(CWnd* parent);

  //! The caption is the application's name; the dialog is centred.
  BOOL OnInitDialog() override;
  //! Sets the abort flag, then cancels as a dialog does.
  void OnCancel() override;
};
