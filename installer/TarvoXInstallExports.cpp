// The library's four exports and its unregistration. The control and property-page classes are not
// built yet: the class object export answers that it has none.
#include "installer/TarvoXInstaller.h"

#include <comcat.h>
#include <olectl.h>

namespace {

HMODULE g_self = nullptr;

// clang-format off
const GUID kTypeLibrary = {0x17CB05FE, 0xA92F, 0x43A1, {0x98, 0xBB, 0x72, 0xAB, 0xA8, 0x8A, 0xCA, 0xF1}};
const CLSID kControl = {0x9D1FA5FB, 0x9715, 0x49E2, {0x8E, 0x07, 0xF3, 0x3B, 0xA1, 0x88, 0x42, 0xBF}};
const CATID kSafeForScripting = {0x7DD95802, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}};
const CATID kSafeForInitializing = {0x7DD95801, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}};
// clang-format on

//! The registry keys of the two classes: their class ids and ProgIDs under HKEY_CLASSES_ROOT.
const wchar_t* const kClassKeys[] = {
    L"CLSID\\{9D1FA5FB-9715-49E2-8E07-F33BA18842BF}", L"TARVOXINSTALL.TarvoXInstallCtrl.1",
    L"CLSID\\{6CFEFDC8-8CA4-4B12-A651-C61F7655A7FC}", L"TARVOXINSTALL.TarvoXInstallPropPage.1"};

bool removeKey(const wchar_t* key) {
  const LSTATUS status = ::RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

void removeCategories() {
  ICatRegister* categories = nullptr;
  const HRESULT started = ::CoInitialize(nullptr);
  if (SUCCEEDED(::CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER, IID_ICatRegister,
                                   reinterpret_cast<void**>(&categories)))) {
    CATID one[1] = {kSafeForScripting};
    categories->UnRegisterClassImplCategories(kControl, 1, one);
    one[0] = kSafeForInitializing;
    categories->UnRegisterClassImplCategories(kControl, 1, one);
    categories->Release();
  }
  if (SUCCEEDED(started)) {
    ::CoUninitialize();
  }
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_self = instance;
    ::DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllRegisterServer() { return TarvoXInstall::install(g_self); }

STDAPI DllUnregisterServer() {
  if (FAILED(::UnRegisterTypeLib(kTypeLibrary, 1, 0, 0, SYS_WIN64))) {
    return SELFREG_E_TYPELIB;
  }
  bool removed = true;
  for (const wchar_t* key : kClassKeys) {
    removed = removeKey(key) && removed;
  }
  if (!removed) {
    return SELFREG_E_CLASS;
  }
  removeCategories();
  return S_OK;
}

STDAPI DllCanUnloadNow() { return S_OK; }

STDAPI DllGetClassObject(REFCLSID, REFIID, LPVOID* object) {
  if (object) {
    *object = nullptr;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

}  // extern "C"
