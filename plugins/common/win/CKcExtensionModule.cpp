// CKcExtensionModule: the definitions of what CKcExtensionModule.h declares (described there).
#include "plugins/common/win/CKcExtensionModule.h"

#include <windows.h>

namespace {
CKcExtensionModule g_extensionModule;
}  // namespace

CKcExtensionModule& CKcExtensionModule::Instance() { return g_extensionModule; }

BOOL CKcExtensionModule::Attach(HINSTANCE module) {
  if (m_bAttached) {
    return FALSE;
  }
  const BOOL ok = AfxInitExtensionModule(m_module, module);
  if (ok) {
    m_hDefaultResource = AfxGetResourceHandle();
    m_hModuleResource = module;
    // Owned by the module state, which deletes it when the extension module ends.
    new CDynLinkLibrary(m_module);
    m_bAttached = TRUE;
  }
  return ok;
}

void CKcExtensionModule::Detach() {
  if (m_bAttached) {
    AfxTermExtensionModule(m_module);
    m_bAttached = FALSE;
  }
}
