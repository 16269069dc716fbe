// Entry point of KvArx52.dll: the library joins its callers' module state as an extension module, so
// the class layer finds its resources and run-time classes; the icon loads from its resources.
#include "drawing/runtime/ArxModule_p.h"

#include "afx/core/afxstate.h"

#include <windows.h>

namespace {

AFX_EXTENSION_MODULE g_arxModule;
HINSTANCE g_hResource = nullptr;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(g_arxModule, instance)) return FALSE;
    // Owned by the module state, which deletes it at termination.
    CDynLinkLibrary* library = new CDynLinkLibrary(g_arxModule);
    g_hResource = library->m_hResource ? library->m_hResource : instance;
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(g_arxModule);
  }
  return TRUE;
}

namespace ArxModule {

HINSTANCE resourceHandle() { return g_hResource ? g_hResource : afx::ThisModule(); }

HICON loadIcon(int id) { return ::LoadIconW(resourceHandle(), MAKEINTRESOURCEW(id)); }

}  // namespace ArxModule
