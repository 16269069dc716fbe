// CWndHook: lets an object see the messages of a window it does not own before the window's own
// procedure does. The window's procedure is replaced by one shared hook procedure, the previous one is
// kept in the window property "WndHock_OldProc", and a process-wide map finds the hook of a window.
// CGridCtrlExWndHook hands the parent's messages of a CGridCtrlEx to the grid. Windows only.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxcoll.h"
#include "afx/win/afxwin.h"

class CGridCtrlEx;

class KVBASE52_API CWndHook : public CObject {
  DECLARE_DYNAMIC(CWndHook)

 public:
  //! Unhooks the window (see UnHook).
  ~CWndHook() override;

  //! Installs `hook` on its window; the map owns it from then on. TRUE without change when the window
  //! already has a hook (the caller keeps `hook`); FALSE when installing fails (the caller keeps it).
  static BOOL AddWndHook(CWndHook* hook);
  //! The hook of `hWnd` or null.
  static CWndHook* GetWndHook(HWND hWnd);
  //! Deletes every hook (each unhooks its window) and empties the map.
  static void FreeAllMem();
  //! The hook procedure of every hooked window.
  static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND GetHookHWnd() const { return m_hWnd; }
  //! Puts the previous procedure back and forgets the window. When another procedure was installed
  //! over the hook since, the hook procedure stays in the chain and only passes messages on.
  void UnHook();

  //! Sees `msg` first; clearing `continueFlag` keeps it from the window's own procedure and makes the
  //! result the answer. The base lets everything through.
  virtual LRESULT CallWndProc(MSG* msg, BOOL& continueFlag);
  //! After the window's last message: deletes the hook.
  virtual void OnNcDestroy();

  static CMap<HWND, HWND, CWndHook*, CWndHook*> m_wndMenuMap;

 protected:
  explicit CWndHook(HWND hWnd);

 private:
  HWND m_hWnd;
};

//! The hook a CGridCtrlEx installs on its parent: the parent's messages go to the grid's
//! ParentWndWndProc first.
class KVBASE52_API CGridCtrlExWndHook : public CWndHook {
  DECLARE_DYNAMIC(CGridCtrlExWndHook)

 public:
  CGridCtrlExWndHook(HWND hWnd, CGridCtrlEx* grid);
  ~CGridCtrlExWndHook() override;
  LRESULT CallWndProc(MSG* msg, BOOL& continueFlag) override;
  CGridCtrlEx* GetGrid() const { return m_pGrid; }

 private:
  CGridCtrlEx* m_pGrid;
};
