// The control window's rules that need no window: the timer jobs (user timers, keys fed to the
// command line, command ids offered to their owners in turn), the Esc and Enter filter, the layout
// of the panels around the view and the sizes kept in the profile.
#include "control/api/COcxDlg.h"

#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoDataFields.h"
#include "control/api/TarvoEvents.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/database/CKvSysVar.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/IMessage.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvSystemEventManager.h"

#include "afx/test/AppFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace {

// These are the values of the Windows messages WM_KEYDOWN, WM_KEYUP, WM_CHAR and WM_MOUSEMOVE, in
// the form they have in the message field of MSG.
constexpr unsigned kKeyDown = 0x0100, kKeyUp = 0x0101, kChar = 0x0102, kMouseMove = 0x0200;

// Catches the control's custom events by registering itself as their receiver for as long as it
// lives. The registration holds this object's address, so copying is disabled and the destructor
// withdraws it. Declare one before the calls whose events are to be checked.
class EventLog : public ITarvoCustomEventBase {
 public:
  EventLog() { InitCallCustomEvent(this); }
  ~EventLog() { InitCallCustomEvent(nullptr); }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Turns an event into one line of text: the name, then " value@type" for each parameter. User
  // timer 1 thus becomes "Kv_UserTimerEx 1@1071", and an event without parameters is its bare
  // name. A null parameter list is accepted and adds nothing.
  bool CallCustomEvent(COcxDlg* control, const wchar_t* eventName, KvResbuf* params, CString& /*result*/) override {
    // The name is narrowed character by character, which keeps ASCII names such as the ones
    // compared here intact.
    std::string line(eventName, eventName + std::wcslen(eventName));
    for (int i = 0; params != nullptr && i < params->GetCount(); ++i) {
      line += " " + std::to_string(params->AtLong(i)) + "@" + std::to_string(params->GetResbuf()->restype);
    }
    lines.push_back(line);
    lastControl = control;
    return true;
  }

  std::vector<std::string> lines;
  COcxDlg* lastControl = nullptr;
};

using COcxDlgTest = TarvoTestFixture;

// Id 24323 fires the plain event. Ids above 24324 fire the indexed one with the id less 24324, so
// 24325 gives index 1 and 25323 gives 999, the last index accepted. The ids at both edges, 24324
// and 25324, are refused.
TEST_F(COcxDlgTest, UserTimersFireTheirEventsWithTheIndexAndOtherIdsAreLeftAlone) {
  COcxDlg control;
  EventLog log;
  EXPECT_TRUE(control.OnTimer(24323));
  EXPECT_TRUE(control.OnTimer(24325));
  EXPECT_TRUE(control.OnTimer(24324 + 999));
  EXPECT_FALSE(control.OnTimer(24324)) << "index 0 has no event";
  EXPECT_FALSE(control.OnTimer(24324 + 1000));
  EXPECT_FALSE(control.OnTimer(4242));
  // Three lines for six calls: a refused id must not fire an event either, besides returning
  // false.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Kv_UserTimer", "Kv_UserTimerEx 1@1071", "Kv_UserTimerEx 999@1071"}));
  EXPECT_EQ(log.lastControl, &control);
}

//! Notes every command-line message the document's interactive commands hear.
class CommandLineEar : public IIntelliCmd {
 public:
  explicit CommandLineEar(KvDocBase* doc) : IIntelliCmd(doc) {}
  long CmdEditMsg(MSG* msg) override {
    // The key code is cut to unsigned so that the pair compares directly with the expected list;
    // the codes used here, 13 and 27, fit easily.
    heard.push_back({msg->message, static_cast<unsigned>(msg->wParam)});
    return 0;
  }
  std::vector<std::pair<unsigned, unsigned>> heard;
};

// The keys travel from the timer through the control's document to that document's message
// manager, which hands them to the registered ear. Leaving out SetDocument or RegistIntelliCmd
// would break that path.
TEST_F(COcxDlgTest, EscAndEnterTimersTypeTheKeyIntoTheCommandLine) {
  Start();
  COcxDlg control;
  COcxDoc doc(&control);
  control.SetDocument(&doc);
  CommandLineEar ear(&doc);
  doc.GetMessageManager()->RegistIntelliCmd(&ear);
  EXPECT_TRUE(control.OnTimer(COcxDlg::kFullScreenEscTimer));
  EXPECT_TRUE(control.OnTimer(COcxDlg::kFullScreenEnterTimer));
  // Each timer sends a key-down followed by a key-up, 27 for Esc and 13 for Enter. The exact
  // comparison also rules out a character message in between.
  const std::vector<std::pair<unsigned, unsigned>> expected{{kKeyDown, 27}, {kKeyUp, 27}, {kKeyDown, 13}, {kKeyUp, 13}};
  EXPECT_EQ(ear.heard, expected);
  // The manager was given a plain pointer to a local object, so it is withdrawn before the ear
  // goes out of scope.
  doc.GetMessageManager()->RemoveIntelliCmd(&ear);
  // Locals are destroyed in reverse order, so the document dies before the control. Clearing the
  // pointer first keeps the control from being left with a dead document; the other tests with a
  // local document end the same way.
  control.SetDocument(nullptr);
}

// Global because the command lambdas capture nothing and so have nowhere else to write. The tests
// share it, and building a SentCommands empties it.
std::vector<std::string> g_ran;

//! The commands the control window's own ids and timers send, noted when they run.
class SentCommands {
 public:
  SentCommands() {
    KcEdCommandStack* stack = Kv::kcedRegCmds();
    stack->addCommand(u"KVOCXTEST", u"ZoomP", u"ZoomP", 0, [] { g_ran.push_back("ZoomP"); });
    stack->addCommand(u"KVOCXTEST", u"OpenDwg", u"OpenDwg", 0, [] { g_ran.push_back("OpenDwg"); });
    stack->addCommand(u"KVOCXTEST", u"Kv_LoadTzEntity", u"Kv_LoadTzEntity", 0, [] { g_ran.push_back("LoadTz"); });
    // Drops what an earlier test left in the shared list, so each test that builds this object
    // counts from zero.
    g_ran.clear();
  }
  ~SentCommands() { Kv::kcedRegCmds()->removeGroup(u"KVOCXTEST"); }
  SentCommands(const SentCommands&) = delete;
  SentCommands& operator=(const SentCommands&) = delete;
};

// Three routes end in the command stack: id 32776 sends ZoomP, id 32774 sends OpenDwg, and the
// default-command timer sends whatever name m_defCommand holds at that moment. The order of g_ran
// shows which call sent which command.
TEST_F(COcxDlgTest, FixedIdsAndTheDefaultCommandRunInTheDocument) {
  Start();
  SentCommands commands;
  COcxDlg control;
  COcxDoc doc(&control);
  control.SetDocument(&doc);
  // The commands are sent with this document active, so it is set before the first id and cleared
  // before the document is destroyed.
  Kv::SetActiveDoc(&doc);
  EXPECT_TRUE(control.OnFixedCommand(32776));
  EXPECT_TRUE(control.OnFixedCommand(32774));
  EXPECT_FALSE(control.OnFixedCommand(32775)) << "not a fixed command id";
  // A reference into process-wide data, not a copy: the assignment below changes what the timer
  // reads, and the old value has to be put back for the tests that follow.
  CString& defCommand = TarvoDataFields::Get().m_defCommand;
  const CString saved = defCommand;
  defCommand = u"ZoomP";
  EXPECT_TRUE(control.OnTimer(COcxDlg::kDefCommandTimer));
  defCommand = saved;
  EXPECT_EQ(g_ran, (std::vector<std::string>{"ZoomP", "OpenDwg", "ZoomP"}));
  Kv::SetActiveDoc(nullptr);
  control.SetDocument(nullptr);
}

//! Notes the documents whose control finished its creation, and the status notifications.
class CreationEar : public KvSystemEventReactor, public CInformationObserver {
 public:
  // Listens on two channels: the system event manager for the completed creation and the
  // document's information face for status changes. The document must outlive this object, because
  // the destructor detaches through m_doc. Declaring the ear after the document ensures that.
  explicit CreationEar(KvDocBase* doc) : m_doc(doc) {
    Kv::SystemEventManager()->RegisterReactor(this);
    doc->GetInformationFace()->Attach(this);
  }
  ~CreationEar() override {
    m_doc->GetInformationFace()->Detach(this);
    Kv::SystemEventManager()->RemoveReactor(this);
  }
  CreationEar(const CreationEar&) = delete;
  CreationEar& operator=(const CreationEar&) = delete;
  // Keeps the document itself rather than a count, so a test can check both which document was
  // announced and that it was announced once.
  void OcxDlgCreateComplete(KvDocBase* doc) override { completed.push_back(doc); }
  void Update(CInformationFace* /*face*/) override { ++statusUpdates; }

  std::vector<KvDocBase*> completed;
  int statusUpdates = 0;

 private:
  KvDocBase* m_doc;
};

// One timer call has to do three things: print to the command line, announce the document to the
// system reactors and notify the status observers.
TEST_F(COcxDlgTest, CompletingTheCreationPrintsTheBuildAndTellsTheReactorsOnce) {
  Start();
  COcxDlg control;
  COcxDoc doc(&control);
  control.SetDocument(&doc);
  CreationEar ear(&doc);
  EXPECT_TRUE(control.OnTimer(COcxDlg::kCreateCompleteTimer));
  const CString history = doc.GetCmdFace()->GetCmdDisplay();
  int major = 0;
  int minor = 0;
  Kv::GetBulidVersion(major, minor);
  // The expected text is built from the same version numbers the program reports, so a new build
  // does not break the test. The two numbers follow each other without a separator: 3 and 12 would
  // read 312.
  CString version;
  version.Format(u"详细打包版本:%d%d", major, minor);
  EXPECT_NE(history.Find(version), -1) << "the build is printed on the command line";
  EXPECT_NE(history.Find(u"系统临时文件路径:"), -1);
  // Comparing the whole list checks that there was exactly one announcement, and that it was for
  // this document.
  EXPECT_EQ(ear.completed, std::vector<KvDocBase*>{&doc});
  EXPECT_GE(ear.statusUpdates, 1) << "the status observers hear of the new control";
  // Without a document nothing is printed and nobody is told.
  COcxDlg bare;
  // The id still counts as handled without a document. The ear's list staying at one entry shows
  // that the second call announced nothing.
  EXPECT_TRUE(bare.OnTimer(COcxDlg::kCreateCompleteTimer));
  EXPECT_EQ(ear.completed.size(), 1u);
  control.SetDocument(nullptr);
}

// Global for the same reason as g_ran: the opener lambda captures nothing.
std::vector<CString> g_opened;

TEST_F(COcxDlgTest, TheWebPageIdsOpenTheirSetAddresses) {
  // The opener is set on the class, not on one control, so it replaces the real one everywhere
  // until it is reset with nullptr at the end. With it in place the test records addresses instead
  // of opening pages.
  COcxDlg::SetWebPageOpener([](const CString& url) { g_opened.push_back(url); });
  TarvoDataFields& fields = TarvoDataFields::Get();
  const CString savedIssue = fields.m_issueReportUrl;
  const CString savedHome = fields.m_homePageUrl;
  fields.m_issueReportUrl = u"https://issues.test/new";
  fields.m_homePageUrl = u"https://home.test/";
  COcxDlg control;
  // Id 161 opens the issue address and 162 the home page; 160 and 163 are the neighbours just
  // outside the range.
  EXPECT_TRUE(control.OnWebPageCommand(161));
  EXPECT_TRUE(control.OnWebPageCommand(162));
  EXPECT_FALSE(control.OnWebPageCommand(160));
  EXPECT_FALSE(control.OnWebPageCommand(163));
  fields.m_homePageUrl.Empty();
  // The return value tells whose id it is, not whether a page was opened: this call returns true,
  // yet g_opened stays at two entries.
  EXPECT_TRUE(control.OnWebPageCommand(162)) << "the id is the window's even without an address";
  EXPECT_EQ(g_opened, (std::vector<CString>{u"https://issues.test/new", u"https://home.test/"}));
  fields.m_issueReportUrl = savedIssue;
  fields.m_homePageUrl = savedHome;
  COcxDlg::SetWebPageOpener(nullptr);
}

TEST_F(COcxDlgTest, TileEntitiesAreLoadedOnlyWhenTheDocumentIsIdle) {
  Start();
  SentCommands commands;
  COcxDlg control;
  COcxDoc doc(&control);
  control.SetDocument(&doc);
  Kv::SetActiveDoc(&doc);
  {
    // The document counts as running a command while this lock lives. The inner block ends it
    // before the next case, which would otherwise be blocked for the wrong reason.
    KvCommandRunLock running(&doc);
    EXPECT_TRUE(control.OnTimer(COcxDlg::kLoadTzTimer));
    EXPECT_TRUE(g_ran.empty()) << "a command runs: later";
  }
  doc.SetClosing();
  EXPECT_TRUE(control.OnTimer(COcxDlg::kLoadTzTimer));
  EXPECT_TRUE(g_ran.empty()) << "the document closes: never";
  // The first document stays marked as closing, so the idle case needs a fresh one, which must be
  // both the control's document and the active one.
  COcxDoc open(&control);
  control.SetDocument(&open);
  Kv::SetActiveDoc(&open);
  EXPECT_TRUE(control.OnTimer(COcxDlg::kLoadTzTimer));
  EXPECT_EQ(g_ran, (std::vector<std::string>{"LoadTz"}));
  Kv::SetActiveDoc(nullptr);
  control.SetDocument(nullptr);
}

// The filter looks at the message as well as the key. Esc and Enter are taken for key-down, key-up
// and character messages, while a mouse move whose wParam happens to be 27 passes, as do Tab (9)
// and a letter.
TEST_F(COcxDlgTest, EscAndEnterNeverPassTheControlWindow) {
  COcxDlg control;
  struct Case {
    unsigned message;
    unsigned key;
    bool taken;
  };
  const Case cases[] = {{kKeyDown, 27, true},   {kKeyUp, 27, true},   {kChar, 27, true},
                        {kKeyDown, 13, true},   {kKeyUp, 13, true},   {kChar, 13, true},
                        {kKeyDown, 'A', false}, {kKeyDown, 9, false}, {kMouseMove, 27, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.message) + " " + std::to_string(c.key));
    MSG msg{};
    msg.message = c.message;
    msg.wParam = c.key;
    EXPECT_EQ(control.PreTranslateMessage(&msg), c.taken);
  }
  // A null message is answered with false, so the filter has to test the pointer before reading
  // it.
  EXPECT_FALSE(control.PreTranslateMessage(nullptr));
}

//! A command-id owner that answers from a script and notes what it was asked.
class IdOwner : public ICOcxDlgCommandIds {
 public:
  // Several owners share one log by reference, which makes the order in which they are asked
  // visible. The log must outlive them.
  IdOwner(std::vector<std::string>& log, std::string name, int answer)
      : m_log(log), m_name(std::move(name)), m_answer(answer) {}
  int ExecuteCommandId(unsigned id) override {
    m_log.push_back(m_name + " " + std::to_string(id));
    return m_answer;
  }
  // Follows the scripted answer: an owner that answers 291 to a command returns 0 here, which
  // passes the update on to the next owner, and any other owner returns 1, which ends it.
  int UpdateCommandUI(CCmdUI* /*ui*/) override {
    m_log.push_back(m_name + " ui");
    return m_answer == 291 ? 0 : 1;
  }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
  int m_answer;
};

// Clicking only stores the id; the timer then offers it to the toolbars, the menus and the popups
// in that order. An owner answering 291 passes it on and one answering 0 ends the offer, so the
// popups are not asked here.
TEST_F(COcxDlgTest, APendingCommandIdIsOfferedInTurnUntilAnOwnerKnowsIt) {
  COcxDlg control;
  std::vector<std::string> log;
  IdOwner toolbars(log, "toolbars", 291), menus(log, "menus", 0), popups(log, "popups", 0);
  control.SetCommandIdOwner(COcxDlg::kToolBarIds, &toolbars);
  control.SetCommandIdOwner(COcxDlg::kMenuBarIds, &menus);
  control.SetCommandIdOwner(COcxDlg::kPopupMenuIds, &popups);

  control.OnToolbarCommand(3100);
  control.OnToolbarCommand(7100);
  EXPECT_EQ(control.GetPendingCommandId(), 7100u) << "a second click before the timer replaces the first";
  EXPECT_TRUE(control.OnTimer(COcxDlg::kCommandIdTimer));
  // The replaced id 3100 does not appear at all, and the popups are missing because the menus
  // accepted 7100.
  EXPECT_EQ(log, (std::vector<std::string>{"toolbars 7100", "menus 7100"}));
  EXPECT_EQ(control.GetPendingCommandId(), 0u);

  log.clear();
  EXPECT_TRUE(control.OnTimer(COcxDlg::kCommandIdTimer));
  EXPECT_TRUE(log.empty()) << "no pending id: nobody is asked";

  // The null pointer is harmless here because IdOwner ignores its argument. The same order and the
  // same early stop apply as for commands.
  control.OnCommandIdUpdate(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"toolbars ui", "menus ui"}));

  // Only 0 and 3002 (the control was freed while the command ran) end the offer.
  IdOwner other(log, "toolbars", 5), freed(log, "menus", 3002);
  control.SetCommandIdOwner(COcxDlg::kToolBarIds, &other);
  control.SetCommandIdOwner(COcxDlg::kMenuBarIds, &freed);
  log.clear();
  control.OnToolbarCommand(12100);
  EXPECT_TRUE(control.OnTimer(COcxDlg::kCommandIdTimer));
  // Answer 5 passes the id on just as 291 does, while 3002 stops it: the popups owner is still set
  // but leaves no entry.
  EXPECT_EQ(log, (std::vector<std::string>{"toolbars 12100", "menus 12100"}));
}

//! A panel with a stored extent that notes where it was put and how often it was shown or hidden.
class FakePanel : public COcxDlgPanel {
 public:
  explicit FakePanel(int extent, bool shown = true, bool window = true)
      : m_extent(extent), m_shown(shown), m_window(window) {}
  bool IsPanelShown() const override { return m_shown; }
  bool HasPanelWindow() const override { return m_window; }
  // Counts calls, not changes, so a needless call with the state the panel already has would show
  // up in the tests.
  void ShowPanel(bool show) override {
    m_shown = show;
    ++shows;
  }
  bool IsPanelActive() const override { return active; }
  void ActivatePanel() override { active = true; }
  RECT GetPanelWindowRect() const override { return windowRect; }
  int GetPanelExtent() const override { return m_extent; }
  // Overwrites the extent given to the constructor, so a test can read back a size the control has
  // corrected.
  void SetPanelExtent(int extent) override { m_extent = extent; }
  void PlacePanel(const RECT& rect) override { placed = rect; }

  int shows = 0;
  bool active = false;
  RECT windowRect{0, 0, 0, 0};
  RECT placed{0, 0, 0, 0};

 private:
  int m_extent;
  bool m_shown;
  bool m_window;
};

// RECT is a plain Windows structure without an equality operator, so the four edges are compared
// by hand.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Strips are cut one after another from what is left. The property panel takes 150 from the right,
// leaving 0 to 650; the dock bars take the left part up to 325. In the remaining column the
// command line, custom status bar and layout tabs stack upwards from 600: 80, 20 and 25 pixels
// give tops of 520, 500 and 475, and the view ends at 475.
TEST_F(COcxDlgTest, PanelsTakeTheirStripsAndTheViewGetsTheRest) {
  COcxDlg control;
  FakePanel property(150), dock(700), line(80), status(20), tabs(25), hidden(30, false), windowless(30, true, false);
  control.SetPanel(kPropertyHostPanel, &property);
  control.SetPanel(kDockBarPanel, &dock);
  control.SetPanel(kCommandLinePanel, &line);
  control.SetPanel(kCustomStatusPanel, &status);
  control.SetPanel(kLayoutTabPanel, &tabs);
  control.SetPanel(kRulerPanel, &hidden);
  control.SetPanel(kScrollBarPanel, &windowless);
  control.SetCommandLineHeight(80);

  COcxDlgLayout layout = control.ComputeLayout(RECT{0, 0, 800, 600});
  EXPECT_TRUE(Same(layout.panels[kPropertyHostPanel], RECT{650, 0, 800, 600}));
  // The dock bars' 700 do not fit in the 650 left: they get half.
  EXPECT_TRUE(Same(layout.panels[kDockBarPanel], RECT{0, 0, 325, 600}));
  EXPECT_TRUE(Same(layout.panels[kCommandLinePanel], RECT{325, 520, 650, 600}));
  EXPECT_TRUE(Same(layout.panels[kCustomStatusPanel], RECT{325, 500, 650, 520}));
  EXPECT_TRUE(Same(layout.panels[kLayoutTabPanel], RECT{325, 475, 650, 500}));
  EXPECT_TRUE(Same(layout.panels[kRulerPanel], RECT{0, 0, 0, 0})) << "hidden panels are not laid out";
  EXPECT_TRUE(Same(layout.panels[kScrollBarPanel], RECT{0, 0, 0, 0})) << "nor are panels without a window";
  EXPECT_TRUE(Same(layout.view, RECT{325, 0, 650, 475}));

  // A height of 700 does not fit in 600, so the strip gets 600 / 2 = 300 and starts at 300.
  control.SetCommandLineHeight(700);
  layout = control.ComputeLayout(RECT{0, 0, 800, 600});
  EXPECT_TRUE(Same(layout.panels[kCommandLinePanel], RECT{325, 300, 650, 600})) << "too high: half the height";

  // This flag is process-wide, so it is reset straight after the layout is computed and before
  // anything is checked. The height of 700 set above no longer counts: 600 - 2 = 598.
  Tarvo52::Data().m_customDeskCommandWindow = true;
  layout = control.ComputeLayout(RECT{0, 0, 800, 600});
  Tarvo52::Data().m_customDeskCommandWindow = false;
  EXPECT_TRUE(Same(layout.panels[kCommandLinePanel], RECT{325, 598, 650, 600}))
      << "with the custom text window only 2 pixels stay";

  COcxDlg bare;
  // With no panels set nothing is cut off, and the view is the whole rectangle.
  EXPECT_TRUE(Same(bare.ComputeLayout(RECT{0, 0, 300, 200}).view, RECT{0, 0, 300, 200}));
}

// The counters matter more than the final state here: a panel must be left alone when it already
// has the wanted state or has no window.
TEST_F(COcxDlgTest, PanelsAreShownOnlyWhenTheirStateChangesAndTheyHaveAWindow) {
  COcxDlg control;
  FakePanel line(60, true), tabs(20, false, false), status(20, true), custom(20, false);
  control.SetPanel(kCommandLinePanel, &line);
  control.SetPanel(kLayoutTabPanel, &tabs);
  control.SetPanel(kStatusBarPanel, &status);
  control.SetPanel(kCustomStatusPanel, &custom);
  control.ShowCommandWindow(true);
  EXPECT_EQ(line.shows, 0) << "already shown";
  control.ShowCommandWindow(false);
  EXPECT_EQ(line.shows, 1);
  EXPECT_FALSE(line.IsPanelShown());
  control.ShowModelBar(true);
  EXPECT_EQ(tabs.shows, 0) << "no window";
  // One call serves two panels, each judged by its own state: the status bar is shown already and
  // stays untouched, while the hidden custom one is switched on.
  control.ShowStatusBar(true);
  EXPECT_EQ(status.shows, 0);
  EXPECT_EQ(custom.shows, 1) << "the custom status bar follows when it differs";
  EXPECT_TRUE(custom.IsPanelShown());
}

//! A status bar that notes the panes it toggles.
class PaneToggles : public COcxDlgHooks {
 public:
  void ToggleStatusPane(unsigned id) override { toggled.push_back(id); }
  std::vector<unsigned> toggled;
};

// A known pane id returns true even when nothing can be toggled, first with no status bar panel
// and then with one lacking a window. Only the call made with a real window reaches the hook, so
// 158 is the single entry. Ids 151 and 159 are refused outright.
TEST_F(COcxDlgTest, StatusPaneCommandsReachTheStatusBarOnlyWhenItHasAWindow) {
  COcxDlg control;
  PaneToggles toggles;
  control.SetHooks(&toggles);
  EXPECT_TRUE(control.OnStatusPaneCommand(153));
  FakePanel windowless(20, true, false), status(20);
  control.SetPanel(kStatusBarPanel, &windowless);
  EXPECT_TRUE(control.OnStatusPaneCommand(150));
  control.SetPanel(kStatusBarPanel, &status);
  EXPECT_TRUE(control.OnStatusPaneCommand(158));
  EXPECT_FALSE(control.OnStatusPaneCommand(151));
  EXPECT_FALSE(control.OnStatusPaneCommand(159));
  EXPECT_EQ(toggles.toggled, (std::vector<unsigned>{158}));
}

// The panel's window spans 400 to 480, and the new height is its bottom less the splitter
// position: 480 - 350 = 130. At 476 only 4 pixels would remain, which is raised to 10.
TEST_F(COcxDlgTest, TheSplitterKeepsTheDraggedCommandLineHeightAndItsLimits) {
  COcxDlg control;
  FakePanel line(60);
  line.windowRect = RECT{100, 400, 500, 480};
  COcxDlgTrackSize viewTrack, lineTrack;
  RECT viewRect{}, lineRect{};
  EXPECT_FALSE(control.GetCommandSplitterLimits(viewTrack, lineTrack, viewRect, lineRect)) << "no command line";
  control.SetPanel(kCommandLinePanel, &line);
  ASSERT_TRUE(control.GetCommandSplitterLimits(viewTrack, lineTrack, viewRect, lineRect));
  EXPECT_TRUE(Same(lineRect, line.windowRect));
  EXPECT_EQ(viewRect.bottom, 400) << "the view ends at the command line's top";
  // The limits for tracking differ from the floor used when the splitter is dropped: the command
  // line's minimum here is 100, yet the move handler accepts heights down to 10.
  EXPECT_EQ(lineTrack.minTrack.cy, 100);
  EXPECT_EQ(viewTrack.minTrack.cy, 50);
  EXPECT_EQ(viewTrack.maxTrack.cx, 2000);

  control.OnCommandSplitterMoved(350);
  EXPECT_EQ(control.GetCommandLineHeight(), 130);
  control.OnCommandSplitterMoved(476);
  EXPECT_EQ(control.GetCommandLineHeight(), 10) << "never below 10";
}

//! Sets an integer system variable of `database` in the type it has.
void SetVar(KcDbDatabase* database, PCXSTR name, int value) {
  // Reading the variable first fills in its type, so the value is written back in the member that
  // type uses. A type other than short or long fails the assertion, which leaves this helper but
  // not the calling test.
  resbuf rb{};
  ASSERT_EQ(CKvSysVar::kcedGetVar(name, &rb, database), KvRb::kRtNorm);
  if (rb.restype == KvRb::kShort) {
    rb.resval.rint = static_cast<std::int16_t>(value);
  } else {
    ASSERT_EQ(rb.restype, KvRb::kLong);
    rb.resval.rlong = value;
  }
  ASSERT_EQ(CKvSysVar::kcedSetVar(name, &rb, database), KvRb::kRtNorm) << CString(name).ToUtf8();
}

// No control is needed: the check is a static function that reads the database, so the document is
// made without one.
TEST_F(COcxDlgTest, StatusPanesAreCheckedFromTheSystemVariables) {
  Start();
  COcxDoc doc(nullptr);
  KcDbDatabase* db = doc.DataBase();
  struct Case {
    unsigned id;
    PCXSTR name;
    int value;
    bool checked;
  };
  // Two variables are tested by bit rather than as a whole. Adding 0x4000 to an OSMODE of 0x25
  // turns the pane off although modes are still set, and AUTOSNAP counts only through bit 8, so 7
  // is off while 8 is on.
  const Case cases[] = {{150, u"OSMODE", 0, false},   {150, u"OSMODE", 0x25, true},  {150, u"OSMODE", 0x4025, false},
                        {153, u"ORTHOMODE", 1, true}, {153, u"ORTHOMODE", 0, false}, {154, u"DYNINPUT", 1, true},
                        {155, u"DYNTRACE", 1, true},  {156, u"LWDISPLAY", 0, false}, {156, u"LWDISPLAY", 1, true},
                        {157, u"AUTOSNAP", 8, true},  {157, u"AUTOSNAP", 7, false},  {158, u"GRIDMODE", 1, true},
                        {158, u"GRIDMODE", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.value));
    SetVar(db, c.name, c.value);
    // Starts from the opposite of the expected answer, so a function that returned true without
    // writing the result would fail.
    bool checked = !c.checked;
    ASSERT_TRUE(COcxDlg::GetStatusPaneCheck(c.id, db, checked));
    EXPECT_EQ(checked, c.checked);
  }
  bool untouched = true;
  EXPECT_FALSE(COcxDlg::GetStatusPaneCheck(151, db, untouched));
}

TEST_F(COcxDlgTest, SizesComeFromTheProfileAndFitTheWindow) {
  afx::test::AppFixture app;
  // Seeded before the control is built, because the height is already expected right after
  // construction. The stored 30 is raised to 60.
  app.seed(u"Tarvo", u"CMDDLGHEITH", 30);
  {
    COcxDlg control;
    EXPECT_EQ(control.GetCommandLineHeight(), 60) << "never below 60";
    FakePanel property(500), dock(90);
    control.SetPanel(kPropertyHostPanel, &property);
    control.SetPanel(kDockBarPanel, &dock);
    control.SetCommandLineHeight(300);

    // At 90 by 90 the window is below the 100-pixel threshold, so the oversized 300 and 500 stay
    // as they are.
    control.CreateChild(0, 0, nullptr, RECT{0, 0, 90, 90});
    EXPECT_EQ(control.GetCommandLineHeight(), 300) << "windows under 100 pixels change nothing";
    EXPECT_EQ(property.GetPanelExtent(), 500);

    // Both oversized values end 40 below the window's size: 200 - 40 = 160 for the height and 400
    // - 40 = 360 for the property panel. The dock bars' 90 already fits and is kept.
    control.CreateChild(0, 0, nullptr, RECT{0, 0, 400, 200});
    EXPECT_EQ(control.GetCommandLineHeight(), 160);
    EXPECT_EQ(property.GetPanelExtent(), 360);
    EXPECT_EQ(dock.GetPanelExtent(), 90);

    control.SetCommandLineHeight(20);
    property.SetPanelExtent(100);
    // Saving applies lower limits of its own: 20 is stored as 60, the property panel's 100 as 160
    // and the dock bars' 90 as 150.
    control.SaveLayoutProfile();
    EXPECT_EQ(app.app()->GetProfileInt(u"Tarvo", u"CMDDLGHEITH", 0), 60u);
    EXPECT_EQ(app.app()->GetProfileInt(u"Tarvo", u"PORPWIDTH", 0), 160u);
    EXPECT_EQ(app.app()->GetProfileInt(u"Tarvo", u"DOCKBARMANAGER", 0), 150u);
  }
  app.seed(u"Tarvo", u"CMDDLGHEITH", 95);
  // A new control picks up the changed profile value, and 95 is above the minimum, so it is used
  // unchanged.
  EXPECT_EQ(COcxDlg().GetCommandLineHeight(), 95);
}

//! Command bars that note when their state is saved or loaded.
class BarState : public COcxDlgHooks {
 public:
  bool SaveBarState(const CString& name) override {
    log.push_back(std::string("save ") + name.ToUtf8().GetString());
    return true;
  }
  bool LoadBarState(const CString& name) override {
    log.push_back(std::string("load ") + name.ToUtf8().GetString());
    return true;
  }
  std::vector<std::string> log;
};

// The bar state goes through the hooks, while a build mark goes to the profile beside it. Loading
// compares that mark with the running build before it asks the hooks.
TEST_F(COcxDlgTest, TheBarStateIsKeptUnderTheProfileNameAndOnlyForThisBuild) {
  afx::test::AppFixture app;
  COcxDlg control;
  BarState bars;
  control.SetHooks(&bars);
  // Refers to the shared setting itself, so clearing and assigning it steers the control; the
  // saved copy is put back at the end.
  CString& name = Tarvo52::Data().m_uiProfileName;
  const CString saved = name;
  name.Empty();
  control.SaveUiProfile();
  control.LoadUiProfile();
  EXPECT_TRUE(bars.log.empty());
  EXPECT_TRUE(app.writes().empty()) << "no profile name: no UiSaveViersion";

  name = u"Plan";
  control.SaveUiProfile();
  EXPECT_EQ(app.app()->GetProfileString(u"Tarvo", u"UiSaveViersion", u""), COcxDlg::GetBuildText());
  control.LoadUiProfile();
  // Replaces the mark just written. The second load must stop at the comparison, which is why two
  // load calls leave a single "load Plan".
  app.seed(u"Tarvo", u"UiSaveViersion", u"another build");
  control.LoadUiProfile();
  EXPECT_EQ(bars.log, (std::vector<std::string>{"save Plan", "load Plan"})) << "another build's state is ignored";
  name = saved;
}

//! A popup-menu manager's open popup.
class OpenPopup : public COcxDlgHooks {
 public:
  bool IsTrackingOpenPopup() override { return tracking; }
  void ForgetTrackedPopup() override { tracking = false; }
  bool tracking = true;
};

// These controls have no window, so the tracked popup is expected to be forgotten by the time the
// call returns. The second control covers the case of no popup being tracked.
TEST_F(COcxDlgTest, PopupsOfAControlWithoutAWindowAreForgotten) {
  COcxDlgObjectAlloc controls;
  COcxDlg* first = controls.Alloc();
  COcxDlg* second = controls.Alloc();
  OpenPopup open, closed;
  closed.tracking = false;
  first->SetHooks(&open);
  second->SetHooks(&closed);
  controls.ClosePopupsLater();
  EXPECT_FALSE(open.tracking);
  // The hooks are locals declared after the list, so they are destroyed before it. Detaching them
  // first keeps the controls from holding dead hooks while the list is torn down.
  first->SetHooks(nullptr);
  second->SetHooks(nullptr);
}

// The list owns what it allocates, and freeing goes by membership. The stranger lives on the
// stack, so deleting it would be fatal; it has to be refused because it is not in the list.
TEST_F(COcxDlgTest, TheInstanceListFreesOnlyItsOwnControls) {
  COcxDlgObjectAlloc controls;
  COcxDlg* first = controls.Alloc();
  COcxDlg* second = controls.Alloc();
  EXPECT_EQ(controls.Controls(), (std::list<COcxDlg*>{first, second})) << "in creation order";
  COcxDlg stranger;
  EXPECT_FALSE(controls.Free_ctl(&stranger));
  EXPECT_FALSE(controls.Free_ctl(nullptr));
  EXPECT_EQ(controls.GetCount(), 2);
  EXPECT_TRUE(controls.Free_ctl(first));
  // The object is gone by now and the pointer serves only as a value to look up; it must not be
  // dereferenced.
  EXPECT_FALSE(controls.Free_ctl(first)) << "freed once";
  EXPECT_EQ(controls.Controls(), std::list<COcxDlg*>{second});
  // Skipping leaves the controls alive and only empties the list.
  controls.DeleteAll(true);
  EXPECT_EQ(controls.GetCount(), 0);
  EXPECT_FALSE(controls.Contains(second));
  // After the skipping call the list no longer owns this control, so the test has to delete it
  // itself.
  delete second;
  controls.Alloc();
  controls.Alloc();
  controls.DeleteAll(false);
  EXPECT_EQ(controls.GetCount(), 0);
}

// Flags passed by the caller are kept, and a process default can add to them: with m_showModelBar
// at 1 the model bar flag is set although the caller passes 0. The 10 by 10 rectangle is under 100
// pixels, so panel sizes play no part.
TEST_F(COcxDlgTest, TheProcessDefaultsForceTheirPanelsOn) {
  COcxDlg control;
  control.CreateChild(COcxDlg::kNoBorder, 0, nullptr, RECT{0, 0, 10, 10});
  EXPECT_NE(control.GetUiFlags() & COcxDlg::kNoBorder, 0u);
  // A reference to the process-wide default, changed in place below and restored at the end so
  // that later controls start with the old value.
  std::uint8_t& modelBar = TarvoDataFields::Get().m_showModelBar;
  const std::uint8_t was = modelBar;
  modelBar = 0;
  control.CreateChild(0, 0, nullptr, RECT{0, 0, 10, 10});
  EXPECT_EQ(control.GetUiFlags() & COcxDlg::kShowModelBar, 0u);
  modelBar = 1;
  control.CreateChild(0, 0, nullptr, RECT{0, 0, 10, 10});
  EXPECT_NE(control.GetUiFlags() & COcxDlg::kShowModelBar, 0u);
  modelBar = was;
}

}  // namespace
