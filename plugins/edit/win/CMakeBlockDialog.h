// CMakeBlockDialog: the block-definition dialog (template 4059). The user names the block, gives the
// base point and the objects (typed or picked now, or left to the screen after the dialog), the mode
// (keep, convert to a reference, delete) and a description; the caller reads the values after OK and
// runs the block builder. Picking hides the dialog while the drawing has the input. Remembered in the
// profile section "KvMakeBlock": "ScreenGetPos", "ScreenSelect" and "Mode".
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "control/window/win/KvLineComboBoxes.h"

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/win/CVdUiDialog.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

class KcDbEntity;

class KVEDIT52_API CMakeBlockDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 4059;
  // Controls the caller and tests reach.
  static constexpr int kName = 4095;
  static constexpr int kBaseOnScreen = 4013;
  static constexpr int kPickBase = 4096;
  static constexpr int kBaseX = 4097, kBaseY = 4098, kBaseZ = 4099;
  static constexpr int kPickObjects = 4100;
  static constexpr int kObjectsOnScreen = 4014;
  static constexpr int kModeFirst = 4101;
  static constexpr int kSelectionLabel = 4104;
  static constexpr int kDescription = 4103;
  static constexpr int kPreview = 4029;
  static constexpr PCXSTR kSection = u"KvMakeBlock";

  explicit CMakeBlockDialog(CWnd* parent = nullptr);
  ~CMakeBlockDialog() override;

  BOOL OnInitDialog() override;

  CString m_name;
  KcArray<KcDbObjectId> m_ids{0, 8};
  int m_baseOnScreen = 0;
  CString m_x = u"0", m_y = u"0", m_z = u"0";
  int m_objectsOnScreen = 0;
  int m_mode = 0;
  CString m_selectionText;
  CString m_description;
  KcGePoint3d m_basePoint;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  afx_msg void OnBaseOnScreen();
  afx_msg void OnObjectsOnScreen();
  afx_msg void OnPickBase();
  afx_msg void OnPickObjects();
  afx_msg void OnNameChosen();
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void applyEnabling();
  //! The preview of the chosen objects, or (by name) of a block of the drawing.
  void showSelectionPreview();
  void showBlockPreview(const CString& name);
  void showPreviewOf(KcDbEntity* entity);
  void clearPreview();

  CBitmap m_preview;
  CComboBox m_nameBox;
  KcUiPickButton m_pickBase;
  KcUiPickButton m_pickObjects;
};
