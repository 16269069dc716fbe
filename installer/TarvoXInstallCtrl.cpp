// The installer's control and property page.
#include "installer/TarvoXInstallCtrl.h"

namespace TarvoXInstall {
// clang-format off
const GUID kTypeLibrary = {0x17CB05FE, 0xA92F, 0x43A1, {0x98, 0xBB, 0x72, 0xAB, 0xA8, 0x8A, 0xCA, 0xF1}};
const CLSID kControlClass = {0x9D1FA5FB, 0x9715, 0x49E2, {0x8E, 0x07, 0xF3, 0x3B, 0xA1, 0x88, 0x42, 0xBF}};
const CLSID kPageClass = {0x6CFEFDC8, 0x8CA4, 0x4B12, {0xA6, 0x51, 0xC6, 0x1F, 0x76, 0x55, 0xA7, 0xFC}};
const IID kDispatchInterface = {0x8ED0F6AB, 0x76B6, 0x4F85, {0x93, 0x85, 0x96, 0xDE, 0x55, 0x87, 0xBA, 0xBE}};
const IID kEventInterface = {0x790B56F1, 0xBD01, 0x42B4, {0x8E, 0xF8, 0xC5, 0x24, 0xB7, 0x2A, 0xB7, 0x89}};
// clang-format on
}  // namespace TarvoXInstall

namespace {

constexpr UINT kAboutDialog = 1;
constexpr UINT kPageDialog = 200;
constexpr UINT kPageCaption = 200;

INT_PTR CALLBACK aboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    ::EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

COleControlInfo controlInfo() {
  return COleControlInfo{
      &TarvoXInstall::kControlClass, &TarvoXInstall::kDispatchInterface, {TarvoXInstall::kPageClass}};
}

}  // namespace

CTarvoXInstallCtrl::CTarvoXInstallCtrl() : COleControl(controlInfo()) {
  m_safety.owner = this;
  m_classInfo.owner = this;
}

IUnknown* CTarvoXInstallCtrl::Create() { return static_cast<IDispatch*>(new CTarvoXInstallCtrl()); }

void CTarvoXInstallCtrl::AboutBox() {
  ::DialogBoxParamW(AfxOleModule::Handle(), MAKEINTRESOURCEW(kAboutDialog), nullptr, aboutProcedure, 0);
}

void CTarvoXInstallCtrl::OnDraw(HDC dc, const RECT& bounds) {
  ::FillRect(dc, &bounds, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  ::Ellipse(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
}

bool CTarvoXInstallCtrl::DoPropExchange(CPropExchange* exchange) {
  return exchange->ExchangeVersion(m_version, kPropertiesVersion, true) && COleControl::DoPropExchange(exchange);
}

void* CTarvoXInstallCtrl::QueryExtraInterface(REFIID iid) {
  if (IsEqualIID(iid, IID_IObjectSafety)) {
    return static_cast<IObjectSafety*>(&m_safety);
  }
  if (IsEqualIID(iid, IID_IProvideClassInfo)) {
    return static_cast<IProvideClassInfo*>(&m_classInfo);
  }
  return nullptr;
}

bool CTarvoXInstallCtrl::isOwnDispatch(REFIID iid) {
  return IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, TarvoXInstall::kDispatchInterface);
}

STDMETHODIMP CTarvoXInstallCtrl::Safety::GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) {
  if (!supported || !enabled) {
    return E_POINTER;
  }
  if (!isOwnDispatch(iid)) {
    *supported = *enabled = 0;
    return E_NOINTERFACE;
  }
  *supported = *enabled = kSafeOptions;
  return S_OK;
}

STDMETHODIMP CTarvoXInstallCtrl::Safety::SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled) {
  if (!isOwnDispatch(iid)) {
    return E_NOINTERFACE;
  }
  // Only what the control meets can be asked for; asking for less is always possible.
  return (mask & enabled & ~kSafeOptions) != 0 ? E_FAIL : S_OK;
}

STDMETHODIMP CTarvoXInstallCtrl::ClassInfo::GetClassInfo(ITypeInfo** info) {
  if (!info) {
    return E_POINTER;
  }
  *info = nullptr;
  ITypeLib* library = LoadModuleTypeLib();
  if (!library) {
    return TYPE_E_CANTLOADLIBRARY;
  }
  const HRESULT result = library->GetTypeInfoOfGuid(TarvoXInstall::kControlClass, info);
  library->Release();
  return result;
}

CTarvoXInstallPropPage::CTarvoXInstallPropPage()
    : COlePropertyPage(TarvoXInstall::kPageClass, kPageDialog, kPageCaption) {}

IUnknown* CTarvoXInstallPropPage::Create() { return static_cast<IPropertyPage*>(new CTarvoXInstallPropPage()); }
