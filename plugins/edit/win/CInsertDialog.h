// CInsertDialog: the insert dialog (template 4063). The user picks a block of the drawing or a drawing
// file and gives the insertion point, the scale and the rotation here or leaves them to the screen; the
// caller reads the values after OK and runs the inserter. Remembered in the profile section
// "KvInsertBlock".
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/win/CVdUiDialog.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeScale3d.h"

class KVEDIT52_API CInsertDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 4063;
  static constexpr int kName = 4095;
  static constexpr int kBrowse = 4105;
  static constexpr int kPath = 4106;
  static constexpr int kPreview = 4029;
  static constexpr int kPointOnScreen = 4013, kScaleOnScreen = 4014, kRotationOnScreen = 4015;
  static constexpr int kX = 4034, kY = 4035, kZ = 4036;
  static constexpr int kScaleX = 4037, kScaleY = 4038, kScaleZ = 4039;
  static constexpr int kUniform = 4016;
  static constexpr int kRotation = 4040;
  static constexpr int kExplode = 4017;
  static constexpr PCXSTR kSection = u"KvInsertBlock";

  explicit CInsertDialog(CWnd* parent = nullptr);
  ~CInsertDialog() override;

  BOOL OnInitDialog() override;

  CString m_path;
  int m_pointOnScreen = 0, m_scaleOnScreen = 0, m_rotationOnScreen = 0;
  CString m_x = u"0", m_y = u"0", m_z = u"0";
  CString m_sx = u"1", m_sy = u"1", m_sz = u"1";
  int m_uniform = 0;
  CString m_rotationText = u"0";
  int m_explode = 0;
  int m_redefine = 0;
  KcGePoint3d m_position;
  KcGeScale3d m_scale{1.0, 1.0, 1.0};
  double m_rotation = 0.0;
  CString m_name;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  afx_msg void OnPointOnScreen();
  afx_msg void OnScaleOnScreen();
  afx_msg void OnRotationOnScreen();
  afx_msg void OnUniform();
  afx_msg void OnExplode();
  afx_msg void OnNameChosen();
  afx_msg void OnBrowse();
  DECLARE_MESSAGE_MAP()

 private:
  void applyEnabling();
  void flagClicked(PCXSTR key, const int& flag);
  void showBlockPreview(const CString& name);
  void clearPreview();

  CBitmap m_preview;
  CComboBox m_nameBox;
};
