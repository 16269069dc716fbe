// The module messages: registration on load, removal on unload.
#include "plugins/edit/KvEditModule.h"

#include "plugins/edit/KvAreaFunctions.h"
#include "plugins/edit/KvEditCommandTable.h"

#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KcRxAppPacket.h"
#include "drawing/runtime/KcRxDictionary.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvRxClassApi.h"

#include "afx/core/afxstate.h"

namespace KvEditModule {

namespace {

// Connects the plug-in to its host: Message turns a load into registration and an unload into
// removal, both under kGroup. That shared group name lets Unload clear the commands without
// walking the table again. The instance handle is kept here for the dialogs and stays null until
// SetInstanceHandle is called.
HINSTANCE g_instance = nullptr;

KcRxDynamicLinker* RegisteredLinker() {
  const KcRxDictionary* registry = Kv::kcrxSysRegistry();
  return registry != nullptr ? KcRxDynamicLinker::cast(registry->at(kKcRxDynamicLinkerKey)) : nullptr;
}

void Load(void* appPacket) {
  if (KcRxDynamicLinker* linker = RegisteredLinker()) {
    linker->unlockModule(appPacket);
  }
  // Without a command stack the commands are skipped, but the custom functions below are still
  // registered.
  KcEdCommandStack* stack = Kv::kcedRegCmds();
  if (stack != nullptr) {
    for (const KvEditCommandTable::Row& row : KvEditCommandTable::Rows()) {
      // The same name serves as the global and the local command name.
      stack->addCommand(kGroup, row.name, row.name, row.flags, row.handler, nullptr, nullptr);
    }
  }
  Kv::AddCustomFunction(kGroup, KvAreaFunctions::kGetArea, &KvAreaFunctions::GetArea, 0);
  Kv::AddCustomFunction(kGroup, KvAreaFunctions::kGetAreaFromPoint, &KvAreaFunctions::GetAreaFromPoint, 0);
}

void Unload() {
  if (KcEdCommandStack* stack = Kv::kcedRegCmds()) {
    stack->removeGroup(kGroup);
  }
  // The functions' code lives in this module: they leave with the commands.
  Kv::RemoveCustomFunction(kGroup, nullptr);
}

}  // namespace

std::int32_t Message(std::int32_t message, void* appPacket) {
  if (message == kLoadModule) {
    Load(appPacket);
  } else if (message == kUnloadModule) {
    Unload();
  }
  return 0;
}

// Until a handle has been set, the module that holds this code answers, so callers need no setup
// first.
HINSTANCE InstanceHandle() { return g_instance != nullptr ? g_instance : afx::ThisModule(); }

void SetInstanceHandle(HINSTANCE instance) { g_instance = instance; }

}  // namespace KvEditModule
