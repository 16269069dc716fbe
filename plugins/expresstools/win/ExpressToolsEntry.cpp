// The module KvExpressTools52.kvx: its library entry (the attach as an extension library) and the
// exported entry point of the plug-in loader. Once message 1 has registered an entity class the module
// pins itself, so that an unload leaves its code (the classes' creation and drawing) in memory.
#include "plugins/common/win/CKcExtensionModule.h"
#include "plugins/expresstools/ExpressToolsModule.h"

#include "drawing/runtime/KcRxAppPacket.h"

#include <windows.h>

namespace {

void PinOwnModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&PinOwnModule), &module);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    return CKcExtensionModule::Instance().Attach(instance);
  }
  if (reason == DLL_PROCESS_DETACH) {
    CKcExtensionModule::Instance().Detach();
  }
  return TRUE;
}

extern "C" __declspec(dllexport) std::int32_t kcrxEntryPoint(std::int32_t message, void* appPacket) {
  const std::int32_t answer = ExpressTools::Entry(message, appPacket);
  if (message == kLoadModule && ExpressTools::RegisteredEntityClasses()) {
    PinOwnModule();
  }
  return answer;
}
