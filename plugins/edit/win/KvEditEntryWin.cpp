// The library entry and the one export of KvEdit52.kvx. The module joins its caller's module state
// as an extension library once per process, so that the class layer finds its resources and classes.
#include "plugins/edit/KvEditModule.h"

#include "afx/core/afxstate.h"

#include <windows.h>

#include <cstdint>

namespace {

AFX_EXTENSION_MODULE g_editModule;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (g_editModule.bInitialized) {
      return FALSE;
    }
    if (!AfxInitExtensionModule(g_editModule, instance)) {
      return FALSE;
    }
    KvEditModule::SetInstanceHandle(instance);
    // Owned by the module state, which deletes it at termination.
    new CDynLinkLibrary(g_editModule);
    return TRUE;
  }
  if (reason == DLL_PROCESS_DETACH) {
    if (g_editModule.bInitialized) {
      AfxTermExtensionModule(g_editModule);
      g_editModule.bInitialized = FALSE;
    }
    return TRUE;
  }
  return TRUE;
}

extern "C" __declspec(dllexport) std::int32_t kcrxEntryPoint(std::int32_t message, void* appPacket) {
  return KvEditModule::Message(message, appPacket);
}
