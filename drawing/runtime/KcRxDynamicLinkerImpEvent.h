// KcRxDynamicLinkerImpEvent: the loader's listener of the display kernel's system events. When the
// system is destroyed it sends every loaded module its unload message, and later frees them all.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "kernel/core/KvSystemEventReactor.h"

class KcRxDynamicLinkerImp;

class KVARX52_API KcRxDynamicLinkerImpEvent : public KvSystemEventReactor {
 public:
  KcRxDynamicLinkerImpEvent() = default;
  ~KcRxDynamicLinkerImpEvent() override;

  //! The library's one instance.
  static KcRxDynamicLinkerImpEvent* instance();
  //! Registers the instance with the kernel's system-event manager; a second call changes nothing.
  //! The library's start-up calls it once.
  static void registerStaticReactor();

  void SystemInited() override;
  //! kUnloadModule to every module of the registered loader; nothing is unloaded yet.
  void SystemDestroyStarted() override;
  //! Frees every module of the registered loader and deletes its packet; no message.
  void SystemDestroyed() override;

 private:
  //! The loader in the system registry when it is a KcRxDynamicLinkerImp, else null.
  static KcRxDynamicLinkerImp* registeredLoader();
};
