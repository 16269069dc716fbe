// Per-thread state of the Windows half: creation hook, message being handled, pump and idle flags,
// the thread object and the tooltip control.
#pragma once

#include "afx/win/afxwin.h"

#include <memory>

namespace afx::win {

struct ThreadState {
  CWnd* pWndInit = nullptr;  //!< the object the next created window belongs to
  HHOOK hHookCbt = nullptr;
  HHOOK hHookGetMsg = nullptr;
  int ownPump = 0;  //!< >0 while our own loop takes a message: the hook leaves it alone
  MSG lastSent{};   //!< the message WindowProc is handling (Default, reflection)
  std::unique_ptr<CWinThread> thread;
  bool idlePending = false;  //!< input seen since the last idle pass
  bool idleEnabled = true;
  DWORD lastIdleTick = 0;
  UINT_PTR idleTimer = 0;
  HWND hToolTip = nullptr;
  HWND toolHitWnd = nullptr;  //!< the window whose tool is shown
  INT_PTR toolHit = -1;       //!< the hit code of that tool
};

//! The calling thread's state; null after it was torn down (thread or process exit).
ThreadState* State();

//! The message the hook posts to the thread to run the idle pass after a quiet queue.
UINT IdleKickMessage();

}  // namespace afx::win
