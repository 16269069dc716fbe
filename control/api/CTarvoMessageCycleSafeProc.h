// CTarvoMessageCycleSafeProc: keeps the messages that would tear the control down or start something
// else out of a running message cycle (a jig or an input prompt) and posts them once the cycle, or
// the command it belongs to, has ended. Only the last held message survives.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "kernel/core/KvSystemEventReactor.h"

#include <functional>

class TARVO52_API CTarvoMessageCycleSafeProc : public KvSystemEventReactor {
 public:
  //! What the guard asks of the window system; Windows answers for real, tests may script it.
  //! Without `controlWindow` (the native build) the guard lets every message through.
  struct Windows {
    //! The control window of the document; null when it has none (or no valid one).
    std::function<HWND(KvDocBase* doc)> controlWindow;
    //! Whether `wnd` is `control` or a window inside it.
    std::function<bool(HWND control, HWND wnd)> isInside;
    std::function<HWND(HWND wnd)> parent;
    //! SendMessage with (message, 0, 0).
    std::function<LRESULT(HWND wnd, UINT message)> send;
    std::function<void(const MSG& msg)> post;
    std::function<bool()> isAltDown;
    //! The dynamic input of the document's command line is editing.
    std::function<bool(KvDocBase* doc)> isDynamicInputEditing;
    //! The command line's window of the document; null when none.
    std::function<HWND(KvDocBase* doc)> commandLineWindow;
  };

  //! The message the guard sends to a window outside the control to ask whether a click may pass.
  enum : UINT { kAskLetThrough = 1458 };

  CTarvoMessageCycleSafeProc();
  ~CTarvoMessageCycleSafeProc() override;

  void InMessageCycle(KvMessageCycle* cycle) override;
  void OutMessageCycle(KvMessageCycle* cycle) override;
  void StartRunCommand(KvDocBase* doc, PCXSTR name, void* command) override;
  void EndRunCommand(KvDocBase* doc, PCXSTR name, void* command) override;
  int MessageCycleGetGetMessage(KvDocBase* doc, MSG& msg, bool& dispatch, bool& handled) override;

  bool HasHeldMessage() const { return m_hasHeldMessage; }
  const MSG& HeldMessage() const { return m_heldMessage; }
  bool IsCommandRunning() const { return m_commandRunning; }

  //! The platform's answers (the default) or a script; returns the previous set.
  Windows SetWindows(Windows windows);
  //! The one guard of the process (registered with the kernel at library load).
  static CTarvoMessageCycleSafeProc& Instance();

 private:
  int Hold(MSG& msg, bool& dispatch, bool& handled);
  void PostHeld();
  bool MouseMayPass(HWND control, const MSG& msg) const;
  int KeyMessage(KvDocBase* doc, HWND control, MSG& msg, bool& dispatch, bool& handled);

  bool m_hasHeldMessage = false;
  MSG m_heldMessage{};
  bool m_commandRunning = false;
  Windows m_windows;
};

namespace TarvoCorePlatform {
//! The guard's answers from the window system.
CTarvoMessageCycleSafeProc::Windows GuardWindows();
}  // namespace TarvoCorePlatform
