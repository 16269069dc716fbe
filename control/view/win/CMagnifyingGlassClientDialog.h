// CMagnifyingGlassClientDialog: the client window of the magnifier: on every paint it renders the
// part of the drawing around the main view's cursor, enlarged by its magnification, over its whole
// client area.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/win/afxdlg.h"

class KvDocBase;

class TARVO52_API CMagnifyingGlassClientDialog : public CDialog {
 public:
  enum { IDD = 4042 };

  //! The magnification is the control data's magnifier scale now, fixed for the window's life.
  explicit CMagnifyingGlassClientDialog(KvDocBase* doc);
  ~CMagnifyingGlassClientDialog() override;

  BOOL CreateClient(CWnd* parent) { return Create(IDD, parent); }
  double GetScale() const { return m_scale; }
  KvDocBase* GetDocument() const { return m_pDoc; }

 protected:
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  double m_scale;
  KvDocBase* m_pDoc;
};
