// The ActiveX subset: factories, the module object, the control and the property page.
#include "afx/olectl/afxolectl.h"

#include <string>

namespace {

// Implements the COM side of an in-process control server: class lookup, creation, lifetime
// counting, the control's interfaces and its property pages. Factories add themselves to a shared
// list on construction, and GetClassObject searches that list by CLSID before CreateInstance makes
// the object. Controls and pages raise the module's object count while they live, and CanUnload
// combines it with the server locks. DllMain stores the module handle that type library, string
// and dialog loading rely on later, so it must run before them.
LONG g_objects = 0;
LONG g_locks = 0;
HMODULE g_module = nullptr;
COleControlModule* g_application = nullptr;

// The list is a function-local static, built on first use, so factories constructed as globals in
// other source files can register whatever the initialization order.
std::vector<COleObjectFactory*>& factories() {
  static std::vector<COleObjectFactory*> all;
  return all;
}

std::wstring guidText(const GUID& guid) {
  wchar_t text[64] = {};
  ::StringFromGUID2(guid, text, 64);
  return text;
}

// A key that is already absent counts as deleted, so unregistering twice still succeeds.
bool deleteTree(const std::wstring& key) {
  const LSTATUS status = ::RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace

namespace AfxOleModule {
void AddObject() { ::InterlockedIncrement(&g_objects); }
void ReleaseObject() { ::InterlockedDecrement(&g_objects); }
void Lock(bool lock) { lock ? ::InterlockedIncrement(&g_locks) : ::InterlockedDecrement(&g_locks); }
bool CanUnload() { return g_objects == 0 && g_locks == 0; }
HMODULE Handle() { return g_module; }
}  // namespace AfxOleModule

// COleObjectFactory ------------------------------------------------------------------------------

COleObjectFactory::COleObjectFactory(const CLSID& clsid, const wchar_t* progId, const wchar_t* typeName, Creator create)
    : m_clsid(clsid), m_progId(progId), m_typeName(typeName), m_create(create) {
  // Only the pointer is stored, so a factory must outlive every later lookup and UnregisterAll.
  factories().push_back(this);
}

STDMETHODIMP COleObjectFactory::QueryInterface(REFIID iid, void** out) {
  if (!out) {
    return E_POINTER;
  }
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
    *out = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP COleObjectFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
  if (!out) {
    return E_POINTER;
  }
  *out = nullptr;
  // Aggregation is refused because the created object is never told about an outer IUnknown.
  if (outer) {
    return CLASS_E_NOAGGREGATION;
  }
  IUnknown* object = m_create();
  if (!object) {
    return E_OUTOFMEMORY;
  }
  const HRESULT result = object->QueryInterface(iid, out);
  // Drops the creation reference. On success the caller's reference from QueryInterface keeps the
  // object alive; on failure this lets it go.
  object->Release();
  return result;
}

STDMETHODIMP COleObjectFactory::LockServer(BOOL lock) {
  AfxOleModule::Lock(lock != FALSE);
  return S_OK;
}

// Both deletions run before their results are combined, so a failure under CLSID does not leave
// the ProgID key untried. A factory without a ProgID counts that half as done.
bool COleObjectFactory::Unregister() const {
  const bool clsid = deleteTree(L"CLSID\\" + guidText(m_clsid));
  const bool progId = !m_progId || deleteTree(m_progId);
  return clsid && progId;
}

HRESULT COleObjectFactory::GetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (!out) {
    return E_POINTER;
  }
  *out = nullptr;
  for (COleObjectFactory* factory : factories()) {
    if (IsEqualCLSID(factory->m_clsid, clsid)) {
      return factory->QueryInterface(iid, out);
    }
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

bool COleObjectFactory::UnregisterAll() {
  bool all = true;
  for (const COleObjectFactory* factory : factories()) {
    // The call stands left of && so that one failure does not short-circuit the remaining
    // factories.
    all = factory->Unregister() && all;
  }
  return all;
}

// COleControlModule ------------------------------------------------------------------------------

COleControlModule::COleControlModule() { g_application = this; }

COleControlModule::~COleControlModule() {
  // A module constructed later may have taken the slot, and its registration must survive this
  // destructor.
  if (g_application == this) {
    g_application = nullptr;
  }
}

BOOL COleControlModule::DllMain(HINSTANCE instance, DWORD reason) {
  if (reason == DLL_PROCESS_ATTACH) {
    // Stored before InitInstance, which may already need Handle().
    g_module = instance;
    ::DisableThreadLibraryCalls(instance);
    // A FALSE from InitInstance is passed to the loader, which then fails the load of the DLL.
    return g_application ? g_application->InitInstance() : TRUE;
  }
  if (reason == DLL_PROCESS_DETACH && g_application) {
    g_application->ExitInstance();
  }
  return TRUE;
}

// COleControl ------------------------------------------------------------------------------------

COleControl::COleControl(const COleControlInfo& info) : m_info(info) { AfxOleModule::AddObject(); }

COleControl::~COleControl() {
  ReleaseContainer();
  if (m_dispatchInfo) {
    m_dispatchInfo->Release();
  }
  // Counted down last, so CanUnload still sees this control while its interfaces are being
  // released.
  AfxOleModule::ReleaseObject();
}

// Each branch casts to the requested base, because with several interface bases the pointers
// differ. IUnknown is answered through IDispatch every time, which keeps the COM identity pointer
// the same for one object.
STDMETHODIMP COleControl::QueryInterface(REFIID iid, void** out) {
  if (!out) {
    return E_POINTER;
  }
  *out = nullptr;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
      (m_info.dispatch && IsEqualIID(iid, *m_info.dispatch))) {
    *out = static_cast<IDispatch*>(this);
  } else if (IsEqualIID(iid, IID_IPersist) || IsEqualIID(iid, IID_IPersistStreamInit)) {
    *out = static_cast<IPersistStreamInit*>(this);
  } else if (IsEqualIID(iid, IID_IPersistPropertyBag)) {
    *out = static_cast<IPersistPropertyBag*>(this);
  } else if (IsEqualIID(iid, IID_IOleObject)) {
    *out = static_cast<IOleObject*>(this);
  } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject)) {
    *out = static_cast<IOleInPlaceObject*>(this);
  } else if (IsEqualIID(iid, IID_IOleInPlaceActiveObject)) {
    *out = static_cast<IOleInPlaceActiveObject*>(this);
  } else if (IsEqualIID(iid, IID_IOleControl)) {
    *out = static_cast<IOleControl*>(this);
  } else if (IsEqualIID(iid, IID_IViewObject)) {
    *out = static_cast<IViewObject*>(this);
  } else if (IsEqualIID(iid, IID_ISpecifyPropertyPages)) {
    *out = static_cast<ISpecifyPropertyPages*>(this);
  } else {
    *out = QueryExtraInterface(iid);
  }
  if (!*out) {
    return E_NOINTERFACE;
  }
  // One AddRef covers whichever branch matched, so QueryExtraInterface has to return its pointer
  // without adding a reference of its own.
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) COleControl::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_references)); }

STDMETHODIMP_(ULONG) COleControl::Release() {
  const LONG left = ::InterlockedDecrement(&m_references);
  if (left == 0) {
    delete this;
  }
  // Returns the local copy, since m_references is gone once the object has deleted itself.
  return static_cast<ULONG>(left);
}

// Loads the type library from the module's own file; REGKIND_NONE keeps this from registering it.
// The caller owns the returned reference.
ITypeLib* COleControl::LoadModuleTypeLib() {
  wchar_t path[MAX_PATH] = {};
  if (!::GetModuleFileNameW(AfxOleModule::Handle(), path, MAX_PATH)) {
    return nullptr;
  }
  ITypeLib* library = nullptr;
  return SUCCEEDED(::LoadTypeLibEx(path, REGKIND_NONE, &library)) ? library : nullptr;
}

// Fetches the type information on first use and caches it until the destructor. A failed load
// leaves the cache null, so the next call tries again. Callers get a borrowed pointer and must
// AddRef before handing it out.
ITypeInfo* COleControl::dispatchInfo() {
  if (!m_dispatchInfo && m_info.dispatch) {
    if (ITypeLib* library = LoadModuleTypeLib()) {
      library->GetTypeInfoOfGuid(*m_info.dispatch, &m_dispatchInfo);
      library->Release();
    }
  }
  return m_dispatchInfo;
}

STDMETHODIMP COleControl::GetTypeInfoCount(UINT* count) {
  if (!count) {
    return E_POINTER;
  }
  *count = dispatchInfo() ? 1 : 0;
  return S_OK;
}

STDMETHODIMP COleControl::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (!info) {
    return E_POINTER;
  }
  *info = nullptr;
  if (index != 0) {
    return DISP_E_BADINDEX;
  }
  ITypeInfo* own = dispatchInfo();
  if (!own) {
    return TYPE_E_CANTLOADLIBRARY;
  }
  own->AddRef();
  *info = own;
  return S_OK;
}

STDMETHODIMP COleControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  ITypeInfo* own = dispatchInfo();
  return own ? own->GetIDsOfNames(names, count, ids) : TYPE_E_CANTLOADLIBRARY;
}

// Handles a single member, the about box, as a method without arguments. Asking for the same id as
// a property only gives DISP_E_MEMBERNOTFOUND.
STDMETHODIMP COleControl::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                 UINT*) {
  if (id != kAboutBoxId) {
    return DISP_E_MEMBERNOTFOUND;
  }
  if ((flags & DISPATCH_METHOD) == 0) {
    return DISP_E_MEMBERNOTFOUND;
  }
  if (params && params->cArgs != 0) {
    return DISP_E_BADPARAMCOUNT;
  }
  if (result) {
    ::VariantInit(result);
  }
  AboutBox();
  return S_OK;
}

STDMETHODIMP COleControl::GetClassID(CLSID* clsid) {
  if (!clsid) {
    return E_POINTER;
  }
  *clsid = *m_info.clsid;
  return S_OK;
}

STDMETHODIMP COleControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                               BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
  if (aspect != DVASPECT_CONTENT) {
    return DV_E_DVASPECT;
  }
  if (!dc || !bounds) {
    return E_INVALIDARG;
  }
  const RECT rect{bounds->left, bounds->top, bounds->right, bounds->bottom};
  OnDraw(dc, rect);
  return S_OK;
}

STDMETHODIMP COleControl::GetPages(CAUUID* pages) {
  if (!pages) {
    return E_POINTER;
  }
  pages->cElems = static_cast<ULONG>(m_info.pages.size());
  // COM's allocator is used because the caller frees the array. With no pages, room for one GUID
  // is still requested, so a null result means lack of memory and not an empty list: the caller
  // then gets cElems 0 and a valid block.
  pages->pElems = static_cast<GUID*>(::CoTaskMemAlloc(sizeof(GUID) * (m_info.pages.empty() ? 1 : m_info.pages.size())));
  if (!pages->pElems) {
    pages->cElems = 0;
    return E_OUTOFMEMORY;
  }
  for (std::size_t i = 0; i < m_info.pages.size(); ++i) {
    pages->pElems[i] = m_info.pages[i];
  }
  return S_OK;
}

// COlePropertyPage -------------------------------------------------------------------------------

namespace {
// TRUE for WM_INITDIALOG lets the dialog manager set the initial focus; zero for other messages
// leaves them to default handling.
INT_PTR CALLBACK pageProcedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }
}  // namespace

COlePropertyPage::COlePropertyPage(const CLSID& clsid, UINT dialog, UINT caption)
    : m_clsid(clsid), m_dialog(dialog), m_caption(caption) {
  AfxOleModule::AddObject();
}

// Reuses the public methods with empty arguments to destroy the window and release the held
// objects and the site, before the module count drops.
COlePropertyPage::~COlePropertyPage() {
  Deactivate();
  SetObjects(0, nullptr);
  SetPageSite(nullptr);
  AfxOleModule::ReleaseObject();
}

STDMETHODIMP COlePropertyPage::QueryInterface(REFIID iid, void** out) {
  if (!out) {
    return E_POINTER;
  }
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyPage)) {
    *out = static_cast<IPropertyPage*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COlePropertyPage::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_references)); }

STDMETHODIMP_(ULONG) COlePropertyPage::Release() {
  const LONG left = ::InterlockedDecrement(&m_references);
  if (left == 0) {
    delete this;
  }
  return static_cast<ULONG>(left);
}

// The page holds one reference to its site; passing null just gives up the current one.
STDMETHODIMP COlePropertyPage::SetPageSite(IPropertyPageSite* site) {
  if (m_site) {
    m_site->Release();
  }
  m_site = site;
  if (m_site) {
    m_site->AddRef();
  }
  return S_OK;
}

STDMETHODIMP COlePropertyPage::Activate(HWND parent, LPCRECT rect, BOOL) {
  // One window at a time: a second Activate needs a Deactivate first.
  if (m_window) {
    return E_UNEXPECTED;
  }
  m_window = ::CreateDialogParamW(AfxOleModule::Handle(), MAKEINTRESOURCEW(m_dialog), parent, pageProcedure, 0);
  if (!m_window) {
    return E_OUTOFMEMORY;
  }
  if (rect) {
    Move(rect);
  }
  // Runs once the window exists and has been placed; Apply later makes the same call with true.
  DoDataExchange(false);
  return S_OK;
}

STDMETHODIMP COlePropertyPage::Deactivate() {
  if (m_window) {
    ::DestroyWindow(m_window);
    m_window = nullptr;
  }
  return S_OK;
}

STDMETHODIMP COlePropertyPage::GetPageInfo(PROPPAGEINFO* info) {
  if (!info) {
    return E_POINTER;
  }
  wchar_t title[256] = {};
  const int length = ::LoadStringW(AfxOleModule::Handle(), m_caption, title, 256);
  info->cb = sizeof *info;
  // The caller frees the title, hence COM's allocator. The extra element is for the terminator,
  // which lstrcpynW counts too: a 7-character caption takes 8 elements, 16 bytes. A caption that
  // cannot be loaded has length 0 and gives an empty title.
  info->pszTitle = static_cast<LPOLESTR>(::CoTaskMemAlloc((length + 1) * sizeof(wchar_t)));
  if (info->pszTitle) {
    ::lstrcpynW(info->pszTitle, title, length + 1);
  }
  // Stays zero when the probe window cannot be created; the call still succeeds.
  info->size = {0, 0};
  // The template's size in pixels, from a window made and destroyed at once.
  if (HWND probe = ::CreateDialogParamW(AfxOleModule::Handle(), MAKEINTRESOURCEW(m_dialog), ::GetDesktopWindow(),
                                        pageProcedure, 0)) {
    RECT r{};
    ::GetWindowRect(probe, &r);
    info->size = {r.right - r.left, r.bottom - r.top};
    ::DestroyWindow(probe);
  }
  info->pszDocString = nullptr;
  info->pszHelpFile = nullptr;
  info->dwHelpContext = 0;
  return S_OK;
}

// Replaces the whole set: old references are released first, then each non-null entry is kept with
// its own reference. A count of 0 or a null array simply empties it.
STDMETHODIMP COlePropertyPage::SetObjects(ULONG count, IUnknown** objects) {
  for (IUnknown* object : m_objects) {
    object->Release();
  }
  m_objects.clear();
  for (ULONG i = 0; objects && i < count; ++i) {
    if (objects[i]) {
      objects[i]->AddRef();
      m_objects.push_back(objects[i]);
    }
  }
  return S_OK;
}

STDMETHODIMP COlePropertyPage::Show(UINT command) {
  if (m_window) {
    ::ShowWindow(m_window, static_cast<int>(command));
  }
  return S_OK;
}

STDMETHODIMP COlePropertyPage::Move(LPCRECT rect) {
  if (!m_window || !rect) {
    // Without a window the call came too early (E_UNEXPECTED), even if the rectangle is null as
    // well; with a window, only the rectangle can be missing.
    return m_window ? E_POINTER : E_UNEXPECTED;
  }
  ::MoveWindow(m_window, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
  return S_OK;
}

STDMETHODIMP COlePropertyPage::Apply() {
  DoDataExchange(true);
  return S_OK;
}
