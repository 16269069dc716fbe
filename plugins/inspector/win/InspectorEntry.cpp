// The module Inspector52.kvx: its library entry (the attach as an extension library), its text dialogs
// and its one plug-in object, made while the module's globals are constructed (which registers it), and
// the exported entry point of the plug-in loader.
#include "plugins/common/win/CKcExtensionModule.h"
#include "plugins/inspector/InspectorPlugin.h"
#include "plugins/inspector/win/KvTextEditorsWin.h"

#include <windows.h>

namespace {

HMODULE OwnModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&OwnModule), &module);
  return module;
}

// Made before the plug-in object, which puts them in use at load.
KvTextEditorsWin g_textEditors;
InspectorPlugin g_plugin(OwnModule(), &g_textEditors);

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
  return g_plugin.Entry(message, appPacket);
}
