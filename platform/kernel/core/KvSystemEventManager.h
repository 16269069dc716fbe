// KvSystemEventManager: the reactor list of the system events (Kv::SystemEventManager()) and the
// two process states the events set: destroying and sudden exit.
#pragma once

#include "kernel/core/KvKernelExport.h"
#include "kernel/core/KvReactorControl.h"
#include "kernel/core/KvSystemEventReactor.h"

class KVKERNEL52_API KvSystemEventManager : public CReactorControl<KvSystemEventReactor> {
 public:
  KvSystemEventManager();
  ~KvSystemEventManager() override;

  //! Clears the destroying and sudden-exit states, then fires.
  void FireSystemInitStartedEvent();
  void FireSystemInitedEvent();
  //! Sets the destroying state, then fires.
  void FireSystemDestroyStarted();
  void FireSystemDestroyed();
  //! Sets the sudden-exit state, then fires.
  void FireSystemSuddenExitInMessageCycle();
  void FireStartRunCommand(KvDocBase* doc, PCXSTR name, void* command);
  void FireEndRunCommand(KvDocBase* doc, PCXSTR name, void* command);
  void FireDatabaseReInit(KvDocBase* doc);
  void FireEndDatabaseReInit(KvDocBase* doc);
  void FireInMessageCycle(KvMessageCycle* cycle);
  void FireOutMessageCycle(KvMessageCycle* cycle);
  void FireBeginDestoryDispalyHandle(KvDisplay* display);
  void FireOcxDlgCreateComplete(KvDocBase* doc);
  void FireOcxOpenDwgFile(KvDocBase* doc);
  void FireKvViewOnSize(KvDocBase* doc, unsigned type, int cx, int cy);
  //! dispatch := true, handled := false; each reactor in order until one answers non-zero, which is
  //! returned (0 when none does).
  int FireMessageCycleGetGetMessage(KvDocBase* doc, MSG& msg, bool& dispatch, bool& handled);

  //! True from FireSystemDestroyStarted until the next FireSystemInitStartedEvent.
  bool IsSystemDestroying() const;
  //! True after FireSystemSuddenExitInMessageCycle until the next FireSystemInitStartedEvent.
  bool IsSuddenExitApping() const;
  //! Clears the destroying and sudden-exit states; the reactors stay (test fixtures).
  void ResetStates();

 private:
  bool m_destroying = false;
  bool m_suddenExit = false;
};
