// CResourceManager: the definitions of what CResourceManager.h declares (described there).
#include "plugins/inspector/CResourceManager.h"

namespace {
const CResourceManager* g_loaded = nullptr;
}  // namespace

CBitmap* CResourceManager::LoadedPicture() { return g_loaded != nullptr ? g_loaded->Picture() : nullptr; }

#if defined(_WIN32)
#  include "afx/core/afxstate.h"
#  include "afx/win/afxgdi.h"

#  include <windows.h>

namespace {

//! The bitmap from the module the resource chain names for it; false when none attaches.
bool LoadFromChain(CBitmap& bitmap) {
  const PCXSTR name = reinterpret_cast<PCXSTR>(MAKEINTRESOURCEW(CResourceManager::kPickButtonBitmap));
  HINSTANCE module = AfxFindResourceHandle(name, reinterpret_cast<PCXSTR>(RT_BITMAP));
  if (module == nullptr) {
    return false;
  }
  HBITMAP handle = ::LoadBitmapW(module, MAKEINTRESOURCEW(CResourceManager::kPickButtonBitmap));
  return handle != nullptr && bitmap.Attach(handle);
}

}  // namespace

void CResourceManager::Load() {
  delete m_pBitmap;
  m_pBitmap = new CBitmap();
  if (!LoadFromChain(*m_pBitmap) && !LoadFromChain(*m_pBitmap)) {
    delete m_pBitmap;
    m_pBitmap = nullptr;
  }
  g_loaded = this;
}

CResourceManager::~CResourceManager() {
  if (g_loaded == this) {
    g_loaded = nullptr;
  }
  delete m_pBitmap;
}

#else

void CResourceManager::Load() { g_loaded = this; }

CResourceManager::~CResourceManager() {
  if (g_loaded == this) {
    g_loaded = nullptr;
  }
}

#endif
