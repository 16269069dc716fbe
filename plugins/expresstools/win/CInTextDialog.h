// The plug-in's three input dialogs over its templates. Each exchanges one value with its edit
// control: the comment text (template 1002, edit 1000, captions from the language table), the stamp
// scale (1005, edit 1001, taken only in 0.01 to 10000: outside it the dialog stays open with the
// standard range message) and the stamp password (1006, edit 1002, shown as placeholder characters;
// the member is wiped when the dialog goes).
#pragma once

#include "afx/win/afxdlg.h"

class CInTextDialog : public CDialog {
 public:
  static constexpr UINT kTemplate = 1002;
  explicit CInTextDialog(CWnd* parent = nullptr) : CDialog(kTemplate, parent) {}

  BOOL OnInitDialog() override;

  CString text;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class CInScaleDialog : public CDialog {
 public:
  static constexpr UINT kTemplate = 1005;
  static constexpr double kMinScale = 0.01;
  static constexpr double kMaxScale = 10000.0;
  explicit CInScaleDialog(CWnd* parent = nullptr) : CDialog(kTemplate, parent) {}

  BOOL OnInitDialog() override;

  double scale = 1.0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class CInPasswordDialog : public CDialog {
 public:
  static constexpr UINT kTemplate = 1006;
  explicit CInPasswordDialog(CWnd* parent = nullptr) : CDialog(kTemplate, parent) {}
  ~CInPasswordDialog() override;

  CString password;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
