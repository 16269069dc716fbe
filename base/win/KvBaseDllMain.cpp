// Entry point of KvBase52.dll: the library joins its callers' module state as an extension module.
#include "base/KvBasePlatform.h"

#include "afx/core/afxstate.h"

#include <windows.h>

namespace {

AFX_EXTENSION_MODULE g_baseModule;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(g_baseModule, instance)) return FALSE;
    // Lets the class layer find this library's resources and run-time classes. Owned by the module
    // state, which deletes it at termination.
    new CDynLinkLibrary(g_baseModule);
    KvBasePlatform::SetBaseModule(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(g_baseModule);
  }
  return TRUE;
}
