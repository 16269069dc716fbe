// CKvRectArrayDialog: the array dialog's rectangular page (template 4070, a child of the dialog):
// rows, columns, the two offsets and the angle, typed or picked in the drawing. The fields are
// remembered in the profile section "CKvRectArrayDialog" when OK finds them all numbers.
#pragma once

#include "plugins/edit/KvArrayPageValues.h"
#include "plugins/edit/KvEdit52Export.h"

#include "control/window/win/KvLineComboBoxes.h"

#include "afx/win/afxdlg.h"

class CKvArrayDialog;

class KVEDIT52_API CKvRectArrayDialog : public CDialog {
 public:
  static constexpr UINT kTemplate = 4070;
  static constexpr int kRows = 4034, kColumns = 4035, kRowOffset = 4114, kColumnOffset = 4115, kAngle = 4040;
  static constexpr int kPickCell = 4117, kPickRowOffset = 4118, kPickColumnOffset = 4119, kPickAngle = 4120;
  static constexpr PCXSTR kSection = u"CKvRectArrayDialog";

  explicit CKvRectArrayDialog(CKvArrayDialog* owner);

  BOOL OnInitDialog() override;
  //! Checks the fields in order; the first that is no number shows its message and answers false.
  //! Otherwise the values are read and the fields remembered.
  bool CheckAndSave(KvRectArrayValues& values);
  //! The fields' values, with defaults for those that are no numbers.
  KvRectArrayValues GetValues() const;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  //! The page never closes itself.
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnPickCell();
  afx_msg void OnPickRowOffset();
  afx_msg void OnPickColumnOffset();
  afx_msg void OnPickAngle();
  afx_msg void OnFieldLeft();
  DECLARE_MESSAGE_MAP()

 private:
  //! Runs `pick` between the owner's hiding and showing; after a pick that changed a field the page
  //! shows it and the preview is redrawn.
  template <typename Pick>
  void runPick(Pick pick);

  CKvArrayDialog* m_owner;
  KvRectArrayFields m_fields;
  KcUiPickButton m_pickCell, m_pickRowOffset, m_pickColumnOffset, m_pickAngle;
};
