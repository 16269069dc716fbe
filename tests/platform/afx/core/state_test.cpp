// Module states: the per-thread current state, the resource handle and its chain, extension libraries
// (with the test plug-in) and regular DLLs with their own application object.
#include "afx/core/afxstate.h"

#include "afx/core/afxapp.h"
#include "afx/core/afxstrtable.h"
#include "afx/test/AppFixture.h"
#include "afx/test/ResourceFixture.h"
#include "core_test_support.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using afx::test::AppFixture;
using afx::test::ResourceFixture;

std::u16string Text(const CString& s) { return std::u16string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

// A resource name or type given by number, as MAKEINTRESOURCE does.
PCXSTR IntResource(UINT id) { return reinterpret_cast<PCXSTR>(static_cast<std::uintptr_t>(id)); }

// A distinct handle value for states made up by a test; never dereferenced natively.
HINSTANCE FakeHandle(int n) { return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x10000 * n)); }

TEST(ModuleState, ProcessStateBelongsToTheProgram) {
  AFX_MODULE_STATE* process = AfxGetAppModuleState();
  EXPECT_EQ(AfxGetModuleState(), process);
  EXPECT_EQ(AfxGetStaticModuleState(), process);  // this program is not a regular DLL
  EXPECT_FALSE(process->m_bDLL);
  EXPECT_EQ(process->m_hModule, afx::ThisModule());
  EXPECT_EQ(AfxGetInstanceHandle(), afx::ThisModule());
  EXPECT_EQ(Text(afx::ModuleTitle(afx::ThisModule())), u"KvAfx52_tests");
}

TEST(ModuleState, MaintainStateRestoresOnScopeExitAndIsPerThread) {
  AFX_MODULE_STATE a(TRUE, FakeHandle(1));
  AFX_MODULE_STATE b(TRUE, FakeHandle(2));
  AFX_MODULE_STATE* process = AfxGetAppModuleState();
  {
    AFX_MAINTAIN_STATE2 outer(&a);
    EXPECT_EQ(AfxGetModuleState(), &a);
    EXPECT_EQ(AfxGetResourceHandle(), FakeHandle(1));
    {
      AFX_MANAGE_STATE(&b);
      EXPECT_EQ(AfxGetModuleState(), &b);
      EXPECT_EQ(AfxGetInstanceHandle(), FakeHandle(2));
    }
    EXPECT_EQ(AfxGetModuleState(), &a);

    // Unwinding restores too.
    try {
      AFX_MANAGE_STATE(&b);
      throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(AfxGetModuleState(), &a);

    // Another thread starts in the process state and switches only itself.
    AFX_MODULE_STATE* seenAtStart = nullptr;
    AFX_MODULE_STATE* seenInside = nullptr;
    std::thread worker([&] {
      seenAtStart = AfxGetModuleState();
      AFX_MAINTAIN_STATE2 scope(&b);
      seenInside = AfxGetModuleState();
    });
    worker.join();
    EXPECT_EQ(seenAtStart, process);
    EXPECT_EQ(seenInside, &b);
    EXPECT_EQ(AfxGetModuleState(), &a);

    // Null stands for the process state.
    AFX_MAINTAIN_STATE2 none(nullptr);
    EXPECT_EQ(AfxGetModuleState(), process);
  }
  EXPECT_EQ(AfxGetModuleState(), process);
}

TEST(ModuleState, AppNameFollowsTheApplicationObject) {
  {
    AppFixture noApp(AppFixture::NoApp);
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(Text(AfxGetAppName()), u"");
    AfxSetAppName(u"Host");
    EXPECT_EQ(Text(AfxGetAppName()), u"Host");
    {
      AppFixture app;
      EXPECT_EQ(AfxGetApp(), app.app());
      EXPECT_EQ(Text(AfxGetAppName()), u"KvTestApp");
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(Text(AfxGetAppName()), u"Host");
    AfxSetAppName(nullptr);
    EXPECT_EQ(Text(AfxGetAppName()), u"");
  }
  // An unnamed application takes the program's title.
  AppFixture noApp(AppFixture::NoApp);
  CWinApp app;
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(Text(app.m_pszAppName), u"KvAfx52_tests");
  EXPECT_EQ(Text(app.m_pszExeName), u"KvAfx52_tests");
  EXPECT_EQ(Text(app.m_pszProfileName), u"KvAfx52_tests.ini");
  EXPECT_EQ(app.m_hInstance, AfxGetInstanceHandle());
  // A second application object in the same state waits to be attached.
  CWinApp second(u"Second");
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(second.GetModuleState(), nullptr);
}

TEST(ResourceHandle, PushAPushBPopPopRestores) {
  ResourceFixture res;
  const HINSTANCE a = res.addModule({{100, u"A hundred"}, {200, u"A two hundred"}});
  const HINSTANCE b = res.addModule({{100, u"B hundred"}});
  const HINSTANCE original = AfxGetResourceHandle();
  CString s;

  res.push(a);
  EXPECT_EQ(AfxGetResourceHandle(), a);
  EXPECT_TRUE(s.LoadString(100));
  EXPECT_EQ(Text(s), u"A hundred");

  res.push(b);
  EXPECT_EQ(AfxGetResourceHandle(), b);
  EXPECT_TRUE(s.LoadString(100));  // the same id in both: the current module wins
  EXPECT_EQ(Text(s), u"B hundred");
  EXPECT_FALSE(s.LoadString(200));                                         // a module pushed earlier is not searched
  EXPECT_EQ(AfxFindResourceHandle(IntResource(1002), IntResource(5)), b);  // not found: current

  res.pop();
  EXPECT_EQ(AfxGetResourceHandle(), a);
  EXPECT_TRUE(s.LoadString(200));
  EXPECT_EQ(Text(s), u"A two hundred");

  res.pop();
  EXPECT_EQ(AfxGetResourceHandle(), original);
  EXPECT_FALSE(s.LoadString(100));
  EXPECT_EQ(res.depth(), 0u);
}

TEST(ResourceHandle, FixtureReportsAHandleChangedBehindItsBack) {
  ResourceFixture res;
  const HINSTANCE a = res.addModule();
  const HINSTANCE b = res.addModule();
  res.push(a);
  AfxSetResourceHandle(b);  // a callee that forgot to restore
  EXPECT_NONFATAL_FAILURE(res.pop(), "changed and not restored");
  EXPECT_EQ(AfxGetResourceHandle(), res.original());
}

TEST(ExtensionModule, PluginJoinsTheStateAndLeavesWithItsClasses) {
  ResourceFixture res;
  afx::coretest::TestPlugin plugin;
  ASSERT_TRUE(plugin.loaded());
  auto* attach = plugin.function<BOOL()>("KvPluginAttach");
  auto* detach = plugin.function<void()>("KvPluginDetach");
  auto* record = plugin.function<AFX_EXTENSION_MODULE*()>("KvPluginExtension");
  ASSERT_TRUE(attach && detach && record);
  const HMODULE module = afx::ModuleFromAddress(plugin.symbol("KvPluginAttach"));

  ASSERT_TRUE(attach());
  AFX_EXTENSION_MODULE& ext = *record();
  EXPECT_TRUE(ext.bInitialized);
  EXPECT_EQ(ext.hModule, module);
  EXPECT_EQ(AfxInitExtensionModule(ext, module), FALSE);  // twice for one record
  std::vector<std::string> names;
  for (const CRuntimeClass* c : ext.classList) names.push_back(c->m_lpszClassName);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"KvPluginWidget", "KvShadowed"}));

  AFX_MODULE_STATE* state = AfxGetModuleState();
  ASSERT_FALSE(state->m_libraryList.empty());
  EXPECT_EQ(state->m_libraryList.front()->m_hModule, module);  // newest first

  // The library's strings are found through the chain while another module is current.
  AfxRegisterStringTable(module, {{4711, u"from the plug-in"}});
  res.push(res.addModule());
  CString s;
  EXPECT_TRUE(s.LoadString(4711));
  EXPECT_EQ(Text(s), u"from the plug-in");

  detach();
  EXPECT_FALSE(ext.bInitialized);
  EXPECT_TRUE(std::none_of(state->m_libraryList.begin(), state->m_libraryList.end(),
                           [module](const CDynLinkLibrary* l) { return l->m_hModule == module; }));
  EXPECT_EQ(CRuntimeClass::FromName("KvPluginWidget"), nullptr);  // unregistered although still loaded
  EXPECT_FALSE(s.LoadString(4711));
  res.pop();
  AfxUnregisterStringTable(module);
}

// Records which state was current while the framework called it.
class KvTestDllApp : public CWinApp {
 public:
  explicit KvTestDllApp(BOOL initResult) : m_initResult(initResult) {}
  BOOL InitInstance() override {
    m_stateDuringInit = AfxGetModuleState();
    m_appDuringInit = AfxGetApp();
    return m_initResult;
  }
  int ExitInstance() override {
    m_stateDuringExit = AfxGetModuleState();
    return 0;
  }

  BOOL m_initResult;
  AFX_MODULE_STATE* m_stateDuringInit = nullptr;
  CWinApp* m_appDuringInit = nullptr;
  AFX_MODULE_STATE* m_stateDuringExit = nullptr;
};

TEST(RegularDll, AttachGivesTheModuleItsOwnStateUntilDetach) {
  AppFixture hostWithoutApp(AppFixture::NoApp);
  AFX_MODULE_STATE* process = AfxGetAppModuleState();
  const HMODULE module = afx::ThisModule();  // this program plays the DLL

  KvTestDllApp app(TRUE);
  ASSERT_TRUE(AfxRegularDllAttach(app, module));
  AFX_MODULE_STATE* dll = AfxGetStaticModuleState();
  ASSERT_NE(dll, process);
  EXPECT_TRUE(dll->m_bDLL);
  EXPECT_EQ(app.m_stateDuringInit, dll);
  EXPECT_EQ(app.m_appDuringInit, &app);
  EXPECT_EQ(dll->m_pCurrentWinApp, &app);
  EXPECT_EQ(dll->m_hCurrentInstanceHandle, module);
  EXPECT_EQ(dll->m_hCurrentResourceHandle, module);
  EXPECT_EQ(Text(dll->m_lpszCurrentAppName), u"KvAfx52_tests");  // the module's file title
  EXPECT_EQ(AfxGetApp(), nullptr);  // the caller's state does not see the DLL's application
  {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(Text(AfxGetAppName()), u"KvAfx52_tests");
  }

  KvTestDllApp other(TRUE);
  EXPECT_FALSE(AfxRegularDllAttach(other, module));  // one state per module
  EXPECT_EQ(other.m_stateDuringInit, nullptr);

  AfxRegularDllDetach(app);
  EXPECT_EQ(app.m_stateDuringExit, dll);
  EXPECT_EQ(AfxGetStaticModuleState(), process);
  EXPECT_EQ(app.GetModuleState(), nullptr);
}

TEST(RegularDll, FailedInitInstanceFailsTheAttach) {
  AppFixture hostWithoutApp(AppFixture::NoApp);
  KvTestDllApp app(FALSE);
  EXPECT_FALSE(AfxRegularDllAttach(app, afx::ThisModule()));
  EXPECT_NE(app.m_stateDuringInit, nullptr);
  EXPECT_EQ(AfxGetStaticModuleState(), AfxGetAppModuleState());
  EXPECT_EQ(app.GetModuleState(), nullptr);
  AfxRegularDllDetach(app);  // nothing attached: no ExitInstance
  EXPECT_EQ(app.m_stateDuringExit, nullptr);
}

}  // namespace
