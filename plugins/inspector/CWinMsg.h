// CWinMsg: the double-click filter of one document's view. A left double-click on a single-line
// text, a multi-line text or a comment of a usable layer opens its editor; the filter stays out of
// the way while a command runs, in browse mode and while the control has text editing switched off.
// It is registered with its control once (Install) and unregistered before it goes.
#pragma once

#include "control/api/CTarvoFilterWinMsgObject.h"

class COcxDlg;

class CWinMsg : public CTarvoFilterWinMsgObject {
 public:
  explicit CWinMsg(COcxDlg* control) : m_control(control) {}
  ~CWinMsg() override;
  CWinMsg(const CWinMsg&) = delete;
  CWinMsg& operator=(const CWinMsg&) = delete;

  //! Non-zero: handled (a multi-line text or a comment was opened); 0 lets the double-click go on.
  long OnViewLButtonDblClk(unsigned flags, KcGePoint2d point) override;

  //! Registers the filter with its control unless it is registered already or has no control; a
  //! filter made before its document had a control (a new document is announced before its control
  //! window exists) takes `control` first.
  void Install(COcxDlg* control);
  COcxDlg* Control() const { return m_control; }
  bool IsInstalled() const { return m_installed; }

 private:
  COcxDlg* m_control;
  bool m_installed = false;
};
