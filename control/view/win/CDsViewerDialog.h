// CDsViewerDialog: the floating aerial-view frame, a sizing popup whose whole client area is an
// aerial-view client window. It opens where it (or the magnifier) was last closed; closing it ends
// the aerial-view command that owns it.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "control/api/win/CTarvoDialog.h"

class CDsViewerClientDialog;
class KvDocBase;

class TARVO52_API CDsViewerDialog : public CTarvoDialog {
 public:
  enum { IDD = 4045 };

  explicit CDsViewerDialog(KvDocBase* doc);
  ~CDsViewerDialog() override;

  CDsViewerClientDialog* GetClient() const { return m_pClient; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  KvDocBase* m_pDoc;
  CDsViewerClientDialog* m_pClient;
};
