// CDrawHatchDialog: the hatch dialog (template 4015). The user chooses a pattern of a pattern file, an
// angle and a scale, and gives the boundary by a point inside an area or by the curves around it; OK
// adds the hatch to the current space. Remembered in the profile section "Tarvo".
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "control/window/win/KvLineComboBoxes.h"

#include "drawing/runtime/win/CVdUiDialog.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"

class KcDbHatch;

//! The hatch drawn into a new bitmap of width by height pixels compatible with `dc`, fitted with a
//! margin of 3 drawing units, on a pale blue ground in a black frame.
KVEDIT52_API void renderHatchPreview(CBitmap& bitmap, CDC* dc, int width, int height, KcDbHatch* hatch);

class KVEDIT52_API CDrawHatchDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 4015;
  static constexpr int kPattern = 4000;
  static constexpr int kBrowse = 4001;
  static constexpr int kAngle = 4002;
  static constexpr int kScale = 4003;
  static constexpr int kSample = 4010;
  static constexpr int kPickPoint = 4011;
  static constexpr int kSelectCurves = 4012;
  static constexpr PCXSTR kSection = u"Tarvo";

  explicit CDrawHatchDialog(CWnd* parent = nullptr);
  ~CDrawHatchDialog() override;

  BOOL OnInitDialog() override;
  //! Loads the pattern's definition and sample and fills the pattern box from the file.
  void setCurrentPattern(CString name);
  //! The pattern file in use.
  const CString& patternFile() const { return m_patternFile; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnBrowsePattern();
  afx_msg void OnPatternChanged();
  afx_msg void OnOkButton();
  afx_msg void OnPickPoint();
  afx_msg void OnSelectCurves();
  DECLARE_MESSAGE_MAP()

 private:
  void fillNumberBox(CComboBox& box, PCXSTR listKey, PCXSTR listDefault, PCXSTR valueKey, PCXSTR valueDefault,
                     bool trim);
  //! The box's items joined with ","; `value` appended (as `format` writes it) when no item equals it.
  static CString listWith(CComboBox& box, double value, PCXSTR format, bool trim);
  void takeBoundary(KcDbHatch* hatch);
  void dropBoundary();

  CComboBox m_patternBox;
  CComboBox m_angleBox;
  CComboBox m_scaleBox;
  KcDbHatch* m_pDefinition = nullptr;
  KcDbHatch* m_pPreview = nullptr;
  KcDbHatch* m_pBoundary = nullptr;
  CString m_patternFile;
  CBitmap m_sample;
  CStatic m_samplePicture;
  KcUiPickButton m_pickPoint;
  CButton m_ok;
  KcUiPickButton m_selectCurves;
};
