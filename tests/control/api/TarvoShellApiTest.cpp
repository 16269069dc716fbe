// The facade's UI-shell members without windows: the Show functions without a control set the
// defaults of new controls, the UI switches land in the control data, missing controls, managers
// and names answer nothing, a null control reaches the active document's control, and the calls
// reach the control's managers (toolbars, context menu, dock area, property window, view tool tips,
// the multi-line text dialog: on Windows the property editor's own, natively a recorder).
#include "control/api/COcxDlg.h"
#include "control/api/KvControlKv.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoEvents.h"
#include "control/api/TarvoShellApi_p.h"
#include "control/window/CKvDockbarManager.h"
#include "control/window/CKvMenuBarManager.h"
#include "control/window/COcxDoc.h"
#include "control/window/CPropManager.h"
#include "control/window/CToolBarManager.h"
#include "control/window/KvBarCommands.h"
#include "control/window/KvPopMenuBarManager.h"
#include "control/window/KvShellPanels.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/window/PanelTestKit.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/CPPToolTip.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvKernelKv.h"

#if defined(_WIN32)
#  include "afx/test/win/ModalScript.h"

#  include <windows.h>
#endif

#include "base/KvBaseDll.h"
#include "base/KvProcessFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace shellapitest {

//! Writes ASCII rows with CR LF ends.
void WriteRows(const CString& path, std::initializer_list<const char*> rows) {
  std::ofstream out(kvtest::FsPath(path), std::ios::binary);
  for (const char* row : rows) {
    out << row << "\r\n";
  }
}

//! The UI values of the control data the tests change, put back when it goes.
class SavedUiValues {
 public:
  SavedUiValues() : m_data(Tarvo52::Data()), m_copy(Copy(m_data)) {}
  ~SavedUiValues() { Restore(m_data, m_copy); }
  SavedUiValues(const SavedUiValues&) = delete;
  SavedUiValues& operator=(const SavedUiValues&) = delete;

 private:
  struct Values {
    std::uint8_t bytes[5];
    bool flags[10];
    std::int32_t rulerMode;
    CString profile;
  };
  static Values Copy(const TarvoData& d) {
    return {{d.m_showToolBars, d.m_showCommandWindow, d.m_showStatusBar, d.m_showModelBar, d.m_showMenuBar},
            {d.m_showScroll, d.m_showRuler, d.m_deskCommandWindow, d.m_customDeskCommandWindow, d.m_customEditControl,
             d.m_statusBarButton, d.m_toolBarContextMenu, d.m_largeIcons, d.m_propertyEditWindow,
             ArxData::current()->switches().m_bShowShortcutCommandString},
            d.m_rulerMode,
            d.m_uiProfileName};
  }
  static void Restore(TarvoData& d, const Values& v) {
    d.m_showToolBars = v.bytes[0];
    d.m_showCommandWindow = v.bytes[1];
    d.m_showStatusBar = v.bytes[2];
    d.m_showModelBar = v.bytes[3];
    d.m_showMenuBar = v.bytes[4];
    bool* flags[] = {&d.m_showScroll,         &d.m_showRuler,
                     &d.m_deskCommandWindow,  &d.m_customDeskCommandWindow,
                     &d.m_customEditControl,  &d.m_statusBarButton,
                     &d.m_toolBarContextMenu, &d.m_largeIcons,
                     &d.m_propertyEditWindow, &ArxData::current()->switches().m_bShowShortcutCommandString};
    for (int i = 0; i < 10; ++i) {
      *flags[i] = v.flags[i];
    }
    d.m_rulerMode = v.rulerMode;
    d.m_uiProfileName = v.profile;
  }
  TarvoData& m_data;
  Values m_copy;
};

//! Whether `chain` (one node) went back to the pool: the pool hands out the node freed last first.
bool WasReleased(const resbuf* chain) {
  resbuf* next = Kv::kcutNewRb(0);
  const bool same = next == chain;
  Kv::kcutRelRb(next);
  return same;
}

class TarvoShellApiTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_saved = std::make_unique<SavedUiValues>();
    CPropManagerReactorControl& reactors = *Tarvo52::Data().m_propertyReactors;
    m_startupReactors.assign(reactors.Begin(), reactors.End());
  }
  void TearDown() override {
    m_toolBars.reset();
    m_popups.reset();
    if (m_doc != nullptr) {
      Kv::SetActiveDoc(nullptr);
      m_doc.reset();
    }
    // The property-editor objects a test registered go; the plug-ins' own stay theirs.
    CPropManagerReactorControl& reactors = *Tarvo52::Data().m_propertyReactors;
    const std::vector<IKvObjectProperty*> now(reactors.Begin(), reactors.End());
    for (IKvObjectProperty* reactor : now) {
      if (std::find(m_startupReactors.begin(), m_startupReactors.end(), reactor) == m_startupReactors.end()) {
        reactors.RemoveReactor(reactor);
      }
    }
    m_saved.reset();
    TarvoTestFixture::TearDown();
  }

  //! The property-editor objects registered when start-up had ended (the property editor's own, on
  //! Windows, where the plug-in loads).
  std::vector<IKvObjectProperty*> m_startupReactors;

  //! A control of the instance list (no window natively) with a document of its own that is the
  //! active one; `withView` gives the document its view.
  COcxDlg* MakeCurrentControl(bool withView) {
    m_control = Tarvo52::Data().m_instances->Alloc();
    m_doc = std::make_unique<COcxDoc>(m_control);
    m_control->SetDocument(m_doc.get());
    if (withView) {
      EXPECT_EQ(m_doc->CreateView(RECT{0, 0, 800, 600}, m_viewHost.Parent(), COcxDlg::kViewId), 1);
#if !defined(_WIN32)
      EXPECT_EQ(m_doc->ViewArx()->OnCreate(), 0);
#endif
    }
    Kv::SetActiveDoc(m_doc.get());
    return m_control;
  }
  //! A toolbar manager of the control working on its document (records only natively).
  CToolBarManager& ToolBars() {
    m_toolBars = std::make_unique<CToolBarManager>();
    KvBarsSite site;
    site.document = m_doc.get();
    m_toolBars->SetToolBarFiles(u"__none.kvt");
    m_toolBars->Init(site, 1);
    KvShellPanels::Enter(m_control, m_toolBars.get());
    return *m_toolBars;
  }

  std::unique_ptr<SavedUiValues> m_saved;
  COcxDlg* m_control = nullptr;
  //! The view's parent window (none natively).
  PanelHostWindow m_viewHost;
  std::unique_ptr<COcxDoc> m_doc;
  std::unique_ptr<CToolBarManager> m_toolBars;
  std::unique_ptr<KvPopMenuBarManager> m_popups;
  kvtest::ScratchFolder m_folder{Kv::GetTempPathW() + u"kv-shell-api-test"};
};

TEST_F(TarvoShellApiTest, ShowFunctionsWithoutAControlSetTheDefaultsOfNewControls) {
  TarvoData& data = Tarvo52::Data();
  struct Row {
    const char* name;
    std::function<void(COcxDlg*, int)> show;
    std::function<bool()> value;
  };
  const std::vector<Row> rows = {
      {"toolbars", Tarvo::ShowToolBars, [&] { return data.m_showToolBars != 0; }},
      {"command window", Tarvo::ShowCommandWindow, [&] { return data.m_showCommandWindow != 0; }},
      {"status bar", Tarvo::ShowStatusBar, [&] { return data.m_showStatusBar != 0; }},
      {"layout bar", Tarvo::ShowModelBar, [&] { return data.m_showModelBar != 0; }},
      {"menu bar", Tarvo::ShowMenuBar, [&] { return data.m_showMenuBar != 0; }},
      {"scroll bars", Tarvo::ShowScrollWindow, [&] { return data.m_showScroll; }},
      {"rulers", [](COcxDlg* c, int show) { Tarvo::ShowRulerWindow(c, show != 0, 0); },
       [&] { return data.m_showRuler; }},
  };
  COcxDlg* current = MakeCurrentControl(false);
  for (const Row& row : rows) {
    for (const int show : {1, 0, 7}) {
      row.show(nullptr, show);
      EXPECT_EQ(row.value(), show != 0) << row.name << " " << show;
    }
    // With a control only the control changes, never the default.
    row.show(current, 0);
    EXPECT_TRUE(row.value()) << row.name;
  }
  // The Kv readers of new controls see them.
  Tarvo::ShowToolBars(nullptr, 0);
  Tarvo::ShowMenuBar(nullptr, 1);
  EXPECT_FALSE(Kv::IsShowToolBar());
  EXPECT_TRUE(Kv::IsShowMenuBar());
}

TEST_F(TarvoShellApiTest, TheRulerDefaultKeepsWhichRulersAndAControlKeepsIt) {
  TarvoData& data = Tarvo52::Data();
  struct Row {
    int which;
    int stored;
  } const rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
  for (const Row& row : rows) {
    data.m_rulerMode = 1;
    Tarvo::ShowRulerWindow(nullptr, true, row.which);
    EXPECT_EQ(data.m_rulerMode, row.stored) << row.which;
  }
  // With a control the process-wide choice stays whatever `which` says.
  COcxDlg* control = MakeCurrentControl(false);
  data.m_rulerMode = 1;
  Tarvo::ShowRulerWindow(control, true, 2);
  EXPECT_EQ(data.m_rulerMode, 1);
}

TEST_F(TarvoShellApiTest, UiSwitchesLandInTheControlData) {
  TarvoData& data = Tarvo52::Data();
  struct Row {
    const char* name;
    void (*set)(bool);
    std::function<bool()> value;
  };
  const Row rows[] = {
      {"desk command window", Tarvo::EnableDeskCommandWindow, [&] { return data.m_deskCommandWindow; }},
      {"custom desk window", Tarvo::EnableCustomDeskCommandWindow, [&] { return data.m_customDeskCommandWindow; }},
      {"custom edit control", Tarvo::EnableCustomEditControl, [&] { return data.m_customEditControl; }},
      {"status-bar buttons", Tarvo::SetShowStatusBarButton, [&] { return data.m_statusBarButton; }},
      {"toolbar context menu", Tarvo::ShowToolBarContextMenu, [&] { return data.m_toolBarContextMenu; }},
      {"large icons", Tarvo::SetLargeIcons, [&] { return data.m_largeIcons; }},
      {"property window", Tarvo::EnablePropertyEditWindow, [&] { return data.m_propertyEditWindow; }},
  };
  for (const Row& row : rows) {
    for (const bool on : {true, false, true}) {
      row.set(on);
      EXPECT_EQ(row.value(), on) << row.name;
    }
  }
  Tarvo::SetUiProfileName(u"Plant UI");
  EXPECT_EQ(data.m_uiProfileName, CString(u"Plant UI"));
}

TEST_F(TarvoShellApiTest, WithoutAControlOrItsManagersTheCallsAnswerNothing) {
  // No active document: a null control finds none; a control without managers has nothing to reach.
  COcxDlg* bare = Tarvo52::Data().m_instances->Alloc();
  const CString file = m_folder.file(u"any.kvt");
  WriteRows(file, {"\"TarvoToolBarFile\" \"\" \"\" \"\" \"Any\"", "\"a\" \"\" \"Line\""});
  for (COcxDlg* control : {static_cast<COcxDlg*>(nullptr), bare}) {
    SCOPED_TRACE(control != nullptr ? "bare control" : "null control");
    EXPECT_EQ(Tarvo::LoadToolBar(control, file, 1), 0);
    EXPECT_EQ(Tarvo::ShowToolBar(control, u"Any", 1), 0);
    EXPECT_EQ(Tarvo::UnLoadToolBar(control, u"Any"), 0);
    EXPECT_EQ(Tarvo::ReLoadToolBars(control, L"any.kvt", 1), 0);
    EXPECT_EQ(Tarvo::HideToolBarControl(control, L"Any", nullptr, 1, 1), 0);
    EXPECT_EQ(Tarvo::SetToolBarControlSeparator(control, L"Any", nullptr, 1, 1), 0);
    EXPECT_EQ(Tarvo::ReLoadMenu(control, u"menu.mnu"), 0);
    EXPECT_EQ(Tarvo::HideMenuBarControl(control, L"Line", 1), 0);
    EXPECT_EQ(Tarvo::TrackPopupMenu(control, 1.0, 2.0, u"popup.mnu"), 0);
    EXPECT_EQ(Tarvo::GetDockbarDialog(nullptr, control), nullptr);
    EXPECT_FALSE(Tarvo::IsShowDockbarDialog(nullptr, control));
    EXPECT_FALSE(Tarvo::IsShowPropertyEditWindow(control));
    // The caller keeps the filter.
    resbuf* filter = Kv::kcutNewRb(0);
    EXPECT_TRUE(Tarvo::GetPopupMenuPosEntity(control, filter).isNull());
    EXPECT_FALSE(WasReleased(filter));
    Kv::kcutRelRb(filter);
    // Nothing to reach: none of these may fault.
    Tarvo::RemoveAllToolBars(control);
    Tarvo::EnableToolBarControl(control, L"Line", 0);
    Tarvo::EnableMenuBarControl(control, L"Line", 0);
    Tarvo::ShowDeskCommandWindow(control, 1);
    Tarvo::CalcChildWindowPos(control);
    Tarvo::HideDockbarDialog(control);
    Tarvo::DisableDockbarDialog(control, true);
    Tarvo::SwitchDockbarDialog(nullptr, control);
    Tarvo::SetPropertyWindowsPos(control, 0);
    Tarvo::SetDynToolTipInitialTime(control, 5);
    Tarvo::CallShowTip(control, u"tip", nullptr);
  }
}

// Natively the toolbars are the manager's records alone; on Windows they need the command bars of a
// window (the window tests load them there).
#if !defined(_WIN32)
TEST_F(TarvoShellApiTest, ToolBarCallsReachTheManagerOfTheCurrentControl) {
  COcxDlg* control = MakeCurrentControl(false);
  CToolBarManager& toolBars = ToolBars();
  const CString file = m_folder.file(u"draw.kvt");
  WriteRows(file, {"\"TarvoToolBarFile\" \"\" \"\" \"\" \"Draw\"", "\"Line\" \"\" \"Line\"", "\"Arc\" \"\" \"Arc\""});
  KvBarCommands::ToolBarIds().Reset();
  // Loading needs the control itself; the other calls take the active document's for null.
  EXPECT_EQ(Tarvo::LoadToolBar(nullptr, file, 1), 0);
  ASSERT_EQ(Tarvo::LoadToolBar(control, file, 1), 1);
  ASSERT_NE(toolBars.FindToolBar(u"DRAW"), nullptr);
  EXPECT_EQ(Tarvo::LoadToolBar(control, m_folder.file(u"missing.kvt"), 1), 0);
  EXPECT_EQ(Tarvo::ShowToolBar(nullptr, u"dRaW", 0), 1) << "names compare upper-cased";
  EXPECT_EQ(Tarvo::ShowToolBar(nullptr, u"other", 0), 0);
  EXPECT_EQ(Tarvo::HideToolBarControl(control, L"", L"Line", 1, 0), 0) << "an empty toolbar name";
  EXPECT_EQ(Tarvo::HideToolBarControl(control, L"OTHER", L"Line", 1, 0), 0);

  bool enabled = true;
  ASSERT_EQ(toolBars.QueryCommandUI(3024, enabled), 1);
  EXPECT_TRUE(enabled);
  Tarvo::EnableToolBarControl(nullptr, L"Line", 0);
  toolBars.QueryCommandUI(3024, enabled);
  EXPECT_FALSE(enabled);

  EXPECT_EQ(Tarvo::UnLoadToolBar(nullptr, u"draw"), 1);
  EXPECT_EQ(toolBars.FindButton(3024), nullptr) << "its buttons are forgotten";
  EXPECT_EQ(Tarvo::UnLoadToolBar(nullptr, u"draw"), 0);

  // A reload takes the listed files of the resource folder.
  const CString searchPath = Kv::GetSearchPath();
  Kv::SetSearchPath(m_folder.path());
  EXPECT_EQ(Tarvo::ReLoadToolBars(nullptr, L"draw.kvt", 1), 1);
  EXPECT_NE(toolBars.FindToolBar(u"DRAW"), nullptr);
  Kv::SetSearchPath(searchPath);
  Tarvo::RemoveAllToolBars(nullptr);
  EXPECT_TRUE(toolBars.ToolBars().empty());
  EXPECT_EQ(KvBarCommands::ToolBarIds().Next(), 3024) << "button ids start again";
}
#endif

TEST_F(TarvoShellApiTest, TheContextMenuOpensAtTheDrawingPointAndItsFilterIsReleasedOnce) {
  COcxDlg* control = MakeCurrentControl(true);
  m_popups = std::make_unique<KvPopMenuBarManager>();
  KvBarsSite site;
  site.document = m_doc.get();
  m_popups->Attach(site);
  KvShellPanels::Enter(control, m_popups.get());
  const CString file = m_folder.file(u"ctx.mnu");
  WriteRows(file, {"\"TarvoMenuBarFile\"", "\"POPMENUS\" \"ctx\"", "\"Run\" \"Line\"", "\"POPMENUE\""});

  // Without a pending point the caller keeps the filter.
  resbuf* kept = Kv::kcutNewRb(0);
  EXPECT_TRUE(Tarvo::GetPopupMenuPosEntity(control, kept).isNull());
  EXPECT_FALSE(WasReleased(kept));
  Kv::kcutRelRb(kept);
  EXPECT_TRUE(WasReleased(kept)) << "the pool check itself";

  EXPECT_EQ(Tarvo::TrackPopupMenu(nullptr, 10.0, 20.0, file), 0) << "the control is required";
  EXPECT_EQ(Tarvo::TrackPopupMenu(control, 10.0, 20.0, m_folder.file(u"missing.mnu")), 0);
  EXPECT_FALSE(m_popups->IsPointPending());
  Tarvo::TrackPopupMenu(control, 10.0, 20.0, file);
  EXPECT_TRUE(m_popups->HasMenu());
  ASSERT_TRUE(m_popups->IsPointPending());
  // With the point pending the call releases the filter.
  resbuf* taken = Kv::kcutNewRb(0);
  EXPECT_TRUE(Tarvo::GetPopupMenuPosEntity(control, taken).isNull());
  EXPECT_TRUE(WasReleased(taken));
  EXPECT_FALSE(m_popups->IsPointPending()) << "the point answers once";
}

TEST_F(TarvoShellApiTest, DockAndPropertyWindowsFollowTheirSwitches) {
  COcxDlg* control = MakeCurrentControl(false);
  CKvDockbarManager dock(control);
  CPropManager properties(control);
  // Start-up loads the property editor (a module only on Windows), which registers its object, on
  // every start of the control however often the program starts and ends it.
#if defined(_WIN32)
  EXPECT_EQ(m_startupReactors.size(), 1u) << "the property editor's object";
#else
  EXPECT_TRUE(m_startupReactors.empty());
#endif
  // The property window needs the switch and a registered reactor: without one it stays off.
  for (IKvObjectProperty* own : m_startupReactors) {
    Tarvo::UnRegistPropertyEditReactor(own);
  }
  struct Reactor : IKvObjectProperty {
    int createWindow(CWnd*, COcxDlg*) override { return 0; }
    int moveWindow(RECT, COcxDlg*) override { return 0; }
    int updateWindow(COcxDlg*) override { return 0; }
  } reactor;
  Tarvo::EnablePropertyEditWindow(true);
  EXPECT_FALSE(Tarvo::IsEnablePropertyEditWindow()) << "no reactor yet";
  Tarvo::ShowPropertyEditWindow(nullptr, 1);
  EXPECT_FALSE(properties.IsShown());
  Tarvo::RegistPropertyEditReactor(&reactor);
  Tarvo::RegistPropertyEditReactor(&reactor);
  EXPECT_EQ(Tarvo52::Data().m_propertyReactors->GetCount(), 1) << "added once";
  EXPECT_TRUE(Tarvo::IsEnablePropertyEditWindow());
  for (IKvObjectProperty* own : m_startupReactors) {
    Tarvo::RegistPropertyEditReactor(own);
  }
  EXPECT_EQ(Tarvo52::Data().m_propertyReactors->GetCount(), static_cast<int>(m_startupReactors.size()) + 1);
  Tarvo::ShowPropertyEditWindow(nullptr, 1);
  EXPECT_TRUE(properties.IsShown());
  EXPECT_TRUE(Tarvo::IsShowPropertyEditWindow(nullptr));
  Tarvo::EnablePropertyEditWindow(false);
  EXPECT_FALSE(Tarvo::IsShowPropertyEditWindow(control)) << "0 while not enabled";

  // One side each: the property window where asked, the dock area on the other.
  struct Side {
    int right;
    bool propertiesRight;
    bool dockRight;
  } const sides[] = {{0, false, true}, {1, true, false}, {5, true, false}};
  for (const Side& side : sides) {
    Tarvo::SetPropertyWindowsPos(control, side.right);
    EXPECT_EQ(properties.IsDockedRight(), side.propertiesRight) << side.right;
    EXPECT_EQ(dock.IsDockedRight(), side.dockRight) << side.right;
  }

  Tarvo::DisableDockbarDialog(nullptr, true);
  EXPECT_TRUE(dock.IsEnabled()) << "a null control disables nothing";
  Tarvo::DisableDockbarDialog(control, true);
  EXPECT_FALSE(dock.IsEnabled());
  Tarvo::DisableDockbarDialog(control, false);
  EXPECT_TRUE(dock.IsEnabled());
  dock.ShowDockbar(true);
  EXPECT_TRUE(Tarvo::IsShowDockbarDialog(nullptr, nullptr));
  Tarvo::HideDockbarDialog(nullptr);
  EXPECT_FALSE(dock.IsShown());
}

TEST_F(TarvoShellApiTest, ToolTipTimesBelowTenMillisecondsTakeTheirDefaults) {
  MakeCurrentControl(true);
  KvViewArx* view = m_doc->ViewArx();
  struct Row {
    unsigned ms;
    std::uint32_t delay;
    std::uint32_t pop;
  } const rows[] = {{0, 1000, 5000}, {5, 1000, 5000}, {9, 1000, 5000}, {10, 10, 10}, {750, 750, 750}};
  for (const Row& row : rows) {
    Tarvo::SetDynToolTipInitialTime(nullptr, row.ms);
    Tarvo::SetDynToolTipPopTime(nullptr, row.ms);
    EXPECT_EQ(view->GetToolTipTime(), row.delay) << row.ms;
    EXPECT_EQ(view->GetToolTip()->GetAutoPopTime(), row.pop) << row.ms;
  }
}

#if defined(_WIN32)
bool Refuse(KvResbuf*, KvResbuf*) { return false; }

//! Whether some module registered the function: a name registered in any group refuses another.
bool MTextFunctionRegistered() {
  if (Kv::AddCustomFunction(u"TarvoShellApiTest", u"Kv_ShowMTextDialog", Refuse, 0) == Kcad::eOk) {
    Kv::RemoveCustomFunction(u"TarvoShellApiTest");
    return false;
  }
  return true;
}

// The property editor that start-up loaded registers the function: the editor opens on the entity
// (found by its object id), Cancel answers false and leaves it, OK answers true with the edit.
TEST_F(TarvoShellApiTest, TheMTextDialogGetsTheEntityByItsObjectId) {
  KcRxDynamicLinker* linker = Kv::kcedDynamicLinker();
  if (!MTextFunctionRegistered() && linker != nullptr && linker->isModuleLoaded(u"Inspector")) {
    // An earlier test emptied the group "Tarvo" while the module stayed loaded over the shut-downs:
    // loaded again, it registers its function.
    EXPECT_TRUE(linker->unloadModule(u"Inspector", false));
    EXPECT_TRUE(linker->loadModule(u"Inspector", false, false));
  }
  ASSERT_TRUE(MTextFunctionRegistered()) << "start-up loaded the property editor";
  MakeCurrentControl(false);
  EXPECT_FALSE(Tarvo::showMTextDialog(nullptr));
  auto* mtext = new KcDbMText;
  mtext->setContents(u"old");
  mtext->setTextHeight(2.5);
  const KcDbObjectId id = kvtest::appendEntity(m_doc->DataBase()->modelSpace(), mtext);
  KcDbObjectPointer<KcDbMText> open(id, KcDb::kForRead);
  ASSERT_EQ(open.openStatus(), Kcad::eOk);
  std::vector<std::string> shown;
  for (const bool ok : {false, true}) {
    afx::test::ModalScript modal;
    modal.expect(2001, [&](CDialog& dialog) {
      HWND editor = ::GetDlgItem(dialog.GetSafeHwnd(), 2000);
      wchar_t text[64] = {};
      ::GetWindowTextW(editor, text, 64);
      shown.push_back(CString(reinterpret_cast<const XCHAR*>(text)).ToUtf8().GetString());
      ::SendMessageW(editor, WM_CHAR, L'!', 1);
      afx::test::ModalScript::click(dialog, ok ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(Tarvo::showMTextDialog(open.object()), ok);
    EXPECT_EQ(modal.seen(), std::vector<UINT>{2001});
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"old", "old"})) << "Cancel left the contents";
  // The editor writes its own format codes around what was typed; the typed character is in.
  const CString contents = open->contents();
  EXPECT_GE(contents.Find(u"!"), 0) << contents.ToUtf8().GetString();
  EXPECT_GE(contents.Find(u"old"), 0) << contents.ToUtf8().GetString();
  KcDbMText loose;
  afx::test::ModalScript none;
  EXPECT_FALSE(Tarvo::showMTextDialog(&loose)) << "an entity outside a drawing has no id to pass";
}
#else
//! The arguments the multi-line text dialog's function was called with.
std::vector<std::int64_t> g_mtextIds;
bool RecordMTextDialog(KvResbuf* arguments, KvResbuf* /*result*/) {
  g_mtextIds.push_back(arguments != nullptr ? arguments->AtObjectId(0) : -1);
  return true;
}

// Natively no plug-in loads: a recorder stands in for the property editor's function.
TEST_F(TarvoShellApiTest, TheMTextDialogGetsTheEntityByItsObjectId) {
  g_mtextIds.clear();
  MakeCurrentControl(false);
  EXPECT_FALSE(Tarvo::showMTextDialog(nullptr));
  auto* mtext = new KcDbMText;
  const KcDbObjectId id = kvtest::appendEntity(m_doc->DataBase()->modelSpace(), mtext);
  KcDbObjectPointer<KcDbMText> open(id, KcDb::kForRead);
  ASSERT_EQ(open.openStatus(), Kcad::eOk);
  EXPECT_FALSE(Tarvo::showMTextDialog(open.object())) << "without the plug-in's function";
  ASSERT_EQ(Kv::AddCustomFunction(u"Tarvo", u"Kv_ShowMTextDialog", &RecordMTextDialog, 0), Kcad::eOk);
  EXPECT_TRUE(Tarvo::showMTextDialog(open.object()));
  KcDbMText loose;
  EXPECT_FALSE(Tarvo::showMTextDialog(&loose)) << "an entity outside a drawing has no id to pass";
  Kv::RemoveCustomFunction(u"Tarvo", u"Kv_ShowMTextDialog");
  EXPECT_EQ(g_mtextIds, std::vector<std::int64_t>{id.asOldId()});
}
#endif

TEST_F(TarvoShellApiTest, ShortcutCommandStringsGoToTheDrawingLibrarysSwitch) {
  for (const bool on : {false, true}) {
    Tarvo::SetShowShortcutCommandString(nullptr, on);
    EXPECT_EQ(ArxData::current()->switches().m_bShowShortcutCommandString, on);
  }
}

}  // namespace shellapitest
