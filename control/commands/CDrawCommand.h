// CDrawCommand: registers the drawing and edit commands of the control in the group "SysCmd" (beside
// the system commands of CTarvoCommandManager) when the kernel announces the end of start-up. One
// object exists, made when the library loads and listening to the kernel's system events until it
// unloads.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "kernel/core/KvSystemEventReactor.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <span>

class TARVO52_API CDrawCommand : public KvSystemEventReactor {
 public:
  //! One command of the table: its name (global and local), flag word and handler.
  struct Entry {
    PCXSTR name;
    std::int32_t flags;
    void (*handler)();
  };

  //! Adds every command of the table to the command stack, in table order (results not checked).
  void SystemInited() override;

  //! The commands, in registration order.
  static std::span<const Entry> Commands();
  static CDrawCommand& Instance();
  //! Puts the edit commands' drags where other parts ask for them: the paste of the clipboard and
  //! the facade's drag of a selection set. Done when the library loads.
  static void InstallHooks();

 private:
  CDrawCommand();
  ~CDrawCommand() override;
};
