// CKvDeskCmdDialog: the desk command window ("CAD控件 文本窗口"), a second, floating copy of a
// control's command line that the user opens and closes with F2. It shows the same command face as
// the docked command line; Enter or Space in it first gives the view the focus. It never closes by
// keyboard, and closing it only hides it. The window half lives in win/; natively it is headless.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"

#include <memory>

class CCmdChildDlg;
class CWnd;
class KvDocBase;

class TARVO52_API CKvDeskCmdDialog {
 public:
  //! `doc` (not owned) is the control's document; the inner command line has no splitter.
  explicit CKvDeskCmdDialog(KvDocBase* doc);
  ~CKvDeskCmdDialog();
  CKvDeskCmdDialog(const CKvDeskCmdDialog&) = delete;
  CKvDeskCmdDialog& operator=(const CKvDeskCmdDialog&) = delete;

  //! Creates the window, hidden: a child of `parent` when `child` (the control in command-window
  //! mode), else a popup owned by `parent` (null: the desktop). The inner command line observes the
  //! document's command face, is shown and fills the client area. False when it cannot be made.
  bool Create(CWnd* parent, bool child);
  bool HasWindow() const;
  HWND GetSafeHwnd() const;
  bool IsVisible() const;
  void Show(bool show);
  //! The control window's F2 job: a visible, active window is hidden; otherwise it is shown, made
  //! active and its input gets the focus.
  void Toggle();
  CCmdChildDlg* GetCommandLine() const { return m_pCmdLine.get(); }

 private:
  struct Window;
  std::unique_ptr<CCmdChildDlg> m_pCmdLine;
  std::unique_ptr<Window> m_pWindow;
};
