// The runtime's life cycle, the static module list, the dynamic linker and the service dictionary.
#include "kit/OdRxDynamicLinker.h"

#include "KitTestSupport.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdError.h"
#include "kit/OdRxClass.h"
#include "kit/OdRxInit.h"
#include "kit/OdRxModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// RecordingModule appends to this list and SetUp clears it. The shutdown in TearDown may still add
// entries after a test's last check, and they are gone before the next test starts.
std::vector<std::string> g_events;  // "init:<name>", "uninit:<name>"
std::vector<std::u16string> g_traces;

// The event text is built from moduleName(), so the module must have its name before initApp runs.
// A module loaded as KitTestFirst.drx leaves "init:KitTestFirst.drx".
class RecordingModule : public OdRxModule {
 public:
  void initApp() override { g_events.push_back("init:" + narrow(moduleName())); }
  void uninitApp() override { g_events.push_back("uninit:" + narrow(moduleName())); }

 private:
  static std::string narrow(const OdString& text) { return text.toUtf8().c_str(); }
};

// The exception leaves initApp in the middle of a load, which lets a test check that the linker
// passes the error on and keeps no half-started module.
class FailingModule : public OdRxModule {
 public:
  void initApp() override { throw OdError(eNotApplicable); }
};

OdRxModule* newRecordingModule() { return new RecordingModule; }
OdRxModule* newFailingModule() { return new FailingModule; }

// The runtime is started and stopped by the tests themselves here.
class RxModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    g_traces.clear();
    // The lambda has no captures because g_traces sits at namespace scope. Each entry is a copy of
    // the text, so it stays readable after the trace call returns.
    odSetTraceFunc([](const OdChar* text) { g_traces.emplace_back(text); });
  }
  void TearDown() override {
    // Some tests have already shut the runtime down when this runs, so a repeated odrxUninitialize
    // must do no harm. The trace function is reset last, so it is still in place during the
    // shutdown.
    odrxUninitialize();
    odSetTraceFunc(nullptr);
  }
};

TEST_F(RxModuleTest, InitializeTwiceIsRefusedAndUninitializeDropsTheRegistries) {
  odrxInitialize(nullptr);
  ASSERT_FALSE(odrxClassDictionary().isNull());
  try {
    odrxInitialize(nullptr);
    FAIL() << "a second odrxInitialize must throw";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eDuplicateKey);
  }
  // The refused second call must not damage the first: the runtime is still up and its class
  // dictionary still filled.
  EXPECT_TRUE(odrxIsInitialized());
  EXPECT_TRUE(odrxClassDictionary()->has(u"OdRxDictionary"));

  odrxUninitialize();
  EXPECT_TRUE(odrxClassDictionary().isNull());
  EXPECT_TRUE(odrxServiceDictionary().isNull());
  EXPECT_EQ(OdRxObject::desc(), nullptr);
  try {
    odrxDynamicLinker()->loadModule(u"KitTestAnything");
    FAIL() << "the linker is gone";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNullObjectPointer);
  }
  odrxInitialize(nullptr);  // a new cycle starts clean
  EXPECT_NE(OdRxObject::desc(), nullptr);
}

TEST_F(RxModuleTest, OnlyEnabledKnownModulesLoadOnceAndUnloadInReverseOrder) {
  odrxRegisterModuleFactory(u"KitTestFirst.drx", &newRecordingModule);
  odrxRegisterModuleFactory(u"KitTestSecond", &newRecordingModule);
  odrxRegisterModuleFactory(u"KitTestFailing", &newFailingModule);
  odrxInitialize(nullptr);
  OdRxDynamicLinkerPtr linker = odrxDynamicLinker();

  // Known but not yet enabled.
  EXPECT_TRUE(linker->loadModule(u"KitTestFirst.drx", true).isNull());
  try {
    // The second argument picks how a failed load is reported: true gave a null pointer above,
    // false throws eCantOpenFile.
    linker->loadModule(u"KitTestFirst.drx", false);
    FAIL() << "a module that is not enabled must not load";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eCantOpenFile);
  }

  // An unknown name costs one trace line and does not stop the names after it from being enabled.
  // KitTestSecond, listed behind it, loads below.
  odrxEnableStaticModules({u"KitTestFirst.drx", u"KitTestUnknown", u"KitTestSecond", u"KitTestFailing"});
  ASSERT_EQ(g_traces.size(), 1u);  // one line for the unknown name, none for the others
  EXPECT_NE(g_traces[0].find(u"KitTestUnknown"), std::u16string::npos);
  EXPECT_TRUE(linker->loadModule(u"KitTestUnknown", true).isNull());

  OdRxModulePtr first = linker->loadModule(u"KitTestFirst.drx", false);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first->moduleName(), OdString(u"KitTestFirst.drx"));
  EXPECT_EQ(linker->loadModule(u"kittestfirst.DRX").get(), first.get());  // loaded once, any case
  OdRxModulePtr second = linker->loadModule(u"KitTestSecond");
  ASSERT_FALSE(second.isNull());

  try {
    linker->loadModule(u"KitTestFailing");
    FAIL() << "the initApp error passes through";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNotApplicable);
  }
  // A module whose initApp threw must not stay in the linker, or a later caller would get one that
  // was never set up.
  EXPECT_TRUE(linker->getModule(u"KitTestFailing").isNull());

  EXPECT_TRUE(linker->unloadModule(u"KitTestFirst.drx"));
  // The first call returned true and ran uninitApp at once, although `first` still holds a
  // reference. Now nothing is loaded under this name, so the answer is false.
  EXPECT_FALSE(linker->unloadModule(u"KitTestFirst.drx"));
  linker->loadModule(u"KitTestFirst.drx");  // loads again, now after the second
  odrxUninitialize();
  // Shutdown unloads in reverse order of the current loads. The order is Second, then First again,
  // so First goes before Second. The repeated load in another case adds no second init.
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"init:KitTestFirst.drx", "init:KitTestSecond", "uninit:KitTestFirst.drx",
                                      "init:KitTestFirst.drx", "uninit:KitTestFirst.drx", "uninit:KitTestSecond"}));
}

TEST_F(RxModuleTest, ModulesMarkedForInitializationLoadWithTheRuntime) {
  // With true as the third argument odrxInitialize loads the module itself, with no enabling and
  // no loadModule call.
  odrxRegisterModuleFactory(u"KitTestDatabase", &newRecordingModule, true);
  odrxInitialize(nullptr);
  EXPECT_EQ(g_events, std::vector<std::string>{"init:KitTestDatabase"});
  EXPECT_FALSE(odrxDynamicLinker()->getModule(u"KitTestDatabase").isNull());
  odrxUninitialize();
  EXPECT_EQ(g_events.back(), "uninit:KitTestDatabase");
  // The registration outlasts odrxUninitialize, so the name is registered again with the flag off.
  // Otherwise the next odrxInitialize in this process would load the module too.
  odrxRegisterModuleFactory(u"KitTestDatabase", &newRecordingModule, false);  // keep later cycles clean
}

TEST_F(RxModuleTest, ServiceDictionaryHoldsServicesUntilRemovedOrShutDown) {
  odrxInitialize(nullptr);
  OdRxModulePtr crypt(new RecordingModule);  // any kit object will do
  odrxServiceDictionary()->putAt(u"OdCrypt", crypt.get());
  // One reference belongs to `crypt` and one to the dictionary.
  EXPECT_EQ(crypt->numRefs(), 2);
  EXPECT_EQ(odrxServiceDictionary()->getAt(u"OdCrypt").get(), crypt.get());
  // The pointer returned by remove is a temporary that dies with this statement, so the count is
  // back to 1 on the next line.
  EXPECT_EQ(odrxServiceDictionary()->remove(u"OdCrypt").get(), crypt.get());
  EXPECT_EQ(crypt->numRefs(), 1);

  odrxServiceDictionary()->putAt(u"OdCrypt", crypt.get());
  odrxUninitialize();
  EXPECT_EQ(crypt->numRefs(), 1);  // shutdown dropped the dictionary's reference
}

}  // namespace
