// The facade's UI-shell members on real windows: the Show functions hide and show the panels of a
// created control and its view takes or gives back their room; rulers and the scroll bar show by the
// process-wide choice and narrow the view; toolbar and menu calls reach the bar managers, whose bars
// show, hide and lay the frame out again; the dock area switches its panels, also from a child
// control into its parent's area.
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoShellApi_p.h"
#include "control/window/CCmdChildDlg.h"
#include "control/window/CKvDockbarManager.h"
#include "control/window/CKvMenuBarManager.h"
#include "control/window/CLayoutControl.h"
#include "control/window/COcxDoc.h"
#include "control/window/CTarvoStatusBar.h"
#include "control/window/CToolBarManager.h"
#include "control/window/KvBarCommands.h"
#include "control/window/KvControlShell.h"
#include "control/window/KvPopMenuBarManager.h"
#include "control/window/KvRulerManager.h"
#include "control/window/KvScrollManager.h"
#include "control/window/KvShellPanels.h"
#include "control/window/win/TarvoResizingDialog.h"
#include "tests/control/window/PanelTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/document/KvViewArx.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "base/KvProcessFiles.h"

#include "afx/cmdbars/CKvToolBar.h"
#include "afx/cmdbars/KvCommandBars.h"
#include "afx/cmdbars/KvControl.h"
#include "afx/cmdbars/KvDialogBase.h"
#include "afx/cmdbars/KvMenuBar.h"
#include "afx/test/win/LoopbackHttpServer.h"
#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

//! Dock panels made from an empty child template in memory.
class ShellApiPanelA : public KvDockbarBaseDialog {
  DECLARE_DYNCREATE(ShellApiPanelA)

 public:
  ShellApiPanelA() : KvDockbarBaseDialog(0, nullptr) {}
  void createDockbar(CWnd* host) override {
    alignas(4) WORD words[16] = {};
    auto* t = reinterpret_cast<DLGTEMPLATE*>(words);
    t->style = WS_CHILD | DS_CONTROL;
    t->cx = 50;
    t->cy = 50;
    CreateIndirect(t, host);
  }
};
IMPLEMENT_DYNCREATE(ShellApiPanelA, KvDockbarBaseDialog)

class ShellApiPanelB : public ShellApiPanelA {
  DECLARE_DYNCREATE(ShellApiPanelB)
};
IMPLEMENT_DYNCREATE(ShellApiPanelB, ShellApiPanelA)

namespace shellwindowstest {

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

void WriteRows(const CString& path, std::initializer_list<const char*> rows) {
  std::ofstream out(kvtest::FsPath(path), std::ios::binary);
  for (const char* row : rows) {
    out << row << "\r\n";
  }
}

//! The context-menu manager whose open menu a timer closes.
KvPopMenuBarManager* s_closing = nullptr;
//! The screen position of the open context menu the timer found.
POINT s_popupAt{-1, -1};

//! The names of the files in the temporary folder.
std::set<std::filesystem::path> TemporaryFiles() {
  std::set<std::filesystem::path> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(kvtest::FsPath(Kv::GetTempPathW()), ignored)) {
    names.insert(entry.path().filename());
  }
  return names;
}

//! The rulers' or scroll bar's place in the control's layout: they take their strips of the room
//! left for the view.
class StripPanel : public COcxDlgPanel {
 public:
  StripPanel(std::function<bool()> shown, std::function<bool()> window, std::function<void(RECT&)> take)
      : m_shown(std::move(shown)), m_window(std::move(window)), m_take(std::move(take)) {}
  bool IsPanelShown() const override { return m_shown(); }
  bool HasPanelWindow() const override { return m_window(); }
  void ShowPanel(bool /*show*/) override {}
  RECT GetPanelWindowRect() const override { return RECT{}; }
  int GetPanelExtent() const override { return 0; }
  void SetPanelExtent(int /*extent*/) override {}
  void PlacePanel(const RECT& /*rect*/) override {}
  void TakeStrips(RECT& rest) override { m_take(rest); }

 private:
  std::function<bool()> m_shown;
  std::function<bool()> m_window;
  std::function<void(RECT&)> m_take;
};

class TarvoShellWindowsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    TarvoData& data = Tarvo52::Data();
    m_savedBytes = {data.m_showCommandWindow, data.m_showStatusBar, data.m_showModelBar, data.m_showToolBars,
                    data.m_showMenuBar};
    m_savedFlags = {data.m_showScroll, data.m_showRuler};
    m_savedRulerMode = data.m_rulerMode;
    data.m_showScroll = false;
    Kv::kcedRegCmds()->addCommand(u"SHELLAPITEST", u"SHELLCMD", u"SHELLCMD", 0, [] {});
    m_control = Tarvo::CreateTarvo(m_host.Parent(), CRect(0, 0, 640, 480),
                                   COcxDlg::kShowCommandLine | COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
    ASSERT_NE(m_control, nullptr);
    PumpPanels(30);
  }
  void TearDown() override {
    TarvoShellSeams::SetParentOf(nullptr);
    m_toolBars.reset();
    m_menuBar.reset();
    m_barHost.reset();
    if (m_control != nullptr) {
      m_control->SetPanel(kRulerPanel, nullptr);
      m_control->SetPanel(kScrollBarPanel, nullptr);
      Tarvo::FreeTarvoMem(m_control);
    }
    Kv::kcedRegCmds()->removeGroup(u"SHELLAPITEST");
    TarvoData& data = Tarvo52::Data();
    data.m_showCommandWindow = m_savedBytes[0];
    data.m_showStatusBar = m_savedBytes[1];
    data.m_showModelBar = m_savedBytes[2];
    data.m_showToolBars = m_savedBytes[3];
    data.m_showMenuBar = m_savedBytes[4];
    data.m_showScroll = m_savedFlags[0];
    data.m_showRuler = m_savedFlags[1];
    data.m_rulerMode = m_savedRulerMode;
    PanelTest::TearDown();
  }
  HWND Wnd() const { return m_control->GetSafeHwnd(); }
  CWnd* ControlWnd() const { return CWnd::FromHandle(Wnd()); }
  RECT ViewRect() const { return RectIn(Wnd(), m_control->GetOcxDoc()->ViewArx()->GetSafeHwnd()); }
  HWND Line() const { return m_control->GetShell()->GetCommandLine()->GetSafeHwnd(); }
  HWND Status() const { return m_control->GetShell()->GetStatusBar()->GetSafeHwnd(); }
  HWND Tabs() const { return m_control->GetOcxDoc()->GetLayoutControl()->GetSafeHwnd(); }

  //! A window with command bars standing in for the control window's bars, whose managers are
  //! entered for the control; the room the bars leave goes to a content child.
  class BarHost : public KvDialogBase<CWnd> {
   public:
    enum : UINT { kContentId = 0x4711 };
    bool Open() {
      if (!CreateEx(0, AfxRegisterWndClass(0), u"Bars", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                    CRect(0, 0, 640, 400), nullptr, 0) ||
          !InitCommandBars()) {
        return false;
      }
      GetCommandBars()->EnableDocking();
      return content.Create(u"STATIC", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, kContentId) != FALSE;
    }
    RECT ContentRect() const { return RectIn(m_hWnd, content.GetSafeHwnd()); }
    //! Counts the command-UI refreshes the children receive.
    int refreshes = 0;
    CWnd content;

   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_SIZE) {
        const LRESULT result = KvDialogBase<CWnd>::WindowProc(message, wParam, lParam);
        RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, kContentId);
        return result;
      }
      return KvDialogBase<CWnd>::WindowProc(message, wParam, lParam);
    }
  };

  //! Toolbar and menu-bar managers on a bar host, entered for the control.
  void MakeBarManagers(const CString& menuFile) {
    m_barHost = std::make_unique<BarHost>();
    ASSERT_TRUE(m_barHost->Open());
    KvBarsSite& site = m_site;
    site.window = m_barHost.get();
    site.commandBars = m_barHost->GetCommandBars();
    site.document = m_control->GetOcxDoc();
    KvBarCommands::ToolBarIds().Reset();
    KvBarCommands::MenuBarIds().Reset();
    m_toolBars = std::make_unique<CToolBarManager>();
    m_toolBars->SetToolBarFiles(u"__none.kvt");
    m_toolBars->Init(site, 1);
    KvShellPanels::Enter(m_control, m_toolBars.get());
    if (!menuFile.IsEmpty()) {
      m_menuBar = std::make_unique<CKvMenuBarManager>();
      m_menuBar->SetMenuFile(menuFile.GetString());
      ASSERT_EQ(m_menuBar->Init(site, 1), 1);
      KvShellPanels::Enter(m_control, m_menuBar.get());
    }
  }

  COcxDlg* m_control = nullptr;
  std::array<std::uint8_t, 5> m_savedBytes{};
  std::array<bool, 2> m_savedFlags{};
  int m_savedRulerMode = 0;
  KvBarsSite m_site;
  std::unique_ptr<BarHost> m_barHost;
  std::unique_ptr<CToolBarManager> m_toolBars;
  std::unique_ptr<CKvMenuBarManager> m_menuBar;
  kvtest::ScratchFolder m_folder{Kv::GetTempPathW() + u"kv-shell-windows-test"};
};

TEST_F(TarvoShellWindowsTest, ShowFunctionsHideAndShowThePanelsAndTheViewTakesTheirRoom) {
  const RECT view = ViewRect();
  const int statusH = Height(RectIn(Wnd(), Status()));
  const int tabsH = Height(RectIn(Wnd(), Tabs()));
  const int lineH = m_control->GetCommandLineHeight();
  ASSERT_GT(statusH, 10);
  ASSERT_GT(tabsH, 10);
  ASSERT_EQ(Describe(view), Describe(RECT{0, 0, 640, 480 - statusH - lineH - tabsH}));
  struct Row {
    const char* name;
    void (*show)(COcxDlg*, int);
    HWND panel;
    int room;
  } const rows[] = {
      {"command line", Tarvo::ShowCommandWindow, Line(), lineH},
      {"layout tabs", Tarvo::ShowModelBar, Tabs(), tabsH},
      {"status bar", Tarvo::ShowStatusBar, Status(), statusH},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.show(nullptr, 0);
    EXPECT_TRUE(::IsWindowVisible(row.panel)) << "a null control sets the default only";
    row.show(m_control, 0);
    EXPECT_FALSE(::IsWindowVisible(row.panel));
    EXPECT_EQ(Describe(ViewRect()), Describe(RECT{0, 0, 640, view.bottom + row.room}));
    row.show(m_control, 1);
    EXPECT_TRUE(::IsWindowVisible(row.panel));
    EXPECT_EQ(Describe(ViewRect()), Describe(view));
    row.show(nullptr, 1);
  }
}

TEST_F(TarvoShellWindowsTest, RulersShowByTheProcessWideChoiceAndTheViewMakesRoom) {
  KvRulerManager rulers(m_control);
  RECT room = m_control->GetClientRect();
  rulers.CreateRulers(ControlWnd(), room, false);
  StripPanel panel([&] { return rulers.IsShown(); }, [&] { return rulers.GetVerticalRuler() != nullptr; },
                   [&](RECT& rest) { rulers.LayoutRulers(rest); });
  m_control->SetPanel(kRulerPanel, &panel);
  const RECT view = ViewRect();
  const int s = KvRulerManager::kRulerSize;
  struct Row {
    int mode;
    bool horizontal;
    bool vertical;
    RECT view;
  } const rows[] = {
      {0, true, true, RECT{s, s, view.right, view.bottom}},
      {1, true, false, RECT{0, s, view.right, view.bottom}},
      {2, false, true, RECT{s, 0, view.right, view.bottom}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    Tarvo::ShowRulerWindow(nullptr, false, row.mode);
    // The control's `which` is not used: the process-wide choice decides.
    Tarvo::ShowRulerWindow(m_control, true, row.mode == 2 ? 1 : 2);
    EXPECT_EQ(::IsWindowVisible(rulers.GetHorizontalRuler()) != FALSE, row.horizontal);
    EXPECT_EQ(::IsWindowVisible(rulers.GetVerticalRuler()) != FALSE, row.vertical);
    EXPECT_EQ(Describe(ViewRect()), Describe(row.view));
    Tarvo::ShowRulerWindow(m_control, false, 0);
    EXPECT_FALSE(::IsWindowVisible(rulers.GetHorizontalRuler()));
    EXPECT_FALSE(::IsWindowVisible(rulers.GetVerticalRuler()));
    EXPECT_EQ(Describe(ViewRect()), Describe(view));
  }
}

TEST_F(TarvoShellWindowsTest, TheScrollBarShowsAtTheRightOfTheView) {
  KvScrollManager scroll(m_control);
  scroll.CreateScrollBars(ControlWnd());
  ASSERT_NE(scroll.GetDialog(), nullptr);
  StripPanel panel([&] { return scroll.IsShown(); }, [&] { return scroll.GetDialog() != nullptr; },
                   [&](RECT& rest) { scroll.LayoutScrollBars(rest); });
  m_control->SetPanel(kScrollBarPanel, &panel);
  m_control->RecalcLayout();
  const RECT view = ViewRect();
  ASSERT_FALSE(::IsWindowVisible(scroll.GetDialog()));
  Tarvo::ShowScrollWindow(m_control, 1);
  EXPECT_TRUE(::IsWindowVisible(scroll.GetDialog()));
  const RECT narrowed{view.left, view.top, view.right - KvScrollManager::kWidth, view.bottom};
  EXPECT_EQ(Describe(ViewRect()), Describe(narrowed));
  EXPECT_EQ(RectIn(Wnd(), scroll.GetDialog()).left, narrowed.right);
  Tarvo::ShowScrollWindow(nullptr, 0);
  EXPECT_TRUE(::IsWindowVisible(scroll.GetDialog())) << "a null control sets the default only";
  Tarvo::ShowScrollWindow(m_control, 0);
  EXPECT_FALSE(::IsWindowVisible(scroll.GetDialog()));
  EXPECT_EQ(Describe(ViewRect()), Describe(view));
}

TEST_F(TarvoShellWindowsTest, ToolBarCallsReachTheManagerAndTheFrameIsLaidOutAgain) {
  MakeBarManagers(CString());
  const CString file = m_folder.file(u"draw.kvt");
  WriteRows(file,
            {"\"TarvoToolBarFile\" \"\" \"\" \"top\" \"Draw\"", "\"Line\" \"\" \"Line\"", "\"Arc\" \"\" \"Arc\""});
  ASSERT_EQ(Tarvo::LoadToolBar(m_control, file, 1), 1);
  CKvToolBar* bar = m_toolBars->FindToolBar(u"DRAW")->toolbar;
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(::IsWindowVisible(bar->GetSafeHwnd()));
  const RECT barRect = RectIn(m_barHost->GetSafeHwnd(), bar->GetSafeHwnd());
  ASSERT_GT(Height(barRect), 10);
  EXPECT_EQ(m_barHost->ContentRect().top, barRect.bottom) << "the bar takes its strip of the frame";

  // Hidden by name in another letter case (a null control: the active document's): the frame gives
  // the strip back.
  EXPECT_EQ(Tarvo::ShowToolBar(nullptr, u"draw", 0), 1);
  EXPECT_FALSE(::IsWindowVisible(bar->GetSafeHwnd()));
  EXPECT_EQ(m_barHost->ContentRect().top, 0);
  Tarvo::ShowToolBars(m_control, 1);
  EXPECT_TRUE(::IsWindowVisible(bar->GetSafeHwnd()));
  EXPECT_EQ(m_barHost->ContentRect().top, barRect.bottom);

  // Buttons: a null list hides every button of the bar; a toolbar not found changes nothing.
  KvControls* controls = bar->GetControls();
  ASSERT_EQ(controls->GetCount(), 2);
  EXPECT_EQ(Tarvo::HideToolBarControl(m_control, L"NONE", nullptr, 1, 1), 0);
  EXPECT_TRUE(controls->GetAt(0)->IsVisible());
  EXPECT_EQ(Tarvo::HideToolBarControl(m_control, L"Draw", nullptr, 1, 1), 1);
  EXPECT_FALSE(controls->GetAt(0)->IsVisible());
  EXPECT_FALSE(controls->GetAt(1)->IsVisible());
  EXPECT_EQ(Tarvo::HideToolBarControl(m_control, L"Draw", L"Arc", 0, 1), 1);
  EXPECT_FALSE(controls->GetAt(0)->IsVisible());
  EXPECT_TRUE(controls->GetAt(1)->IsVisible());
  EXPECT_EQ(Tarvo::SetToolBarControlSeparator(m_control, L"Draw", L"Arc", 1, 1), 1);
  EXPECT_TRUE(controls->GetAt(1)->GetBeginGroup());

  EXPECT_EQ(Tarvo::UnLoadToolBar(nullptr, u"DRAW"), 1);
  EXPECT_EQ(m_toolBars->FindToolBar(u"DRAW"), nullptr);
  EXPECT_EQ(m_barHost->ContentRect().top, 0) << "the removed bar's strip comes back";
}

TEST_F(TarvoShellWindowsTest, EnablingAButtonRefreshesTheBarsOnlyWhenItsStateChanges) {
  MakeBarManagers(CString());
  const CString file = m_folder.file(u"edit.kvt");
  WriteRows(file, {"\"TarvoToolBarFile\" \"\" \"\" \"top\" \"Edit\"", "\"Move\" \"\" \"Move\""});
  ASSERT_EQ(Tarvo::LoadToolBar(m_control, file, 1), 1);
  // A child of the bar host counts the command-UI refreshes sent to the descendants.
  struct Counter : CWnd {
    int count = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == 0x0363) {
        ++count;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } counter;
  ASSERT_TRUE(counter.Create(u"STATIC", u"", WS_CHILD, CRect(0, 0, 5, 5), m_barHost.get(), 0x4712));
  Tarvo::EnableToolBarControl(m_control, L"Move", 1);
  EXPECT_EQ(counter.count, 0) << "already enabled";
  Tarvo::EnableToolBarControl(m_control, L"Move", 0);
  EXPECT_EQ(counter.count, 1);
  Tarvo::EnableToolBarControl(m_control, L"Move", 0);
  EXPECT_EQ(counter.count, 1);
  counter.DestroyWindow();
}

TEST_F(TarvoShellWindowsTest, MenuCallsReachTheMenuBar) {
  const CString menu = m_folder.file(u"shell.mnu");
  WriteRows(menu, {"\"TarvoMenuBarFile\" \"\" \"\" \"\" \"\"", "\"POPMENUS\" \"File\"", "\"Open\" \"ShellCmd\"",
                   "\"POPMENUE\"", "\"POPMENUS\" \"Help\"", "\"About\" \"ShellCmd\"", "\"POPMENUE\""});
  MakeBarManagers(menu);
  KvMenuBar* bar = m_barHost->GetCommandBars()->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(::IsWindowVisible(bar->GetSafeHwnd()));
  const int top = m_barHost->ContentRect().top;
  ASSERT_GT(top, 0);

  EXPECT_EQ(Tarvo::HideMenuBarControl(nullptr, L"Help", 1), 0) << "the control is required";
  EXPECT_EQ(Tarvo::HideMenuBarControl(m_control, L"Help", 1), 1);
  EXPECT_FALSE(bar->GetControls()->GetAt(1)->IsVisible());
  EXPECT_EQ(Tarvo::HideMenuBarControl(m_control, L"Nothing", 1), 0) << "nothing changed";

  Tarvo::ShowMenuBar(m_control, 0);
  EXPECT_FALSE(::IsWindowVisible(bar->GetSafeHwnd()));
  EXPECT_EQ(m_barHost->ContentRect().top, 0);
  Tarvo::ShowMenuBar(m_control, 1);
  EXPECT_TRUE(::IsWindowVisible(bar->GetSafeHwnd()));
  EXPECT_EQ(m_barHost->ContentRect().top, top);

  // The item bound to a command is disabled through the facade; a null control reaches nothing.
  bool enabled = false;
  ASSERT_EQ(m_menuBar->QueryCommandUI(7024, enabled), 1);
  ASSERT_TRUE(enabled);
  Tarvo::EnableMenuBarControl(nullptr, L"Open", 0);
  m_menuBar->QueryCommandUI(7024, enabled);
  EXPECT_TRUE(enabled);
  Tarvo::EnableMenuBarControl(m_control, L"Open", 0);
  m_menuBar->QueryCommandUI(7024, enabled);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(Tarvo::ReLoadMenu(m_control, u""), 0);
  EXPECT_EQ(Tarvo::ReLoadMenu(m_control, menu), 1);
}

TEST_F(TarvoShellWindowsTest, TheDockAreaSwitchesItsPanelsAlsoFromAChildControl) {
  CKvDockbarManager dock(m_control);
  ASSERT_TRUE(dock.CreateDockbar(ControlWnd()));
  CRuntimeClass* a = RUNTIME_CLASS(ShellApiPanelA);
  CRuntimeClass* b = RUNTIME_CLASS(ShellApiPanelB);
  EXPECT_EQ(Tarvo::GetDockbarDialog(a, m_control), nullptr) << "not made yet";

  Tarvo::SwitchDockbarDialog(a, m_control);
  ASSERT_NE(Tarvo::GetDockbarDialog(a, m_control), nullptr);
  EXPECT_EQ(Tarvo::GetDockbarDialog(a, m_control)->getTarvo(), m_control) << "the panel knows its control";
  EXPECT_TRUE(::IsWindowVisible(dock.GetHostDialog()));
  EXPECT_TRUE(Tarvo::IsShowDockbarDialog(a, nullptr)) << "the active document's control";
  EXPECT_FALSE(Tarvo::IsShowDockbarDialog(b, m_control));
  EXPECT_EQ(Tarvo::GetDockbarDialog(nullptr, m_control), Tarvo::GetDockbarDialog(a, m_control));
  Tarvo::SwitchDockbarDialog(b, m_control);
  EXPECT_TRUE(Tarvo::IsShowDockbarDialog(b, m_control));
  EXPECT_FALSE(Tarvo::IsShowDockbarDialog(a, m_control));
  Tarvo::SwitchDockbarDialog(b, m_control);
  EXPECT_FALSE(::IsWindowVisible(dock.GetHostDialog())) << "the same class again hides it";
  EXPECT_FALSE(Tarvo::IsShowDockbarDialog(nullptr, m_control));

  // A disabled area refuses the switch.
  Tarvo::DisableDockbarDialog(m_control, true);
  Tarvo::SwitchDockbarDialog(a, m_control);
  EXPECT_FALSE(dock.IsShown());
  Tarvo::DisableDockbarDialog(m_control, false);

  // A child control without a dock area of its own opens panels in its parent's.
  static COcxDlg* parent;
  parent = m_control;
  TarvoShellSeams::SetParentOf([](COcxDlg*) { return parent; });
  COcxDlg* child = Tarvo::CreateTarvo(m_host.Parent(), CRect(0, 0, 200, 100), 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(child, nullptr);
  Tarvo::SwitchDockbarDialog(a, child);
  EXPECT_TRUE(Tarvo::IsShowDockbarDialog(a, m_control));
  Tarvo::HideDockbarDialog(m_control);
  EXPECT_FALSE(::IsWindowVisible(dock.GetHostDialog()));
  Tarvo::FreeTarvoMem(child);
}

TEST_F(TarvoShellWindowsTest, WebToolBarAndMenuFilesAreReadFromTemporaryFilesThatGoAfterwards) {
  afx::test::LoopbackHttpServer server;
  ASSERT_TRUE(server.running());
  server.route("/bars/web.kvt",
               {200, "\"TarvoToolBarFile\" \"\" \"\" \"top\" \"Web\"\r\n\"Run\" \"\" \"ShellCmd\"\r\n", "", true});
  server.route("/menus/ctx.mnu", {200,
                                  "\"TarvoMenuBarFile\"\r\n\"POPMENUS\" \"ctx\"\r\n\"Run\" \"ShellCmd\"\r\n"
                                  "\"POPMENUE\"\r\n",
                                  "", true});
  MakeBarManagers(CString());
  KvPopMenuBarManager popups;
  popups.Attach(m_site);
  KvShellPanels::Enter(m_control, &popups);
  const auto before = TemporaryFiles();

  ASSERT_EQ(Tarvo::LoadToolBar(m_control, server.base() + u"/bars/web.kvt", 1), 1);
  ASSERT_NE(m_toolBars->FindToolBar(u"WEB"), nullptr);
  EXPECT_TRUE(::IsWindowVisible(m_toolBars->FindToolBar(u"WEB")->toolbar->GetSafeHwnd()));
  EXPECT_EQ(Tarvo::LoadToolBar(m_control, server.base() + u"/bars/none.kvt", 1), 0);

  // The context menu opens where the view shows the drawing point (a timer notes where and closes
  // it) and keeps that point for the entity query.
  KvViewData* view = KvDisplay::GetViewData(m_control->GetOcxDoc()->DisplayHandle());
  ASSERT_NE(view, nullptr);
  const KcGePoint2d at = view->VpointToDpoint(KcGePoint2d(120, 90));
  s_closing = &popups;
  s_popupAt = POINT{-1, -1};
  const UINT_PTR closer = ::SetTimer(nullptr, 0, 60, [](HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND wnd, LPARAM) -> BOOL {
          if ((::GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0 || !::IsWindowVisible(wnd)) {
            return TRUE;
          }
          RECT r{};
          ::GetWindowRect(wnd, &r);
          s_popupAt = POINT{r.left, r.top};
          return FALSE;
        },
        0);
    s_closing->CloseTrackedPopups();
  });
  Tarvo::TrackPopupMenu(m_control, at.x, at.y, server.base() + u"/menus/ctx.mnu");
  ::KillTimer(nullptr, closer);
  const RECT viewOnScreen = m_control->GetViewScreenRect();
  EXPECT_NEAR(s_popupAt.x, viewOnScreen.left + 120, 1);
  EXPECT_NEAR(s_popupAt.y, viewOnScreen.top + 90, 1);
  EXPECT_TRUE(popups.HasMenu());
  EXPECT_TRUE(popups.IsPointPending());
  EXPECT_EQ(Tarvo::TrackPopupMenu(m_control, 10.0, 20.0, server.base() + u"/menus/none.mnu"), 0);

  EXPECT_EQ(TemporaryFiles(), before) << "no fetched file is left behind";
}

}  // namespace shellwindowstest
