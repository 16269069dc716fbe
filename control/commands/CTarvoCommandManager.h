// CTarvoCommandManager: registers the control's built-in commands in the group "SysCmd" when the
// kernel announces the end of start-up. One object exists, made when the library loads and listening
// to the kernel's system events until it unloads.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "kernel/core/KvSystemEventReactor.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <span>

class TARVO52_API CTarvoCommandManager : public KvSystemEventReactor {
 public:
  //! One command of the group: its name (global and local), flag word and handler.
  struct Entry {
    PCXSTR name;
    std::int32_t flags;
    void (*handler)();
  };

  //! Registers every command of the table, in table order (results are not checked).
  void SystemInited() override;

  //! The commands, in registration order.
  static std::span<const Entry> Commands();
  static CTarvoCommandManager& Instance();

 private:
  CTarvoCommandManager();
  ~CTarvoCommandManager() override;
};
