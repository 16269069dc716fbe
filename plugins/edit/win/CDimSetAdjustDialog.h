// CDimSetAdjustDialog: the Fit page of the dimension-style sheet (template 4056): the fit choice over
// DIMATFIT and DIMTIX, arrow suppression, where moved text goes, the overall scale (0 scales to the
// layout) and the two refinements.
#pragma once

#include "plugins/edit/win/KvDimStylePage.h"

class KVEDIT52_API CDimSetAdjustDialog : public KvDimStylePage {
 public:
  static constexpr UINT kTemplate = 4056;
  static constexpr int kPreviewPicture = 4029;
  static constexpr int kPreviewFrame = 4058;
  static constexpr int kFitFirst = 4077;
  static constexpr int kSuppress = 4013;
  static constexpr int kMoveFirst = 4082;
  static constexpr int kScaleLayout = 4085;
  static constexpr int kScaleOverall = 4086;
  static constexpr int kScale = 4034;
  static constexpr int kScaleSpin = 4048;
  static constexpr int kManual = 4087;
  static constexpr int kLineInside = 4088;

  explicit CDimSetAdjustDialog(const KcDbObjectId& style);
  ~CDimSetAdjustDialog() override;

  BOOL OnInitDialog() override;

 protected:
  afx_msg void OnFit(UINT id);
  afx_msg void OnSuppress();
  afx_msg void OnMove(UINT id);
  afx_msg void OnScaleChoice(UINT id);
  afx_msg void OnScaleLeft();
  afx_msg void OnScaleSpin(NMHDR* header, LRESULT* result);
  afx_msg void OnManual();
  afx_msg void OnLineInside();
  DECLARE_MESSAGE_MAP()

 private:
  int m_scaleChoice = 1;
  double m_scaleRead = 1.0;
};
