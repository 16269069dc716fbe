// CKvToolBar: a dockable toolbar of the command bars. Derived classes (created through their run-time
// class) may override the window procedure and Clone.
#pragma once

#include "afx/cmdbars/KvCommandBar.h"

class CKvToolBar : public KvCommandBar {
  DECLARE_DYNCREATE(CKvToolBar)

 public:
  CKvToolBar();
  ~CKvToolBar() override;

  //! Creates the bar window as a child of `dockBar` (hidden until docked and shown).
  BOOL CreateToolBar(CWnd* dockBar);
  //! A new bar of this bar's run-time class with this bar's controls copied (window not created).
  virtual CKvToolBar* Clone(BOOL recursive);
  //! Takes title, id, docking flags and (with `recursive`) copies of the source's controls.
  virtual void Copy(CKvToolBar* source, BOOL recursive);
};
