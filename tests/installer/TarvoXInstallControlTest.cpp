// The installer's control and property page through the library's class objects (the installer never
// registers them): the About box by its standard dispatch id, the safety answers, the class
// information, the placeholder drawing, the property page, and when the library may unload.
#include <windows.h>

#include <objsafe.h>
#include <ocidl.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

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
  // A closer presses OK on the modal box once it shows.
  std::atomic<bool> seen{false};
  std::thread closer([&seen] {
    for (int i = 0; i < 500 && !seen; ++i) {
      if (HWND box = ::FindWindowW(nullptr, L"About TarvoXInstall Control")) {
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

TEST_F(ControlTest, AClassTheLibraryDoesNotHoldIsRefused) {
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(m_getClassObject(IID_IDispatch, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
}

}  // namespace
