// The ActiveX subset of our class layer, as a static library that a control library links whole:
// class factories with their registration data (COleObjectFactory), the control module object
// (COleControlModule), a control (COleControl: IUnknown, IDispatch over the module's type library,
// IPersist, IViewObject's drawing, ISpecifyPropertyPages, and an interface map for the interfaces a
// control adds) and a property page (COlePropertyPage: IPropertyPage over a child dialog template).
// Plain Win32 and COM: it needs nothing else of the system at run time.
#pragma once

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <vector>

class COleControl;
class COlePropertyPage;

//! The module's objects and locks; the library can unload when both are zero.
namespace AfxOleModule {
void AddObject();
void ReleaseObject();
void Lock(bool lock);
bool CanUnload();
//! The module the control library was loaded from (set by COleControlModule).
HMODULE Handle();
}  // namespace AfxOleModule

//! A class factory with what registers its class: class id, ProgID, type name.
class COleObjectFactory : public IClassFactory {
 public:
  using Creator = IUnknown* (*)();
  COleObjectFactory(const CLSID& clsid, const wchar_t* progId, const wchar_t* typeName, Creator create);

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
  STDMETHODIMP LockServer(BOOL lock) override;

  const CLSID& classId() const { return m_clsid; }
  //! Removes the class id's and the ProgID's keys; true when nothing of them is left.
  bool Unregister() const;

  //! The factory of `clsid` among all made, into `out` for `iid`; CLASS_E_CLASSNOTAVAILABLE without.
  static HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out);
  //! Every factory's Unregister; true when all succeeded.
  static bool UnregisterAll();

 private:
  CLSID m_clsid;
  const wchar_t* m_progId;
  const wchar_t* m_typeName;
  Creator m_create;
};

//! The control library's application object: its InitInstance runs when the library loads, its
//! ExitInstance when it unloads.
class COleControlModule {
 public:
  COleControlModule();
  virtual ~COleControlModule();
  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  //! Called by the library's DllMain.
  static BOOL DllMain(HINSTANCE instance, DWORD reason);
};

//! What a derived class says of itself (its "interface map" and identity).
struct COleControlInfo {
  const CLSID* clsid;
  //! The dispatch interface whose members the control answers, in the module's type library 1.
  const IID* dispatch;
  //! Its property pages.
  std::vector<CLSID> pages;
};

class COleControl : public IDispatch, public IPersist, public IViewObject, public ISpecifyPropertyPages {
 public:
  //! The standard dispatch id of the About box.
  static constexpr DISPID kAboutBoxId = -552;

  explicit COleControl(const COleControlInfo& info);
  virtual ~COleControl();

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  // IDispatch
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* exception, UINT* argumentError) override;
  // IPersist
  STDMETHODIMP GetClassID(CLSID* clsid) override;
  // IViewObject: Draw paints through OnDraw; the rest is not offered.
  STDMETHODIMP Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC targetDc, HDC dc,
                    LPCRECTL bounds, LPCRECTL windowBounds, BOOL(STDMETHODCALLTYPE* cont)(ULONG_PTR),
                    ULONG_PTR contArgument) override;
  STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
  STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink*) override { return E_NOTIMPL; }
  STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }
  // ISpecifyPropertyPages
  STDMETHODIMP GetPages(CAUUID* pages) override;

  //! The stock About box; a control shows its own.
  virtual void AboutBox() {}
  //! Paints the control into `bounds`.
  virtual void OnDraw(HDC dc, const RECT& bounds) = 0;
  //! Properties back to their defaults (DoPropExchange's values); the base has none.
  virtual void OnResetState() {}

 protected:
  //! The interfaces a derived class adds (its interface map): the interface for `iid`, or null.
  virtual void* QueryExtraInterface(REFIID iid) {
    (void)iid;
    return nullptr;
  }
  //! The module's type library (TYPELIB 1 of the control library), or null.
  static ITypeLib* LoadModuleTypeLib();
  const COleControlInfo& info() const { return m_info; }

 private:
  ITypeInfo* dispatchInfo();

  LONG m_references = 1;
  COleControlInfo m_info;
  ITypeInfo* m_dispatchInfo = nullptr;
};

//! A property page over a child dialog template of the control library.
class COlePropertyPage : public IPropertyPage {
 public:
  COlePropertyPage(const CLSID& clsid, UINT dialog, UINT caption);
  virtual ~COlePropertyPage();

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP SetPageSite(IPropertyPageSite* site) override;
  STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL modal) override;
  STDMETHODIMP Deactivate() override;
  STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
  STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
  STDMETHODIMP Show(UINT command) override;
  STDMETHODIMP Move(LPCRECT rect) override;
  STDMETHODIMP IsPageDirty() override { return S_FALSE; }
  STDMETHODIMP Apply() override;
  STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }
  STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }

  const CLSID& classId() const { return m_clsid; }
  //! The page's window while it is active.
  HWND window() const { return m_window; }

 protected:
  //! Exchanges the page's fields with the controls; the base exchanges nothing.
  virtual void DoDataExchange(bool /*save*/) {}

 private:
  LONG m_references = 1;
  CLSID m_clsid;
  UINT m_dialog;
  UINT m_caption;
  HWND m_window = nullptr;
  IPropertyPageSite* m_site = nullptr;
  std::vector<IUnknown*> m_objects;
};
