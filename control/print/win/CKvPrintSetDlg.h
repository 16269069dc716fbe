// CKvPrintSetDlg: the print settings panel (template 4018), a child dialog of the print dialogs. Its
// controls exchange the fields of its work (`KvPrintSetPanel`); it follows the current view record
// while the control's view window sits in its preview.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/print/KvPrintSetPanel.h"

#include "drawing/database/KcDbObjectReactor.h"

#include "afx/win/afxcmn.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxdlg.h"

class CPrintDialogBase;

class TARVO52_API CKvPrintSetDlg : public CDialog, public KcDbObjectReactor {
 public:
  enum { IDD = 4018 };

  CKvPrintSetDlg(CKvPrintData* printData, COcxDlg* control, CPrintDialogBase* host, int windowGiven, double givenX,
                 double givenY, double givenWidth, double givenHeight, int allowPick, int autoOrientationOffered);
  ~CKvPrintSetDlg() override;

  //! Validates, stores the settings and prints the preview's window; 1 unless a field was refused.
  int Print();
  //! Shows the window between two corners in the preview and redraws. 1.
  int ShowWindowRange(double x1, double y1, double z1, double x2, double y2, double z2);
  KvPrintSetPanel& Panel() { return m_panel; }

  void objectClose(const KcDbObject* object) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  afx_msg void OnSelectPrinter();
  afx_msg void OnSelectPage();
  afx_msg void OnRange();
  afx_msg void OnLastRange();
  afx_msg void OnPickWindow();
  afx_msg void OnPickFixedRatio();
  afx_msg void OnApplyScale();
  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg void OnScaleChanged();
  afx_msg void OnBlackWhite();
  afx_msg void OnBold();
  afx_msg void OnAutoOrientation();
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void Redraw();
  void ShowPrinterInfo();
  void WatchViewRecord(bool on);

  KvPrintSetPanel m_panel;
  COcxDlg* m_control;
  CPrintDialogBase* m_host;
  int m_allowPick;
  CButton m_applyButton;
  CSpinButtonCtrl m_copiesSpin;
  CStatic m_tipLabel;
  CButton m_autoOrientationButton;
  bool m_watching = false;
  double m_followedWidth = 0;
};
