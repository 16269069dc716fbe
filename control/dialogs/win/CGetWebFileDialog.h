// CGetWebFileDialog: the modal dialog (resource 4053) that asks for the web address of a drawing, with
// an example address (the control data's) that one button copies into the address field. OK refuses
// an empty address.
#pragma once

#include "control/api/win/CTarvoDialog.h"

class CGetWebFileDialog : public CTarvoDialog {
 public:
  enum { IDD = 4053, kAddressId = 4005, kPictureId = 4006, kExampleId = 1010, kUseExampleId = 1012 };
  enum { kTipBitmap = 4020 };

  explicit CGetWebFileDialog(CWnd* parent = nullptr);

  //! The address typed (after OK) and the example shown.
  CString m_address;
  CString m_example;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void PaintTip();
};
