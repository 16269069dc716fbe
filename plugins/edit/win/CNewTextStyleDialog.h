// CNewTextStyleDialog: asks the name of a new text style (template 4028), proposing the first free
// "样式 %d"; OK refuses an empty name and one that a style has, letter case ignored.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/win/CVdUiDialog.h"

class KVEDIT52_API CNewTextStyleDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 4028;
  static constexpr int kName = 4034;

  explicit CNewTextStyleDialog(CWnd* parent = nullptr);
  ~CNewTextStyleDialog() override;

  BOOL OnInitDialog() override;

  CString m_name;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};
