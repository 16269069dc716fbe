// CMagnifyingGlassDialog: the magnifier's frame, a sizing popup whose whole client area is the
// magnifier's client window. Resizing it resizes the rectangle cursor that marks the magnified part
// in the main view; closing it ends the magnifier command that owns it.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "control/api/win/CTarvoDialog.h"

class CMagnifyingGlassClientDialog;
class KvDocBase;
class TempMagnifyingGlassCommand;

class TARVO52_API CMagnifyingGlassDialog : public CTarvoDialog {
 public:
  enum { IDD = 4041 };

  CMagnifyingGlassDialog(KvDocBase* doc, TempMagnifyingGlassCommand* command);
  ~CMagnifyingGlassDialog() override;

  CMagnifyingGlassClientDialog* GetClient() const { return m_pClient; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  KvDocBase* m_pDoc;
  CMagnifyingGlassClientDialog* m_pClient;
  TempMagnifyingGlassCommand* m_pCommand;
};
