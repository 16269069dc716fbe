// CDrawToDCDialog: the never-shown dialog (template 4068) that holds CTarvoToDC's control instance.
// Its initialisation makes the control as its child and reads the drawing into it; deleting the
// dialog frees the control.
#pragma once

#include "afx/core/afxstr.h"
#include "afx/win/afxdlg.h"

class COcxDlg;
class CStatusBarInformationReactor;

class CDrawToDCDialog : public CDialog {
 public:
  enum { IDD = 4068 };

  CDrawToDCDialog(const CString& path, CStatusBarInformationReactor* reactor, int readMode, int showModel)
      : m_strPath(path), m_pReactor(reactor), m_nReadMode(readMode), m_nShowModel(showModel) {}
  ~CDrawToDCDialog() override;
  CDrawToDCDialog(const CDrawToDCDialog&) = delete;
  CDrawToDCDialog& operator=(const CDrawToDCDialog&) = delete;

  bool Opened() const { return m_bOpened; }
  COcxDlg* Control() const { return m_pControl; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void ReadDrawing();

  CString m_strPath;
  bool m_bOpened = false;
  COcxDlg* m_pControl = nullptr;
  CStatusBarInformationReactor* m_pReactor;
  int m_nReadMode;
  int m_nShowModel;
};
