// CDrawBackgroundDialog: the hidden child dialog (resource 4102) beside a control window that holds
// the second control of its drawing-file background, over the whole client area: no command line,
// toolbars, status bar or layout tabs, no coordinate icon, its database a background database, and
// its status texts shown by the owner's status bar (the owner's custom status bar when that is shown).
#pragma once

#include "afx/win/afxdlg.h"

class CInformationObserver;
class COcxDlg;

class CDrawBackgroundDialog : public CDialog {
 public:
  enum { IDD = 4102 };

  //! `owner` (not owned) is the main control.
  explicit CDrawBackgroundDialog(COcxDlg* owner);
  //! Frees the second control.
  ~CDrawBackgroundDialog() override;
  CDrawBackgroundDialog(const CDrawBackgroundDialog&) = delete;
  CDrawBackgroundDialog& operator=(const CDrawBackgroundDialog&) = delete;

  //! Whether the second control exists and is a window.
  bool HasLiveControl() const;
  COcxDlg* Control() const { return m_pControl; }

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void MakeControl();
  void DropControl();

  COcxDlg* m_pOwner;
  COcxDlg* m_pControl = nullptr;
  CInformationObserver* m_pStatus = nullptr;
};
