// A control created by a host shows its panels around the view: the status bar along the bottom, the
// command line above it, the layout tabs above that and the view in what is left; hiding a panel
// gives its room back. The panels work in the created control: a command typed into its command line
// runs, its status bar follows the drawing's variables, a click on a layout tab switches the layout,
// and the host's status receivers hear the document's status face.
#include "control/api/COcxDlg.h"
#include "control/api/KvControlKv.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoDataFields.h"
#include "control/window/CCmdChildDlg.h"
#include "control/window/CCustomStatusBarDlg.h"
#include "control/window/CLayoutControl.h"
#include "control/window/COcxDoc.h"
#include "control/window/CStatusBarInformationManager.h"
#include "control/window/CTarvoStatusBar.h"
#include "control/window/KvControlShell.h"
#include "tests/control/window/PanelTestKit.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KvArxServices.h"

#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

//! A window's rectangle in the client coordinates of `parent`.
RECT RectIn(HWND parent, HWND wnd) {
  RECT r{};
  ::GetWindowRect(wnd, &r);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int Height(const RECT& r) { return r.bottom - r.top; }

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

int g_runs = 0;

class ControlShellWindowTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The host asks for the command line; the status bar and the layout tabs are the defaults.
    m_control =
        Tarvo::CreateTarvo(m_host.Parent(), CRect(0, 0, 640, 480), COcxDlg::kShowCommandLine, nullptr, nullptr, 0, 0);
    ASSERT_NE(m_control, nullptr);
    ASSERT_NE(m_control->GetShell(), nullptr);
    PumpPanels(50);
  }
  void TearDown() override {
    if (m_control != nullptr) {
      Tarvo::FreeTarvoMem(m_control);
    }
    Kv::kcedRegCmds()->removeGroup(u"SHELLWINDOWTEST");
    PanelTest::TearDown();
  }
  HWND Wnd() const { return m_control->GetSafeHwnd(); }
  COcxDoc* Doc() const { return m_control->GetOcxDoc(); }
  KvControlShell* Shell() const { return m_control->GetShell(); }
  HWND View() const { return Doc()->ViewArx()->GetSafeHwnd(); }
  HWND Line() const { return Shell()->GetCommandLine()->GetSafeHwnd(); }
  HWND Status() const { return Shell()->GetStatusBar()->GetSafeHwnd(); }
  HWND Tabs() const { return Doc()->GetLayoutControl()->GetSafeHwnd(); }

  COcxDlg* m_control = nullptr;
};

}  // namespace

TEST_F(ControlShellWindowTest, ThePanelsFrameTheViewAndAHiddenPanelGivesItsRoomBack) {
  RECT client{};
  ::GetClientRect(Wnd(), &client);
  ASSERT_EQ(client.right, 640);
  ASSERT_EQ(client.bottom, 480);
  for (const HWND panel : {Line(), Status(), Tabs()}) {
    ASSERT_TRUE(::IsWindow(panel));
    EXPECT_TRUE(::IsWindowVisible(panel));
    EXPECT_EQ(::GetParent(panel), Wnd());
  }
  // From the bottom: the status bar, the command line with its 4-pixel bar above it, the tabs, the
  // view; each spans the whole width and touches the next.
  const RECT status = RectIn(Wnd(), Status());
  const RECT line = RectIn(Wnd(), Line());
  const RECT tabs = RectIn(Wnd(), Tabs());
  const RECT view = RectIn(Wnd(), View());
  const int statusH = Height(status);
  const int lineH = m_control->GetCommandLineHeight();
  const int tabsH = Height(tabs);
  ASSERT_GT(statusH, 10);
  ASSERT_GT(tabsH, 10);
  EXPECT_EQ(tabsH, Doc()->GetLayoutControl()->GetTabHeight() + 1) << "the tab window and a line";
  const RECT wantStatus{0, 480 - statusH, 640, 480};
  const RECT wantLine{0, 480 - statusH - lineH + CCmdChildDlg::kSplitterThickness, 640, 480 - statusH};
  const RECT wantTabs{0, 480 - statusH - lineH - tabsH, 640, 480 - statusH - lineH};
  const RECT wantView{0, 0, 640, 480 - statusH - lineH - tabsH};
  EXPECT_EQ(Describe(status), Describe(wantStatus));
  EXPECT_EQ(Describe(line), Describe(wantLine));
  EXPECT_EQ(Describe(tabs), Describe(wantTabs));
  EXPECT_EQ(Describe(view), Describe(wantView));

  // Hidden panels give their room back, one after the other, until the view fills the control.
  m_control->ShowCommandWindow(false);
  EXPECT_FALSE(::IsWindowVisible(Line()));
  EXPECT_EQ(Describe(RectIn(Wnd(), View())), Describe(RECT{0, 0, 640, 480 - statusH - tabsH}));
  EXPECT_EQ(RectIn(Wnd(), Tabs()).bottom, 480 - statusH);
  m_control->ShowModelBar(false);
  EXPECT_FALSE(::IsWindowVisible(Tabs()));
  EXPECT_EQ(Describe(RectIn(Wnd(), View())), Describe(RECT{0, 0, 640, 480 - statusH}));
  m_control->ShowStatusBar(false);
  EXPECT_FALSE(::IsWindowVisible(Status()));
  EXPECT_EQ(Describe(RectIn(Wnd(), View())), Describe(client));

  // And back, after a resize of the control.
  m_control->ShowCommandWindow(true);
  m_control->ShowStatusBar(true);
  ::MoveWindow(Wnd(), 0, 0, 600, 400, TRUE);
  EXPECT_EQ(Describe(RectIn(Wnd(), View())), Describe(RECT{0, 0, 600, 400 - statusH - lineH}));
  EXPECT_EQ(Describe(RectIn(Wnd(), Status())), Describe(RECT{0, 400 - statusH, 600, 400}));
}

TEST_F(ControlShellWindowTest, TheCustomStatusBarTakesItsStripAboveTheCommandLine) {
  std::uint8_t& customDefault = TarvoDataFields::Get().m_showCustomStatusBar;
  const std::uint8_t was = std::exchange(customDefault, std::uint8_t{1});
  COcxDlg* control =
      Tarvo::CreateTarvo(m_host.Parent(), CRect(0, 0, 500, 400), COcxDlg::kShowCommandLine, nullptr, nullptr, 0, 0);
  customDefault = was;
  ASSERT_NE(control, nullptr);
  CCustomStatusBarDlg* custom = control->GetShell()->GetCustomStatusBar();
  ASSERT_NE(custom, nullptr);
  ASSERT_TRUE(::IsWindowVisible(custom->GetSafeHwnd()));
  const HWND wnd = control->GetSafeHwnd();
  const RECT status = RectIn(wnd, control->GetShell()->GetStatusBar()->GetSafeHwnd());
  const RECT bar = RectIn(wnd, custom->GetSafeHwnd());
  const RECT tabs = RectIn(wnd, control->GetOcxDoc()->GetLayoutControl()->GetSafeHwnd());
  const RECT view = RectIn(wnd, control->GetOcxDoc()->ViewArx()->GetSafeHwnd());
  const int lineTop = status.top - control->GetCommandLineHeight();
  EXPECT_EQ(Height(bar), custom->GetHeight());
  EXPECT_EQ(Describe(bar), Describe(RECT{0, lineTop - Height(bar), 500, lineTop}));
  EXPECT_EQ(tabs.bottom, bar.top);
  EXPECT_EQ(Describe(view), Describe(RECT{0, 0, 500, tabs.top}));
  Tarvo::FreeTarvoMem(control);
}

TEST_F(ControlShellWindowTest, ACommandTypedIntoTheCommandLineRuns) {
  Kv::kcedRegCmds()->addCommand(u"SHELLWINDOWTEST", u"COUNTED", u"COUNTED", 0, [] { ++g_runs; });
  g_runs = 0;
  const HWND input = ::GetDlgItem(Line(), CCmdChildDlg::kInputId);
  ASSERT_NE(input, nullptr);
  for (const char c : std::string("counted")) {
    ::SendMessageW(input, WM_CHAR, static_cast<WPARAM>(c), 1);
  }
  EXPECT_EQ(Doc()->GetCmdFace()->GetCmdText(), CString(u"counted"));
  ::PostMessageW(input, WM_KEYDOWN, VK_RETURN, 1);
  ::PostMessageW(input, WM_KEYUP, VK_RETURN, 0xC0000001);
  PumpPanels(50);
  EXPECT_EQ(g_runs, 1);
  EXPECT_NE(Shell()->GetCommandLine()->GetHistoryText().Find(u"counted"), -1) << "echoed in the history";
}

TEST_F(ControlShellWindowTest, TheStatusBarFollowsTheDrawingsVariablesAndTogglesThem) {
  CTarvoStatusBar* bar = Shell()->GetStatusBar();
  KvDabebaseSystemVariable* vars = Doc()->DataBase()->GetImp()->SysVar();
  std::int32_t ortho = -1;
  vars->GetSysVar(u"ORTHOMODE", ortho);
  ASSERT_GE(ortho, 0);
  EXPECT_EQ(bar->IsPaneChecked(CTarvoStatusBar::kOrthoButton), ortho != 0);
  // A change made elsewhere reaches the pane through the document's reactor.
  vars->SetSysVar(u"ORTHOMODE", ortho == 0 ? 1 : 0, true);
  EXPECT_EQ(bar->IsPaneChecked(CTarvoStatusBar::kOrthoButton), ortho == 0);
  // The pane's command, sent to the control window as a click does, toggles the variable back.
  ::SendMessageW(Wnd(), WM_COMMAND, CTarvoStatusBar::kOrthoButton, 0);
  std::int32_t now = -1;
  vars->GetSysVar(u"ORTHOMODE", now);
  EXPECT_EQ(now != 0, ortho != 0);
  EXPECT_EQ(bar->IsPaneChecked(CTarvoStatusBar::kOrthoButton), ortho != 0);
}

namespace {

void SwitchLayoutOfActiveControl() {
  auto* doc = dynamic_cast<COcxDoc*>(Kv::ActiveDoc());
  if (doc != nullptr && doc->GetLayoutControl() != nullptr) {
    doc->GetLayoutControl()->SwitchToPendingLayout();
  }
}

CString CurrentLayout(COcxDoc* doc) {
  KcDbLayoutManager* manager = doc->Services()->layoutManager();
  KcDbObjectPointer<KcDbLayout> layout(manager->currentLayoutId(), KcDb::kForRead);
  const XCHAR* name = nullptr;
  return layout.openStatus() == Kcad::eOk && layout->getLayoutName(name) == Kcad::eOk ? CString(name) : CString();
}

}  // namespace

TEST_F(ControlShellWindowTest, AClickOnALayoutTabSwitchesTheLayout) {
  Kv::kcedRegCmds()->addCommand(u"SHELLWINDOWTEST", u"KvLayoutTablSelChange", u"KvLayoutTablSelChange", 0,
                                &SwitchLayoutOfActiveControl);
  AddLayout(*Doc()->DataBase(), u"Sheet");
  CLayoutControl* tabs = Doc()->GetLayoutControl();
  tabs->ReloadLayoutTabs();
  int sheet = -1;
  for (int i = 0; i < tabs->GetTabCount(); ++i) {
    sheet = tabs->GetTabStoredText(i) == CString(u"Sheet") ? i : sheet;
  }
  ASSERT_GT(sheet, 0);
  EXPECT_EQ(tabs->GetCurTab(), 0);
  // The tab control tells the control window, which hands the change to the layout tabs.
  tabs->ClickTab(sheet);
  PumpPanels(30);
  EXPECT_EQ(CurrentLayout(Doc()), CString(u"Sheet"));
  EXPECT_EQ(tabs->GetCurTab(), sheet);
  tabs->ClickTab(0);
  PumpPanels(30);
  EXPECT_EQ(CurrentLayout(Doc()).CompareNoCase(u"Model"), 0);
}

namespace {

class TextReceiver : public CStatusBarInformationReactor {
 public:
  void SetProgressBarText(const wchar_t* text) override {
    ++texts;
    last = text;
  }
  int texts = 0;
  std::wstring last;
};

}  // namespace

TEST_F(ControlShellWindowTest, TheHostsStatusReceiversHearTheDocumentOnceEach) {
  TextReceiver receiver;
  Tarvo::RegisterStatusBarInformationReactor(m_control, &receiver);
  Tarvo::RegisterStatusBarInformationReactor(m_control, &receiver);  // a second add is ignored
  Tarvo::RegisterStatusBarInformationReactor(nullptr, &receiver);
  CStatusBarInformationManager* relay = CStatusBarInformationManager::Of(Doc());
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(relay->GetCount(), 1);
  CInformationFace* face = Doc()->GetInformationFace();
  face->SetTipInfo(u"pick");
  face->Notify();
  EXPECT_EQ(receiver.texts, 1);
  EXPECT_EQ(receiver.last, L"pick");
  Tarvo::RemoveStatusBarInformationReactor(m_control, &receiver);
  EXPECT_EQ(relay->GetCount(), 0);
  face->Notify();
  EXPECT_EQ(receiver.texts, 1);
}
