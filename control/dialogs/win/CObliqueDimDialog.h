// CObliqueDimDialog: the oblique-dimension command's modal dialog (resource 6110): the obliquing
// angle in degrees, which the command reads back as typed.
#pragma once

#include "control/api/win/CTarvoDialog.h"

class TARVO52_API CObliqueDimDialog : public CTarvoDialog {
 public:
  enum { IDD = 6110, kAngleId = 4031 };

  CObliqueDimDialog(const CString& angle, CWnd* parent = nullptr);

  CString m_angle;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};
