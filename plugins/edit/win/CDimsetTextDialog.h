// CDimsetTextDialog: the Text page of the dimension-style sheet (template 4055): text style, colour
// and height, the frame as the sign of DIMGAP with the offset its magnitude, the vertical and
// horizontal placement, and the three alignments over DIMTOH and DIMTIH.
#pragma once

#include "plugins/edit/win/KvDimStylePage.h"

#include "control/window/win/KvColorComboBox.h"

#include "afx/win/afxctl.h"

class KVEDIT52_API CDimsetTextDialog : public KvDimStylePage {
 public:
  static constexpr UINT kTemplate = 4055;
  static constexpr int kPreviewPicture = 4029;
  static constexpr int kPreviewFrame = 4058;
  static constexpr int kTextStyle = 4072;
  static constexpr int kColour = 4045;
  static constexpr int kHeight = 4022;
  static constexpr int kHeightSpin = 4048;
  static constexpr int kFrame = 4013;
  static constexpr int kVertical = 4074;
  static constexpr int kHorizontal = 4075;
  static constexpr int kOffset = 4036;
  static constexpr int kOffsetSpin = 4050;
  static constexpr int kAlignFirst = 4076;

  explicit CDimsetTextDialog(const KcDbObjectId& style);
  ~CDimsetTextDialog() override;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnTextStyle();
  afx_msg LRESULT OnColourChosen(WPARAM id, LPARAM);
  afx_msg void OnHeightLeft();
  afx_msg void OnHeightSpin(NMHDR* header, LRESULT* result);
  afx_msg void OnFrame();
  afx_msg void OnVertical();
  afx_msg void OnHorizontal();
  afx_msg void OnOffsetLeft();
  afx_msg void OnOffsetSpin(NMHDR* header, LRESULT* result);
  afx_msg void OnAlignment(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox m_textStyles;
  KvColorComboBox m_colour;
  CComboBox m_vertical;
  CComboBox m_horizontal;
  double m_heightRead = 1.0;
  double m_gapRead = 1.0;
};
