// The library's module object, its class factories and its four exports.
#include "installer/TarvoXInstallCtrl.h"
#include "installer/TarvoXInstaller.h"

#include <comcat.h>

namespace {

class CTarvoXInstallApp : public COleControlModule {};

CTarvoXInstallApp theApp;

COleObjectFactory g_controlFactory(TarvoXInstall::kControlClass, L"TARVOXINSTALL.TarvoXInstallCtrl.1",
                                   L"TarvoXInstall Control", &CTarvoXInstallCtrl::Create);
COleObjectFactory g_pageFactory(TarvoXInstall::kPageClass, L"TARVOXINSTALL.TarvoXInstallPropPage.1",
                                L"TarvoXInstall Property Page", &CTarvoXInstallPropPage::Create);

// clang-format off
const CATID kSafeForScripting = {0x7DD95802, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}};
const CATID kSafeForInitializing = {0x7DD95801, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}};
// clang-format on

void removeCategories() {
  const HRESULT started = ::CoInitialize(nullptr);
  ICatRegister* categories = nullptr;
  if (SUCCEEDED(::CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER, IID_ICatRegister,
                                   reinterpret_cast<void**>(&categories)))) {
    CATID one[1] = {kSafeForScripting};
    categories->UnRegisterClassImplCategories(TarvoXInstall::kControlClass, 1, one);
    one[0] = kSafeForInitializing;
    categories->UnRegisterClassImplCategories(TarvoXInstall::kControlClass, 1, one);
    categories->Release();
  }
  if (SUCCEEDED(started)) {
    ::CoUninitialize();
  }
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) { return COleControlModule::DllMain(instance, reason); }

STDAPI DllRegisterServer() { return TarvoXInstall::install(AfxOleModule::Handle()); }

STDAPI DllUnregisterServer() {
  if (FAILED(::UnRegisterTypeLib(TarvoXInstall::kTypeLibrary, 1, 0, 0, SYS_WIN64))) {
    return SELFREG_E_TYPELIB;
  }
  if (!COleObjectFactory::UnregisterAll()) {
    return SELFREG_E_CLASS;
  }
  removeCategories();
  return S_OK;
}

STDAPI DllCanUnloadNow() { return AfxOleModule::CanUnload() ? S_OK : S_FALSE; }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {
  return COleObjectFactory::GetClassObject(clsid, iid, object);
}

}  // extern "C"
