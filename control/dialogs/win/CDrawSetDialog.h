// CDrawSetDialog: the drawing-settings dialog (resource 4071, "草图设置") of one document: a
// property sheet (CDrawSetSheet) with the object snap, polar tracking and grid pages, opened on a
// start page (0, 1 or 2). OK applies the pages in that order and closes only when all three accept;
// the pages before a refusing one are written already.
#pragma once

#include "control/api/win/CTarvoDialog.h"
#include "control/dialogs/win/CDrawSetPages.h"

#include <memory>

class TARVO52_API CDrawSetSheet : public CPropertySheet {
 public:
  enum { kCaptionId = 151 };

  CDrawSetSheet(KvDocArx* doc, COcxDlg* control, CWnd* parent);

  KvDocArx* m_pDoc;
  CSModeSetPage m_osnap;
  CPoloarTaceDialog m_polar;
  CGridDialog m_grid;
};

class TARVO52_API CDrawSetDialog : public CTarvoDialog {
 public:
  enum { IDD = 4071 };

  CDrawSetDialog(int startPage, KvDocArx* doc, COcxDlg* control, CWnd* parent = nullptr);
  ~CDrawSetDialog() override;

  CDrawSetSheet& Sheet() { return *m_pSheet; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void FitToSheet();

  std::unique_ptr<CDrawSetSheet> m_pSheet;
  KvDocArx* m_pDoc;
  int m_startPage;
};
