// CKvArrayDialog: the array dialog (template 4069). The user picks the objects, chooses the
// rectangular or the polar page and its values, and OK copies the objects into the array; the
// picture beside the pages shows the array's shape. The two pages are child dialogs in the hidden
// frame 4058, made at initialisation and deleted with the dialog, whose destructor remembers the
// array type ("KvArray"/"Type") for the next dialog and for the command's argument form.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "control/window/win/KvLineComboBoxes.h"

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/win/CVdUiDialog.h"

#include "afx/win/afxgdi.h"
#include "geometry/KcArray.h"

#include <memory>

class CKvRectArrayDialog;
class CKvRotingArrayDialog;

class KVEDIT52_API CKvArrayDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 4069;
  static constexpr int kPageFrame = 4058;
  static constexpr int kRectRadio = 4107, kPolarRadio = 4108;
  static constexpr int kPickObjects = 4109;
  static constexpr int kTip = 4110;
  static constexpr int kPreviewFrame = 4111, kPicture = 4112;
  static constexpr int kArrayOk = 4118;
  static constexpr PCXSTR kSection = u"KvArray";

  explicit CKvArrayDialog(CWnd* parent = nullptr);
  ~CKvArrayDialog() override;

  BOOL OnInitDialog() override;
  //! Redraws the picture from both pages' values and the array type.
  void UpdatePreview();
  //! Hides the dialog while the drawing takes a pick, and shows it again.
  void beginPick() { BeginEditorCommand(); }
  void completePick() { CompleteEditorCommand(1); }

  int arrayType() const { return m_type; }
  const KcArray<KcDbObjectId>& selection() const { return m_ids; }
  CKvRectArrayDialog* rectPage() const { return m_rect.get(); }
  CKvRotingArrayDialog* polarPage() const { return m_polar.get(); }
  //! The picture shown, for tests.
  CBitmap& preview() { return m_preview; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  //! Enter goes the way of the dialog's own OK button.
  void OnOK() override;
  afx_msg void OnSelectObjects();
  afx_msg void OnRectRadio();
  afx_msg void OnPolarRadio();
  afx_msg void OnArrayOk();
  DECLARE_MESSAGE_MAP()

 private:
  void showPageOfType();

  KcUiPickButton m_pick;
  CString m_tip;
  CBitmap m_preview;
  KcArray<KcDbObjectId> m_ids{0, 8};
  int m_type = 0;
  std::unique_ptr<CKvRectArrayDialog> m_rect;
  std::unique_ptr<CKvRotingArrayDialog> m_polar;
};
