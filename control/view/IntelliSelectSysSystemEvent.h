// IntelliSelectSysSystemEvent: keeps the selection tool in step with commands and drawings. A
// command that starts hears of the selection it inherits and, with automatic clearing, finds it
// unhighlighted; a command that ends leaves no selection behind (the selection window, the grip
// stretches and the property command excepted); a re-initialised drawing empties the tool's set.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "kernel/core/KvSystemEventReactor.h"

class TARVO52_API IntelliSelectSysSystemEvent : public KvSystemEventReactor {
 public:
  void StartRunCommand(KvDocBase* doc, PCXSTR name, void* command) override;
  void EndRunCommand(KvDocBase* doc, PCXSTR name, void* command) override;
  void DatabaseReInit(KvDocBase* doc) override;

  //! The commands that keep the selection: flagged ones and the four by name.
  static bool IsExempt(PCXSTR name, void* command);
};
