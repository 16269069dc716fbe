// The plug-in loader with real modules: name completion, where modules are looked for, the load and
// unload messages with their refusals, the shutdown through the system events, the lock flag, and
// the global functions. The test modules (tests/drawing/runtime/plugins) forward every message to
// the recorder below, which notes it and chooses the answer.
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcRxDictionary.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KcRxDynamicLinkerImp.h"
#include "drawing/runtime/KcRxDynamicLinkerImpEvent.h"
#include "drawing/runtime/KvModuleApi.h"
#include "drawing/runtime/KvRxClassApi.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/testkit/KvTestKernel.h"

#include "base/KvProcessFiles.h"

#include "afx/core/afxhost.h"
#include "afx/core/afxpath.h"

#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#if !defined(_WIN32)
#  include <dlfcn.h>
#endif

namespace {

// --- What the modules report.

struct Call {
  std::string module;
  std::int32_t message;
  KcRxAppPacket* packet;
  std::uint8_t lockedOnEntry;
  bool entryIsOwn;  // the packet names the module's own entry point
};

struct Recorder {
  std::vector<Call> calls;
  std::map<std::pair<std::string, std::int32_t>, std::int32_t> answers;  // default 0
  bool unlockOnLoad = false;  // act as plug-ins do: unlock the own packet while loading

  std::vector<std::string> modulesGot(std::int32_t message) const {
    std::vector<std::string> modules;
    for (const Call& call : calls) {
      if (call.message == message) {
        modules.push_back(call.module);
      }
    }
    return modules;
  }
};

Recorder g_recorder;

extern "C" {
static std::int32_t RecordMessage(const char* module, std::int32_t message, void* appPacket, void* ownEntry) {
  auto* packet = static_cast<KcRxAppPacket*>(appPacket);
  g_recorder.calls.push_back({module, message, packet, packet ? packet->bLocked : std::uint8_t(0xFF),
                              packet && reinterpret_cast<void*>(packet->pEntryPoint) == ownEntry});
  if (message == kLoadModule && g_recorder.unlockOnLoad) {
    KcRxDynamicLinker* linker = KcRxDynamicLinker::cast(Kv::kcrxSysRegistry()->at(u"DynamicLinker"));
    if (!linker || !linker->unlockModule(appPacket)) {
      return 99;
    }
  }
  const auto it = g_recorder.answers.find({module, message});
  return it == g_recorder.answers.end() ? 0 : it->second;
}
}  // extern "C"

void SetEnvironment(const char* name, const char* value) {
#if defined(_WIN32)
  _putenv_s(name, value);
#else
  if (value[0] == 0) {
    unsetenv(name);
  } else {
    setenv(name, value, 1);
  }
#endif
}

// --- Paths.

using kvtest::FsPath;

using kvtest::FromFsPath;

// True while the library file at `path` is mapped into the process.
bool IsInMemory(const CString& path) {
#if defined(_WIN32)
  return ::GetModuleHandleW(afx::W(path.GetString())) != nullptr;
#else
  void* handle = ::dlopen(FsPath(path).string().c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) {
    ::dlclose(handle);
  }
  return handle != nullptr;
#endif
}

// --- Fixture: a fresh loader in the system registry, the recorder installed, debug text caught.

class DynamicLinkerTest : public KvTestKernel {
 protected:
  void SetUp() override {
    KvTestKernel::SetUp();
    ArxBuiltInClasses::registerAll();
    m_registry = ArxData::current()->createSysRegistry();
    m_linker = new KcRxDynamicLinkerImp();
    // The start-up's loader (when the library was started) stands aside for the test's and comes
    // back after it: the later tests of the program find the registry as the start-up left it.
    m_startUpLinker = m_registry->atPut(kKcRxDynamicLinkerKey, m_linker);

    g_recorder = Recorder();
    char address[32];
    std::snprintf(address, sizeof address, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&RecordMessage)));
    SetEnvironment("KVX_TEST_HOOK", address);
    m_previousSink = AfxSetDebugOutputSink([this](const CString& text) { m_debug.push_back(text); });

    m_programFolder = Kv::GetAppPath();
    m_pluginFolder = m_programFolder + u"\\" + u"" KV_ARX_TEST_PLUGIN_FOLDER;
  }

  void TearDown() override {
    if (m_linker) {
      m_linker->freeAll();
    }
    delete m_registry->atPut(kKcRxDynamicLinkerKey, m_startUpLinker);
    AfxSetDebugOutputSink(m_previousSink);
    SetEnvironment("KVX_TEST_HOOK", "");
    KvTestKernel::TearDown();
  }

  CString modulePath(PCXSTR fileName) const { return m_pluginFolder + u"\\" + fileName; }

  //! True when some debug text starts with `prefix` and ends with `suffix`.
  bool debugSaid(const CString& prefix, const CString& suffix) const {
    for (const CString& text : m_debug) {
      if (text.Left(prefix.GetLength()) == prefix && text.Right(suffix.GetLength()) == suffix) {
        return true;
      }
    }
    return false;
  }

  KcRxDictionary* m_registry = nullptr;
  KcRxDynamicLinkerImp* m_linker = nullptr;  // owned by the registry
  KcRxObject* m_startUpLinker = nullptr;     // the registry's loader before the test, put back after it
  std::vector<CString> m_debug;
  AfxDebugOutputSink m_previousSink;
  CString m_programFolder;
  CString m_pluginFolder;
};

// Changes the current folder for its lifetime.
class CurrentFolder {
 public:
  explicit CurrentFolder(const CString& folder) : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(FsPath(folder));
  }
  ~CurrentFolder() { std::filesystem::current_path(m_previous); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path m_previous;
};

// --- Name completion.

TEST(DynamicLinkerNameTest, CompletesNamesWithoutADotAndUpperCasesEverything) {
  const std::u16string longest(KcRxDynamicLinkerImp::kMaxModuleNameLength - 4, u'a');
  const std::u16string tooLong = longest + u"a";
  const struct {
    const char* label;
    std::u16string name;
    bool ok;
    std::u16string completed;
  } cases[] = {
      {"plain name", u"KvEdit", true, u"KVEDIT52.KVX"},
      {"lower case", u"showcase", true, u"SHOWCASE52.KVX"},
      {"name with a dot", u"KvEdit.kvx", true, u"KVEDIT.KVX"},
      {"other extension", u"Tool.dll", true, u"TOOL.DLL"},
      {"folder without dots", u"c:\\Plug\\KvEdit", true, u"C:\\PLUG\\KVEDIT52.KVX"},
      {"dot only in the folder", u"c:\\v1.2\\KvEdit", true, u"C:\\V1.2\\KVEDIT"},
      {"longest name", longest + u".kvx", true, std::u16string(longest.size(), u'A') + u".KVX"},
      {"longest after completion", tooLong.substr(0, tooLong.size() - 1), false, u""},
      {"too long", longest + u"x.kvx", false, u""},
      {"empty", u"", false, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CString completed(u"stale");
    EXPECT_EQ(KcRxDynamicLinkerImp::completeModuleName(c.name.c_str(), completed), c.ok);
    EXPECT_EQ(completed, CString(c.completed.c_str()));
  }
  CString completed(u"stale");
  EXPECT_FALSE(KcRxDynamicLinkerImp::completeModuleName(nullptr, completed));
  EXPECT_TRUE(completed.IsEmpty());
}

// --- Loading and unloading.

TEST_F(DynamicLinkerTest, LoadsByCompletedNameFromTheSearchPathOnce) {
  Kv::SetSearchPath(m_pluginFolder);
  ASSERT_TRUE(m_linker->loadModule(u"TestPlugin", false, false));

  ASSERT_EQ(g_recorder.calls.size(), 1u);
  const Call load = g_recorder.calls[0];
  EXPECT_EQ(load.module, "TESTPLUGIN52");
  EXPECT_EQ(load.message, kLoadModule);
  EXPECT_EQ(load.lockedOnEntry, 1);
  EXPECT_TRUE(load.entryIsOwn);
  ASSERT_NE(load.packet, nullptr);
  EXPECT_NE(load.packet->hModule, nullptr);
  EXPECT_TRUE(IsInMemory(modulePath(u"TESTPLUGIN52.KVX")));

  // The table key is the completed, upper-cased file name.
  for (PCXSTR name : {u"TestPlugin", u"testplugin", u"TESTPLUGIN52.KVX", u"TestPlugin52.kvx"}) {
    EXPECT_TRUE(m_linker->isModuleLoaded(name)) << CString(name).ToUtf8().GetString();
  }
  EXPECT_FALSE(m_linker->isModuleLoaded(u"TestPlugin.kvx"));
  EXPECT_FALSE(m_linker->isModuleLoaded(u"TestPluginB"));

  // A second load, under any spelling of the same key, sends nothing.
  EXPECT_TRUE(m_linker->loadModule(u"TESTPLUGIN52.kvx", true, true));
  EXPECT_EQ(g_recorder.calls.size(), 1u);

  EXPECT_TRUE(m_linker->unloadModule(u"testPlugin", false));
  EXPECT_EQ(g_recorder.modulesGot(kUnloadModule), std::vector<std::string>{"TESTPLUGIN52"});
  EXPECT_EQ(g_recorder.calls.back().packet, load.packet);
  EXPECT_FALSE(m_linker->isModuleLoaded(u"TestPlugin"));
  EXPECT_FALSE(IsInMemory(modulePath(u"TESTPLUGIN52.KVX")));
  EXPECT_TRUE(m_debug.empty());
}

TEST_F(DynamicLinkerTest, LooksInTheSearchPathThenTheLibraryFolder) {
  // The plug-in folder is neither the kernel's default search folder nor the library folder.
  EXPECT_FALSE(m_linker->loadModule(u"TestPlugin", false, false));
  EXPECT_TRUE(g_recorder.calls.empty());
  EXPECT_TRUE(debugSaid(u"\n GetSearchFilePath 加载失败:", u"TESTPLUGIN52.KVX"));

  // A copy of the module beside the library.
  const CString besideLibrary = Kv::GetDllPath() + u"\\TESTPLUGIN52.KVX";
  std::filesystem::copy_file(FsPath(modulePath(u"TESTPLUGIN52.KVX")), FsPath(besideLibrary),
                             std::filesystem::copy_options::overwrite_existing);
  const std::filesystem::path emptyFolder = std::filesystem::temp_directory_path() / "kvarx_dl_empty";
  std::filesystem::create_directories(emptyFolder);

  // The search path comes first ...
  Kv::SetSearchPath(m_pluginFolder);
  ASSERT_TRUE(m_linker->loadModule(u"TestPlugin", false, false));
  EXPECT_TRUE(IsInMemory(modulePath(u"TESTPLUGIN52.KVX")));
  EXPECT_FALSE(IsInMemory(besideLibrary));
  EXPECT_TRUE(m_linker->unloadModule(u"TestPlugin", false));
  // ... and the library folder serves when the search path does not hold the module.
  Kv::SetSearchPath(FromFsPath(emptyFolder));
  ASSERT_TRUE(m_linker->loadModule(u"TestPlugin", false, false));
  EXPECT_TRUE(IsInMemory(besideLibrary));
  EXPECT_TRUE(m_linker->unloadModule(u"TestPlugin", false));
  EXPECT_EQ(g_recorder.modulesGot(kLoadModule).size(), 2u);

  std::filesystem::remove(FsPath(besideLibrary));
  std::filesystem::remove_all(emptyFolder);
}

TEST_F(DynamicLinkerTest, NameWithAFolderIsLookedForThereOnlyAndKeyedByFileName) {
  // The whole name is upper-cased, so the folder is named relative to the current one, where its
  // upper-case spelling exists on every file system.
  const CurrentFolder inProgramFolder(m_programFolder);
  const CString given = CString(u"" KV_ARX_TEST_PLUGIN_FOLDER) + u"\\TestPlugin";
  ASSERT_TRUE(m_linker->loadModule(given, false, false));
  EXPECT_EQ(g_recorder.modulesGot(kLoadModule), std::vector<std::string>{"TESTPLUGIN52"});
  EXPECT_TRUE(m_linker->isModuleLoaded(u"TestPlugin"));
  EXPECT_FALSE(m_linker->isModuleLoaded(given));
  // Unloading is not split at the folder: the name with the folder finds nothing.
  EXPECT_TRUE(m_linker->unloadModule(given, false));
  EXPECT_TRUE(m_linker->isModuleLoaded(u"TestPlugin"));
  EXPECT_TRUE(g_recorder.modulesGot(kUnloadModule).empty());

  // A folder that does not hold the module: the search path is not consulted.
  Kv::SetSearchPath(m_pluginFolder);
  EXPECT_FALSE(m_linker->loadModule(u"Elsewhere\\TestPluginB", false, false));
  EXPECT_FALSE(m_linker->isModuleLoaded(u"TestPluginB"));
#if defined(_WIN32)
  // The usual form on Windows: a full path.
  EXPECT_TRUE(m_linker->loadModule(m_pluginFolder + u"\\TestPluginB", false, false));
  EXPECT_TRUE(m_linker->isModuleLoaded(u"TestPluginB"));
#endif
}

TEST_F(DynamicLinkerTest, RefusedLoadIsUndone) {
  Kv::SetSearchPath(m_pluginFolder);
  g_recorder.answers[{"TESTPLUGIN52", kLoadModule}] = 3;
  EXPECT_FALSE(m_linker->loadModule(u"TestPlugin", false, false));
  EXPECT_EQ(g_recorder.modulesGot(kLoadModule), std::vector<std::string>{"TESTPLUGIN52"});
  EXPECT_TRUE(g_recorder.modulesGot(kUnloadModule).empty());
  EXPECT_FALSE(m_linker->isModuleLoaded(u"TestPlugin"));
  EXPECT_FALSE(IsInMemory(modulePath(u"TESTPLUGIN52.KVX")));
  EXPECT_TRUE(debugSaid(u"pEntryFun 加载失败:", u"TESTPLUGIN52.KVX"));

  // Once the module accepts, it loads with a new message 1.
  g_recorder.answers.clear();
  EXPECT_TRUE(m_linker->loadModule(u"TestPlugin", false, false));
  EXPECT_EQ(g_recorder.modulesGot(kLoadModule).size(), 2u);
}

TEST_F(DynamicLinkerTest, RefusedUnloadKeepsTheModule) {
  Kv::SetSearchPath(m_pluginFolder);
  ASSERT_TRUE(m_linker->loadModule(u"TestPlugin", false, false));
  g_recorder.answers[{"TESTPLUGIN52", kUnloadModule}] = 1;
  EXPECT_FALSE(m_linker->unloadModule(u"TestPlugin", false));
  EXPECT_TRUE(m_linker->isModuleLoaded(u"TestPlugin"));
  EXPECT_TRUE(IsInMemory(modulePath(u"TESTPLUGIN52.KVX")));

  g_recorder.answers.clear();
  EXPECT_TRUE(m_linker->unloadModule(u"TestPlugin", false));
  EXPECT_EQ(g_recorder.modulesGot(kUnloadModule).size(), 2u);
  EXPECT_FALSE(m_linker->isModuleLoaded(u"TestPlugin"));
  EXPECT_FALSE(IsInMemory(modulePath(u"TESTPLUGIN52.KVX")));
}

TEST_F(DynamicLinkerTest, FilesThatAreNoModulesAreFreedAndReported) {
  Kv::SetSearchPath(m_pluginFolder);
  EXPECT_FALSE(m_linker->loadModule(u"NoEntry", false, false));
  EXPECT_FALSE(m_linker->isModuleLoaded(u"NoEntry"));
  EXPECT_FALSE(IsInMemory(modulePath(u"NOENTRY52.KVX")));
  EXPECT_TRUE(debugSaid(u"\n acrxEntryPoint 加载失败:", u"NOENTRY52.KVX"));

  // A file that is not a library at all.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kvarx_dl_test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "JUNK52.KVX") << "not a library";
  Kv::SetSearchPath(FromFsPath(folder));
  EXPECT_FALSE(m_linker->loadModule(u"Junk", false, false));
  EXPECT_FALSE(m_linker->isModuleLoaded(u"Junk"));
  EXPECT_TRUE(debugSaid(u"\n LoadLibrary 加载失败:", u"JUNK52.KVX"));
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(g_recorder.calls.empty());
}

TEST_F(DynamicLinkerTest, UnusableNamesAreRefusedEverywhere) {
  const std::u16string overlong(KcRxDynamicLinkerImp::kMaxModuleNameLength + 1, u'x');
  Kv::SetSearchPath(m_pluginFolder);
  for (PCXSTR name : {static_cast<PCXSTR>(nullptr), u"", overlong.c_str(), u"Folder.v1\\"}) {
    SCOPED_TRACE(name ? CString(name).Left(20).ToUtf8().GetString() : "null");
    EXPECT_FALSE(m_linker->loadModule(name, false, false));
    EXPECT_FALSE(m_linker->isModuleLoaded(name));
    EXPECT_FALSE(m_linker->isModuleLocked(name));
  }
  EXPECT_FALSE(m_linker->unloadModule(nullptr, false));
  EXPECT_FALSE(m_linker->unloadModule(u"", false));
  EXPECT_FALSE(m_linker->unloadModule(overlong.c_str(), false));
  // A well-formed name that is not loaded is simply gone already.
  EXPECT_TRUE(m_linker->unloadModule(u"NeverLoaded", false));
  EXPECT_TRUE(g_recorder.calls.empty());
}

// --- Shutdown.

TEST_F(DynamicLinkerTest, ShutdownSendsUnloadOnceToEachThenFreesAll) {
  Kv::SetSearchPath(m_pluginFolder);
  ASSERT_TRUE(m_linker->loadModule(u"TestPluginB", false, false));
  ASSERT_TRUE(m_linker->loadModule(u"TestPlugin", false, false));
  g_recorder.answers[{"TESTPLUGINB52", kUnloadModule}] = 1;  // ignored at shutdown
  KcRxDynamicLinkerImpEvent::registerStaticReactor();
  KcRxDynamicLinkerImpEvent::registerStaticReactor();

  Kv::SystemEventManager()->FireSystemDestroyStarted();
  const std::vector<std::string> keyOrder{"TESTPLUGIN52", "TESTPLUGINB52"};
  EXPECT_EQ(g_recorder.modulesGot(kUnloadModule), keyOrder);
  EXPECT_TRUE(m_linker->isModuleLoaded(u"TestPlugin"));
  EXPECT_TRUE(IsInMemory(modulePath(u"TESTPLUGINB52.KVX")));

  Kv::SystemEventManager()->FireSystemDestroyed();
  EXPECT_EQ(g_recorder.modulesGot(kUnloadModule), keyOrder);
  EXPECT_EQ(g_recorder.calls.size(), 4u);
  EXPECT_FALSE(m_linker->isModuleLoaded(u"TestPlugin"));
  EXPECT_FALSE(m_linker->isModuleLoaded(u"TestPluginB"));
  EXPECT_FALSE(IsInMemory(modulePath(u"TESTPLUGIN52.KVX")));
  EXPECT_FALSE(IsInMemory(modulePath(u"TESTPLUGINB52.KVX")));
}

TEST_F(DynamicLinkerTest, ShutdownIgnoresARegistryEntryThatIsNoLoader) {
  Kv::SetSearchPath(m_pluginFolder);
  ASSERT_TRUE(m_linker->loadModule(u"TestPlugin", false, false));
  KcRxObject* loader = m_registry->atPut(kKcRxDynamicLinkerKey, new KcRxDictionary());
  KcRxDynamicLinkerImpEvent::registerStaticReactor();
  Kv::SystemEventManager()->FireSystemDestroyStarted();
  Kv::SystemEventManager()->FireSystemDestroyed();
  EXPECT_EQ(g_recorder.calls.size(), 1u);
  EXPECT_TRUE(m_linker->isModuleLoaded(u"TestPlugin"));
  delete m_registry->atPut(kKcRxDynamicLinkerKey, loader);
}

// --- Lock flag.

TEST_F(DynamicLinkerTest, LockFlagFollowsLockAndUnlock) {
  Kv::SetSearchPath(m_pluginFolder);
  g_recorder.unlockOnLoad = true;  // as plug-ins do with their own packet
  ASSERT_TRUE(m_linker->loadModule(u"TestPlugin", false, false));
  ASSERT_EQ(g_recorder.calls.size(), 1u);
  KcRxAppPacket* packet = g_recorder.calls[0].packet;
  EXPECT_EQ(g_recorder.calls[0].lockedOnEntry, 1);
  EXPECT_FALSE(m_linker->isModuleLocked(u"TestPlugin"));

  EXPECT_TRUE(m_linker->lockModule(packet));
  EXPECT_TRUE(m_linker->isModuleLocked(u"testplugin"));
  EXPECT_EQ(packet->bLocked, 1);
  EXPECT_TRUE(m_linker->unlockModule(packet));
  EXPECT_FALSE(m_linker->isModuleLocked(u"TESTPLUGIN52.KVX"));
  EXPECT_FALSE(m_linker->lockModule(nullptr));
  EXPECT_FALSE(m_linker->unlockModule(nullptr));
  EXPECT_FALSE(m_linker->isModuleLocked(u"TestPluginB"));

  // The flag does not hold the module back.
  EXPECT_TRUE(m_linker->lockModule(packet));
  EXPECT_TRUE(m_linker->unloadModule(u"TestPlugin", false));
  EXPECT_FALSE(m_linker->isModuleLocked(u"TestPlugin"));
}

// --- The global functions and the class.

TEST_F(DynamicLinkerTest, GlobalFunctionsUseTheRegisteredLoaderOnly) {
  Kv::SetSearchPath(m_pluginFolder);
  EXPECT_TRUE(Kv::kcrxLoadModule(u"TestPlugin", false, false));
  EXPECT_TRUE(m_linker->isModuleLoaded(u"TestPlugin"));
  EXPECT_TRUE(Kv::kcrxUnloadModule(u"TestPlugin", false));
  EXPECT_FALSE(m_linker->isModuleLoaded(u"TestPlugin"));

  // An entry of another class is no loader, and neither is a missing one.
  KcRxObject* loader = m_registry->atPut(kKcRxDynamicLinkerKey, new KcRxDictionary());
  EXPECT_FALSE(Kv::kcrxLoadModule(u"TestPlugin", false, false));
  EXPECT_FALSE(Kv::kcrxUnloadModule(u"TestPlugin", false));
  delete m_registry->atPut(kKcRxDynamicLinkerKey, nullptr);
  EXPECT_FALSE(Kv::kcrxLoadModule(u"TestPlugin", false, false));
  EXPECT_FALSE(Kv::kcrxUnloadModule(u"NeverLoaded", false));
  EXPECT_EQ(g_recorder.modulesGot(kLoadModule).size(), 1u);
  m_registry->atPut(kKcRxDynamicLinkerKey, loader);
}

TEST_F(DynamicLinkerTest, LoaderClassAndReservedOperations) {
  KcRxObject* entry = m_registry->at(u"DynamicLinker");
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->isA(), nullptr);
  EXPECT_EQ(CString(entry->isA()->name()), CString(u"KcRxDynamicLinkerImp"));
  EXPECT_EQ(KcRxDynamicLinker::cast(entry), m_linker);
  KcRxObject plain;
  EXPECT_EQ(KcRxDynamicLinker::cast(&plain), nullptr);

  KcRxDynamicLinker& linker = *m_linker;
  int data = 0;
  void* p = &data;
  linker.reservedAction1(p);
  linker.reservedAction2(p);
  linker.reservedAction3(p, p);
  EXPECT_EQ(linker.reservedCount1(p, p), 0);
  EXPECT_EQ(linker.reservedCount2(p, p), 0);
  EXPECT_EQ(linker.reservedCount3(), 0);
  EXPECT_EQ(linker.reservedCount4(), 0);
  EXPECT_FALSE(linker.reservedQuery1(p));
  EXPECT_FALSE(linker.reservedQuery2(p, p, p, p));
  EXPECT_FALSE(linker.reservedQuery3(p, p));
  EXPECT_FALSE(linker.reservedQuery4(p));
  EXPECT_FALSE(linker.reservedQuery5(p));
  EXPECT_FALSE(linker.reservedQuery6(p));
  EXPECT_FALSE(linker.reservedQuery7(p));
  EXPECT_EQ(data, 0);
}

}  // namespace
