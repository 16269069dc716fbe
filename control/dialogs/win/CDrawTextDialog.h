// CDrawTextDialog: the text command's modal dialog (resource 4064): the content and the rotation
// angle in degrees. OK refuses an empty content and an angle that is not a number.
#pragma once

#include "control/api/win/CTarvoDialog.h"

#include "afx/win/afxctl.h"

class TARVO52_API CDrawTextDialog : public CTarvoDialog {
 public:
  enum { IDD = 4064, kTextId = 4007, kAngleId = 4008 };

  explicit CDrawTextDialog(CWnd* parent = nullptr);

  CString m_text;
  CString m_angle = u"0.0";
  CEdit m_textEdit;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
};
