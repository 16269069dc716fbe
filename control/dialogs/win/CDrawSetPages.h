// The three pages of the drawing-settings sheet: object snap (resource 4070), polar tracking (4124)
// and grid and snap spacing (4126). Each reads its drawing aids from the document when it opens and
// applies them when the dialog's OK asks (KvDrawSettings); a page that refuses its values shows the
// message and answers false.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/dialogs/KvDrawSettings.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxsheet.h"

class COcxDlg;
class KvDocArx;

class TARVO52_API CSModeSetPage : public CPropertyPage {
  DECLARE_DYNCREATE(CSModeSetPage)

 public:
  enum {
    IDD = 4070,
    kEnableId = 4009,
    kFirstModeId = 4010,
    kLastModeId = 4022,
    kSelectAllId = 1012,
    kClearAllId = 4023
  };

  explicit CSModeSetPage(KvDocArx* doc = nullptr);

  //! Takes the checks; the value to write (the page never refuses).
  bool Apply(std::int32_t& osmode);

  KvDocArx* m_pDoc;
  KvDrawSettings::OsnapChecks m_checks{};

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSelectAll();
  afx_msg void OnClearAll();
  DECLARE_MESSAGE_MAP()

 private:
  void SetModes(int state);
};

class TARVO52_API CPoloarTaceDialog : public CPropertyPage {
 public:
  enum { IDD = 4124, kAngleId = 1009, kTrackingId = 4037 };

  explicit CPoloarTaceDialog(KvDocArx* doc);

  bool Apply();

  KvDocArx* m_pDoc;
  CComboBox m_angles;
  int m_tracking = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};

class TARVO52_API CGridDialog : public CPropertyPage {
 public:
  enum { IDD = 4126, kGridId = 4038, kXId = 4039, kYId = 1010 };

  CGridDialog(KvDocArx* doc, COcxDlg* control);

  bool Apply();

  KvDocArx* m_pDoc;
  COcxDlg* m_pControl;
  int m_grid = 0;
  CString m_x = u"10";
  CString m_y = u"10";

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};
