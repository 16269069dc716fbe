// Window placement kept in the application profile, and the small system helpers (version, module
// handle, the work area under the cursor).
#pragma once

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

class CMySystemVersion {
 public:
  static BOOL IsWin7OrGreater();
};

//! A loaded module, freed when the object goes.
class CMyModuleHandle {
 public:
  CMyModuleHandle() = default;
  ~CMyModuleHandle();
  CMyModuleHandle(const CMyModuleHandle&) = delete;
  CMyModuleHandle& operator=(const CMyModuleHandle&) = delete;
  //! Loads `name` (once); null when it cannot be loaded.
  HMODULE Get(PCXSTR name);

 private:
  HMODULE m_module = nullptr;
};

class CMyMultiMonitor {
 public:
  constexpr CMyMultiMonitor() = default;
  //! The work area of the monitor under the mouse cursor.
  CRect GetWorkArea() const;
};

extern CMyMultiMonitor MyMultiMonitor;
