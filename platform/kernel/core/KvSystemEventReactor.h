// KvSystemEventReactor: listener of the process-wide system events. Every operation does nothing by
// default; derived reactors override what they need. The slot order is part of the interface.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include "afx/core/afx.h"

class KvDisplay;
class KvDocBase;
class KvMessageCycle;

class KVKERNEL52_API KvSystemEventReactor {
 public:
  virtual void SystemInitStarted();
  virtual void SystemInited();
  virtual void SystemDestroyStarted();
  virtual void SystemDestroyed();
  virtual void SystemSuddenExitInMessageCycle();
  virtual void StartRunCommand(KvDocBase* doc, PCXSTR name, void* command);
  virtual void EndRunCommand(KvDocBase* doc, PCXSTR name, void* command);
  virtual void DatabaseReInit(KvDocBase* doc);
  virtual void EndDatabaseReInit(KvDocBase* doc);
  virtual void InMessageCycle(KvMessageCycle* cycle);
  virtual void OutMessageCycle(KvMessageCycle* cycle);
  virtual void BeginDestoryDispalyHandle(KvDisplay* display);
  virtual void OcxDlgCreateComplete(KvDocBase* doc);
  virtual void OcxOpenDwgFile(KvDocBase* doc);
  //! A message fetched inside a message cycle: a non-zero answer stops the other reactors; clear
  //! `dispatch` or set `handled` to hold the message back.
  virtual int MessageCycleGetGetMessage(KvDocBase* doc, MSG& msg, bool& dispatch, bool& handled);
  virtual void KvViewOnSize(KvDocBase* doc, unsigned type, int cx, int cy);
  virtual ~KvSystemEventReactor();
};
