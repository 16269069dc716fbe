// CDimSetSymbolDialog: the Symbols and arrows page of the dimension-style sheet (template 4034): the
// two arrowheads (one DIMBLK while they agree, DIMBLK1 and DIMBLK2 with DIMSAH when they differ), the
// leader arrow shown, the arrow size, the centre mark as the sign of DIMCEN and the arc-length symbol.
#pragma once

#include "plugins/edit/win/KvArrowHeadComboBox.h"
#include "plugins/edit/win/KvDimStylePage.h"

class KVEDIT52_API CDimSetSymbolDialog : public KvDimStylePage {
 public:
  static constexpr UINT kTemplate = 4034;
  static constexpr int kPreviewPicture = 4029;
  static constexpr int kPreviewFrame = 4071;
  static constexpr int kFirst = 4059;
  static constexpr int kSecond = 4060;
  static constexpr int kLeader = 4061;
  static constexpr int kArrowSize = 4034;
  static constexpr int kArrowSizeSpin = 4053;
  static constexpr int kCentreFirst = 4062;
  static constexpr int kCentreSize = 4072;
  static constexpr int kCentreSpin = 4056;
  static constexpr int kArcFirst = 4066;

  explicit CDimSetSymbolDialog(const KcDbObjectId& style);
  ~CDimSetSymbolDialog() override;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnArrow();
  afx_msg void OnArrowSizeLeft();
  afx_msg void OnArrowSizeSpin(NMHDR* header, LRESULT* result);
  afx_msg void OnCentreKind(UINT id);
  afx_msg void OnCentreSizeLeft();
  afx_msg void OnCentreSpin(NMHDR* header, LRESULT* result);
  afx_msg void OnArcSymbol(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  int CentreKind() const;

  KvArrowHeadComboBox m_first;
  KvArrowHeadComboBox m_second;
  KvArrowHeadComboBox m_leader;
  double m_arrowSizeRead = 2.5;
  double m_centreRead = 0.0;
};
