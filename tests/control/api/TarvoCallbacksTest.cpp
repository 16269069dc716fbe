// The control core's callback objects for the kernel (IKernel) and the drawing library (IKvArx): the
// fixed slot order of both interfaces, and what the objects answer.
#include "control/api/COcxDlg.h"
#include "control/api/KernelInterface.h"
#include "control/api/TarvoEvents.h"
#include "control/api/TarvoIKvArx.h"
#include "control/commands/IntelliCmdDocData.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/document/KvResbuf.h"
#include "drawing/runtime/KvResultList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

//! The slot of a virtual member function: the Itanium C++ ABI (GCC on both targets) stores a pointer
//! to a virtual member as 1 + its byte offset in the table of virtual functions.
template <class M>
std::ptrdiff_t SlotOf(M member) {
  static_assert(sizeof(M) == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t words[2];
  std::memcpy(words, &member, sizeof words);
  EXPECT_EQ(words[0] % static_cast<std::ptrdiff_t>(sizeof(void*)), 1) << "not a virtual member";
  return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

TEST(TarvoCallbackSlots, IKernelKeepsItsSlotOrder) {
  const std::ptrdiff_t slots[] = {
      SlotOf(&IKernel::DrawViewToDC),        SlotOf(&IKernel::FetchWebFile),  SlotOf(&IKernel::FreeControl),
      SlotOf(&IKernel::GetCurrentCursor),    SlotOf(&IKernel::SetViewCursor), SlotOf(&IKernel::SetViewCursorByIndex),
      SlotOf(&IKernel::ClearSelection),      SlotOf(&IKernel::LanguageText),  SlotOf(&IKernel::LanguageKey),
      SlotOf(&IKernel::IgnoredNotification), SlotOf(&IKernel::DrawTwinkle),   SlotOf(&IKernel::AskWhetherToConvertTz),
      SlotOf(&IKernel::PostConvertTzEvent)};
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(std::size(slots)); ++i) {
    EXPECT_EQ(slots[i], i) << "operation " << i;
  }
  // The control's object overrides them in place.
  EXPECT_EQ(SlotOf(&KernelInterface::PostConvertTzEvent), 12);
}

TEST(TarvoCallbackSlots, IKvArxKeepsItsSlotOrder) {
  const std::ptrdiff_t slots[] = {SlotOf(&IKvArx::ExplodeTextToCurves),
                                  SlotOf(&IKvArx::IsSelectLockLayer),
                                  SlotOf(&IKvArx::LoadLinetype),
                                  SlotOf(&IKvArx::SetJigPopMenus),
                                  SlotOf(&IKvArx::ShowJigPopMenu),
                                  SlotOf(&IKvArx::ClearJigPopMenus),
                                  SlotOf(&IKvArx::DragGen),
                                  SlotOf(&IKvArx::AddGroupMembers),
                                  SlotOf(&IKvArx::IsTwinkleEntity),
                                  SlotOf(&IKvArx::ShowMessageBox),
                                  SlotOf(&IKvArx::FireCustomEvent),
                                  SlotOf(&IKvArx::IsPanRunning),
                                  SlotOf(&IKvArx::ShowCommandLine),
                                  SlotOf(&IKvArx::IsCommandLineShown),
                                  SlotOf(&IKvArx::IsJigHideCursor),
                                  SlotOf(&IKvArx::GetCurrentCursor),
                                  SlotOf(&IKvArx::SetViewCursor),
                                  SlotOf(&IKvArx::HideViewCursor)};
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(std::size(slots)); ++i) {
    EXPECT_EQ(slots[i], i) << "operation " << i;
  }
  EXPECT_EQ(SlotOf(&TarvoIKvArx::HideViewCursor), 17);
}

class HostSink : public ITarvoCustomEventBase {
 public:
  bool CallCustomEvent(COcxDlg* control, const wchar_t* eventName, KvResbuf* params, CString& result) override {
    lastControl = control;
    lastName = eventName;
    if (params && params->GetCount() == 2) {
      first = params->AtString(0);
      second = params->AtDouble(1);
    }
    result = u"host";
    return true;
  }
  void Register() { InitCallCustomEvent(this); }
  static void Unregister() { InitCallCustomEvent(nullptr); }

  COcxDlg* lastControl = nullptr;
  std::wstring lastName;
  CString first;
  double second = 0.0;
};

class TarvoCallbacksTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Tarvo52::Data().InitResources(nullptr);
  }
  void TearDown() override {
    HostSink::Unregister();
    Tarvo52::Data().m_customDeskCommandWindow = false;
    TarvoTestFixture::TearDown();
  }
  KernelInterface m_kernel;
  TarvoIKvArx m_arx;
};

TEST_F(TarvoCallbacksTest, HostEventsFromTheDrawingLibraryReachTheHostSinkWithTheirControl) {
  CString result = u"untouched";
  m_arx.FireCustomEvent(Doc(), u"Kv_CommandLineString", nullptr, result);
  EXPECT_EQ(result, CString(u"untouched")) << "no sink: nothing happens";

  HostSink sink;
  sink.Register();
  COcxDlg* control = Tarvo52::Data().m_instances->Alloc();
  control->SetDocument(Doc());
  resbuf* chain = Kv::kcutBuildList(1000, u"LINE", 1040, 2.5, 0);
  m_arx.FireCustomEvent(Doc(), u"Kv_CommandLineString", chain, result);
  EXPECT_EQ(sink.lastControl, control);
  EXPECT_EQ(sink.lastName, std::wstring(L"Kv_CommandLineString"));
  EXPECT_EQ(sink.first, CString(u"LINE"));
  EXPECT_EQ(sink.second, 2.5);
  EXPECT_EQ(result, CString(u"host"));
  // The chain stays the caller's, intact.
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(CString(chain->resval.rstring), CString(u"LINE"));
  Kv::kcutRelRb(chain);
}

TEST_F(TarvoCallbacksTest, FreeControlHandsTheActiveDocumentOnAndSparesStrangers) {
  COcxDlgObjectAlloc* instances = Tarvo52::Data().m_instances;
  COcxDlg* control = instances->Alloc();
  control->SetDocument(Doc());
  Kv::SetActiveDoc(Doc());
  EXPECT_EQ(m_kernel.FreeControl(Doc()), 1);
  EXPECT_EQ(instances->GetCount(), 0);
  EXPECT_EQ(Kv::ActiveDoc(), nullptr);
  EXPECT_EQ(m_kernel.FreeControl(Doc()), 1) << "a document without a control";
}

TEST_F(TarvoCallbacksTest, ViewCursorsFallBackToTheDocumentsDefault) {
  const HCURSOR own = reinterpret_cast<HCURSOR>(std::uintptr_t{0x51});
  const HCURSOR fallback = reinterpret_cast<HCURSOR>(std::uintptr_t{0x52});
  Doc()->SetDefaultCursor(fallback);
  m_kernel.SetViewCursor(Doc(), own);
  EXPECT_EQ(m_kernel.GetCurrentCursor(Doc()), own);
  EXPECT_EQ(m_arx.GetCurrentCursor(Doc()), own);
  for (unsigned index : {0u, 31u}) {
    m_kernel.SetViewCursor(Doc(), own);
    m_kernel.SetViewCursorByIndex(Doc(), index);
    EXPECT_EQ(Doc()->GetCurrentCursor(), fallback) << index;
  }
  // The jig hides only the default cursor.
  EXPECT_TRUE(m_arx.HideViewCursor(Doc()));
  EXPECT_EQ(Doc()->GetCurrentCursor(), nullptr);
  m_arx.SetViewCursor(Doc(), own);
  EXPECT_FALSE(m_arx.HideViewCursor(Doc()));
  EXPECT_EQ(Doc()->GetCurrentCursor(), own);
}

TEST_F(TarvoCallbacksTest, SwitchesAndTextsComeFromTheControlCore) {
  TarvoData& data = Tarvo52::Data();
  data.m_selectLockLayer = false;
  data.m_panRunning = true;
  EXPECT_FALSE(m_arx.IsSelectLockLayer());
  EXPECT_TRUE(m_arx.IsPanRunning());
  data.m_selectLockLayer = true;
  data.m_panRunning = false;

  EXPECT_EQ(m_kernel.LanguageText("Open", u"default"), nullptr) << "no language tables installed";
  TarvoStartupParts::Installed().languageText = [](const CString& key) -> PCXSTR {
    return key == u"打开" ? u"Open" : nullptr;
  };
  TarvoStartupParts::Installed().languageCode = [] { return CString(u"en"); };
  EXPECT_EQ(CString(m_kernel.LanguageText("\xB4\xF2\xBF\xAA", nullptr)), CString(u"Open"))
      << "the key is read in the ANSI code page (936)";
  CString code;
  EXPECT_EQ(m_kernel.LanguageKey(code), CString(u"en"));
  EXPECT_TRUE(m_kernel.AskWhetherToConvertTz());
  EXPECT_EQ(m_kernel.PostConvertTzEvent(nullptr, 1, 2), 1);
}

//! A panel that only keeps its shown flag; `window` says whether it has its window.
class FlagPanel : public COcxDlgPanel {
 public:
  explicit FlagPanel(bool window) : m_window(window) {}
  bool IsPanelShown() const override { return shown; }
  bool HasPanelWindow() const override { return m_window; }
  void ShowPanel(bool show) override { shown = show; }
  RECT GetPanelWindowRect() const override { return RECT{}; }
  int GetPanelExtent() const override { return 0; }
  void SetPanelExtent(int) override {}
  void PlacePanel(const RECT&) override {}
  bool shown = false;

 private:
  bool m_window;
};

// The command line a command or jig hides and restores: the control's command line, or its separate
// text window while the custom text window is on; without a control the default of new controls.
TEST_F(TarvoCallbacksTest, TheCommandLineShownAndAskedForIsTheControlsOwn) {
  TarvoData& data = Tarvo52::Data();
  m_arx.ShowCommandLine(nullptr, true);
  EXPECT_TRUE(data.m_showCommandWindow);
  EXPECT_FALSE(m_arx.IsCommandLineShown(nullptr));
  data.m_showCommandWindow = false;

  COcxDlg* control = data.m_instances->Alloc();
  control->SetDocument(Doc());
  FlagPanel line(true), text(true);
  control->SetPanel(kCommandLinePanel, &line);
  control->SetPanel(kDeskCommandPanel, &text);
  m_arx.ShowCommandLine(Doc(), true);
  EXPECT_TRUE(line.shown);
  EXPECT_FALSE(text.shown);
  EXPECT_TRUE(m_arx.IsCommandLineShown(Doc()));
  EXPECT_FALSE(data.m_showCommandWindow) << "a control's own command line, not the default";

  data.m_customDeskCommandWindow = true;
  EXPECT_FALSE(m_arx.IsCommandLineShown(Doc())) << "the text window is hidden";
  m_arx.ShowCommandLine(Doc(), true);
  EXPECT_TRUE(text.shown);
  EXPECT_TRUE(m_arx.IsCommandLineShown(Doc()));
  m_arx.ShowCommandLine(Doc(), false);
  EXPECT_FALSE(text.shown);
  EXPECT_TRUE(line.shown) << "the command line is left alone";
  // A text window without its window is not visible, whatever its flag.
  FlagPanel windowless(false);
  windowless.shown = true;
  control->SetPanel(kDeskCommandPanel, &windowless);
  EXPECT_FALSE(m_arx.IsCommandLineShown(Doc()));
  data.m_customDeskCommandWindow = false;

  m_arx.ShowCommandLine(Doc(), false);
  EXPECT_FALSE(line.shown);
  EXPECT_FALSE(m_arx.IsCommandLineShown(Doc()));
  control->SetPanel(kCommandLinePanel, nullptr);
  control->SetPanel(kDeskCommandPanel, nullptr);
}

// A jig hides the view's default cursor only while the left button pans without a command (the
// first-run pan makes the hand the default cursor).
TEST_F(TarvoCallbacksTest, AJigHidesTheCursorWhileTheFirstRunPanHoldsIt) {
  EXPECT_FALSE(m_arx.IsJigHideCursor(nullptr));
  COcxDlg* control = Tarvo52::Data().m_instances->Alloc();
  control->SetDocument(Doc());
  EXPECT_FALSE(m_arx.IsJigHideCursor(Doc()));
  EXPECT_EQ(IntelliCmdDocData::Find(Doc()), nullptr) << "asking makes no view tools";
  IntelliCmdDocData::Of(Doc())->SetFirstRunPan(1);
  EXPECT_TRUE(m_arx.IsJigHideCursor(Doc()));
  IntelliCmdDocData::Of(Doc())->SetFirstRunPan(0);
  EXPECT_FALSE(m_arx.IsJigHideCursor(Doc()));
  IntelliCmdDocData::Release(Doc());
}

}  // namespace
