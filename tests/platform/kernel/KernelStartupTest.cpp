// Kernel start and stop: static reactors registered while the program loads (before Kv::InitKernel)
// see the start-up events once each, in registration order; the callback object's life.
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelTesting.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/testkit/KvFakeIKernel.h"
#include "kernel/testkit/KvTestKernel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Three static reactors register with the event manager before main runs and append to one shared
// string, which is a function-local static so that it is constructed on first use. The first test
// fires the two start-up events around InitKernel and compares that string. The later tests use
// the fixture's kernel and check what process-wide state survives a second InitKernel,
// UnInitKernel or a reset.
std::string& StartupLog() {
  static std::string log;
  return log;
}

// Registers itself from a static constructor, as the drawing library's and the control core's
// reactors do while their modules load.
class StaticReactor : public KvSystemEventReactor {
 public:
  // The manager is given the address of this object, so a reactor must outlive any event fired to
  // it. The name pointer is stored uncopied, which suits the string literals used below.
  explicit StaticReactor(const char* name) : m_name(name) { Kv::SystemEventManager()->RegisterReactor(this); }
  void SystemInitStarted() override { StartupLog() += std::string(m_name) + ":started "; }
  void SystemInited() override { StartupLog() += std::string(m_name) + ":inited "; }

 private:
  const char* m_name;
};

// Statics in one source file are constructed in the order of their definitions, so this order
// fixes the registration order that the first test expects.
StaticReactor g_first("first");
StaticReactor g_second("second");
StaticReactor g_third("third");
// A second registration of the same object has no effect.
const bool g_registeredTwice = (Kv::SystemEventManager()->RegisterReactor(&g_second), true);

}  // namespace

TEST(KernelStartup, StaticReactorsSeeSystemInitedOnceInRegistrationOrder) {
  // The flag is true whatever the repeated registration did; reading it only shows that the
  // initializer ran. The proof that it had no effect is that "second" appears once per event in
  // the log.
  ASSERT_TRUE(g_registeredTwice);
  // Other tests in the same process may already have caused events, so the log starts empty here.
  StartupLog().clear();
  KvSystemEventManager* events = Kv::SystemEventManager();
  events->FireSystemInitStartedEvent();
  Kv::InitKernel(new KvFakeIKernel(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  events->FireSystemInitedEvent();
  Kv::UnInitKernel();
  EXPECT_EQ(StartupLog(), "first:started second:started third:started first:inited second:inited third:inited ");
}

using KernelLife = KvTestKernel;

TEST_F(KernelLife, LaterInitWithNullKeepsCallbackObjectAndOverlays) {
  KvDrawScaleBarFun scaleBar = [](CDC*, KvDisplay*) { return true; };
  int marker = 0;
  bool deleted = false;
  auto* fake = new KvFakeIKernel();
  // The fake reports its own destruction through this flag, which shows who owns the object after
  // InitKernel.
  fake->m_deletedFlag = &deleted;
  Kv::InitKernel(fake, &marker, nullptr, nullptr, nullptr, nullptr, nullptr, scaleBar);
  EXPECT_EQ(Kv::GetInitParam(0), &marker);

  // Null means "keep" for the callback object and the scale bar function, but the init parameters
  // are replaced, nulls included. Parameter 0 therefore loses the marker, while the sixth argument
  // arrives as parameter 4.
  Kv::InitKernel(nullptr, nullptr, nullptr, nullptr, nullptr, &marker, nullptr, nullptr);
  EXPECT_EQ(Kv::GetIKernel(), fake);
  EXPECT_EQ(Kv::GetDrawScaleBarFun(), scaleBar);
  EXPECT_EQ(Kv::GetInitParam(0), nullptr);
  EXPECT_EQ(Kv::GetInitParam(4), &marker);
  EXPECT_EQ(Kv::GetInitParam(5), nullptr);
  // An index below the range gives null instead of reading outside the parameters.
  EXPECT_EQ(Kv::GetInitParam(-1), nullptr);
  EXPECT_FALSE(deleted);

  // The kernel owns the callback object: UnInitKernel deletes it and clears the scale bar function
  // too.
  Kv::UnInitKernel();
  EXPECT_TRUE(deleted);
  EXPECT_EQ(Kv::GetIKernel(), nullptr);
  EXPECT_EQ(Kv::GetDrawScaleBarFun(), nullptr);
}

TEST_F(KernelLife, LanguageFallsBackWithoutCallbackObject) {
  FakeKernel()->SetLanguageText("ID_A", CString(u"Text A"));
  FakeKernel()->SetLanguageKeyText(CString(u"en"));
  EXPECT_EQ(Kv::GetLanguageString("ID_A", u"默认"), CString(u"Text A"));
  // A key the callback object does not know yields the caller's default text.
  EXPECT_EQ(Kv::GetLanguageString("ID_B", u"默认"), CString(u"默认"));
  EXPECT_EQ(Kv::GetLanguageKey(), CString(u"en"));

  Kv::UnInitKernel();
  EXPECT_EQ(Kv::GetLanguageString("ID_A", u"默认"), CString(u"默认"));
  // With no callback object and a null default the result is an empty string, so callers need no
  // null check.
  EXPECT_EQ(Kv::GetLanguageString("ID_A", nullptr), CString());
  EXPECT_EQ(Kv::GetLanguageString(nullptr, u"x"), CString(u"x"));
  EXPECT_EQ(Kv::GetLanguageKey(), CString(u"zh"));
}

TEST_F(KernelLife, SwitchesStartAtTheirDefaultsAndResetBetweenTests) {
  EXPECT_EQ(Kv::GetRunStatus(), 0);
  EXPECT_TRUE(Kv::GetIsUseTmpMessageCycle());
  EXPECT_TRUE(Kv::IsEnablePermanentTrySeh());
  EXPECT_TRUE(Kv::IsDrawCoord());
  EXPECT_TRUE(Kv::IsEableUserFastDrawRect());
  EXPECT_TRUE(Kv::IsMouseRButtonEnter());
  EXPECT_EQ(Kv::GetLayoutBkColor(), RGB(128, 128, 128));
  EXPECT_EQ(Kv::GetSelectColor(), RGB(0, 255, 255));
  EXPECT_EQ(Kv::CursorRectWidth(), 7);
  EXPECT_EQ(Kv::GripRectWdith(), 7);
  EXPECT_DOUBLE_EQ(Kv::GetArcDisplayDensity(), 100.0);
  EXPECT_DOUBLE_EQ(Kv::GetPrintLineWidthXs(), 1.0);
  EXPECT_EQ(Kv::GetTwinkeColor(), (std::vector<unsigned long>{RGB(255, 0, 0), RGB(255, 255, 0)}));
  EXPECT_EQ(Kv::GetMainWnd(), nullptr);

  Kv::SetRunStatus(Kv::kRuningAtIE);
  // Host kinds are bits that can be combined, and each query tests its own: Chrome and TarvoX
  // answer true here while PPAPI stays false.
  Kv::SetHostKind(Kv::kHostChrome | Kv::kHostTarvoX);
  EXPECT_TRUE(Kv::IsChrome());
  EXPECT_FALSE(Kv::IsChromePPAPI());
  EXPECT_TRUE(Kv::IsInTarvoX());
  Kv::SetSystemCodePage(950);
  EXPECT_EQ(Kv::SystemCodePage(), 950u);
  // The reset must undo the run status, host bits and code page set above, or they would leak into
  // later tests.
  KvKernelTesting::ResetProcessState();
  EXPECT_EQ(Kv::GetRunStatus(), 0);
  EXPECT_FALSE(Kv::IsChrome());
#if defined(_WIN32)
  EXPECT_EQ(Kv::SystemCodePage(), static_cast<unsigned>(GetACP()));
#else
  EXPECT_EQ(Kv::SystemCodePage(), 936u);
#endif
}

TEST_F(KernelLife, BuildInformation) {
  int major = 0;
  // Starting from -1 shows that the call really writes the minor version, since the expected value
  // is 0.
  int minor = -1;
  Kv::GetBulidVersion(major, minor);
  EXPECT_EQ(major, 52);
  EXPECT_EQ(minor, 0);
  EXPECT_EQ(Kv::GetBulidName(), CString(u"Tarvo"));
  Kv::SetBulidName(CString(u"Host"));
  // The new name must be visible through both getters and through GetBulidInformation below.
  EXPECT_EQ(CString(Kv::_GetBulidName()), CString(u"Host"));
  CString name, description, tag;
  Kv::GetBulidInformation(name, description, tag);
  EXPECT_EQ(name, CString(u"Host"));
  EXPECT_FALSE(description.IsEmpty());
  EXPECT_FALSE(tag.IsEmpty());
}
