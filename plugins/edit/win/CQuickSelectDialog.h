// CQuickSelectDialog: the quick selection (template 4076): an object type, a property (colour, layer
// or linetype), an operator and a value; at OK the matching entities of the whole drawing, or the
// others, replace the control's selection or join it. Remembered in the profile section "KVQS_APP":
// "PORP", "OPERATOR", "APPTO" and "ADDITION".
#pragma once

#include "plugins/edit/KvEdit52Export.h"
#include "plugins/edit/KvQuickSelect.h"

#include "control/window/win/KvColorComboBox.h"
#include "control/window/win/KvLineComboBoxes.h"

#include "drawing/runtime/win/CVdUiDialog.h"

#include "afx/win/afxctl.h"

#include <vector>

class KVEDIT52_API CQuickSelectDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 4076;
  static constexpr int kApplyTo = 4095, kPick = 4119, kType = 4120, kProperty = 4121, kOperator = 4122;
  static constexpr int kValue = 4125, kColour = 4045, kValueEdit = 4034;
  static constexpr int kInclude = 4123, kAppend = 4013;
  static constexpr PCXSTR kSection = u"KVQS_APP";

  explicit CQuickSelectDialog(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  //! The names of the layers that are neither hidden nor frozen, in table order.
  static std::vector<CString> CollectLayerNames();
  //! Every linetype's name, in table order.
  static std::vector<CString> CollectLinetypeNames();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  afx_msg void OnPropertyChange();
  DECLARE_MESSAGE_MAP()

 private:
  void FillProperties();
  static CString SelectedText(const CWnd& box, bool list);

  CComboBox m_applyTo;
  CComboBox m_types;
  CListBox m_properties;
  CComboBox m_operators;
  CComboBox m_values;
  KvColorComboBox m_colours;
  KcUiPickButton m_pick;
  int m_append = 1;
  int m_mode = 0;
  KvQuickSelectMaps m_maps;
};
