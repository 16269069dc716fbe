// The toolbar, menu-bar and popup-menu managers over files in a scratch folder: which toolbar files
// load and in what order, ids from the process-wide counters, a clicked id running its command string
// in the document (or going to the host's command-id callback), unloading that takes the ids away
// first, refused files that name modules by path, menu files and context menus with their items and
// enabled states. On Windows the bars are real: a host window with command bars shows them, and a
// click on a button reaches the editor; natively the managers work on their records alone.
#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoEvents.h"
#include "control/api/TarvoModules.h"
#include "control/window/CKvMenuBarManager.h"
#include "control/window/COcxDoc.h"
#include "control/window/CToolBarManager.h"
#include "control/window/KvBarCommands.h"
#include "control/window/KvPopMenuBarManager.h"
#include "control/window/KvShellPanels.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KcEdJigPopMenus.h"
#include "drawing/editor/KvSSGet.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvKernelKv.h"

#include "base/KvBaseDll.h"
#include "base/KvError.h"
#include "base/KvProcessFiles.h"

#include "afx/core/afxcodepage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include "afx/cmdbars/KvDialogBase.h"
#  include "afx/cmdbars/KvImageManager.h"
#  include "afx/cmdbars/KvPopupBar.h"
#  include "afx/win/afxinet.h"
#endif

namespace bartest {

// The command stack takes a plain function without a context argument, so the command can report
// its runs just through a global. SetUp clears it for each test.
std::vector<std::string> g_ran;

void RecordCommand() { g_ran.push_back("ran"); }

//! Writes `lines` in the application code page with CR LF ends.
void WriteRows(const CString& path, std::initializer_list<const XCHAR*> lines) {
  // Binary mode keeps the explicit CR LF as written; text mode on Windows would turn it into CR CR
  // LF. Opening also truncates, so a test can write the same file again with other rows.
  std::ofstream out(kvtest::FsPath(path), std::ios::binary);
  for (const XCHAR* line : lines) {
    const CStringA bytes = afx::ToMulti(CString(line), Kv::GetAppCodePage());
    out << bytes.GetString() << "\r\n";
  }
}

// Stands in for the host's handler of numeric command ids. Its 77 differs from the 0 of a command
// string that ran, so a test can tell which way an id went and that the result is passed back.
class HostCallback : public ICallCommandId {
 public:
  int CallCommandId(int commandId, int value) override {
    calls.emplace_back(commandId, value);
    return 77;
  }
  std::vector<std::pair<int, int>> calls;
};

#if defined(_WIN32)

//! A control window stand-in: command bars, and every command id of the bars' range recorded.
class HostWnd : public KvDialogBase<CWnd> {
 public:
  // The window must exist before command bars can be attached to it. A false from either step
  // fails the ASSERT in SetUp, and then the test body is not run.
  bool Open() {
    if (!CreateEx(0, AfxRegisterWndClass(0), u"Bars", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 640, 400),
                  nullptr, 0)) {
      return false;
    }
    if (!InitCommandBars()) {
      return false;
    }
    GetCommandBars()->EnableDocking();
    // The tests ask IsWindowVisible about the bars, and that is false for a child as long as its
    // parent is hidden.
    ShowWindow(SW_SHOW);
    return true;
  }
  // Ids are recorded here and not run, so a test can check what a click sent and then hand the id
  // to the manager itself.
  std::vector<UINT> commands;
  //! The control window's update pass (its managers in turn); null: nothing answers.
  std::function<void(CCmdUI*)> update;
  afx_msg void OnBarCommand(UINT id) { commands.push_back(id); }
  afx_msg void OnBarUpdate(CCmdUI* ui) {
    if (update) {
      update(ui);
    }
  }
  afx_msg void OnSize(UINT type, int cx, int cy) {
    KvDialogBase<CWnd>::OnSize(type, cx, cy);
    // Lays the control bars out around the client area again, as the docked toolbars must follow
    // the new size.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
  }
  DECLARE_MESSAGE_MAP()
};

// The range 3024 to 18054 spans the ids of all three counters: toolbars from 3024, the menu bar
// from 7024 and context menus up to 17023.
BEGIN_MESSAGE_MAP(HostWnd, CWnd)
ON_WM_SIZE()
ON_COMMAND_RANGE(3024, 18054, OnBarCommand)
ON_UPDATE_COMMAND_UI_RANGE(3024, 18054, OnBarUpdate)
END_MESSAGE_MAP()

//! The open popup bar of this thread (the control core's copy of the kit keeps its own list).
KvCommandBar* OpenPopupBar() {
  // The callback handed to EnumThreadWindows cannot capture, so the result travels through the
  // LPARAM as a pointer to this local. That works because the enumeration ends before the function
  // returns.
  struct Found {
    KvCommandBar* bar = nullptr;
  } found;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND wnd, LPARAM data) -> BOOL {
        // FromHandlePermanent gives back an existing CWnd object or null and makes no temporary
        // one, so windows without an object of this module are passed over. Tool-window style and
        // visibility then pick out the popup, and the cast below relies on that choice.
        CWnd* object = CWnd::FromHandlePermanent(wnd);
        if (object == nullptr || (::GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0 ||
            !::IsWindowVisible(wnd)) {
          return TRUE;
        }
        reinterpret_cast<Found*>(data)->bar = static_cast<KvCommandBar*>(object);
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.bar;
}

// The point is in client coordinates of the window. The mouse move comes first so that the bar
// knows which control is under the cursor when the button goes down. SendMessage returns after
// each message is handled, so callers can check the outcome at once.
void Click(CWnd& wnd, CPoint pt) {
  wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
  wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

#endif

class BarManagersTest : public TarvoTestFixture {
 protected:
  // The base fixture and Start come first, because the command registration and the document below
  // need the running runtime.
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    g_ran.clear();
    Kv::kcedRegCmds()->addCommand(u"BARSTEST", u"BARTESTCMD", u"BARTESTCMD", 0, &RecordCommand);
    // The old search path is kept for TearDown. With the scratch folder in its place, bare names
    // such as "draw.kvt" are found there.
    m_searchPath = Kv::GetSearchPath();
    Kv::SetSearchPath(m_folder.path());
    m_doc = std::make_unique<COcxDoc>(nullptr);
    m_site.document = m_doc.get();
#if defined(_WIN32)
    ASSERT_TRUE(m_host.Open());
    m_site.window = &m_host;
    m_site.commandBars = m_host.GetCommandBars();
#endif
    // The counters are process-wide, so without a reset the ids would depend on the tests that ran
    // before. Afterwards the first toolbar id is 3024 and the first menu-bar id 7024. The
    // context-menu counter is not reset here, so a test reads its next id first.
    KvBarCommands::ToolBarIds().Reset();
    KvBarCommands::MenuBarIds().Reset();
  }
  void TearDown() override {
    // A test's callback is a local of its body and is already gone by now, so the pointer must not
    // stay behind.
    Tarvo52::Data().m_commandIdCallback = nullptr;
    Kv::kcedRegCmds()->removeGroup(u"BARSTEST");
    Kv::SetSearchPath(m_searchPath);
    // The document goes before the host window, because a test may have created its view as a
    // child of that window.
    m_doc.reset();
#if defined(_WIN32)
    m_host.DestroyWindow();
#endif
    TarvoTestFixture::TearDown();
  }

  kvtest::ScratchFolder m_folder{Kv::GetTempPathW() + u"kv-bars-test"};
  CString m_searchPath;
  std::unique_ptr<COcxDoc> m_doc;
  // Points at m_doc and, on Windows, at m_host and its command bars without owning them, so it
  // serves just between SetUp and TearDown.
  KvBarsSite m_site;
#if defined(_WIN32)
  HostWnd m_host;
#endif
};

TEST_F(BarManagersTest, AToolBarLoadsShowsAndRunsItsButtons) {
  const CString file = m_folder.file(u"draw.kvt");
  WriteRows(file,
            {u"\"TarvoToolBarFile\" \"\" \"\" \"top\" \"Draw\"", u"\"画线\" \"tip\" \"BarTestCmd\"", u"\"SEPARATOR\"",
             u"\"undo\" \"\" \"u\" \"\" \"ID_UNDO_BUTTOM\"", u"\"host\" \"\" \"BarTestCmd\" \"\" \"\" \"\" \"4711\""});
  CToolBarManager manager;
  manager.SetToolBarFiles(u"draw.kvt");
  ASSERT_EQ(manager.Init(m_site, 1), 1);
  // Names are stored in upper case and looked up in any case: "draw" here and "DRAW" below find
  // the same toolbar.
  ASSERT_NE(manager.FindToolBar(u"draw"), nullptr);
  // Every row uses up one id, separators included; undo keeps its shared id.
  ASSERT_NE(manager.FindButton(3024), nullptr);
  // The four rows take 3024 for the first button, 3025 for the separator, 3026 for undo, which
  // answers to kUndoId instead, and 3027 for the host button. The next free id is therefore 3028.
  EXPECT_EQ(manager.FindButton(3024)->caption, CString(u"画线"));
  EXPECT_EQ(manager.FindButton(3025), nullptr);
  EXPECT_EQ(manager.FindButton(KvBarCommands::kUndoId)->caption, CString(u"undo"));
  EXPECT_EQ(manager.FindButton(3027)->commandId, 4711);
  EXPECT_EQ(KvBarCommands::ToolBarIds().Next(), 3028);

#if defined(_WIN32)
  CKvToolBar* bar = manager.FindToolBar(u"DRAW")->toolbar;
  ASSERT_NE(bar, nullptr);
  // The layout must be done before the checks and the click below, which depend on the bar being
  // shown and on its controls having their places.
  m_host.GetCommandBars()->RecalcFrameLayout();
  EXPECT_TRUE(::IsWindowVisible(bar->GetSafeHwnd()));
  EXPECT_EQ(bar->GetTitle(), CString(u"DRAW"));
  // Four rows give three controls: the separator becomes the begin-group mark of the control after
  // it.
  ASSERT_EQ(bar->GetControls()->GetCount(), 3);
  EXPECT_TRUE(bar->GetControls()->GetAt(1)->GetBeginGroup()) << "the separator starts a group";
  // A real click: the id reaches the control window, which hands it to the manager.
  Click(*bar, bar->GetControls()->GetAt(0)->GetRect().CenterPoint());
  // Exactly one id in the list means the click sent its command once; the manager has not run
  // anything up to this point.
  ASSERT_EQ(m_host.commands, std::vector<UINT>{3024});
  EXPECT_EQ(manager.ExecuteCommandId(static_cast<int>(m_host.commands[0])), 0);
#else
  EXPECT_EQ(manager.ExecuteCommandId(3024), 0);
#endif
  EXPECT_EQ(g_ran, std::vector<std::string>{"ran"}) << "the button's command string reached the editor";
  // The special result lets a caller with several managers pass an id on to the next one, which a
  // plain 0 could not tell from success.
  EXPECT_EQ(manager.ExecuteCommandId(12345), KvBarCommands::kNotMine);

  // A numeric command id goes to the host's callback instead, with 0 as its second value.
  HostCallback callback;
  // Installed after the first click, so that one id can be seen running its command string and
  // this one going to the host.
  Tarvo52::Data().m_commandIdCallback = &callback;
  EXPECT_EQ(manager.ExecuteCommandId(3027), 77);
  EXPECT_EQ(callback.calls, (std::vector<std::pair<int, int>>{{4711, 0}}));
  // The host row also names BarTestCmd, so a count still at 1 shows that the numeric id takes
  // precedence and the string is not run as well.
  EXPECT_EQ(g_ran.size(), 1u);

  // Enabled states: the record's value, undo by the document's undo data.
  bool enabled = false;
  ASSERT_EQ(manager.QueryCommandUI(3024, enabled), 1);
  EXPECT_TRUE(enabled);
  // The caption selects the control and the change goes to the button's record, which is where
  // QueryCommandUI reads the state from on both platforms.
  manager.EnableToolBarControl(u"画线", 0);
  manager.QueryCommandUI(3024, enabled);
  EXPECT_FALSE(enabled);
  ASSERT_EQ(manager.QueryCommandUI(KvBarCommands::kUndoId, enabled), 1);
  EXPECT_FALSE(enabled) << "a new document has nothing to undo";
  // 3025 went to the separator and names no button, so the query reports 0, meaning it has no
  // answer for the id.
  EXPECT_EQ(manager.QueryCommandUI(3025, enabled), 0);
}

TEST_F(BarManagersTest, UnloadingAToolBarTakesItsIdsAwayFirst) {
  WriteRows(m_folder.file(u"a.kvt"), {u"\"TarvoToolBarFile\" \"\" \"\" \"\" \"A\"", u"\"a1\" \"\" \"BarTestCmd\""});
  WriteRows(m_folder.file(u"b.kvt"), {u"\"TarvoToolBarFile\" \"\" \"\" \"\" \"B\"", u"\"b1\" \"\" \"BarTestCmd\""});
  CToolBarManager manager;
  ASSERT_EQ(manager.Init(m_site, 1), 1);
  // Descending order of the full paths: b.kvt first.
  ASSERT_NE(manager.FindButton(3024), nullptr);
  // The load order hands out the ids: b.kvt is read first and its button gets 3024, a.kvt follows
  // with 3025.
  EXPECT_EQ(manager.FindButton(3024)->caption, CString(u"b1"));
  EXPECT_EQ(manager.FindButton(3025)->caption, CString(u"a1"));
  EXPECT_EQ(manager.UnLoadToolBar(u"b"), 1);
  EXPECT_EQ(manager.FindButton(3024), nullptr) << "no id names a freed record";
  EXPECT_EQ(manager.ExecuteCommandId(3024), KvBarCommands::kNotMine);
  EXPECT_TRUE(g_ran.empty());
  EXPECT_EQ(manager.FindButton(3025)->caption, CString(u"a1")) << "the other toolbar keeps its ids";
  // With the record gone, a second unload under the same name finds nothing and returns 0.
  EXPECT_EQ(manager.UnLoadToolBar(u"b"), 0);
  // The same name again is not loaded a second time.
  EXPECT_FALSE(manager.LoadToolBar(m_folder.file(u"a.kvt"), 1, CString()));
  // Removing all toolbars also puts the counter back to 3024. Unloading one of them did not
  // renumber the other, whose id 3025 stayed valid until here.
  manager.RemoveAllToolBars();
  EXPECT_EQ(manager.FindButton(3025), nullptr);
  EXPECT_EQ(KvBarCommands::ToolBarIds().Next(), 3024);
}

TEST_F(BarManagersTest, ControlsAreHiddenAndGroupedByCaption) {
  WriteRows(m_folder.file(u"t.kvt"),
            {u"\"TarvoToolBarFile\" \"\" \"\" \"\" \"T\"", u"\"a\" \"\" \"BarTestCmd\"", u"\"b\" \"\" \"BarTestCmd\""});
  CToolBarManager manager;
  ASSERT_EQ(manager.Init(m_site, 1), 1);
  EXPECT_EQ(manager.HideToolBarControl(u"a", u"none", 1), 0) << "no such toolbar";
#if defined(_WIN32)
  KvControls* controls = manager.FindToolBar(u"T")->toolbar->GetControls();
  // The caption list is split at commas. "zz" matches no control and is passed over, and the call
  // still returns 1 because the toolbar was found.
  EXPECT_EQ(manager.SetToolBarControlSeparator(u"b,zz", u"t", 1), 1);
  EXPECT_FALSE(controls->GetAt(0)->GetBeginGroup());
  EXPECT_TRUE(controls->GetAt(1)->GetBeginGroup());
  EXPECT_EQ(manager.HideToolBarControl(u"", u"T", 1), 1);
  EXPECT_FALSE(controls->GetAt(0)->IsVisible()) << "an empty list acts on every control";
  EXPECT_FALSE(controls->GetAt(1)->IsVisible());
  // A 0 shows the control again, and a list with a name in it acts on that control alone, so "b"
  // stays hidden.
  EXPECT_EQ(manager.HideToolBarControl(u"a", u"T", 0), 1);
  EXPECT_TRUE(controls->GetAt(0)->IsVisible());
  EXPECT_FALSE(controls->GetAt(1)->IsVisible());
#else
  EXPECT_EQ(manager.HideToolBarControl(u"a", u"T", 1), 0) << "headless: the toolbar has no window";
#endif
}

TEST_F(BarManagersTest, IdCountersWrapPastTheirRanges) {
  const struct {
    const char* name;
    // References to the counters the managers use themselves, not copies, so the loop really moves
    // the process-wide ids and has to put them back.
    KvBarCommands::IdCounter& counter;
    int first, last, wrapTo;
  } table[] = {{"toolbars", KvBarCommands::ToolBarIds(), 3024, 6023, 4024},
               {"menu bar", KvBarCommands::MenuBarIds(), 7024, 11023, 9024},
               {"context menus", KvBarCommands::PopupIds(), 12024, 17023, 12024}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    row.counter.Reset();
    // Advancing last minus first times, 2999 for the toolbars, takes Next from 3024 to 6023, the
    // last id of the range, without wrapping yet.
    for (int id = row.first; id < row.last; ++id) {
      row.counter.Advance();
    }
    EXPECT_EQ(row.counter.Next(), row.last) << "the last id of the range is handed out";
    row.counter.Advance();
    // Toolbars and the menu bar do not wrap to their first id: 3024 to 4023 and 7024 to 9023 are
    // left out on later rounds, until a Reset. Context menus start again at the beginning of their
    // range.
    EXPECT_EQ(row.counter.Next(), row.wrapTo);
    // SetUp does not reset the context-menu counter, so without this line the next test would
    // start from the wrapped state.
    row.counter.Reset();
  }
}

TEST_F(BarManagersTest, BrowserModeSwapsTheToolBars) {
  WriteRows(m_folder.file(u"a.kvt"), {u"\"TarvoToolBarFile\" \"\" \"\" \"\" \"A\"", u"\"a1\" \"\" \"BarTestCmd\""});
  // The browser toolbar is recognised by its file name, so it is written here under the exact name
  // that the search treats apart.
  WriteRows(m_folder.file(u"TARVO-BROWNER_TOOLBAR.KVT"),
            {u"\"TarvoToolBarFile\" \"\" \"\" \"\" \"浏览\"", u"\"pan\" \"\" \"BarTestCmd\""});
  CToolBarManager manager;
  ASSERT_EQ(manager.Init(m_site, 1), 1);
  EXPECT_EQ(manager.FindToolBar(u"浏览"), nullptr) << "never loaded outside browser mode";
  // Switching on loads the browser toolbar at this point. Switching off merely hides it, so it can
  // still be found below.
  manager.SetBrowserToolBars(true);
  ASSERT_NE(manager.FindToolBar(u"浏览"), nullptr);
  manager.SetBrowserToolBars(false);
#if defined(_WIN32)
  EXPECT_FALSE(manager.FindToolBar(u"浏览")->toolbar->IsVisible());
  EXPECT_TRUE(manager.FindToolBar(u"A")->toolbar->IsVisible());
#endif
}

// The facade's browser mode on a control whose toolbar manager asks it (as the control window wires
// its bars): on loads only the browser toolbar, off shows the others and hides it again.
TEST_F(BarManagersTest, TheFacadesBrowserModeDrivesTheControlsToolBars) {
  WriteRows(m_folder.file(u"a.kvt"), {u"\"TarvoToolBarFile\" \"\" \"\" \"\" \"A\"", u"\"a1\" \"\" \"BarTestCmd\""});
  // The control comes from the instance list and is handed back with Free at the end, after its
  // document pointer has been cleared, since the document is a local of this test.
  COcxDlg* control = Tarvo52::Data().m_instances->Alloc();
  COcxDoc doc(control);
  control->SetDocument(&doc);
  KvBarsSite site = m_site;
  site.document = &doc;
  // The manager asks through this function whenever it needs the mode, so a change made with
  // SetBrowner takes effect in its next file search without telling it.
  site.isBrowser = [control] { return Tarvo::IsBrowner(control) != 0; };
  CToolBarManager manager;
  ASSERT_EQ(manager.Init(site, 1), 1);
  // Ties the manager to the control, which is how the facade's call reaches its toolbars. The
  // matching Leave must come before the manager goes out of scope.
  KvShellPanels::Enter(control, &manager);
  EXPECT_EQ(Tarvo::IsBrowner(control), 0);
  EXPECT_EQ(Tarvo::IsBrowner(nullptr), 0);
  EXPECT_EQ(Tarvo::SetBrowner(nullptr, 1), 0);

  // Without a browser toolbar file: the mode still changes and the others hide, 1.
  EXPECT_EQ(Tarvo::SetBrowner(control, 1), 1);
  // The mode has changed although no browser toolbar could be loaded, which is why the file search
  // just below comes back empty while a.kvt is still there.
  EXPECT_EQ(Tarvo::IsBrowner(control), 1);
  EXPECT_EQ(manager.FindToolBar(u"浏览"), nullptr);
  std::vector<CString> files;
  EXPECT_FALSE(manager.FindToolBarFiles(files)) << "browser mode looks for the browser toolbar only";
  EXPECT_EQ(Tarvo::SetBrowner(control, 0), 1) << "off without a \"浏览\" toolbar";
  EXPECT_EQ(Tarvo::IsBrowner(control), 0);
#if defined(_WIN32)
  EXPECT_TRUE(manager.FindToolBar(u"A")->toolbar->IsVisible());
#endif

  // The file appears after the manager was set up, so the next switch has to look for it afresh.
  WriteRows(m_folder.file(u"TARVO-BROWNER_TOOLBAR.KVT"),
            {u"\"TarvoToolBarFile\" \"\" \"\" \"\" \"浏览\"", u"\"pan\" \"\" \"BarTestCmd\""});
  EXPECT_EQ(Tarvo::SetBrowner(control, 1), 1);
  ASSERT_NE(manager.FindToolBar(u"浏览"), nullptr);
  ASSERT_TRUE(manager.FindToolBarFiles(files));
  ASSERT_EQ(files.size(), 1u);
  // The entries are full paths, so the file name is searched for within the entry and not compared
  // with the whole.
  EXPECT_NE(files[0].Find(u"TARVO-BROWNER_TOOLBAR.KVT"), -1);
#if defined(_WIN32)
  EXPECT_FALSE(manager.FindToolBar(u"A")->toolbar->IsVisible());
  EXPECT_TRUE(manager.FindToolBar(u"浏览")->toolbar->IsVisible());
#endif
  EXPECT_EQ(Tarvo::SetBrowner(control, 0), 1);
#if defined(_WIN32)
  EXPECT_FALSE(manager.FindToolBar(u"浏览")->toolbar->IsVisible());
  EXPECT_TRUE(manager.FindToolBar(u"A")->toolbar->IsVisible());
#endif
  // The order matters: first the manager is taken off the control, then the control lets go of the
  // document, and then the control itself is freed.
  KvShellPanels::Leave(&manager);
  control->SetDocument(nullptr);
  Tarvo52::Data().m_instances->Free(control);
}

TEST_F(BarManagersTest, WhichToolBarFilesLoad) {
  // A header row is enough, since this test calls just the search and loads none of these files.
  // c.txt is there to be passed over for its extension.
  for (const XCHAR* name : {u"b.kvt", u"A.KVT", u"TARVO-BROWNER_TOOLBAR.KVT", u"Tarvo-ToolBar-ET.kvt", u"c.txt"}) {
    WriteRows(m_folder.file(name), {u"\"TarvoToolBarFile\""});
  }
  // Cuts each path after its last backslash. Without a backslash ReverseFind gives -1, and Mid(0)
  // leaves the name whole.
  auto names = [](const std::vector<CString>& files) {
    std::vector<std::string> out;
    for (const CString& file : files) {
      out.push_back(file.Mid(file.ReverseFind(u'\\') + 1).ToUtf8().GetString());
    }
    return out;
  };
  // Start-up of an earlier test may have loaded the express-tools plug-in (Windows).
  KcRxDynamicLinker* linker = Kv::kcedDynamicLinker();
  // The search result depends on whether the plug-in is loaded, so it is unloaded first to begin
  // from a known state.
  ASSERT_TRUE(linker->unloadModule(u"KvExpressTools", false));
  CToolBarManager manager;
  std::vector<CString> files;
  ASSERT_TRUE(manager.FindToolBarFiles(files));
  // Ordinal comparison uses the character codes: "b" is 0x62 and "A" is 0x41, so b.kvt stands
  // before A.KVT in descending order. With the plug-in, "T" (0x54) falls between the two.
  EXPECT_EQ(names(files), (std::vector<std::string>{"b.kvt", "A.KVT"}))
      << "descending ordinal order; no browser toolbar, no express-tools toolbar without its plug-in";
#if defined(_WIN32)
  const CString previous = Kv::GetSearchPath();
  // The plug-in lies in the application folder, so the search path points there while it loads. It
  // is put back before the next search, which must look in the scratch folder.
  Kv::SetSearchPath(Kv::GetAppPath());
  ASSERT_TRUE(linker->loadModule(u"KvExpressTools", false, false));
  Kv::SetSearchPath(previous);
  ASSERT_TRUE(manager.FindToolBarFiles(files));
  EXPECT_EQ(names(files), (std::vector<std::string>{"b.kvt", "Tarvo-ToolBar-ET.kvt", "A.KVT"})) << "with the plug-in";
  // Unloaded again so that later tests find the same toolbars whichever order they run in.
  EXPECT_TRUE(linker->unloadModule(u"KvExpressTools", false));
#endif
  // An explicit list replaces the rules of the folder search: names match in any case, and the
  // browser toolbar is allowed because it is named. The order is still descending and not that of
  // the list.
  manager.SetToolBarFiles(u"a.kvt,tarvo-browner_toolbar.kvt");
  ASSERT_TRUE(manager.FindToolBarFiles(files));
  EXPECT_EQ(names(files), (std::vector<std::string>{"TARVO-BROWNER_TOOLBAR.KVT", "A.KVT"}));
  manager.SetToolBarFiles(u"missing.kvt");
  EXPECT_FALSE(manager.FindToolBarFiles(files)) << "a list naming no existing file loads nothing";
  KvBarsSite browser = m_site;
  // With this answer and no list of files, the same folder yields the browser toolbar alone.
  browser.isBrowser = [] { return true; };
  CToolBarManager browsing;
  browsing.Init(browser, 0);
  ASSERT_TRUE(browsing.FindToolBarFiles(files));
  EXPECT_EQ(names(files), std::vector<std::string>{"TARVO-BROWNER_TOOLBAR.KVT"});
}

TEST_F(BarManagersTest, AToolBarFileNamingAModuleByPathIsRefused) {
  const CString file = m_folder.file(u"evil.kvt");
  WriteRows(file, {u"\"TarvoToolBarFile\" \"..\\x.dll\" \"\" \"\" \"Evil\"", u"\"a\" \"\" \"BarTestCmd\""});
  CToolBarManager manager;
  // A list that matches no file keeps Init from loading evil.kvt itself, so the call under test is
  // the explicit LoadToolBar.
  manager.SetToolBarFiles(u"none.kvt");
  manager.Init(m_site, 1);
  // Cleared first, so that the text found below must come from this refusal.
  Kv::ErrObj().Clear();
  EXPECT_FALSE(manager.LoadToolBar(file, 1, CString()));
  EXPECT_EQ(manager.FindToolBar(u"EVIL"), nullptr);
  EXPECT_NE(Kv::ErrObj().Get().Find(u"evil.kvt"), -1) << "the refusal names the file";
  WriteRows(file,
            {u"\"TarvoToolBarFile\" \"\" \"\" \"\" \"Evil\"", u"\"a\" \"\" \"BarTestCmd\" \"1\" \"\" \"sub\\x.dll\""});
  EXPECT_FALSE(manager.LoadToolBar(file, 1, CString())) << "a row's module by path too";
#if defined(_WIN32)
  // Downloaded: the same file fetched over HTTP is refused as well; a good one loads, its "web:" icon
  // fetched from the folder URL of the file.
  class Web : public IInternetTransport {
   public:
    // Construction puts this object in as the internet transport and keeps the one before; the
    // destructor puts that back. As a local it does so even when an ASSERT leaves the test early.
    Web() : m_previous(AfxSetInternetTransport(this)) {}
    ~Web() override { AfxSetInternetTransport(m_previous); }
    AfxInternetResponse Send(const AfxInternetRequest& request) override {
      // Each requested path is noted, including those answered with 404, so the test can see what
      // was fetched last.
      objects.push_back(request.object);
      AfxInternetResponse response;
      if (request.object == CString(u"/bars/evil.kvt")) {
        response.body = "\"TarvoToolBarFile\" \"..\\\\x.dll\"\r\n\"a\" \"\" \"BarTestCmd\"\r\n";
      } else if (request.object == CString(u"/bars/good.kvt")) {
        response.body =
            "\"TarvoToolBarFile\" \"\" \"\" \"\" \"Good\"\r\n\"a\" \"\" \"BarTestCmd\" \"\" \"\" "
            "\"web:pic.bmp\"\r\n";
      } else if (request.object == CString(u"/bars/pic.bmp")) {
        response.body = Bitmap16();
      } else {
        response.status = 404;
      }
      return response;
    }
    std::vector<CString> objects;

   private:
    //! A 16 x 16 24-bit bitmap file, all red.
    static std::string Bitmap16() {
      // 54 bytes of headers and 16 x 16 x 3 = 768 bytes of pixels make 822. A row is 48 bytes, a
      // multiple of 4, so it needs no padding.
      std::string bmp(54 + 16 * 16 * 3, '\0');
      // Bitmap headers store numbers with the low byte first, so this writes byte by byte and does
      // not depend on the machine.
      auto put32 = [&bmp](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
      };
      bmp[0] = 'B';
      bmp[1] = 'M';
      put32(2, static_cast<std::uint32_t>(bmp.size()));
      // The pixels begin at 54, after the 14-byte file header and the 40-byte information header.
      put32(10, 54);
      put32(14, 40);
      put32(18, 16);
      put32(22, 16);
      bmp[26] = 1;
      bmp[28] = 24;
      // Pixels are stored blue, green, red, so setting the third byte of each triple gives pure
      // red.
      for (std::size_t i = 54; i < bmp.size(); i += 3) bmp[i + 2] = static_cast<char>(0xFF);
      return bmp;
    }
    IInternetTransport* m_previous;
  } web;
  EXPECT_FALSE(manager.LoadToolBarFromPath(u"http://example.test/bars/evil.kvt", 1));
  // A refused download leaves no half-made toolbar record behind.
  EXPECT_TRUE(manager.ToolBars().empty());
  ASSERT_TRUE(manager.LoadToolBarFromPath(u"http://example.test/bars/good.kvt", 1));
  const ToolBarInfo* good = manager.FindToolBar(u"GOOD");
  ASSERT_NE(good, nullptr);
  // An index of 0 or more means that the downloaded bitmap was turned into an image; -1 stands for
  // no icon.
  EXPECT_GE(good->buttons[0]->imageIndex, 0);
  // The icon request comes after the toolbar file, and its path is the folder of that file with
  // the name from the "web:" source.
  EXPECT_EQ(web.objects.back(), CString(u"/bars/pic.bmp"));
#endif
}

#if defined(_WIN32)

TEST_F(BarManagersTest, IconModulesComeOnlyFromTheSearchPathOrTheControlFolder) {
  // The toolbar file lies in a folder of its own, beside a copy of the control core under another
  // module name: that copy must not be used, while the control core itself (in the control folder)
  // gives its bitmap 4129 without any of its code running.
  kvtest::ScratchFolder beside(m_folder.path() + u"\\beside");
  const CString core = TarvoModules::ControlFolder() + u"\\Tarvo52.dll";
  // "Fake.dll" in a row turns into Fake52.dll once the version is added. A loader that looked
  // beside the toolbar file would therefore find this copy, and with it a usable bitmap 4129.
  std::filesystem::copy_file(kvtest::FsPath(core), kvtest::FsPath(beside.file(u"Fake52.dll")));
  WriteRows(
      beside.file(u"icons.kvt"),
      {u"\"TarvoToolBarFile\" \"\" \"\" \"\" \"Icons\"", u"\"core\" \"\" \"BarTestCmd\" \"4129\" \"\" \"Tarvo.dll\"",
       u"\"fake\" \"\" \"BarTestCmd\" \"4129\" \"\" \"Fake.dll\"", u"\"none\" \"\" \"BarTestCmd\" \"4129\""});
  CToolBarManager manager;
  manager.SetToolBarFiles(u"none.kvt");
  manager.Init(m_site, 1);
  // The toolbar loads although two of its icons cannot be found: an icon without a source costs
  // the picture and not the button.
  ASSERT_TRUE(manager.LoadToolBar(beside.file(u"icons.kvt"), 1, CString()));
  const ToolBarInfo* info = manager.FindToolBar(u"ICONS");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->buttons.size(), 3u);
  EXPECT_GE(info->buttons[0]->imageIndex, 0) << "the control core's bitmap, mapped as a resource module";
  EXPECT_EQ(info->buttons[1]->imageIndex, -1) << "never a module from the toolbar file's own folder";
  EXPECT_EQ(info->buttons[2]->imageIndex, -1) << "no header module, no icon";
}

#endif

TEST_F(BarManagersTest, AMenuFileBuildsTheMenuBarAndRunsItsItems) {
  WriteRows(m_folder.file(u"kvmenu.mnu"),
            {u"\"TarvoMenuBarFile\" \"\" \"\" \"\" \"\"", u"\"POPMENUS\" \"文件(&F)\"", u"\"打开(&O)\" \"BarTestCmd\"",
             u"\"SEPARATOR\"", u"\"重做\" \"redo\" \"\" \"\" \"\" \"\" \"ID_REDO_BUTTOM\" \"Y\"", u"\"POPMENUE\"",
             u"\"POPMENUS\" \"帮助\"", u"\"关于\" \"BarTestCmd\" \"\" \"\" \"about\" \"9\"", u"\"POPMENUE\""});
  CKvMenuBarManager manager;
  EXPECT_EQ(manager.ExecuteCommandId(7024), KvBarCommands::kNotMine) << "no menu bar yet";
  // An empty name selects the default menu file, which is why the rows above were written to
  // kvmenu.mnu.
  manager.SetMenuFile(u"");
  ASSERT_EQ(manager.Init(m_site, 1), 1);
  ASSERT_NE(manager.FindItem(7024), nullptr);
  EXPECT_EQ(manager.FindItem(7024)->caption, CString(u"打开(&O)"));
  EXPECT_EQ(manager.FindItem(KvBarCommands::kRedoId)->caption, CString(u"重做"));
  // Here a separator uses no id, unlike in a toolbar, and neither do the drop-down rows: open
  // takes 7024, redo uses up 7025 and about takes 7026.
  EXPECT_EQ(manager.FindItem(7026)->prompt, CString(u"about")) << "redo used up 7025";
#if defined(_WIN32)
  KvMenuBar* bar = m_host.GetCommandBars()->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_STREQ(bar->GetRuntimeClass()->m_lpszClassName, "CMyKvMenuBar");
  ASSERT_EQ(bar->GetControls()->GetCount(), 2);
  EXPECT_EQ(bar->GetControls()->GetAt(0)->GetCaption(), CString(u"文件(&F)"));
  KvCommandBar* drop = bar->GetControls()->GetAt(0)->GetCommandBar();
  ASSERT_NE(drop, nullptr);
  // Three rows in the block give two controls, since the separator becomes no control of its own.
  ASSERT_EQ(drop->GetControls()->GetCount(), 2);
  EXPECT_EQ(drop->GetControls()->GetAt(0)->GetID(), 7024u);
  EXPECT_EQ(manager.HideMenuBarControl(u"帮助", 1), 1);
  EXPECT_FALSE(bar->GetControls()->GetAt(1)->IsVisible());
  EXPECT_EQ(manager.HideMenuBarControl(u"帮助(&H)", 1), 0) << "captions match exactly";
#endif
  EXPECT_EQ(manager.ExecuteCommandId(7024), 0);
  EXPECT_EQ(g_ran, std::vector<std::string>{"ran"});
  HostCallback callback;
  Tarvo52::Data().m_commandIdCallback = &callback;
  // The about row has both a command and the number 9, and the number wins: the host gets (9, 0).
  EXPECT_EQ(manager.ExecuteCommandId(7026), 77);
  EXPECT_EQ(callback.calls, (std::vector<std::pair<int, int>>{{9, 0}}));
  bool enabled = false;
  // Items are found by their full caption, accelerator included, so the shortened form further
  // down changes nothing and returns 0.
  EXPECT_EQ(manager.EnableMenuBarControl(u"打开(&O)", 0), 1);
  ASSERT_EQ(manager.QueryCommandUI(7024, enabled), 1);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(manager.EnableMenuBarControl(u"打开", 0), 0);
  // Reloading starts the counter again.
  WriteRows(m_folder.file(u"other.mnu"),
            {u"\"TarvoMenuBarFile\"", u"\"POPMENUS\" \"Only\"", u"\"Item\" \"BarTestCmd\"", u"\"POPMENUE\""});
  // The old items are removed before the new file is numbered, so its first item gets 7024 again
  // and 7026 no longer names anything.
  ASSERT_EQ(manager.ReLoadMenu(u"other.mnu"), 1);
  EXPECT_EQ(manager.FindItem(7024)->caption, CString(u"Item"));
  EXPECT_EQ(manager.FindItem(7026), nullptr);
  // A failed reload is no rollback: the call returns 0 and the manager is left without items.
  EXPECT_EQ(manager.ReLoadMenu(u"missing.mnu"), 0);
  EXPECT_EQ(manager.FindItem(7024), nullptr) << "the old items are gone";
}

//! A jig's provider: records what it was asked.
class JigItems : public IKvPopMenuBarCustom {
 public:
  // Adds its entry at the top when the file asked for OK, under the base id plus 1. The three
  // flags are kept so a test can see which parts of the jig's menu were requested.
  void AddMenuItems(KvJigMenu& menu, int baseId, int, bool ok, bool cancel, bool keywords) override {
    flags = {ok, cancel, keywords};
    if (ok) {
      menu.InsertItem(0, static_cast<unsigned>(baseId + 1), u"确定");
    }
  }
  void RunCommand(int id) override { ran.push_back(id); }
  void UpdateCommandUI(int) override {}
  std::vector<bool> flags;
  std::vector<int> ran;
};

TEST_F(BarManagersTest, AContextMenuIsBuiltFromItsFileWithItsItemsAndStates) {
  const CString file = m_folder.file(u"ctx.mnu");
  WriteRows(file, {u"\"TarvoMenuBarFile\"", u"\"POPMENUS\" \"ctx\"", u"\"Run\" \"BarTestCmd\"",
                   u"\"Feed\" \"BarTestCmd\" \"\" \"\" \"\" \"\" \"\" \"y\"",
                   u"\"Undo\" \"u\" \"\" \"\" \"\" \"\" \"ID_UNDO_BUTTOM\"",
                   u"\"OK\" \"\" \"\" \"\" \"\" \"\" \"ID_OK_BUTTON\"", u"\"POPMENUE\""});
  KvPopMenuBarManager manager;
  manager.Attach(m_site);
  EXPECT_EQ(manager.ExecuteCommandId(KvPopMenuBarManager::kCustomFirst + 1), KvBarCommands::kNotMine)
      << "no menu, no jig";
  // Read and not assumed to be 12024, because SetUp leaves this counter where earlier tests
  // brought it.
  const int first = KvBarCommands::PopupIds().Next();
  JigItems jig;
  manager.SetProviders(&jig, nullptr);
#if defined(_WIN32)
  // The menu is tracked modally: look at the open popup bar from inside the loop, then close it.
  m_host.update = [&manager](CCmdUI* ui) { manager.UpdateCommandUI(ui); };
  std::vector<CString> captions;
  std::vector<BOOL> states;
  // A timer callback cannot capture, so it reaches this code through a static. The function itself
  // holds references to locals of the test and may therefore run just while the test body is
  // active.
  static std::function<void()> inspect;
  inspect = [&] {
    if (KvCommandBar* popup = OpenPopupBar()) {
      KvControls* controls = popup->GetControls();
      for (int i = 0; i < controls->GetCount(); ++i) {
        captions.push_back(controls->GetAt(i)->GetCaption());
        states.push_back(controls->GetAt(i)->GetEnabled());
      }
    }
    EXPECT_TRUE(manager.IsTrackingPopup());
    // Ends the modal loop; without it TrackPopupMenu would wait for a user and not return.
    manager.CloseTrackedPopups();
  };
  // The timer message is dispatched by the menu's own loop, which is how code gets to run while
  // the menu is open. The callback kills its timer first, so the inspection happens once.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    inspect();
  });
  manager.TrackPopupMenu(100, 100, 5.0, 6.0, 0.0, file, CString());
  ::KillTimer(nullptr, timer);
  EXPECT_FALSE(manager.IsTrackingPopup());
  EXPECT_EQ(captions, (std::vector<CString>{u"确定", u"Run", u"Feed", u"Undo"}))
      << "the jig's OK on top; the OK row itself adds no item";
  // The states come from the update pass through m_host.update, in the order of the captions
  // above.
  EXPECT_EQ(states, (std::vector<BOOL>{TRUE, TRUE, TRUE, FALSE})) << "undo is off without undo data";
#else
  manager.TrackPopupMenu(100, 100, 5.0, 6.0, 0.0, file, CString());
#endif
  ASSERT_TRUE(manager.HasMenu());
  // The three flags stand for OK, cancel and keywords. The file has an OK row and no row for the
  // other two.
  EXPECT_EQ(jig.flags, (std::vector<bool>{true, false, false})) << "the file asks for OK only";
  EXPECT_EQ(manager.FindItem(first)->caption, CString(u"Run"));
  EXPECT_EQ(manager.FindItem(first + 1)->runInCommand, 1);
  // A special item is found under its kind, here -7, and not under the counter id its row used up.
  EXPECT_EQ(manager.FindItem(-7)->caption, CString(u"OK"));
  // Run, Feed, Undo and OK take first to first + 3.
  EXPECT_EQ(KvBarCommands::PopupIds().Next(), first + 4) << "every row uses up an id, the OK row too";
  bool enabled = true;
  ASSERT_EQ(manager.QueryCommandUI(KvBarCommands::kUndoId, enabled), 1);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(manager.ExecuteCommandId(first), 0);
  EXPECT_EQ(g_ran, std::vector<std::string>{"ran"});
  // Ids from kCustomFirst on belong to the jig, so this one goes to its RunCommand and leaves
  // g_ran as it was.
  EXPECT_EQ(manager.ExecuteCommandId(KvPopMenuBarManager::kCustomFirst + 1), 0);
  EXPECT_EQ(jig.ran, std::vector<int>{KvPopMenuBarManager::kCustomFirst + 1}) << "the jig runs its own items";
  HostCallback callback;
  Tarvo52::Data().m_commandIdCallback = &callback;
  // Even with a callback installed the item goes to the editor, because its row has no number to
  // hand over.
  EXPECT_EQ(manager.ExecuteCommandId(first + 1), 0) << "no numeric id: the command string runs";
  EXPECT_EQ(g_ran.size(), 2u);

  // Without a jig and with a file that cannot be read there is nothing to show.
  manager.SetProviders(nullptr, nullptr);
  // The failed call also throws away the menu from before, so the ids that worked above are
  // refused below.
  EXPECT_EQ(manager.TrackPopupMenu(0, 0, 0, 0, 0, m_folder.file(u"none.mnu"), CString()), 0);
  EXPECT_FALSE(manager.HasMenu());
  EXPECT_EQ(manager.ExecuteCommandId(first), KvBarCommands::kNotMine);
  // The point answers once per menu: nothing was drawn there.
  EXPECT_TRUE(manager.IsPointPending());
  // Asking uses the point up even when there is no entity to report, so the flag below has gone
  // back to false.
  EXPECT_TRUE(manager.GetPopupMenuPosEntity(nullptr).isNull());
  EXPECT_FALSE(manager.IsPointPending());
}

TEST_F(BarManagersTest, TheMenuPointFindsTheNearestEntityOnce) {
#if defined(_WIN32)
  // A child of the host: the view goes with the host's children, never as a top-level window of its own.
  ASSERT_EQ(m_doc->CreateView(RECT{0, 0, 2000, 1500}, &m_host, 99998), 1);
#else
  ASSERT_EQ(m_doc->CreateView(RECT{0, 0, 2000, 1500}, nullptr, 0), 1);
  // There is no window here to send a create message, so the view's set-up is called by hand.
  ASSERT_EQ(m_doc->ViewArx()->OnCreate(), 0);
#endif
  // The selection works on the active document, so this one has to be active before the menu
  // opens. It is cleared at the end, before TearDown destroys the document.
  Kv::SetActiveDoc(m_doc.get());
  Kv::RegisterSelectionServices();
  // Both lines lie within the pick box of the point; the second is nearer although the first comes
  // first.
  const KcDbObjectId farther =
      kvtest::appendEntity(m_doc->DataBase()->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(100, 0, 0)));
  // The menu point has y = 0.09, so this line at 0.1 is 0.01 away and the one at 0 is 0.09 away.
  const KcDbObjectId nearer = kvtest::appendEntity(m_doc->DataBase()->modelSpace(),
                                                   new KcDbLine(KcGePoint3d(0, 0.1, 0), KcGePoint3d(100, 0.1, 0)));
  // The pick box is measured in pixels, so the zoom decides what lies within it. With 120 units
  // over 1500 pixels a unit is about 12 pixels, which puts both lines within two pixels of the
  // point.
  ASSERT_TRUE(Kv::ZoomW(-10, -10, 110, 110, m_doc->KcApDoc()));
  const CString file = m_folder.file(u"ctx.mnu");
  WriteRows(file, {u"\"TarvoMenuBarFile\"", u"\"POPMENUS\" \"ctx\"", u"\"Run\" \"BarTestCmd\"", u"\"POPMENUE\""});
  KvPopMenuBarManager manager;
  manager.Attach(m_site);
#if defined(_WIN32)
  // Static for the same reason as in the test before: the timer callback has no other way to reach
  // the manager.
  static KvPopMenuBarManager* tracked;
  tracked = &manager;
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    tracked->CloseTrackedPopups();
  });
#endif
  // The first pair is the place of the menu on the screen, and the three doubles are the point in
  // the drawing that the entity search uses later.
  manager.TrackPopupMenu(10, 10, 50.0, 0.09, 0.0, file, CString());
#if defined(_WIN32)
  ::KillTimer(nullptr, timer);
#endif
  // A search that stopped at the first hit would return the farther line, which was appended
  // first.
  EXPECT_EQ(manager.GetPopupMenuPosEntity(nullptr), nearer);
  EXPECT_NE(nearer, farther);
  EXPECT_TRUE(manager.GetPopupMenuPosEntity(nullptr).isNull()) << "once per menu";
  Kv::SetActiveDoc(nullptr);
}

}  // namespace bartest
