// The ActiveX subset of our class layer, as a static library that a control library links whole:
// class factories with their registration data (COleObjectFactory), the control module object
// (COleControlModule), a control (COleControl: IUnknown, IDispatch over the module's type library,
// persistence through its property exchange in streams and property bags, the OLE object with its
// in-place and UI activation in a window of its own, IViewObject's drawing, ISpecifyPropertyPages,
// and an interface map for the interfaces a control adds) and a property page (COlePropertyPage:
// IPropertyPage over a child dialog template).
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

//! One direction of a control's property exchange (DoPropExchange): loading from a stream or a
//! property bag, saving into one, or resetting to the defaults. A value that cannot be read fails the
//! exchange; the control then keeps what it had.
class CPropExchange {
 public:
  virtual ~CPropExchange() = default;
  //! True while loading or resetting: the exchange writes into the control's members.
  virtual bool IsLoading() const = 0;
  //! Exchanges one 32-bit value under `name`; a load without it gives `defaultValue`. False on a
  //! value that cannot be read or written.
  virtual bool ExchangeLong(const wchar_t* name, LONG& value, LONG defaultValue) = 0;
  //! The version the loaded properties were saved with (the current one when nothing was loaded).
  DWORD LoadedVersion() const { return m_loadedVersion; }
  //! Exchanges the properties' version ("_Version"): `current` is saved; a load reads the stored one
  //! into LoadedVersion, which with `convert` becomes `current` again for the next save.
  bool ExchangeVersion(DWORD& version, DWORD current, bool convert);

 private:
  DWORD m_loadedVersion = 0;
};

class COleControl : public IDispatch,
                    public IPersistStreamInit,
                    public IPersistPropertyBag,
                    public IOleObject,
                    public IOleInPlaceObject,
                    public IOleInPlaceActiveObject,
                    public IOleControl,
                    public IViewObject,
                    public ISpecifyPropertyPages {
 public:
  //! The standard dispatch id of the About box.
  static constexpr DISPID kAboutBoxId = -552;
  //! The default size, 100 by 50 pixels at 96 pixels an inch, in HIMETRIC.
  static constexpr SIZEL kDefaultExtent = {2646, 1323};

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
  // IPersist (of both persistence interfaces)
  STDMETHODIMP GetClassID(CLSID* clsid) override;
  // IPersistStreamInit
  STDMETHODIMP IsDirty() override { return m_dirty ? S_OK : S_FALSE; }
  STDMETHODIMP Load(LPSTREAM stream) override;
  STDMETHODIMP Save(LPSTREAM stream, BOOL clearDirty) override;
  STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
  STDMETHODIMP InitNew() override;
  // IPersistPropertyBag (InitNew as above)
  STDMETHODIMP Load(IPropertyBag* bag, IErrorLog* log) override;
  STDMETHODIMP Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;
  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* site) override;
  STDMETHODIMP GetClientSite(IOleClientSite** site) override;
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP Close(DWORD saveOption) override;
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  STDMETHODIMP DoVerb(LONG verb, LPMSG message, IOleClientSite* site, LONG index, HWND parent, LPCRECT rect) override;
  STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
  STDMETHODIMP Update() override { return S_OK; }
  STDMETHODIMP IsUpToDate() override { return S_OK; }
  STDMETHODIMP GetUserClassID(CLSID* clsid) override { return GetClassID(clsid); }
  STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;
  STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
  STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
  STDMETHODIMP Advise(IAdviseSink* sink, DWORD* connection) override;
  STDMETHODIMP Unadvise(DWORD connection) override;
  STDMETHODIMP EnumAdvise(IEnumSTATDATA** advises) override;
  STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
  STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }
  // IOleWindow (of both in-place interfaces)
  STDMETHODIMP GetWindow(HWND* window) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // IOleInPlaceObject
  STDMETHODIMP InPlaceDeactivate() override;
  STDMETHODIMP UIDeactivate() override;
  STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
  STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
  // IOleInPlaceActiveObject
  STDMETHODIMP TranslateAccelerator(LPMSG) override { return S_FALSE; }
  STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
  STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  // IOleControl: no mnemonics, no ambient properties it follows, no events to freeze.
  STDMETHODIMP GetControlInfo(CONTROLINFO* info) override;
  STDMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
  STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
  STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }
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
  //! Properties back to their defaults: DoPropExchange through a resetting exchange.
  virtual void OnResetState();
  //! Exchanges the control's properties; the base exchanges the stock ones, the extent.
  virtual bool DoPropExchange(CPropExchange* exchange);
  //! The miscellaneous status bits (OLEMISC_...) of the content aspect.
  virtual DWORD MiscStatus() const { return 0; }

  //! The control's window while it is active in place, else null.
  HWND window() const { return m_window; }
  bool IsUIActive() const { return m_uiActive; }

 protected:
  //! The interfaces a derived class adds (its interface map): the interface for `iid`, or null.
  virtual void* QueryExtraInterface(REFIID iid) {
    (void)iid;
    return nullptr;
  }
  //! The module's type library (TYPELIB 1 of the control library), or null.
  static ITypeLib* LoadModuleTypeLib();
  const COleControlInfo& info() const { return m_info; }
  void SetModifiedFlag() { m_dirty = true; }

 private:
  ITypeInfo* dispatchInfo();
  //! Runs DoPropExchange on a copy of the state; the control takes it only when the exchange succeeds.
  bool Exchange(CPropExchange& exchange);
  HRESULT InPlaceActivate(IOleClientSite* site, HWND parent, LPCRECT rect, bool uiActivate);
  bool CreateControlWindow(HWND parent, const RECT& position);
  void DestroyControlWindow();
  //! At destruction: the window goes and every interface of the container is released unnotified.
  void ReleaseContainer();
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  LONG m_references = 1;
  COleControlInfo m_info;
  ITypeInfo* m_dispatchInfo = nullptr;
  SIZEL m_extent = kDefaultExtent;
  bool m_dirty = false;
  bool m_initialised = false;
  IOleClientSite* m_site = nullptr;
  IOleAdviseHolder* m_advise = nullptr;
  IOleInPlaceSite* m_inPlaceSite = nullptr;
  IOleInPlaceFrame* m_frame = nullptr;
  IOleInPlaceUIWindow* m_document = nullptr;
  HWND m_window = nullptr;
  bool m_uiActive = false;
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
