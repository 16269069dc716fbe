// A control created by a host shows its panels around the view: the status bar along the bottom, the
// command line above it, the layout tabs above that and the view in what is left; hiding a panel
// gives its room back. The panels work in the created control: a command typed into its command line
// runs, its status bar follows the drawing's variables, a click on a layout tab switches the layout,
// and the host's status receivers hear the document's status face. The managed panels take their
// places too: the property window and the dock area at the side, rulers and scroll bar around the
// view, the bars of the menu and toolbar files on top; a clicked bar id runs from the control's timer,
// and the side panels' widths go to the profile when the control closes. The drawing library's and
// the kernel's ways into the control reach these panels: the command line a command hides and
// restores, keys typed elsewhere during a prompt, the editor's selection for the layer combo.
#include "control/api/COcxDlg.h"
#include "control/api/KvControlKv.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoDataFields.h"
#include "control/api/TarvoIKvArx.h"
#include "control/window/CCmdChildDlg.h"
#include "control/window/CCustomStatusBarDlg.h"
#include "control/window/CKvDockbarManager.h"
#include "control/window/CKvMenuBarManager.h"
#include "control/window/CLayoutControl.h"
#include "control/window/COcxDoc.h"
#include "control/window/CPropManager.h"
#include "control/window/CPropertyToolBarControl.h"
#include "control/window/CStatusBarInformationManager.h"
#include "control/window/CTarvoStatusBar.h"
#include "control/window/CToolBarManager.h"
#include "control/window/KvBarCommands.h"
#include "control/window/KvControlShell.h"
#include "control/window/KvPopMenuBarManager.h"
#include "control/window/KvRulerManager.h"
#include "control/window/KvScrollManager.h"
#include "tests/control/window/PanelTestKit.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KcEdJigPopMenus.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KvArxServices.h"

#include "base/KvProcessFiles.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewData.h"

#include "afx/cmdbars/CKvToolBar.h"
#include "afx/cmdbars/KvCommandBars.h"
#include "afx/test/AppFixture.h"
#include "afx/win/afxmenu.h"
#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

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
    m_control = Tarvo::CreateTarvo(m_host.Parent(), CRect(0, 0, 640, 480),
                                   COcxDlg::kShowCommandLine | COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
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
  COcxDlg* control = Tarvo::CreateTarvo(m_host.Parent(), CRect(0, 0, 500, 400),
                                        COcxDlg::kShowCommandLine | COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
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

namespace {

//! The process-wide ruler and scroll-bar switches on for one test.
class RulersAndScrollOn {
 public:
  RulersAndScrollOn() : m_ruler(Tarvo52::Data().m_showRuler), m_scroll(Tarvo52::Data().m_showScroll) {
    Tarvo52::Data().m_showRuler = true;
    Tarvo52::Data().m_showScroll = true;
    Tarvo52::Data().m_rulerMode = 0;
  }
  ~RulersAndScrollOn() {
    Tarvo52::Data().m_showRuler = m_ruler;
    Tarvo52::Data().m_showScroll = m_scroll;
  }
  RulersAndScrollOn(const RulersAndScrollOn&) = delete;
  RulersAndScrollOn& operator=(const RulersAndScrollOn&) = delete;

 private:
  bool m_ruler;
  bool m_scroll;
};

//! The active viewport record's centre.
KcGePoint3d ViewCentre(COcxDoc* doc) {
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(), KcDb::kForRead);
  return record.openStatus() == Kcad::eOk ? KcGePoint3d(record->centerPoint().x, record->centerPoint().y, 0)
                                          : KcGePoint3d(-1e300, -1e300, 0);
}

}  // namespace

TEST_F(ControlShellWindowTest, SidePanelsRulersAndTheScrollBarFrameTheView) {
  const RulersAndScrollOn on;
  COcxDlg* control = Tarvo::CreateTarvo(m_host.Parent(), CRect(0, 0, 760, 500),
                                        COcxDlg::kShowCommandLine | COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  const HWND wnd = control->GetSafeHwnd();
  CPropManager* props = control->GetPropManager();
  CKvDockbarManager* dock = control->GetDockbarManager();
  KvRulerManager* rulers = control->GetRulerManager();
  KvScrollManager* scroll = control->GetScrollManager();
  ASSERT_NE(props->GetHostDialog(), nullptr);
  ASSERT_NE(dock->GetHostDialog(), nullptr);
  ASSERT_NE(rulers->GetHorizontalRuler(), nullptr);
  ASSERT_NE(scroll->GetDialog(), nullptr);
  EXPECT_TRUE(rulers->IsShown());
  EXPECT_TRUE(scroll->IsShown());
  EXPECT_FALSE(props->IsShown()) << "shown only when asked for";
  EXPECT_FALSE(dock->IsShown());

  props->SetWidth(200);
  dock->SetWidth(250);
  dock->SetDockedRight(false);
  props->ShowPropWindow(true);
  dock->ShowDockbar(true);
  ASSERT_TRUE(::IsWindowVisible(props->GetHostDialog()));
  ASSERT_TRUE(::IsWindowVisible(dock->GetHostDialog()));

  // The property window at the right (its bar on the inner edge), the dock area at the left, the
  // command line, tabs, rulers and scroll bar in what they leave above the status bar.
  const int statusH = Height(RectIn(wnd, control->GetShell()->GetStatusBar()->GetSafeHwnd()));
  const int bottom = 500 - statusH;
  EXPECT_EQ(Describe(RectIn(wnd, props->GetHostDialog())), Describe(RECT{760 - 200 + 4, 0, 760, bottom}));
  EXPECT_EQ(Describe(RectIn(wnd, props->Splitter().GetSafeHwnd())), Describe(RECT{560, 0, 564, bottom}));
  EXPECT_EQ(Describe(RectIn(wnd, dock->GetHostDialog())), Describe(RECT{0, 0, 246, bottom}));
  const int lineTop = bottom - control->GetCommandLineHeight();
  const RECT line = RectIn(wnd, control->GetShell()->GetCommandLine()->GetSafeHwnd());
  EXPECT_EQ(line.left, 250);
  EXPECT_EQ(line.right, 560);
  EXPECT_EQ(line.bottom, bottom);
  const RECT tabs = RectIn(wnd, control->GetOcxDoc()->GetLayoutControl()->GetSafeHwnd());
  EXPECT_EQ(Describe(tabs), Describe(RECT{250, tabs.top, 560, lineTop}));
  const int s = KvRulerManager::kRulerSize;
  const int w = KvScrollManager::kWidth;
  EXPECT_EQ(Describe(RectIn(wnd, rulers->GetHorizontalRuler())), Describe(RECT{250 + s, 0, 560, s}));
  EXPECT_EQ(Describe(RectIn(wnd, rulers->GetVerticalRuler())), Describe(RECT{250, s, 250 + s, tabs.top}));
  EXPECT_EQ(Describe(RectIn(wnd, scroll->GetDialog())), Describe(RECT{560 - w, s, 560, tabs.top}));
  EXPECT_EQ(Describe(RectIn(wnd, control->GetOcxDoc()->ViewArx()->GetSafeHwnd())),
            Describe(RECT{250 + s, s, 560 - w, tabs.top}));

  // Hiding the side panels gives their room back to the command line and the view.
  props->ShowPropWindow(false);
  dock->ShowDockbar(false);
  EXPECT_EQ(Describe(RectIn(wnd, control->GetOcxDoc()->ViewArx()->GetSafeHwnd())),
            Describe(RECT{s, s, 760 - w, tabs.top}));
  EXPECT_EQ(RectIn(wnd, control->GetShell()->GetCommandLine()->GetSafeHwnd()).right, 760);
  Tarvo::FreeTarvoMem(control);
}

TEST_F(ControlShellWindowTest, DraggingTheTabBarsScrollThumbMovesTheView) {
  const RulersAndScrollOn on;
  kvtest::ScratchFolder folder(Kv::GetTempPathW() + u"kv-shell-scroll");
  const CString path = folder.file(u"lines.dxf");
  std::ofstream(kvtest::FsPath(path), std::ios::binary)
      << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n-300\n20\n-100\n30\n0\n11\n900\n21\n400\n31\n0\n"
         "0\nENDSEC\n0\nEOF\n";
  COcxDlg* control = Tarvo::CreateTarvo(m_host.Parent(), CRect(0, 0, 600, 400),
                                        COcxDlg::kShowModelBar | COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->GetOcxDoc()->OpenDrawingFile(path));
  ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 80, control->GetOcxDoc()->KcApDoc()));
  const HWND bar = control->GetOcxDoc()->GetLayoutControl()->GetScrollBarWindow();
  ASSERT_NE(bar, nullptr);
  const KcGePoint3d before = ViewCentre(control->GetOcxDoc());
  // The thumb at the middle centres the view between the drawing's left and right bounds.
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  KvDisplay::GetViewData(control->GetOcxDoc()->DisplayHandle())->GetDocBound(minX, minY, maxX, maxY);
  ASSERT_LT(minX, maxX);
  ::SendMessageW(control->GetOcxDoc()->GetLayoutControl()->GetSafeHwnd(), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 50),
                 reinterpret_cast<LPARAM>(bar));
  const KcGePoint3d after = ViewCentre(control->GetOcxDoc());
  EXPECT_NEAR(after.x, (minX + maxX) / 2, 1e-6 * (maxX - minX));
  EXPECT_NEAR(after.y, before.y, 1e-6 * (maxY - minY)) << "a horizontal scroll keeps the centre's y";
  EXPECT_EQ(::GetScrollPos(bar, SB_CTL), 50);
  // And the bar follows a zoom elsewhere: the scroll manager holds the tab bar's scroll bar.
  ASSERT_TRUE(Kv::ZoomCenter(minX + (maxX - minX) / 4, after.y, control->GetOcxDoc()->KcApDoc()));
  const KcGePoint3d zoomed = ViewCentre(control->GetOcxDoc());
  KvDisplay::GetViewData(control->GetOcxDoc()->DisplayHandle())->GetDocBound(minX, minY, maxX, maxY);
  EXPECT_EQ(::GetScrollPos(bar, SB_CTL), 100 - static_cast<int>((zoomed.x - minX) / ((maxX - minX) / 100)));
  EXPECT_GT(::GetScrollPos(bar, SB_CTL), 60) << "a view left of the middle: the bar counts from the right";
  Tarvo::FreeTarvoMem(control);
}

namespace {

std::vector<std::string> g_barRuns;

//! Writes `rows` (plain ASCII) with CR LF ends.
void WriteRows(const CString& path, std::initializer_list<const char*> rows) {
  std::ofstream out(kvtest::FsPath(path), std::ios::binary);
  for (const char* row : rows) {
    out << row << "\r\n";
  }
}

}  // namespace

TEST_F(ControlShellWindowTest, BarsComeFromTheHostsFilesAndTheirIdsRunFromTheTimer) {
  kvtest::ScratchFolder folder(Kv::GetTempPathW() + u"kv-shell-bars");
  WriteRows(folder.file(u"draw.kvt"), {"\"TarvoToolBarFile\" \"\" \"\" \"top\" \"Draw\"", "\"a\" \"\" \"ShellBarA\"",
                                       "\"b\" \"\" \"ShellBarB\""});
  WriteRows(folder.file(u"side.kvt"), {"\"TarvoToolBarFile\" \"\" \"\" \"left\" \"Side\"", "\"s\" \"\" \"ShellBarA\""});
  WriteRows(folder.file(u"bars.mnu"), {"\"TarvoMenuBarFile\" \"\" \"\" \"\" \"\"", "\"POPMENUS\" \"File\"",
                                       "\"m\" \"ShellBarM\"", "\"POPMENUE\""});
  Kv::kcedRegCmds()->addCommand(u"SHELLWINDOWTEST", u"SHELLBARA", u"SHELLBARA", 0, [] { g_barRuns.push_back("a"); });
  Kv::kcedRegCmds()->addCommand(u"SHELLWINDOWTEST", u"SHELLBARB", u"SHELLBARB", 0, [] { g_barRuns.push_back("b"); });
  Kv::kcedRegCmds()->addCommand(u"SHELLWINDOWTEST", u"SHELLBARM", u"SHELLBARM", 0, [] { g_barRuns.push_back("m"); });
  g_barRuns.clear();
  KvBarCommands::ToolBarIds().Reset();
  KvBarCommands::MenuBarIds().Reset();
  const CString searchPath = Kv::GetSearchPath();
  Kv::SetSearchPath(folder.path());
  COcxDlg* control = Tarvo::CreateTarvo(
      m_host.Parent(), CRect(0, 0, 640, 480),
      COcxDlg::kShowToolBars | COcxDlg::kShowMenuBar | COcxDlg::kShowCommandLine | COcxDlg::kNoBorder,
      L"draw.kvt,side.kvt", L"bars.mnu", 0, 0);
  Kv::SetSearchPath(searchPath);
  ASSERT_NE(control, nullptr);
  const HWND wnd = control->GetSafeHwnd();
  const ToolBarInfo* draw = control->GetToolBarManager()->FindToolBar(u"DRAW");
  ASSERT_NE(draw, nullptr);
  ASSERT_NE(draw->toolbar, nullptr);
  ASSERT_TRUE(::IsWindowVisible(draw->toolbar->GetSafeHwnd()));
  ASSERT_TRUE(control->GetMenuBarManager()->HasMenuBar());
  ASSERT_NE(control->GetToolBarManager()->FindToolBar(u"SIDE"), nullptr);
  // The buttons' ids, from the first of the toolbar counter on.
  auto idOf = [control](const XCHAR* caption) {
    for (int id = 3024; id < 3030; ++id) {
      const ToolBarButtonInfo* button = control->GetToolBarManager()->FindButton(id);
      if (button != nullptr && button->caption == CString(caption)) {
        return id;
      }
    }
    return 0;
  };
  const int a = idOf(u"a"), b = idOf(u"b"), m = 7024;
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  ASSERT_EQ(control->GetMenuBarManager()->FindItem(m)->caption, CString(u"m"));

  // The top dock bar holds the menu bar and the toolbar across the whole width; the view starts
  // under it.
  const HWND top = ::GetDlgItem(wnd, AFX_IDW_DOCKBAR_TOP);
  ASSERT_NE(top, nullptr);
  const RECT topRect = RectIn(wnd, top);
  EXPECT_EQ(topRect.top, 0);
  EXPECT_GT(Height(topRect), 20);
  const RECT view = RectIn(wnd, control->GetOcxDoc()->ViewArx()->GetSafeHwnd());
  EXPECT_EQ(view.top, topRect.bottom);
  // The left dock bar stands on the command line, which runs under it across the whole width.
  const RECT leftRect = RectIn(wnd, ::GetDlgItem(wnd, AFX_IDW_DOCKBAR_LEFT));
  const RECT line = RectIn(wnd, control->GetShell()->GetCommandLine()->GetSafeHwnd());
  EXPECT_GT(leftRect.right, 10);
  EXPECT_EQ(leftRect.left, 0);
  EXPECT_EQ(leftRect.top, topRect.bottom);
  EXPECT_EQ(leftRect.bottom, line.top - CCmdChildDlg::kSplitterThickness);
  EXPECT_EQ(line.left, 0);
  EXPECT_EQ(line.right, 640);
  EXPECT_EQ(view.left, leftRect.right);

  // Two clicks before the timer fires: nothing runs inside the click, and only the second id runs.
  ::SendMessageW(wnd, WM_COMMAND, a, 0);
  ::SendMessageW(wnd, WM_COMMAND, b, 0);
  EXPECT_TRUE(g_barRuns.empty());
  EXPECT_EQ(control->GetPendingCommandId(), static_cast<unsigned>(b));
  PumpPanels(60);
  EXPECT_EQ(g_barRuns, std::vector<std::string>{"b"});
  EXPECT_EQ(control->GetPendingCommandId(), 0u);
  // A menu id passes the toolbars by and runs its item; ids in turn run in turn.
  ::SendMessageW(wnd, WM_COMMAND, m, 0);
  PumpPanels(60);
  ::SendMessageW(wnd, WM_COMMAND, a, 0);
  PumpPanels(60);
  EXPECT_EQ(g_barRuns, (std::vector<std::string>{"b", "m", "a"}));

  // A button disabled by its manager shows so after the control's update pass.
  control->GetToolBarManager()->EnableToolBarControl(u"a", 0);
  PumpPanels(30);
  const KvControls* controls = draw->toolbar->GetControls();
  ASSERT_EQ(controls->GetCount(), 2);
  EXPECT_FALSE(controls->GetAt(0)->GetEnabled());
  EXPECT_TRUE(controls->GetAt(1)->GetEnabled());
  Tarvo::FreeTarvoMem(control);
}

TEST_F(ControlShellWindowTest, TheSidePanelsWidthsGoToTheProfileOnCloseAndComeBack) {
  afx::test::AppFixture app;
  COcxDlg* control =
      Tarvo::CreateTarvo(m_host.Parent(), CRect(0, 0, 640, 480), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  control->GetPropManager()->SetWidth(333);
  control->GetDockbarManager()->SetWidth(120);
  Tarvo::FreeTarvoMem(control);
  EXPECT_EQ(app.app()->GetProfileInt(u"Tarvo", u"PORPWIDTH", 0), 333u);
  EXPECT_EQ(app.app()->GetProfileInt(u"Tarvo", u"DOCKBARMANAGER", 0), 150u) << "at least 150";

  control = Tarvo::CreateTarvo(m_host.Parent(), CRect(0, 0, 640, 480), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetPropManager()->GetWidth(), 333);
  EXPECT_EQ(control->GetDockbarManager()->GetWidth(), 150);
  Tarvo::FreeTarvoMem(control);
  // A control made smaller than its panels cuts them to its width less 40, and keeps that.
  control = Tarvo::CreateTarvo(m_host.Parent(), CRect(0, 0, 300, 480), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetPropManager()->GetWidth(), 260);
  Tarvo::FreeTarvoMem(control);
  EXPECT_EQ(app.app()->GetProfileInt(u"Tarvo", u"PORPWIDTH", 0), 260u);
}

namespace {

//! A jig's context-menu items: the ids it is asked to run are noted.
class JigMenuItems : public KcEdJigPopMenuBarCustom {
 public:
  JigMenuItems() : KcEdJigPopMenuBarCustom(nullptr, nullptr) {}
  void AddMenuItems(KvJigMenu& /*menu*/, int /*baseId*/, int /*lastId*/, bool /*ok*/, bool /*cancel*/,
                    bool /*keywords*/) override {}
  void RunCommand(int id) override { ran.push_back(id); }
  std::vector<int> ran;
};

//! What the thread timers saw while the context menu was open.
struct PopupWatch {
  COcxDlg* control = nullptr;
  bool trackingWhenAsked = false;
  bool closedBySafety = false;
};
PopupWatch g_watch;

}  // namespace

TEST_F(ControlShellWindowTest, AJigsMenuGoesThroughTheControlAndClosesWhenAnotherMenuOpens) {
  constexpr int kJigItem = KvPopMenuBarManager::kCustomFirst + 1;
  KvPopMenuBarManager* popups = m_control->GetPopMenuBarManager();
  IKvArx* arx = Kv::GetIKvArx();
  ASSERT_NE(arx, nullptr);
  JigMenuItems jig;
  arx->SetJigPopMenus(Doc(), &jig, nullptr);
  auto* menu = new CMenu;
  ASSERT_TRUE(menu->CreatePopupMenu());
  menu->AppendMenuW(MF_STRING, kJigItem, u"OK");

  // While the menu is open, another control's menu asks the others to close theirs: this control's
  // timer closes it 100 ms later (a safety timer would close it after 3 s).
  g_watch = PopupWatch{m_control};
  const UINT_PTR ask = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    g_watch.trackingWhenAsked = g_watch.control->GetPopMenuBarManager()->IsTrackingPopup();
    Tarvo52::Data().m_instances->ClosePopupsLater();
  });
  const UINT_PTR safety = ::SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    g_watch.closedBySafety = true;
    g_watch.control->GetPopMenuBarManager()->CloseTrackedPopups();
  });
  const auto start = std::chrono::steady_clock::now();
  arx->ShowJigPopMenu(Doc(), 100, 100, 1.0, 2.0, 0.0, &menu);
  const auto open = std::chrono::steady_clock::now() - start;
  ::KillTimer(nullptr, ask);
  ::KillTimer(nullptr, safety);
  EXPECT_EQ(menu, nullptr) << "the control took the menu";
  EXPECT_TRUE(g_watch.trackingWhenAsked);
  EXPECT_FALSE(g_watch.closedBySafety);
  EXPECT_GE(open, std::chrono::milliseconds(130)) << "closed by the control's timer, not at once";
  EXPECT_FALSE(popups->IsTrackingPopup());

  // The jig's item comes back through the control's command ids and runs in the jig.
  ::SendMessageW(Wnd(), WM_COMMAND, kJigItem, 0);
  PumpPanels(60);
  EXPECT_EQ(jig.ran, std::vector<int>{kJigItem});
  // When the drag ends the jig's items are forgotten.
  arx->ClearJigPopMenus(Doc());
  ::SendMessageW(Wnd(), WM_COMMAND, kJigItem, 0);
  PumpPanels(60);
  EXPECT_EQ(jig.ran.size(), 1u);
}

namespace {

//! The UI profile name and the search path set for one test.
class UiProfileAndSearchPath {
 public:
  UiProfileAndSearchPath(const XCHAR* profile, const CString& searchPath)
      : m_profile(Tarvo52::Data().m_uiProfileName), m_searchPath(Kv::GetSearchPath()) {
    Tarvo52::Data().m_uiProfileName = profile;
    Kv::SetSearchPath(searchPath);
  }
  ~UiProfileAndSearchPath() {
    Tarvo52::Data().m_uiProfileName = m_profile;
    Kv::SetSearchPath(m_searchPath);
  }
  UiProfileAndSearchPath(const UiProfileAndSearchPath&) = delete;
  UiProfileAndSearchPath& operator=(const UiProfileAndSearchPath&) = delete;

 private:
  CString m_profile;
  CString m_searchPath;
};

}  // namespace

TEST_F(ControlShellWindowTest, TheBarsStateIsKeptUnderTheUiProfileNameForThisBuildOnly) {
  afx::test::AppFixture app;
  kvtest::ScratchFolder folder(Kv::GetTempPathW() + u"kv-shell-state");
  WriteRows(folder.file(u"saved.kvt"),
            {"\"TarvoToolBarFile\" \"\" \"\" \"top\" \"Saved\" \"\" \"\" \"901\"", "\"x\" \"\" \"ShellBarA\""});
  const UiProfileAndSearchPath setting(u"ShellUi", folder.path());
  auto create = [this] {
    return Tarvo::CreateTarvo(m_host.Parent(), CRect(0, 0, 640, 480), COcxDlg::kShowToolBars | COcxDlg::kNoBorder,
                              L"saved.kvt", nullptr, 0, 0);
  };
  //! The dock bar holding the toolbar, and the control's dock bar on `side`.
  auto holder = [](COcxDlg* control) -> HWND {
    const ToolBarInfo* info = control->GetToolBarManager()->FindToolBar(u"SAVED");
    return info != nullptr && info->toolbar != nullptr ? ::GetParent(info->toolbar->GetSafeHwnd()) : nullptr;
  };
  auto dockBar = [](COcxDlg* control, UINT id) { return ::GetDlgItem(control->GetSafeHwnd(), static_cast<int>(id)); };

  COcxDlg* control = create();
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(holder(control), dockBar(control, AFX_IDW_DOCKBAR_TOP));
  KvCommandBars* bars = control->GetCommandBars();
  ASSERT_NE(bars, nullptr);
  EXPECT_TRUE(bars->IsCustomizationEnabled()) << "with a profile name the bars may be customised";
  bars->DockCommandBar(control->GetToolBarManager()->FindToolBar(u"SAVED")->toolbar, nullptr,
                       bars->GetDockBar(KV_BAR_LEFT));
  ASSERT_EQ(holder(control), dockBar(control, AFX_IDW_DOCKBAR_LEFT));
  Tarvo::FreeTarvoMem(control);
  EXPECT_EQ(app.app()->GetProfileString(u"Tarvo", u"UiSaveViersion", u""), COcxDlg::GetBuildText());

  // The next control of this build finds the toolbar where it was left.
  control = create();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(holder(control), dockBar(control, AFX_IDW_DOCKBAR_LEFT));
  Tarvo::FreeTarvoMem(control);
  // A state saved by another build is ignored.
  app.app()->WriteProfileString(u"Tarvo", u"UiSaveViersion", u"another build");
  control = create();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(holder(control), dockBar(control, AFX_IDW_DOCKBAR_TOP));
  Tarvo::FreeTarvoMem(control);
}

namespace {

//! The text of the layer combo box (id 149) among the descendants of `wnd`; "?" without one.
CString LayerComboText(HWND wnd) {
  struct Found {
    HWND combo = nullptr;
  } found;
  ::EnumChildWindows(
      wnd,
      [](HWND child, LPARAM data) -> BOOL {
        if (::GetDlgCtrlID(child) != 149) {
          return TRUE;
        }
        reinterpret_cast<Found*>(data)->combo = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  if (found.combo == nullptr) {
    return u"?";
  }
  const int at = static_cast<int>(::SendMessageW(found.combo, CB_GETCURSEL, 0, 0));
  wchar_t text[64] = {};
  if (at >= 0) {
    ::SendMessageW(found.combo, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text));
  }
  return CString(reinterpret_cast<const char16_t*>(text));
}

}  // namespace

TEST_F(ControlShellWindowTest, AToolbarsLayerComboFollowsTheDrawingsCurrentLayer) {
  kvtest::ScratchFolder folder(Kv::GetTempPathW() + u"kv-shell-combo");
  WriteRows(folder.file(u"props.kvt"),
            {"\"TarvoToolBarFile\" \"\" \"\" \"top\" \"Props\"", "\"layer\" \"\" \"\" \"\" \"ID_LAYER_COMBOX\""});
  const UiProfileAndSearchPath setting(u"", folder.path());
  COcxDlg* control = Tarvo::CreateTarvo(m_host.Parent(), CRect(0, 0, 640, 480),
                                        COcxDlg::kShowToolBars | COcxDlg::kNoBorder, L"props.kvt", nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->GetPropertyToolBarControl(), nullptr);
  ASSERT_NE(control->GetPropertyToolBarControl()->GetLayerCombo(), nullptr) << "the toolbar made its combo";
  EXPECT_EQ(LayerComboText(control->GetSafeHwnd()), CString(u"0"));
  // A new current layer set anywhere reaches the combo through the drawing.
  KcDbDatabase* db = control->GetOcxDoc()->DataBase();
  const KcDbObjectId onZero =
      kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0)));
  const KcDbObjectId a = kvtest::makeLayer(*db, u"A");
  ASSERT_EQ(db->setClayer(a), Kcad::eOk);
  EXPECT_EQ(LayerComboText(control->GetSafeHwnd()), CString(u"A"));
  // A selection reported by the editor shows its layer: start-up put the combos' listener there.
  KcArray<KcDbObjectId> selection;
  selection.append(onZero);
  KcEditorImp::cast(Kv::kcedEditor())
      ->FireSelectModified(db, selection, KcArray<KcDbObjectId>(), true, nullptr, nullptr);
  EXPECT_EQ(LayerComboText(control->GetSafeHwnd()), CString(u"0"));
  Tarvo::FreeTarvoMem(control);
}

// While a prompt waits, a key typed in a window outside the control goes to the control's command-line
// input, unless the command line's dynamic input is editing; then it stays where it was typed.
TEST_F(ControlShellWindowTest, KeysTypedOutsideTheControlDuringAPromptGoToItsCommandLine) {
  const HWND input = ::GetDlgItem(Line(), CCmdChildDlg::kInputId);
  ASSERT_NE(input, nullptr);
  const HWND outside = m_host.Parent()->GetSafeHwnd();
  auto keyGoesTo = [&](UINT message) {
    MSG msg{};
    msg.hwnd = outside;
    msg.message = message;
    msg.wParam = 'A';
    bool dispatch = true;
    bool handled = false;
    EXPECT_EQ(Kv::SystemEventManager()->FireMessageCycleGetGetMessage(Doc(), msg, dispatch, handled), 0);
    EXPECT_TRUE(dispatch);
    return msg.hwnd;
  };
  EXPECT_EQ(keyGoesTo(WM_KEYDOWN), input);
  EXPECT_EQ(keyGoesTo(WM_KEYUP), input);

  struct EditingInput : IKvDynamicInput {
    bool SendKeyboardMsgToInputWindow(const MSG&) override { return false; }
    bool IsEnableEdit() override { return true; }
    bool IsShow() override { return true; }
    void SetShow(bool) override {}
  } editing;
  KvDynamicInputManager* dynamic = Doc()->GetCmdFace()->GetDynamicInput();
  IKvDynamicInput* before = dynamic->GetInput();
  dynamic->RegInput(&editing);
  EXPECT_EQ(keyGoesTo(WM_KEYDOWN), outside);
  dynamic->RegInput(before);
}

// A command or jig that hides and restores the command line does it on the control's own one.
TEST_F(ControlShellWindowTest, TheDrawingLibraryShowsAndAsksForTheControlsCommandLine) {
  TarvoIKvArx arx;
  ASSERT_TRUE(::IsWindowVisible(Line()));
  EXPECT_TRUE(arx.IsCommandLineShown(Doc()));
  arx.ShowCommandLine(Doc(), false);
  EXPECT_FALSE(::IsWindowVisible(Line()));
  EXPECT_FALSE(arx.IsCommandLineShown(Doc()));
  arx.ShowCommandLine(Doc(), true);
  EXPECT_TRUE(::IsWindowVisible(Line()));
  EXPECT_TRUE(arx.IsCommandLineShown(Doc()));
}
