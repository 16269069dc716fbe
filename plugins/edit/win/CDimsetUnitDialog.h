// CDimsetUnitDialog: the Primary units page of the dimension-style sheet (template 4057): the linear
// format and precision, separator, rounding, prefix and suffix (DIMPOST around "<>"), measurement scale
// (negative for layout dimensions only), the zero bits, and the angular format, precision (DIMADEC -1
// when it equals the linear one) and zero bits. Its spin buttons show six decimals, trailing zeros off.
#pragma once

#include "plugins/edit/win/KvDimStylePage.h"

#include "afx/win/afxctl.h"

#include <vector>

class KVEDIT52_API CDimsetUnitDialog : public KvDimStylePage {
 public:
  static constexpr UINT kTemplate = 4057;
  static constexpr int kPreviewPicture = 4029;
  static constexpr int kPreviewFrame = 4058;
  static constexpr int kLinearFormat = 4088;
  static constexpr int kLinearPrecision = 4095;
  static constexpr int kSeparator = 4090;
  static constexpr int kRounding = 4034;
  static constexpr int kRoundingSpin = 4048;
  static constexpr int kPrefix = 4091;
  static constexpr int kSuffix = 4092;
  static constexpr int kScale = 4035;
  static constexpr int kScaleSpin = 4049;
  static constexpr int kLayoutOnly = 4013;
  static constexpr int kLeading = 4093;
  static constexpr int kTrailing = 4094;
  static constexpr int kAngularFormat = 4089;
  static constexpr int kAngularPrecision = 4096;
  static constexpr int kAngularLeading = 4097;
  static constexpr int kAngularTrailing = 4098;

  explicit CDimsetUnitDialog(const KcDbObjectId& style);
  ~CDimsetUnitDialog() override;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnLinearFormat();
  afx_msg void OnLinearPrecision();
  afx_msg void OnSeparator();
  afx_msg void OnRoundingLeft();
  afx_msg void OnRoundingSpin(NMHDR* header, LRESULT* result);
  afx_msg void OnPostLeft();
  afx_msg void OnScaleLeft();
  afx_msg void OnScaleSpin(NMHDR* header, LRESULT* result);
  afx_msg void OnLayoutOnly();
  afx_msg void OnZeros(UINT id);
  afx_msg void OnAngularFormat();
  afx_msg void OnAngularPrecision();
  afx_msg void OnAngularZeros(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  static void FillRows(CComboBox& box, const std::vector<CString>& rows, int selected);
  void StepSix(int id, double fallback, int delta, bool magnitude);

  CComboBox m_linearFormat;
  CComboBox m_linearPrecision;
  CComboBox m_separator;
  CComboBox m_angularFormat;
  CComboBox m_angularPrecision;
  double m_roundingRead = 0.0;
  double m_scaleRead = 1.0;
};
