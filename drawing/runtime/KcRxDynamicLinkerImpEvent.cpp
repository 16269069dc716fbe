// KcRxDynamicLinkerImpEvent: the shutdown of the plug-in modules, driven by the kernel's events.
#include "drawing/runtime/KcRxDynamicLinkerImpEvent.h"

#include "drawing/runtime/KcRxDictionary.h"
#include "drawing/runtime/KcRxDynamicLinkerImp.h"
#include "drawing/runtime/KvRxClassApi.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

KcRxDynamicLinkerImpEvent::~KcRxDynamicLinkerImpEvent() = default;

KcRxDynamicLinkerImpEvent* KcRxDynamicLinkerImpEvent::instance() {
  static KcRxDynamicLinkerImpEvent s_reactor;
  return &s_reactor;
}

void KcRxDynamicLinkerImpEvent::registerStaticReactor() { Kv::SystemEventManager()->RegisterReactor(instance()); }

KcRxDynamicLinkerImp* KcRxDynamicLinkerImpEvent::registeredLoader() {
  const KcRxDictionary* registry = Kv::kcrxSysRegistry();
  if (!registry) {
    return nullptr;
  }
  return KcRxDynamicLinkerImp::cast(registry->at(kKcRxDynamicLinkerKey));
}

void KcRxDynamicLinkerImpEvent::SystemInited() {}

void KcRxDynamicLinkerImpEvent::SystemDestroyStarted() {
  if (KcRxDynamicLinkerImp* loader = registeredLoader()) {
    loader->notifyUnloadAll();
  }
}

void KcRxDynamicLinkerImpEvent::SystemDestroyed() {
  if (KcRxDynamicLinkerImp* loader = registeredLoader()) {
    loader->freeAll();
  }
}
