// CTarvoXInstallCtrl, the installer's control: a placeholder drawing, the stock About box, one empty
// property page, safe for scripting on its own dispatch interfaces; CTarvoXInstallPropPage, that page.
#pragma once

#include "afx/olectl/afxolectl.h"

#include <objsafe.h>

namespace TarvoXInstall {
extern const GUID kTypeLibrary;
extern const CLSID kControlClass;
extern const CLSID kPageClass;
extern const IID kDispatchInterface;
extern const IID kEventInterface;
}  // namespace TarvoXInstall

class CTarvoXInstallCtrl : public COleControl {
 public:
  //! The safety options the control meets: safe for untrusted callers and for untrusted data.
  static constexpr DWORD kSafeOptions = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;
  //! The version of the saved properties, 1.0.
  static constexpr DWORD kPropertiesVersion = MAKELONG(0, 1);
  //! Activate when visible, set the client site first, inside-out, cannot link inside, recompose on
  //! resize.
  static constexpr DWORD kMiscStatus = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST | OLEMISC_INSIDEOUT |
                                       OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;

  CTarvoXInstallCtrl();
  static IUnknown* Create();

  void AboutBox() override;
  void OnDraw(HDC dc, const RECT& bounds) override;
  bool DoPropExchange(CPropExchange* exchange) override;
  DWORD MiscStatus() const override { return kMiscStatus; }

 protected:
  void* QueryExtraInterface(REFIID iid) override;

 private:
  //! IObjectSafety: answers for the control's own dispatch interfaces only.
  struct Safety : IObjectSafety {
    CTarvoXInstallCtrl* owner = nullptr;
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return owner->QueryInterface(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return owner->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return owner->Release(); }
    STDMETHODIMP GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) override;
    STDMETHODIMP SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled) override;
  };
  //! IProvideClassInfo: the coclass's type information from the library's type library.
  struct ClassInfo : IProvideClassInfo {
    CTarvoXInstallCtrl* owner = nullptr;
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return owner->QueryInterface(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return owner->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return owner->Release(); }
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
  };

  static bool isOwnDispatch(REFIID iid);

  Safety m_safety;
  ClassInfo m_classInfo;
  DWORD m_version = kPropertiesVersion;
};

class CTarvoXInstallPropPage : public COlePropertyPage {
 public:
  CTarvoXInstallPropPage();
  static IUnknown* Create();
};
