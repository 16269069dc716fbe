// The panels of a control window made by its shell: each enters its layout slot, shown as the
// control's window-part bits and the process-wide defaults say; the view gets what the command line
// and the layout tabs leave, and a hidden panel gives its room back; the shell takes the control's
// status-bar and layout-tab jobs. The control itself gets no window here: the panels live in the
// test's host window (natively they are headless), so the layout is the arithmetic alone.
#include "control/window/KvControlShell.h"

#include "control/api/COcxDlg.h"
#include "control/api/KvControlKv.h"
#include "control/api/TarvoDataFields.h"
#include "control/window/CCustomStatusBarDlg.h"
#include "control/window/CKvDockbarManager.h"
#include "control/window/CLayoutControl.h"
#include "control/window/COcxDoc.h"
#include "control/window/CPropManager.h"
#include "tests/control/window/PanelTestKit.h"

#include "afx/test/AppFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

// Builds a control, a document and a shell, then compares the layout the control computes with
// rectangles worked out from the panel heights. Strips stack upwards from the bottom edge: command
// line, custom status bar if there is one, layout tabs, and the view takes what is left. The order
// of calls matters: CreateChild sets the window-part bits, the document is made on the control,
// the shell on both, and CreateTabs comes before CreatePanels. The shell's panels sit in slots of
// the control and leave them when the shell is destroyed, while the control's own side panels
// stay.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

using ControlShellTest = PanelTest;

TEST_F(ControlShellTest, ThePanelsTakeTheirStripsAndHidingOneGivesItsRoomBack) {
  const RECT client{0, 0, 800, 600};
  COcxDlg control;
  control.CreateChild(COcxDlg::kShowCommandLine | COcxDlg::kShowModelBar, 0, nullptr, client);
  COcxDoc doc(&control);
  {
    // The inner block ends the shell's life while the control and the document live on, so the
    // slots can be checked afterwards.
    KvControlShell shell(control, doc);
    shell.CreateTabs(m_host.Parent(), client);
    shell.CreatePanels(m_host.Parent());
    for (const COcxDlgPanelSlot slot : {kCommandLinePanel, kStatusBarPanel, kLayoutTabPanel}) {
      // Has to stop the test on null, because the next line and the checks after the loop use the
      // panel.
      ASSERT_NE(control.GetPanel(slot), nullptr) << slot;
      EXPECT_TRUE(control.GetPanel(slot)->HasPanelWindow()) << slot;
    }
    EXPECT_TRUE(control.GetPanel(kCommandLinePanel)->IsPanelShown());
    EXPECT_TRUE(control.GetPanel(kLayoutTabPanel)->IsPanelShown());
    // No bit for the status bar was passed to CreateChild, so the process-wide default is the
    // expected value.
    EXPECT_EQ(control.GetPanel(kStatusBarPanel)->IsPanelShown(), Kv::IsShowStatusBar());
    EXPECT_EQ(control.GetPanel(kDeskCommandPanel), nullptr) << "no text window unless switched on";

    // Heights are asked from the panels instead of written as numbers, so the checks hold whatever
    // size the panels choose.
    const int line = control.GetCommandLineHeight();
    // The tab strip is one unit taller than the tabs. With a line of 100 and tabs of 24 the strip
    // is 25 high and spans 475 to 500, and the view ends at 475.
    const int tabs = doc.GetLayoutControl()->GetTabHeight() + 1;
    COcxDlgLayout layout = control.ComputeLayout(client);
    EXPECT_TRUE(Same(layout.panels[kCommandLinePanel], RECT{0, 600 - line, 800, 600}));
    EXPECT_TRUE(Same(layout.panels[kLayoutTabPanel], RECT{0, 600 - line - tabs, 800, 600 - line}));
    EXPECT_TRUE(Same(layout.view, RECT{0, 0, 800, 600 - line - tabs}));

    control.ShowCommandWindow(false);
    EXPECT_FALSE(control.GetPanel(kCommandLinePanel)->IsPanelShown());
    // The layout is returned by value, so it has to be computed again after each change; the older
    // copy keeps its rectangles.
    layout = control.ComputeLayout(client);
    // The tabs now rest on the bottom edge, so only their strip is taken from the view.
    EXPECT_TRUE(Same(layout.view, RECT{0, 0, 800, 600 - tabs}));
    control.ShowModelBar(false);
    EXPECT_EQ(doc.GetLayoutControl()->GetShown(), 0);
    // With both strips gone the view must equal the client area exactly, so no other panel may
    // take room here.
    EXPECT_TRUE(Same(control.ComputeLayout(client).view, client));
  }
  // The command line, the status bars, the tabs and the text window are the shell's slots, and
  // each must be empty now that it is gone.
  for (const COcxDlgPanelSlot slot :
       {kCommandLinePanel, kStatusBarPanel, kCustomStatusPanel, kLayoutTabPanel, kDeskCommandPanel}) {
    EXPECT_EQ(control.GetPanel(slot), nullptr) << "the shell left slot " << slot;
  }
  // The side panels, rulers and scroll bar belong to the control's own managers, not to the shell.
  for (const COcxDlgPanelSlot slot : {kPropertyHostPanel, kDockBarPanel, kRulerPanel, kScrollBarPanel}) {
    EXPECT_NE(control.GetPanel(slot), nullptr) << slot;
  }
}

TEST_F(ControlShellTest, TheCustomStatusBarSitsBetweenTheCommandLineAndTheTabs) {
  // Held by reference because it is a process-wide default. The old value is kept for the end of
  // the test, and the 1 has to be in place before CreatePanels, which decides whether the bar is
  // made.
  std::uint8_t& customDefault = TarvoDataFields::Get().m_showCustomStatusBar;
  const std::uint8_t was = std::exchange(customDefault, std::uint8_t{1});
  const RECT client{0, 0, 800, 600};
  COcxDlg control;
  control.CreateChild(COcxDlg::kShowCommandLine | COcxDlg::kShowModelBar, 0, nullptr, client);
  COcxDoc doc(&control);
  {
    KvControlShell shell(control, doc);
    shell.CreateTabs(m_host.Parent(), client);
    shell.CreatePanels(m_host.Parent());
    ASSERT_NE(shell.GetCustomStatusBar(), nullptr);
    ASSERT_NE(control.GetPanel(kCustomStatusPanel), nullptr);
    EXPECT_TRUE(control.GetPanel(kCustomStatusPanel)->IsPanelShown());
    const int line = control.GetCommandLineHeight();
    const int bar = shell.GetCustomStatusBar()->GetHeight();
    const int tabs = doc.GetLayoutControl()->GetTabHeight() + 1;
    // A height of 0 would make the strip empty and the rectangle checks below would prove nothing.
    ASSERT_GT(bar, 0);
    const COcxDlgLayout layout = control.ComputeLayout(client);
    // With a line of 100, a bar of 20 and a tab strip of 25, the bar spans 480 to 500, the tabs
    // 455 to 480, and the view ends at 455.
    EXPECT_TRUE(Same(layout.panels[kCustomStatusPanel], RECT{0, 600 - line - bar, 800, 600 - line}));
    EXPECT_TRUE(Same(layout.panels[kLayoutTabPanel], RECT{0, 600 - line - bar - tabs, 800, 600 - line - bar}));
    EXPECT_TRUE(Same(layout.view, RECT{0, 0, 800, 600 - line - bar - tabs}));
    // The custom bar is not switched by itself here; hiding the status bar has to hide it too and
    // give back its height alone.
    control.ShowStatusBar(false);
    EXPECT_FALSE(control.GetPanel(kCustomStatusPanel)->IsPanelShown()) << "it follows the status bar";
    EXPECT_TRUE(Same(control.ComputeLayout(client).view, RECT{0, 0, 800, 600 - line - tabs}));
  }
  EXPECT_EQ(control.GetPanel(kCustomStatusPanel), nullptr);
  // Later tests in the same process read this default too.
  customDefault = was;
}

TEST_F(ControlShellTest, WithoutTheBitsTheCommandLineAndTheTabsStayHidden) {
  COcxDlg control;
  // No window-part bits at all, so whatever is shown comes from the process-wide defaults.
  control.CreateChild(0, 0, nullptr, RECT{0, 0, 400, 300});
  COcxDoc doc(&control);
  KvControlShell shell(control, doc);
  shell.CreateTabs(m_host.Parent(), RECT{0, 0, 400, 300});
  shell.CreatePanels(m_host.Parent());
  ASSERT_NE(control.GetPanel(kCommandLinePanel), nullptr);
  ASSERT_NE(control.GetPanel(kLayoutTabPanel), nullptr);
  // The panels are made even when they stay hidden. Their state is compared with the default and
  // not with false, because the default may show them without the bit.
  EXPECT_EQ(control.GetPanel(kCommandLinePanel)->IsPanelShown(), Kv::IsShowCommandWindow());
  EXPECT_EQ(control.GetPanel(kLayoutTabPanel)->IsPanelShown(), Kv::IsShowModleBar());
}

TEST_F(ControlShellTest, StatusPaneCommandsReachTheStatusBarAndTheTabsShowTheModel) {
  COcxDlg control;
  control.CreateChild(COcxDlg::kShowModelBar, 0, nullptr, RECT{0, 0, 800, 600});
  COcxDoc doc(&control);
  KvControlShell shell(control, doc);
  // The hooks connect the control to the shell; they are set before the pane commands below are
  // sent through the control.
  control.SetHooks(&shell);
  shell.CreateTabs(m_host.Parent(), RECT{0, 0, 800, 600});
  shell.CreatePanels(m_host.Parent());
  for (const unsigned id : {153u, 158u}) {
    bool before = false;
    // The result says whether the id is known, and the state comes back through the last argument.
    // An unknown id stops the test, as there would be no state to compare.
    ASSERT_TRUE(COcxDlg::GetStatusPaneCheck(id, doc.DataBase(), before));
    EXPECT_TRUE(control.OnStatusPaneCommand(id));
    // Starts out equal to the old state, so a second read that writes nothing makes the check
    // below fail.
    bool after = before;
    COcxDlg::GetStatusPaneCheck(id, doc.DataBase(), after);
    EXPECT_NE(after, before) << "the status bar toggled pane " << id;
  }
  shell.ReloadTabs();
  ASSERT_GE(doc.GetLayoutControl()->GetTabCount(), 1);
  EXPECT_EQ(doc.GetLayoutControl()->GetCurTab(), 0) << "the model tab";
}

TEST_F(ControlShellTest, TheControlsSidePanelsAreItsManagersFittedToItsWidthAndSavedWithTheirFloors) {
  afx::test::AppFixture app;
  // The width has to be in the profile before the control is constructed, since the property panel
  // already reports 400 before CreateChild.
  app.seed(u"Tarvo", u"PORPWIDTH", 400);
  COcxDlg control;
  CPropManager* props = control.GetPropManager();
  CKvDockbarManager* dock = control.GetDockbarManager();
  ASSERT_NE(props, nullptr);
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(control.GetPanel(kPropertyHostPanel)->GetPanelExtent(), 400);
  // No width was seeded for this panel, so it starts with its default.
  EXPECT_EQ(control.GetPanel(kDockBarPanel)->GetPanelExtent(), CKvDockbarManager::kDefaultWidth);
  EXPECT_TRUE(control.GetPanel(kPropertyHostPanel)->IsPanelDockedRight(false)) << "the panel's own side";
  // A control made 340 wide keeps at most 300 for each.
  control.CreateChild(0, 0, nullptr, RECT{0, 0, 340, 400});
  // The seeded 400 does not fit a control 340 wide and is cut to 300.
  EXPECT_EQ(props->GetWidth(), 300);
  EXPECT_EQ(dock->GetWidth(), 300);
  // 20 is below the smallest width that gets saved; the profile is expected to hold 150 below.
  dock->SetWidth(20);
  dock->SetDockedRight(false);
  // The argument is the opposite of the expected answer, so a panel that only handed it back would
  // fail.
  EXPECT_FALSE(control.GetPanel(kDockBarPanel)->IsPanelDockedRight(true));
  control.SaveLayoutProfile();
  // The fitted width replaces the seeded 400. The default of 0 would show a missing entry.
  EXPECT_EQ(app.app()->GetProfileInt(u"Tarvo", u"PORPWIDTH", 0), 300u);
  EXPECT_EQ(app.app()->GetProfileInt(u"Tarvo", u"DOCKBARMANAGER", 0), 150u);
  EXPECT_NE(control.GetToolBarManager(), nullptr);
  EXPECT_NE(control.GetMenuBarManager(), nullptr);
  EXPECT_NE(control.GetPopMenuBarManager(), nullptr);
  EXPECT_NE(control.GetRulerManager(), nullptr);
  EXPECT_NE(control.GetScrollManager(), nullptr);
  EXPECT_EQ(control.GetPropertyToolBarControl(), nullptr) << "made with the document";
}

}  // namespace
