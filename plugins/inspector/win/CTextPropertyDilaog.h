// CTextPropertyDilaog: the single-line text dialog (template 2000): one edit with the text, opened
// with the whole text selected; OK hands back what the edit holds.
#pragma once

#include "afx/win/afxctl.h"
#include "afx/win/afxdlg.h"

class CTextPropertyDilaog : public CDialog {
 public:
  static constexpr UINT kTemplate = 2000;
  static constexpr int kEdit = 2000;

  explicit CTextPropertyDilaog(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  CString m_text;
  CEdit m_edit;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
