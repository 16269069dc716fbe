// CDimSetLineDialog: the Lines page of the dimension-style sheet (template 4033): colours, linetypes
// and lineweights of the dimension and extension lines, baseline spacing, extension and offset,
// fixed-length extension lines and the four suppression flags.
#pragma once

#include "plugins/edit/win/KvDimStylePage.h"

#include "control/window/win/KvColorComboBox.h"
#include "control/window/win/KvLineComboBoxes.h"

// Declares a page whose control ids double as routing data: the source file maps whole id ranges
// to shared handlers, which then tell the controls apart by number. The members are the bound
// combo boxes and the distances as they stood when the page opened.
class KVEDIT52_API CDimSetLineDialog : public KvDimStylePage {
 public:
  static constexpr UINT kTemplate = 4033;
  static constexpr int kPreviewPicture = 4057;
  static constexpr int kPreviewFrame = 4058;
  static constexpr int kLineColour = 4045, kLineType = 4046, kLineWeight = 4047;
  // kSpacing, kExtend, kOffset and kFixedLength run from 4034 to 4037 and are handled as one
  // range, so they must stay adjacent.
  static constexpr int kSpacing = 4034, kSpacingSpin = 4048;
  // Together with the two extension flags these fill 4013 to 4016, again one range in the message
  // map.
  static constexpr int kSuppressLine1 = 4013, kSuppressLine2 = 4014;
  static constexpr int kExtColour = 4049, kExtType1 = 4050, kExtType2 = 4051, kExtWeight = 4052;
  static constexpr int kExtend = 4035, kExtendSpin = 4053;
  static constexpr int kOffset = 4036, kOffsetSpin = 4054;
  static constexpr int kFixed = 4055, kFixedLength = 4037, kFixedSpin = 4056;
  static constexpr int kSuppressExt1 = 4015, kSuppressExt2 = 4016;

  explicit CDimSetLineDialog(const KcDbObjectId& style);
  ~CDimSetLineDialog() override;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg LRESULT OnColourChosen(WPARAM id, LPARAM);
  afx_msg void OnLineType(UINT id);
  afx_msg void OnLineWeight(UINT id);
  afx_msg void OnDistanceLeft(UINT id);
  afx_msg void OnSpin(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnFlag(UINT id);
  afx_msg void OnFixed();
  DECLARE_MESSAGE_MAP()

 private:
  KvColorComboBox m_lineColour, m_extColour;
  KvLineTypeComboBox m_lineType, m_extType1, m_extType2;
  KvLineWidthComboBox m_lineWeight, m_extWeight;
  // OnInitDialog overwrites these with the style's values; the spin handler hands them to
  // StepField.
  double m_spacingRead = 1.0, m_extendRead = 1.0, m_offsetRead = 1.0, m_fixedRead = 1.0;
};
