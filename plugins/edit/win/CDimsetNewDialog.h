// CDimsetNewDialog: the new-style dialog of the dimension-style manager (template 4058). It proposes
// the first free "样式 %d" name and offers every style as the base, starting at the one given; OK
// refuses an empty name and a name in use (without regard to letter case) and stays open. The caller
// reads the name as typed and the chosen base after OK.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/win/CVdUiDialog.h"

#include "afx/win/afxctl.h"

class KVEDIT52_API CDimsetNewDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 4058;
  static constexpr int kName = 4034;
  static constexpr int kBase = 4095;

  CDimsetNewDialog(const CString& baseName, CWnd* parent = nullptr);
  ~CDimsetNewDialog() override;

  BOOL OnInitDialog() override;

  //! The name as typed.
  CString m_name;
  //! The base style chosen when the dialog ended; the name given at construction when none was.
  CString m_baseName;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox m_baseBox;
};
