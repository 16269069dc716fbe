// Window placement kept in the application profile (the system helpers beside it are in
// KvSystemHelpers.h).
#pragma once

#include "afx/cmdbars/KvSystemHelpers.h"
#include "afx/win/afxwin.h"

class KvWindowPlacement {
 public:
  //! Restores the placement stored as "showCmd,left,top,right,bottom"; a rectangle off every monitor
  //! is moved onto the nearest one. FALSE when nothing usable is stored.
  static BOOL LoadWindowPos(CWnd* wnd, PCXSTR section = u"Settings", PCXSTR entry = u"Window Position");
  //! Stores the normal rectangle, with SW_SHOWMAXIMIZED for a maximised window, else SW_SHOWNORMAL.
  static void SaveWindowPos(CWnd* wnd, PCXSTR section = u"Settings", PCXSTR entry = u"Window Position");
  //! Parses the stored text; FALSE unless it is five integers with a non-empty rectangle.
  static BOOL Parse(const CString& text, int* showCmd, RECT* rect);
};
