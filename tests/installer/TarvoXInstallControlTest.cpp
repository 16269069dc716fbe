// The installer's control and property page through the library's class objects (the installer never
// registers them): the About box by its standard dispatch id, the safety answers, the class
// information, the placeholder drawing, persistence in streams and property bags, in-place and UI
// activation in a container, the property page, and when the library may unload.
#include <windows.h>

#include <objsafe.h>
#include <ocidl.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// clang-format off
const CLSID kControl = {0x9D1FA5FB, 0x9715, 0x49E2, {0x8E, 0x07, 0xF3, 0x3B, 0xA1, 0x88, 0x42, 0xBF}};
const CLSID kPage = {0x6CFEFDC8, 0x8CA4, 0x4B12, {0xA6, 0x51, 0xC6, 0x1F, 0x76, 0x55, 0xA7, 0xFC}};
const IID kDispatch = {0x8ED0F6AB, 0x76B6, 0x4F85, {0x93, 0x85, 0x96, 0xDE, 0x55, 0x87, 0xBA, 0xBE}};
// clang-format on

using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using CanUnload = HRESULT(STDAPICALLTYPE*)();

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::CoInitialize(nullptr);
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    m_library = ::LoadLibraryW((std::filesystem::path(self).parent_path() / "TarvoXInstall.ocx").c_str());
    ASSERT_NE(m_library, nullptr);
    m_getClassObject =
        reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(::GetProcAddress(m_library, "DllGetClassObject")));
    m_canUnload = reinterpret_cast<CanUnload>(reinterpret_cast<void*>(::GetProcAddress(m_library, "DllCanUnloadNow")));
    ASSERT_NE(m_getClassObject, nullptr);
    ASSERT_NE(m_canUnload, nullptr);
  }
  void TearDown() override {
    if (m_library) {
      ::FreeLibrary(m_library);
    }
    ::CoUninitialize();
  }

  template <class T>
  T* create(const CLSID& clsid, REFIID iid) {
    IClassFactory* factory = nullptr;
    EXPECT_EQ(m_getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    if (!factory) {
      return nullptr;
    }
    T* object = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, iid, reinterpret_cast<void**>(&object)), S_OK);
    factory->Release();
    return object;
  }

  HMODULE m_library = nullptr;
  GetClassObject m_getClassObject = nullptr;
  CanUnload m_canUnload = nullptr;
};

TEST_F(ControlTest, TheAboutBoxOpensByItsStandardDispatchId) {
  IDispatch* control = create<IDispatch>(kControl, IID_IDispatch);
  ASSERT_NE(control, nullptr);
  OLECHAR name[] = L"AboutBox";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  ASSERT_EQ(control->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, -552);
  // A closer presses OK on the modal box once it shows. The box's title is there before its dialog
  // initialisation has set the icon, so the closer looks for the icon a while before it presses.
  std::atomic<bool> seen{false};
  std::atomic<bool> iconShown{false};
  std::thread closer([&seen, &iconShown] {
    const auto hasIcon = [](HWND box) {
      for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            ::SendMessageW(child, STM_GETICON, 0, 0) != 0) {
          return true;
        }
      }
      return false;
    };
    for (int i = 0; i < 500 && !seen; ++i) {
      if (HWND box = ::FindWindowW(nullptr, L"About TarvoXInstall Control")) {
        for (int wait = 0; wait < 100 && !iconShown; ++wait) {
          iconShown = hasIcon(box);
          if (!iconShown) {
            ::Sleep(20);
          }
        }
        seen = true;
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
      }
      ::Sleep(20);
    }
  });
  DISPPARAMS none{};
  EXPECT_EQ(control->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), S_OK);
  closer.join();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(iconShown) << "the box shows icon 1";
  EXPECT_EQ(control->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
  control->Release();
}

TEST_F(ControlTest, SafetyIsAnsweredForTheControlsOwnDispatchInterfacesOnly) {
  IObjectSafety* safety = create<IObjectSafety>(kControl, IID_IObjectSafety);
  ASSERT_NE(safety, nullptr);
  DWORD supported = 77, enabled = 77;
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, nullptr), E_POINTER);
  EXPECT_EQ(supported, 77u) << "nothing written";
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, nullptr, &enabled), E_POINTER);
  for (const IID* iid : {&IID_IDispatch, &kDispatch}) {
    ASSERT_EQ(safety->GetInterfaceSafetyOptions(*iid, &supported, &enabled), S_OK);
    EXPECT_EQ(supported, 3u);
    EXPECT_EQ(enabled, 3u);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(*iid, 3, 3), S_OK);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(*iid, 3, 0), S_OK);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(*iid, INTERFACE_USES_SECURITY_MANAGER, INTERFACE_USES_SECURITY_MANAGER),
              E_FAIL);
  }
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IPersist, &supported, &enabled), E_NOINTERFACE);
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IPersist, 3, 3), E_NOINTERFACE);
  safety->Release();
}

TEST_F(ControlTest, ClassInformationAndIdentityComeFromTheTypeLibrary) {
  IProvideClassInfo* provider = create<IProvideClassInfo>(kControl, IID_IProvideClassInfo);
  ASSERT_NE(provider, nullptr);
  ITypeInfo* info = nullptr;
  ASSERT_EQ(provider->GetClassInfo(&info), S_OK);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
  EXPECT_TRUE(IsEqualGUID(attributes->guid, kControl));
  EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
  info->ReleaseTypeAttr(attributes);
  info->Release();
  IPersist* persist = nullptr;
  ASSERT_EQ(provider->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)), S_OK);
  CLSID clsid{};
  EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
  EXPECT_TRUE(IsEqualCLSID(clsid, kControl));
  persist->Release();
  provider->Release();
}

TEST_F(ControlTest, ThePlaceholderIsAWhiteRectangleWithAnEllipse) {
  IViewObject* view = create<IViewObject>(kControl, IID_IViewObject);
  ASSERT_NE(view, nullptr);
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 120, 80);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  RECT all{0, 0, 120, 80};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  const RECTL bounds{10, 10, 110, 70};
  ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0), S_OK);
  EXPECT_EQ(::GetPixel(dc, 60, 40), RGB(255, 255, 255)) << "inside";
  EXPECT_EQ(::GetPixel(dc, 11, 11), RGB(255, 255, 255)) << "the rectangle's corner, outside the ellipse";
  EXPECT_EQ(::GetPixel(dc, 60, 10), RGB(0, 0, 0)) << "the ellipse's top";
  EXPECT_EQ(::GetPixel(dc, 5, 5), RGB(0, 0, 0)) << "outside the bounds";
  EXPECT_EQ(view->Draw(DVASPECT_ICON, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0), DV_E_DVASPECT);
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  view->Release();
}

//! The bytes of a stream from its start.
std::vector<unsigned char> streamBytes(IStream* stream) {
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
  LARGE_INTEGER zero{};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  ULONG read = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  bytes.resize(read);
  return bytes;
}

IStream* streamOf(const std::vector<unsigned char>& bytes) {
  IStream* stream = nullptr;
  ::CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  ULONG written = 0;
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  LARGE_INTEGER zero{};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  return stream;
}

std::vector<unsigned char> littleEndian(std::initializer_list<std::uint32_t> values) {
  std::vector<unsigned char> out;
  for (std::uint32_t value : values) {
    for (int shift = 0; shift < 32; shift += 8) {
      out.push_back(static_cast<unsigned char>(value >> shift));
    }
  }
  return out;
}

TEST_F(ControlTest, PropertiesPersistInAStreamWithTheirVersionAndAShortStreamChangesNothing) {
  IPersistStreamInit* saved = create<IPersistStreamInit>(kControl, IID_IPersistStreamInit);
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(saved->InitNew(), S_OK);
  EXPECT_EQ(saved->InitNew(), E_UNEXPECTED) << "initialised once";
  EXPECT_EQ(saved->IsDirty(), S_FALSE);
  IOleObject* object = nullptr;
  ASSERT_EQ(saved->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)), S_OK);
  SIZEL extent{5080, 2540};
  ASSERT_EQ(object->SetExtent(DVASPECT_CONTENT, &extent), S_OK);
  EXPECT_EQ(saved->IsDirty(), S_OK);
  ULARGE_INTEGER size{};
  ASSERT_EQ(saved->GetSizeMax(&size), S_OK);
  IStream* stream = nullptr;
  ASSERT_EQ(::CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ASSERT_EQ(saved->Save(stream, TRUE), S_OK);
  EXPECT_EQ(saved->IsDirty(), S_FALSE);
  // Version 1.0 (major in the high word), then the extent in HIMETRIC.
  const std::vector<unsigned char> bytes = streamBytes(stream);
  EXPECT_EQ(bytes, littleEndian({0x00010000u, 5080u, 2540u}));
  EXPECT_EQ(size.QuadPart, bytes.size());
  stream->Release();
  object->Release();
  saved->Release();

  IPersistStreamInit* loaded = create<IPersistStreamInit>(kControl, IID_IPersistStreamInit);
  ASSERT_NE(loaded, nullptr);
  IOleObject* loadedObject = nullptr;
  ASSERT_EQ(loaded->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&loadedObject)), S_OK);
  // Cut anywhere, the stream fails the load and the defaults stay.
  for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{6}, bytes.size() - 1}) {
    IStream* shortStream = streamOf(std::vector<unsigned char>(bytes.begin(), bytes.begin() + cut));
    EXPECT_EQ(loaded->Load(shortStream), E_FAIL) << cut;
    shortStream->Release();
    SIZEL kept{};
    ASSERT_EQ(loadedObject->GetExtent(DVASPECT_CONTENT, &kept), S_OK);
    EXPECT_EQ(kept.cx, 2646) << cut;
    EXPECT_EQ(kept.cy, 1323) << cut;
  }
  IStream* whole = streamOf(bytes);
  ASSERT_EQ(loaded->Load(whole), S_OK);
  EXPECT_EQ(loaded->Load(whole), E_UNEXPECTED) << "loaded once";
  whole->Release();
  SIZEL read{};
  ASSERT_EQ(loadedObject->GetExtent(DVASPECT_CONTENT, &read), S_OK);
  EXPECT_EQ(read.cx, 5080);
  EXPECT_EQ(read.cy, 2540);
  EXPECT_EQ(loadedObject->GetExtent(DVASPECT_ICON, &read), DV_E_DVASPECT);
  loadedObject->Release();
  loaded->Release();
}

//! A property bag of named variants.
class Bag : public IPropertyBag {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyBag)) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override {
    auto found = values.find(name);
    if (found == values.end()) {
      return E_INVALIDARG;
    }
    ::VariantInit(value);
    return ::VariantCopy(value, &found->second);
  }
  STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override {
    VARIANT copy;
    ::VariantInit(&copy);
    ::VariantCopy(&copy, value);
    values[name] = copy;
    return S_OK;
  }
  std::map<std::wstring, VARIANT> values;
};

VARIANT textVariant(const wchar_t* text) {
  VARIANT value;
  ::VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = ::SysAllocString(text);
  return value;
}

TEST_F(ControlTest, PropertiesPersistInAPropertyBagByName) {
  IPersistPropertyBag* saved = create<IPersistPropertyBag>(kControl, IID_IPersistPropertyBag);
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(saved->InitNew(), S_OK);
  Bag bag;
  ASSERT_EQ(saved->Save(&bag, TRUE, TRUE), S_OK);
  ASSERT_EQ(bag.values.size(), 3u);
  EXPECT_EQ(bag.values[L"_Version"].vt, VT_I4);
  EXPECT_EQ(bag.values[L"_Version"].lVal, 0x10000);
  EXPECT_EQ(bag.values[L"_ExtentX"].lVal, 2646);
  EXPECT_EQ(bag.values[L"_ExtentY"].lVal, 1323);
  saved->Release();

  // A page's text converts; a missing value takes its default; one that is no number fails the load,
  // and what was read before it is not kept.
  struct Case {
    const wchar_t* extentX;
    const wchar_t* extentY;
    HRESULT result;
    LONG cx, cy;
  };
  for (const Case& c : {Case{L"3000", L"900", S_OK, 3000, 900}, Case{nullptr, L"900", S_OK, 2646, 900},
                        Case{L"3000", L"wide", E_FAIL, 2646, 1323}}) {
    Bag page;
    page.values[L"_ExtentY"] = textVariant(c.extentY);
    if (c.extentX) {
      page.values[L"_ExtentX"] = textVariant(c.extentX);
    }
    IPersistPropertyBag* loaded = create<IPersistPropertyBag>(kControl, IID_IPersistPropertyBag);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Load(&page, nullptr), c.result);
    IOleObject* object = nullptr;
    ASSERT_EQ(loaded->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)), S_OK);
    SIZEL extent{};
    object->GetExtent(DVASPECT_CONTENT, &extent);
    EXPECT_EQ(extent.cx, c.cx);
    EXPECT_EQ(extent.cy, c.cy);
    object->Release();
    loaded->Release();
    for (auto& value : page.values) {
      ::VariantClear(&value.second);
    }
  }
}

//! A container's site: a window of its own, and a record of what the control told it.
class Site : public IOleClientSite, public IOleInPlaceSite {
 public:
  explicit Site(HWND window) : m_window(window) {}
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
      *out = static_cast<IOleClientSite*>(this);
    } else if (IsEqualIID(iid, IID_IOleInPlaceSite) || IsEqualIID(iid, IID_IOleWindow)) {
      *out = static_cast<IOleInPlaceSite*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  // IOleClientSite
  STDMETHODIMP SaveObject() override { return S_OK; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
  // IOleInPlaceSite
  STDMETHODIMP GetWindow(HWND* window) override {
    *window = m_window;
    return S_OK;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnInPlaceActivate() override {
    events += "activate ";
    return S_OK;
  }
  STDMETHODIMP OnUIActivate() override {
    events += "ui ";
    return S_OK;
  }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position, LPRECT clip,
                                LPOLEINPLACEFRAMEINFO info) override {
    *frame = nullptr;
    *document = nullptr;
    *position = *clip = RECT{20, 10, 220, 110};
    info->fMDIApp = FALSE;
    info->hwndFrame = m_window;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override {
    events += "ui-off ";
    return S_OK;
  }
  STDMETHODIMP OnInPlaceDeactivate() override {
    events += "deactivate ";
    return S_OK;
  }
  STDMETHODIMP DiscardUndoState() override { return S_OK; }
  STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
  STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

  std::string events;

 private:
  HWND m_window;
};

void pumpMessages() {
  MSG message;
  for (int i = 0; i < 20; ++i) {
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::DispatchMessageW(&message);
    }
    ::Sleep(10);
  }
}

TEST_F(ControlTest, InPlaceTheControlPaintsInAWindowOfItsOwnInsideTheContainer) {
  IOleObject* object = create<IOleObject>(kControl, IID_IOleObject);
  ASSERT_NE(object, nullptr);
  DWORD status = 0;
  ASSERT_EQ(object->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
  EXPECT_EQ(status, 0x20191u) << "activate when visible, client site first, inside-out, no link inside, recompose";
  HWND container = ::CreateWindowExW(0, L"STATIC", L"container", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                     0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(container, nullptr);
  Site site(container);
  ASSERT_EQ(object->SetClientSite(&site), S_OK);
  IOleClientSite* known = nullptr;
  ASSERT_EQ(object->GetClientSite(&known), S_OK);
  EXPECT_EQ(known, static_cast<IOleClientSite*>(&site));

  const RECT place{20, 10, 220, 110};
  ASSERT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, container, &place), S_OK);
  EXPECT_EQ(site.events, "activate ");
  IOleInPlaceObject* inPlace = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)), S_OK);
  HWND window = nullptr;
  ASSERT_EQ(inPlace->GetWindow(&window), S_OK);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(::GetParent(window), container);
  EXPECT_TRUE(::IsWindowVisible(window));
  RECT client{};
  ::GetClientRect(window, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 100);
  ::UpdateWindow(window);
  pumpMessages();
  HDC dc = ::GetDC(window);
  EXPECT_EQ(::GetPixel(dc, 100, 50), RGB(255, 255, 255)) << "inside the ellipse";
  EXPECT_EQ(::GetPixel(dc, 100, 0), RGB(0, 0, 0)) << "the ellipse's top";
  ::ReleaseDC(window, dc);

  // The container moves it; a click (UI activation) tells the site; deactivation takes the window.
  const RECT moved{40, 40, 140, 90};
  ASSERT_EQ(inPlace->SetObjectRects(&moved, &moved), S_OK);
  ::GetClientRect(window, &client);
  EXPECT_EQ(client.right, 100);
  EXPECT_EQ(client.bottom, 50);
  ASSERT_EQ(object->DoVerb(OLEIVERB_UIACTIVATE, nullptr, &site, 0, container, &moved), S_OK);
  EXPECT_EQ(site.events, "activate ui ");
  ASSERT_EQ(inPlace->UIDeactivate(), S_OK);
  ASSERT_EQ(inPlace->InPlaceDeactivate(), S_OK);
  EXPECT_EQ(site.events, "activate ui ui-off deactivate ");
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_EQ(inPlace->GetWindow(&window), E_FAIL);
  EXPECT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, nullptr, 0, container, &place), S_OK) << "through its site";
  EXPECT_EQ(site.events, "activate ui ui-off deactivate activate ui ");
  EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
  EXPECT_EQ(site.events, "activate ui ui-off deactivate activate ui ui-off deactivate ");
  EXPECT_EQ(object->DoVerb(1, nullptr, &site, 0, container, &place), OLEOBJ_S_INVALIDVERB);
  inPlace->Release();
  object->SetClientSite(nullptr);
  object->Release();
  ::DestroyWindow(container);
}

TEST_F(ControlTest, ThePropertyPageShowsItsDialogUnderItsCaption) {
  ISpecifyPropertyPages* control = create<ISpecifyPropertyPages>(kControl, IID_ISpecifyPropertyPages);
  ASSERT_NE(control, nullptr);
  CAUUID pages{};
  ASSERT_EQ(control->GetPages(&pages), S_OK);
  ASSERT_EQ(pages.cElems, 1u);
  EXPECT_TRUE(IsEqualCLSID(pages.pElems[0], kPage));
  ::CoTaskMemFree(pages.pElems);
  EXPECT_EQ(m_canUnload(), S_FALSE) << "a control is alive";
  control->Release();
  EXPECT_EQ(m_canUnload(), S_OK);

  IPropertyPage* page = create<IPropertyPage>(kPage, IID_IPropertyPage);
  ASSERT_NE(page, nullptr);
  PROPPAGEINFO info{};
  ASSERT_EQ(page->GetPageInfo(&info), S_OK);
  EXPECT_EQ(std::wstring(info.pszTitle), L"General");
  EXPECT_GT(info.size.cx, 0);
  EXPECT_GT(info.size.cy, 0);
  ::CoTaskMemFree(info.pszTitle);
  HWND parent =
      ::CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  const RECT place{5, 5, 405, 105};
  ASSERT_EQ(page->Activate(parent, &place, TRUE), S_OK);
  HWND shown = ::GetWindow(parent, GW_CHILD);
  ASSERT_NE(shown, nullptr);
  wchar_t text[256] = {};
  ::GetWindowTextW(::GetWindow(shown, GW_CHILD), text, 256);
  EXPECT_EQ(std::wstring(text).rfind(L"TODO: Place controls", 0), 0u) << text;
  EXPECT_EQ(page->Deactivate(), S_OK);
  EXPECT_EQ(::GetWindow(parent, GW_CHILD), nullptr);
  page->Release();
  ::DestroyWindow(parent);
  EXPECT_EQ(m_canUnload(), S_OK);
}

TEST_F(ControlTest, TheLibraryCarriesItsToolboxBitmapAndItsIconInTwoSizes) {
  HBITMAP toolbox = static_cast<HBITMAP>(::LoadImageW(m_library, MAKEINTRESOURCEW(1), IMAGE_BITMAP, 0, 0, 0));
  ASSERT_NE(toolbox, nullptr);
  BITMAP bitmap{};
  ::GetObjectW(toolbox, sizeof bitmap, &bitmap);
  EXPECT_EQ(bitmap.bmWidth, 16);
  EXPECT_EQ(bitmap.bmHeight, 15);
  ::DeleteObject(toolbox);
  for (int size : {32, 16}) {
    HICON icon = static_cast<HICON>(::LoadImageW(m_library, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(icon, &info));
    ::GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, size);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    ::DestroyIcon(icon);
  }
  EXPECT_NE(::FindResourceW(m_library, MAKEINTRESOURCEW(2), RT_ICON), nullptr) << "the second image";
}

TEST_F(ControlTest, AClassTheLibraryDoesNotHoldIsRefused) {
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(m_getClassObject(IID_IDispatch, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
}

}  // namespace
