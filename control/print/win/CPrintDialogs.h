// The print dialogs around the settings panel: their common base with the two pick requests, the
// holder of the panel, the main print dialog (template 4089) and the batch print dialog (4090).
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/api/TarvoPrintApi.h"
#include "control/api/win/CTarvoDialog.h"

#include "base/win/CMyListCtrl.h"

#include "afx/win/afxcmn.h"
#include "afx/win/afxctl.h"

#include <memory>
#include <vector>

class CKvPrintData;
class CKvPrintSetDlg;
class COcxDlg;

class TARVO52_API CPrintDialogBase : public CTarvoDialog {
  DECLARE_DYNAMIC(CPrintDialogBase)

 public:
  CPrintDialogBase() = default;
  explicit CPrintDialogBase(UINT idTemplate, CWnd* parent = nullptr) : CTarvoDialog(idTemplate, parent) {}
  //! The panel's "自由选择(&R)" and "固定比例选择(A)"; nothing here.
  virtual void OnSelectWindow() {}
  virtual void OnSelectFixedRatioWindow() {}
};

//! Holds the settings panel of a print dialog (owned).
class TARVO52_API CKvPrintPreView {
 public:
  CKvPrintPreView() = default;
  virtual ~CKvPrintPreView();
  //! Creates the panel as a child of `host` at (left, top) with its template's size and shows it;
  //! its rectangle goes to `placement`. 1.
  int Create(CPrintDialogBase* host, CRect& placement, COcxDlg* control, CKvPrintData* printData, int windowGiven,
             int allowPick, int autoOrientationOffered, int left, int top, double cx, double cy, double width,
             double height);
  int ShowWindowRange(double x1, double y1, double z1, double x2, double y2, double z2);
  CKvPrintSetDlg* Panel() const { return m_panel.get(); }

 private:
  std::unique_ptr<CKvPrintSetDlg> m_panel;
};

class TARVO52_API CMainPrintDialog : public CPrintDialogBase {
 public:
  enum { IDD = 4089, kPlaceholder = 4026 };

  CMainPrintDialog(CWnd* parent, COcxDlg* control, int windowGiven, double cx, double cy, double width, double height,
                   int allowPick);
  ~CMainPrintDialog() override;

  void OnSelectWindow() override;
  void OnSelectFixedRatioWindow() override;
  CKvPrintPreView& PreView() { return *m_preview; }

  int m_pickRequest = 0;
  double m_pickRatio = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::unique_ptr<CKvPrintPreView> m_preview;
  COcxDlg* m_control;
  CKvPrintData* m_printData;
  CStatic m_placeholder;
  int m_windowGiven;
  double m_cx, m_cy, m_width, m_height;
  int m_allowPick;
};

class TARVO52_API CBatchPrintDialog : public CPrintDialogBase {
 public:
  enum { IDD = 4090, kPrintCurrent = 1012, kListPlace = 4042, kPanelPlace = 4043, kList = 5356 };

  CBatchPrintDialog(COcxDlg* control, std::vector<TarvoPrintApi::stuBatchPrintData> windows);
  ~CBatchPrintDialog() override;
  CKvPrintPreView& PreView() { return *m_preview; }
  CMyListCtrl& List() { return m_list; }
  //! A window's job did not print during the last batch.
  bool JobFailed() const { return m_jobFailed; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg LRESULT OnListEvent(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPrintCurrent();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowWindowAt(int row);

  std::unique_ptr<CKvPrintPreView> m_preview;
  COcxDlg* m_control;
  CKvPrintData* m_printData;
  std::vector<TarvoPrintApi::stuBatchPrintData> m_windows;
  CMyListCtrl m_list;
  bool m_jobFailed = false;
  CString m_failure;
};
