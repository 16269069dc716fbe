// Kv::kcrxLoadModule and Kv::kcrxUnloadModule.
#include "drawing/runtime/KvModuleApi.h"

#include "drawing/runtime/KcRxDictionary.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KvRxClassApi.h"

namespace {

// The registry entry, accepted only when it is a loader.
KcRxDynamicLinker* registeredLinker() {
  const KcRxDictionary* registry = Kv::kcrxSysRegistry();
  return registry ? KcRxDynamicLinker::cast(registry->at(kKcRxDynamicLinkerKey)) : nullptr;
}

}  // namespace

namespace Kv {

bool kcrxLoadModule(PCXSTR moduleName, bool flag1, bool flag2) {
  KcRxDynamicLinker* linker = registeredLinker();
  return linker && linker->loadModule(moduleName, flag1, flag2);
}

bool kcrxUnloadModule(PCXSTR moduleName, bool flag) {
  KcRxDynamicLinker* linker = registeredLinker();
  return linker && linker->unloadModule(moduleName, flag);
}

}  // namespace Kv
