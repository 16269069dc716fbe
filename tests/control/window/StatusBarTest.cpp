// The status bar: its panes, the first pane's tip-once text and coordinates, progress mirrored from
// another face, the mode buttons toggling the drawing's system variables, the buttons' pressed states
// following the database reactor, and the online loading texts.
#include "control/window/CTarvoStatusBar.h"
#include "tests/control/window/PanelTestKit.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"

#if defined(_WIN32)
#  include "afx/test/win/PopupMenuScript.h"
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the status bar against a real document and host window and reads back pane texts, pressed
// states and stored system variables. The fixture puts a database reactor on the document before
// it makes the bar, so a variable change travels from the database through the reactor to the
// buttons. Texts and progress arrive by the other path, from an information face that is notified
// or handed to the bar. Requests to open the settings end up in a list of page numbers. The
// settings in Tarvo52::Data() are shared between tests, so tear-down puts back the ones changed
// here.
std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }

class StatusBarTest : public PanelTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first: m_doc and m_host are used right below.
    PanelTest::SetUp();
    // As in a control: the document's reactor first, then the status bar.
    m_reactor = std::make_unique<CTarvoStatusBarDatabaseReactor>(m_doc.get());
    m_doc->DataBase()->addReactor(m_reactor.get());
    m_bar = std::make_unique<CTarvoStatusBar>(m_doc.get());
    m_bar->SetSettingsOpener([this](int page) { m_pages.push_back(page); });
    // Sends the host's command ids back to the bar, so a mouse click on a pane ends in the same
    // RunButton call that other tests make directly.
    m_host.onCommand = [this](unsigned id) { m_bar->RunButton(id); };
  }
  void TearDown() override {
    // The database was handed a raw pointer, so it is withdrawn while the reactor is still alive;
    // m_reactor itself goes only with the fixture object.
    m_doc->DataBase()->removeReactor(m_reactor.get());
    m_bar.reset();
    Tarvo52::Data().m_statusBarButton = true;
    Tarvo52::Data().m_coordPrecision = 6;
    PanelTest::TearDown();
  }
  // Kept out of SetUp so that a test can first try the bar without a window. A failed ASSERT_TRUE
  // leaves only this helper, not the test that called it.
  void Create() {
    m_bar->AttachFace();
    ASSERT_TRUE(m_bar->Create(m_host.Parent(), true));
  }
  KvDabebaseSystemVariable* Vars() { return m_doc->DataBase()->GetImp()->SysVar(); }
  std::int32_t Var(const XCHAR* name) {
    std::int32_t value = -1;
    Vars()->GetSysVar(name, value);
    return value;
  }

  std::unique_ptr<CTarvoStatusBar> m_bar;
  std::unique_ptr<CTarvoStatusBarDatabaseReactor> m_reactor;
  // Page numbers in the order they were asked for; empty means that the settings were not opened.
  std::vector<int> m_pages;
};

}  // namespace

TEST_F(StatusBarTest, PanesAreTheTextAndTheModeButtons) {
  Create();
  // The comparison covers the order too: the text pane 4028 comes first, then the seven buttons.
  const std::vector<unsigned> all{4028, 158, 153, 157, 150, 155, 154, 156};
  EXPECT_EQ(m_bar->GetPaneIds(), all);
  EXPECT_EQ(Narrow(m_bar->GetPaneText(158)), "栅格");
  EXPECT_EQ(Narrow(m_bar->GetPaneText(150)), "对象捕捉");
  EXPECT_EQ(Narrow(m_bar->GetPaneText(154)), "DYN");

  // The flag is cleared after the constructor and before Create and still takes effect, so the
  // panes are chosen no earlier than Create. Button 156 stays without the others.
  CTarvoStatusBar onlyLineweight(m_doc.get());
  Tarvo52::Data().m_statusBarButton = false;
  ASSERT_TRUE(onlyLineweight.Create(m_host.Parent(), true));
  EXPECT_EQ(onlyLineweight.GetPaneIds(), (std::vector<unsigned>{4028, 156}));
}

TEST_F(StatusBarTest, ATipShowsOnceThenTheCoordinatesAndProgressCoversTheBar) {
  Tarvo52::Data().m_coordPrecision = 2;
  Create();
  CInformationFace* face = m_doc->GetInformationFace();
  face->SetCursorCoord(3.5, 4.25, 0);
  // Coordinates and tip are both pending at the first Notify; the tip wins, and the coordinates
  // have to wait for the second.
  face->SetTipInfo(u"pick a point");
  face->Notify();
  EXPECT_EQ(Narrow(m_bar->GetPaneText(4028)), "pick a point");
  face->Notify();  // the next cursor move
  EXPECT_EQ(Narrow(m_bar->GetPaneText(4028)), "3.50,  4.25,  0.00");
  EXPECT_TRUE(face->GetTipInfo().IsEmpty());

  // Progress reported on another face is shown and mirrored into the document's face.
  CInformationFace other;
  other.ShowProgressBar(true);
  other.SetProgressBarRange(30000);
  other.SetProgressBarPos(15000);
  // The bar is given this face directly, although it belongs to no document.
  m_bar->Update(&other);
  EXPECT_TRUE(m_bar->IsProgressShown());
  // The bar is compared with the values made for display, which may be scaled, while the
  // document's face further down must hold the raw 30000 and 15000.
  EXPECT_EQ(m_bar->GetProgressRange(), other.GetShowProgressBarRange());
  EXPECT_EQ(m_bar->GetProgressPos(), other.GetShowProgressBarPos());
  EXPECT_TRUE(face->IsShowProgressBar());
  EXPECT_EQ(face->GetProgressBarRange(), 30000);
  EXPECT_EQ(face->GetProgressBarPos(), 15000);
  other.ShowProgressBar(false);
  m_bar->Update(&other);
  EXPECT_FALSE(m_bar->IsProgressShown());
  EXPECT_FALSE(face->IsShowProgressBar());
}

TEST_F(StatusBarTest, ObjectSnapButtonKeepsTheChosenModes) {
  m_bar->ToggleOsnap();
  EXPECT_TRUE(m_pages.empty()) << "no window, no toggle";
  Create();
  Vars()->SetOSmode(0);
  m_bar->ToggleOsnap();
  EXPECT_EQ(m_pages, std::vector<int>{0}) << "no mode chosen: the settings open";

  m_pages.clear();
  // Bit 0x4000 switches snapping off and leaves the chosen modes in the lower bits. Toggling flips
  // only that bit: 0x4027 becomes 0x0027, and the next toggle gives 0x4027 again.
  Vars()->SetOSmode(0x4027);
  EXPECT_FALSE(m_bar->IsPaneChecked(150));
  m_bar->ToggleOsnap();
  EXPECT_EQ(Vars()->GetOSmode(), 0x0027);
  EXPECT_TRUE(m_pages.empty());
  EXPECT_TRUE(m_bar->IsPaneChecked(150)) << "the reactor refreshed the button";
  // Snapping is on at this point, so the menu has nothing to switch on.
  EXPECT_FALSE(m_bar->IsMenuCommandEnabled(CTarvoStatusBar::kOsnapOn));
  m_bar->ToggleOsnap();
  EXPECT_EQ(Vars()->GetOSmode(), 0x4027);
  EXPECT_FALSE(m_bar->IsPaneChecked(150));
  EXPECT_TRUE(m_bar->RunMenuCommand(CTarvoStatusBar::kOsnapOn));
  EXPECT_EQ(Vars()->GetOSmode(), 0x0027);
}

TEST_F(StatusBarTest, ButtonsToggleTheirVariablesAndFollowTheDatabase) {
  Create();
  struct Case {
    unsigned button;
    const XCHAR* name;
    // The bit that decides the pressed state. AUTOSNAP is judged by bit 8 alone, the others by bit
    // 1.
    std::int32_t bit;
  };
  const Case cases[] = {{153, u"ORTHOMODE", 1}, {154, u"DYNINPUT", 1}, {155, u"DYNTRACE", 1},
                        {156, u"LWDISPLAY", 1}, {157, u"AUTOSNAP", 8}, {158, u"GRIDMODE", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.name));
    // The starting value is read, not assumed, so the case holds whatever the variable's default
    // is.
    const std::int32_t before = Var(c.name);
    const bool wasChecked = (before & c.bit) != 0;
    EXPECT_EQ(m_bar->IsPaneChecked(c.button), wasChecked);
    EXPECT_TRUE(m_bar->RunButton(c.button));
    EXPECT_EQ((Var(c.name) & c.bit) != 0, !wasChecked);
    EXPECT_EQ(m_bar->IsPaneChecked(c.button), !wasChecked) << "pressed state follows the variable";
    // A change from elsewhere (a command, the API) reaches the button through the reactor.
    Vars()->SetSysVar(c.name, before, true);
    // Writing `before` back also leaves the variable as the case found it.
    EXPECT_EQ(m_bar->IsPaneChecked(c.button), wasChecked);
  }
  // Other variables do not refresh the buttons.
  EXPECT_FALSE(CTarvoStatusBarDatabaseReactor::IsModeVariable(u"CLAYER"));
  // A variable can count here without having a button in the table above.
  EXPECT_TRUE(CTarvoStatusBarDatabaseReactor::IsModeVariable(u"redostatus"));
}

#if defined(_WIN32)
TEST_F(StatusBarTest, AClickOnAButtonPaneReachesTheControlWindowAsItsCommand) {
  Create();
  m_host.SendMessage(WM_SIZE, 0, MAKELPARAM(800, 600));
  ::MoveWindow(m_bar->GetSafeHwnd(), 0, 570, 800, 24, TRUE);
  RECT pane{};
  ASSERT_TRUE(m_bar->GetPaneRect(CTarvoStatusBar::kOrthoButton, pane));
  // An empty rectangle would put the click below on no pane, so the test stops here instead.
  ASSERT_LT(pane.left, pane.right);
  const std::int32_t before = Var(u"ORTHOMODE");
  const LPARAM at = MAKELPARAM((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
  ::SendMessageW(m_bar->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(m_bar->GetSafeHwnd(), WM_LBUTTONUP, 0, at);
  // The click has gone from the bar to the host as a command id and from there through onCommand
  // to RunButton.
  EXPECT_NE(Var(u"ORTHOMODE"), before);
  EXPECT_EQ(m_bar->IsPaneChecked(CTarvoStatusBar::kOrthoButton), before == 0);
}

TEST_F(StatusBarTest, TheObjectSnapButtonsMenuSwitchesSnapOffAndOn) {
  afx::test::PopupMenuScript menus;
  Create();
  ::MoveWindow(m_bar->GetSafeHwnd(), 0, 570, 800, 24, TRUE);
  Vars()->SetOSmode(0x0027);
  RECT pane{};
  ASSERT_TRUE(m_bar->GetPaneRect(CTarvoStatusBar::kOsnapButton, pane));
  const LPARAM at = MAKELPARAM((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
  // The choice is laid down before the click, because the menu is answered while PumpPanels runs.
  menus.choose(CTarvoStatusBar::kOsnapOff);
  ::SendMessageW(m_bar->GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, at);
  PumpPanels(250);  // the menu opens from the bar's timer
  ASSERT_EQ(menus.popups().size(), 1u);
  std::vector<std::string> items;
  for (const CString& item : menus.popups()[0].items) {
    items.push_back(Narrow(item));
  }
  EXPECT_EQ(items, (std::vector<std::string>{"设置(&S)...", "", "开(&O)", "关(&F)"}));
  EXPECT_EQ(Vars()->GetOSmode(), 0x4027);
  EXPECT_FALSE(m_bar->IsPaneChecked(CTarvoStatusBar::kOsnapButton));

  menus.choose(CTarvoStatusBar::kOsnapOn);
  ::SendMessageW(m_bar->GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, at);
  PumpPanels(250);
  // The script keeps the earlier menu in its list, so the second click brings the count to two.
  EXPECT_EQ(menus.popups().size(), 2u);
  EXPECT_EQ(Vars()->GetOSmode(), 0x0027);
  EXPECT_TRUE(m_pages.empty());
}
#endif

TEST_F(StatusBarTest, OnlineLoadingTexts) {
  // The first argument is the state, the second the error. An error with a text replaces the
  // state's text, as 10 does for state 2; error 4 has none, so state 6 keeps its own. Without a
  // text for either, the result is empty.
  EXPECT_EQ(Narrow(CTarvoStatusBar::OnlineLoadStateText(2, 0)), "在线加载天正:计算Md5码.");
  EXPECT_EQ(Narrow(CTarvoStatusBar::OnlineLoadStateText(5, 0)), "在线加载天正:得到转换数据.");
  EXPECT_EQ(Narrow(CTarvoStatusBar::OnlineLoadStateText(2, 10)), "在线加载天正:服务器出错");
  EXPECT_EQ(Narrow(CTarvoStatusBar::OnlineLoadStateText(6, 4)), "在线加载天正:处理天正对象.") << "error 4 has no text";
  EXPECT_TRUE(CTarvoStatusBar::OnlineLoadStateText(1, 0).IsEmpty());
  EXPECT_TRUE(CTarvoStatusBar::OnlineLoadStateText(10, 20).IsEmpty());
}
