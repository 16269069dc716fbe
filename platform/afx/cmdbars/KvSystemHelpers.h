// The small system helpers: the Windows version, a module loaded for the life of an object, and the work
// area of the monitor under the mouse cursor. One source serves two binaries: the command-bars kit compiles
// it for the control core, and the base library compiles and exports it for the drawing library (whose
// tooltip places itself inside that work area).
#pragma once

#include "afx/win/afxwin.h"

#if defined(KVBASE52_EXPORTS)
#  define KV_SYSHELPERS_API __declspec(dllexport)
#elif defined(KVBARS_STATIC)
#  define KV_SYSHELPERS_API
#else
#  define KV_SYSHELPERS_API __declspec(dllimport)
#endif

class KV_SYSHELPERS_API CMySystemVersion {
 public:
  static BOOL IsWin7OrGreater();
};

//! A loaded module, freed when the object goes.
class KV_SYSHELPERS_API CMyModuleHandle {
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

class KV_SYSHELPERS_API CMyMultiMonitor {
 public:
  constexpr CMyMultiMonitor() = default;
  //! The work area of the monitor under the mouse cursor (the primary work area when no monitor
  //! answers).
  CRect GetWorkArea() const;
};

extern KV_SYSHELPERS_API CMyMultiMonitor MyMultiMonitor;
