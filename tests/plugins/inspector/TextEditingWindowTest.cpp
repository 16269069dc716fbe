// Text editing in a real control window under Wine, as start-up loads the plug-in: a double-click on
// two texts at one point edits the one on a usable layer and leaves the locked one, opens nothing
// while a command runs, in browse mode or with text editing off, and refuses an empty string;
// "Kv_EditText" edits the text selected first and nothing for a circle; the multi-line editor shows
// a text at one size whatever its height (0 too), its toolbar formats the selection and follows it,
// a new text drawn with it is as wide as its contents ask (ten characters at height 5: 1000) and
// remembers its height, and the custom function in its text form answers four items, in
// single-height mode the height chosen, and false at Cancel or for an empty list; "Kv_EditEntity"
// shows the palette for an entity of the drawing and for no made-up number.
#if defined(_WIN32)

#  include "plugins/inspector/TextCommands.h"

#  include "control/api/COcxDlg.h"
#  include "control/api/CTarvoMessageCycleSafeProc.h"
#  include "control/api/Tarvo.h"
#  include "control/api/TarvoDataFields.h"
#  include "control/view/ViewTools.h"
#  include "control/window/COcxDoc.h"
#  include "control/window/CPropManager.h"
#  include "control/window/KvShellPanels.h"
#  include "tests/control/api/TarvoTestKit.h"
#  include "tests/control/window/win/WindowPixels.h"
#  include "tests/drawing/EntityTestKit.h"

#  include "drawing/complex/KcDbMText.h"
#  include "drawing/database/KcDbBlockTableRecord.h"
#  include "drawing/database/KcDbBlockTableRecordIterator.h"
#  include "drawing/database/KcDbLayerTableRecord.h"
#  include "drawing/database/KcDbObjectPointer.h"
#  include "drawing/database/KcDbTextStyleTableRecord.h"
#  include "drawing/document/KcApDocManager.h"
#  include "drawing/document/KvResbuf.h"
#  include "drawing/document/KvViewArx.h"
#  include "drawing/document/KvViewHelpers.h"
#  include "drawing/editor/KcEdCommandStack.h"
#  include "drawing/editor/KvCommandContext.h"
#  include "drawing/entities/KcDbCircle.h"
#  include "drawing/entities/KcDbText.h"
#  include "drawing/runtime/KcRxDynamicLinker.h"
#  include "drawing/runtime/KvArxServices.h"
#  include "drawing/runtime/KvResultList.h"

#  include "kernel/core/KvDisplay.h"
#  include "kernel/core/KvKernelT.h"
#  include "kernel/core/KvMessageCycle.h"
#  include "kernel/core/KvViewData.h"
#  include "kernel/fonts/KvShxFilesManage.h"
#  include "kernel/testkit/KvScriptedInput.h"
#  include "kernel/testkit/KvShxTestFontWriter.h"
#  include "tests/support/KvTestPaths.h"

#  include "afx/test/AppFixture.h"
#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/ModalScript.h"
#  include "afx/win/afxwin.h"

#  include <gtest/gtest.h>

#  include <richedit.h>
#  include <windows.h>

#  include <cmath>
#  include <filesystem>
#  include <functional>
#  include <memory>
#  include <string>
#  include <vector>

namespace {

using afx::test::ModalScript;

// Dialog numbers and control numbers are separate spaces, so 2000 stands for the single-line
// dialog, for its edit and for the multi-line editor alike. GetDlgItem finds a control by these
// ids, so they must change together with the plug-in's dialogs.
constexpr UINT kTextDialog = 2000, kMTextDialog = 2001;
constexpr int kTextEdit = 2000, kEditor = 2000, kHeights = 2011, kPaletteTypes = 2001, kBold = 2012, kColours = 2008,
              kFonts = 2002;
// The toolbar cases send this to the dialog after EM_SETSEL, before they read the bold button. It
// must stay the number the dialog handles as "the selection changed".
constexpr UINT kSelectionMessage = 0x11E0;

std::string Utf8(const CString& text) { return text.ToUtf8().GetString(); }

// Takes up to 511 characters; a longer text comes back cut. The cast holds because wchar_t has 16
// bits on Windows, like XCHAR.
std::string WindowText(HWND window) {
  wchar_t text[512] = {};
  ::GetWindowTextW(window, text, 512);
  return Utf8(CString(reinterpret_cast<const XCHAR*>(text)));
}

// CB_GETLBTEXT is given no buffer size, so an entry must fit in 127 characters and the closing
// zero. A count of 0 or CB_ERR (-1) skips the loop and gives an empty list.
std::vector<std::string> ComboEntries(HWND combo) {
  std::vector<std::string> entries;
  const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    entries.push_back(Utf8(CString(reinterpret_cast<const XCHAR*>(text))));
  }
  return entries;
}

//! The command the running-command case runs: it double-clicks the view while it runs.
std::function<void()> g_whileRunning;
// The command stack takes a plain function, which can capture nothing, so the case hands its
// action over through the global. The test guards against an empty std::function, whose call would
// throw.
void RunWhileRunning() {
  if (g_whileRunning) {
    g_whileRunning();
  }
}

class TextEditingWindowTest : public TarvoTestFixture {
 protected:
  // The order carries the set-up: the application object comes before the control, the host window
  // before the control made inside it, and the control before the first use of Doc() or Db(),
  // which both go through m_control. A failed ASSERT leaves early, and TearDown still runs.
  void SetUp() override {
    TarvoTestFixture::SetUp();
    m_app = std::make_unique<afx::test::AppFixture>();
    Start();
    ViewTools::Install();
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(m_host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 900, 600), nullptr, 0));
    m_control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 800, 500), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
    ASSERT_NE(m_control, nullptr);
    Kv::SetActiveDoc(m_control->GetDocument());
    Tarvo::SetCurOcxHandle(m_control);
    Kv::MessageCycleManager()->Reset();
    kvtest::Pump(50);
    // The cases send their commands by name, so a plug-in that did not load is reported here
    // instead of as a dialog that never opened.
    ASSERT_NE(Kv::kcedRegCmds()->lookupGlobalCmd(u"Kv_EditText"), nullptr) << "start-up loaded the plug-in";
    // A shape font of the test's own, so that the texts draw strokes a pick can meet.
    m_fonts = KvT::GetTmpFileNameEx(u"KvInspectorText");
    std::filesystem::create_directories(kvtest::FsPath(m_fonts));
    Kv::ShxFilesManager()->Reset();
    Tarvo::SetShxFileDir(m_fonts);
    ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(m_fonts + u"\\two.shx"));
    ASSERT_NE(Tarvo::GetShxFileFormat(u"two.shx"), Tarvo::kUnknownShx);
    // This is the drawing's current text style, the same one Text() gives its texts, so they draw
    // with two.shx. The pointer holds the style open for writing only until SetUp returns.
    KcDbObjectPointer<KcDbTextStyleTableRecord> standard(Db()->textstyle(), KcDb::kForWrite);
    ASSERT_EQ(standard.openStatus(), Kcad::eOk);
    standard->setFileName(u"two.shx");
  }
  // The control is freed before its host window is destroyed, the plug-in is unloaded after both,
  // and the application object goes last, having been made before all of them.
  void TearDown() override {
    Kv::ShxFilesManager()->Reset();
    // With an error code remove_all reports a failure instead of throwing, so a font file still in
    // use cannot break the rest of the tear-down.
    std::error_code ignored;
    std::filesystem::remove_all(kvtest::FsPath(m_fonts), ignored);
    if (m_control != nullptr) {
      Tarvo::FreeTarvoMem(m_control);
    }
    TarvoTestFixture::TearDown();
    m_host.DestroyWindow();
    // The library keeps a module loaded over a shut-down; the next tests load it themselves.
    KcRxDynamicLinker* linker = Kv::kcedDynamicLinker();
    if (linker != nullptr && linker->isModuleLoaded(u"Inspector")) {
      EXPECT_TRUE(linker->unloadModule(u"Inspector", false));
    }
    m_app.reset();
  }
  COcxDoc* Doc() const { return m_control->GetOcxDoc(); }
  KcDbDatabase* Db() const { return Doc()->DataBase(); }
  // Callers pass an entity straight from new and keep only the id; later reads open the entity
  // again through it.
  KcDbObjectId Add(KcDbEntity* entity) { return kvtest::appendEntity(Db()->currentSpaceId(), entity); }
  //! A text at (10, 10) of height 5 in the test's font: each "A" is a square of side 2.5, so the
  //! point (10, 11.25) lies on the left side of the first.
  KcDbObjectId Text(const XCHAR* contents, const KcDbObjectId& layer) {
    auto* text = new KcDbText(KcGePoint3d(10, 10, 0), contents, Db()->textstyle(), 5.0, 0.0);
    text->setLayer(layer);
    return Add(text);
  }
  // The height is passed on as given, 0 included, because one case depends on a text of height 0.
  // These texts are reached by id and not by a pick, so their place does not matter to the
  // dialogs.
  KcDbObjectId MText(const XCHAR* contents, double height) {
    auto* mtext = new KcDbMText();
    mtext->setLocation(KcGePoint3d(10, 40, 0));
    mtext->setContents(contents);
    mtext->setTextHeight(height);
    return Add(mtext);
  }
  // Tries the single-line text first, then the multi-line one. The contents of a multi-line text
  // come back with their format codes. Anything else gives "?", so a wrong id shows up in the
  // failed comparison.
  static std::string StringOf(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (KcDbText* text = KcDbText::cast(entity.object())) {
      return Utf8(CString(text->textStringConst()));
    }
    KcDbMText* mtext = KcDbMText::cast(entity.object());
    return mtext != nullptr ? Utf8(mtext->contents()) : "?";
  }
  // The layer is open for writing only inside this call, so it is closed again before the
  // double-click looks at it.
  void SetLocked(const KcDbObjectId& layer, bool locked) {
    KcDbObjectPointer<KcDbLayerTableRecord> record(layer, KcDb::kForWrite);
    record->setIsLocked(locked);
  }
  //! A left double-click at a drawing point, as the mouse sends it to the view window.
  void DoubleClick(double x, double y) {
    // The view data turns the drawing point into view pixels, rounded to the nearest whole one.
    // The point must lie in the visible part of the drawing, which is why the cases call
    // ZoomOnTexts first.
    const KcGePoint2d pixel = KvDisplay::GetViewData(Doc()->DisplayHandle())->DpointToVpoint(KcGePoint2d(x, y));
    const LPARAM at = MAKELPARAM(static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)));
    // Windows reports a double-click as down, up, double-click, up: the second press arrives as
    // WM_LBUTTONDBLCLK in place of another WM_LBUTTONDOWN. SendMessage returns only when the
    // handler has finished, so a script for a modal dialog must be in place before this call.
    HWND view = Doc()->ViewArx()->GetSafeHwnd();
    ::SendMessageW(view, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(view, WM_LBUTTONUP, 0, at);
    ::SendMessageW(view, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::SendMessageW(view, WM_LBUTTONUP, 0, at);
    // Gives work that the handlers posted time to run before the caller checks the outcome.
    kvtest::Pump(50);
  }
  // The cases read the results as soon as this returns, so the pump has to stay after the send. As
  // with DoubleClick, the dialog script must already be waiting.
  void Run(PCXSTR command, resbuf* arguments = nullptr) {
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), command, true, false, false, arguments);
    kvtest::Pump(50);
  }
  //! The multi-line texts of the model space, oldest first.
  std::vector<KcDbObjectId> MTexts() const {
    // Stays empty if the space cannot be opened or gives no iterator, so callers compare counts
    // and need no separate error path.
    std::vector<KcDbObjectId> ids;
    KcDbObjectPointer<KcDbBlockTableRecord> space(Db()->modelSpace(), KcDb::kForRead);
    KcDbBlockTableRecordIterator* made = nullptr;
    if (space.openStatus() != Kcad::eOk || space->newIterator(made, true) != Kcad::eOk) {
      return ids;
    }
    // newIterator hands out a raw pointer that the caller must delete; the unique_ptr does so on
    // leaving.
    std::unique_ptr<KcDbBlockTableRecordIterator> walk(made);
    for (; !walk->done(); walk->step(true)) {
      KcDbObjectId id;
      walk->getEntityId(id);
      // Opening as KcDbMText is the filter: an entity of another class gives a status other than
      // eOk and is passed over.
      KcDbObjectPointer<KcDbMText> mtext(id, KcDb::kForRead);
      if (mtext.openStatus() == Kcad::eOk) {
        ids.push_back(id);
      }
    }
    return ids;
  }
  // The window from (0, 0) to (100, 60) holds both the pick point (10, 11.25) and the point (20,
  // 30) where the new text is drawn.
  void ZoomOnTexts() { ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 60, Doc()->KcApDoc())); }
  //! A step of the single-line dialog: `typed` in the edit, then OK.
  static ModalScript::Step TypeAndOk(PCXSTR typed, std::string* shown = nullptr, bool* allSelected = nullptr) {
    // The step runs later, when the dialog opens, so the pointers are captured by value. What
    // `shown` and `allSelected` point to must still be alive then; callers declare them before the
    // script.
    return [=](CDialog& dialog) {
      HWND edit = ::GetDlgItem(dialog.GetSafeHwnd(), kTextEdit);
      if (shown != nullptr) {
        *shown = WindowText(edit);
      }
      // Read before the new text goes in, since that changes the selection. For "AAAA" the whole
      // selection is start 0, end 4 with a length of 4. Asking for end > 0 keeps an empty edit
      // from counting as fully selected.
      if (allSelected != nullptr) {
        DWORD start = 0, end = 0;
        ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        *allSelected = start == 0 && end == static_cast<DWORD>(::GetWindowTextLengthW(edit)) && end > 0;
      }
      ModalScript::setText(dialog, kTextEdit, typed);
      ModalScript::click(dialog, IDOK);
    };
  }
  //! Characters typed into the multi-line editor at its caret.
  static void TypeInEditor(CDialog& dialog, const std::u16string& text) {
    // One WM_CHAR goes out for each UTF-16 unit, with a repeat count of 1, so the editor takes the
    // text as typing at the caret and not as a replacement of its contents.
    HWND editor = ::GetDlgItem(dialog.GetSafeHwnd(), kEditor);
    for (char16_t ch : text) {
      ::SendMessageW(editor, WM_CHAR, ch, 1);
    }
  }
  //! The multi-line editor's default character size.
  static LONG DefaultSize(CDialog& dialog) {
    // cbSize tells the rich edit which version of the structure it is filling, so it must be set
    // before the message. yHeight comes back in twips, twentieths of a point: 340 is 17 points.
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    ::SendMessageW(::GetDlgItem(dialog.GetSafeHwnd(), kEditor), EM_GETCHARFORMAT, SCF_DEFAULT,
                   reinterpret_cast<LPARAM>(&format));
    return format.yHeight;
  }

  // Parent window of the control, so it has to outlive it.
  CWnd m_host;
  // Released by FreeTarvoMem in TearDown and not by a destructor. It stays null if SetUp fails
  // before the control is made, which TearDown checks.
  COcxDlg* m_control = nullptr;
  // Temporary directory of the test's shape font, made in SetUp and deleted with its contents in
  // TearDown.
  CString m_fonts;
  //! The application whose profile the dialogs remember their heights in.
  std::unique_ptr<afx::test::AppFixture> m_app;
};

TEST_F(TextEditingWindowTest, ADoubleClickEditsTheTextOnTheUsableLayerNotTheLockedOne) {
  const KcDbObjectId first = kvtest::makeLayer(*Db(), u"first"), second = kvtest::makeLayer(*Db(), u"second");
  // Both texts start at (10, 10), so their first letters coincide and the click at (10, 11.25)
  // meets both. Their lengths differ, so the string the dialog shows tells which one was picked.
  const KcDbObjectId a = Text(u"AAA", first), b = Text(u"AAAA", second);
  ZoomOnTexts();
  // Each text in turn on the locked layer, so that whichever the pick finds first is locked once.
  struct Case {
    KcDbObjectId locked, open;
    const XCHAR* typed;
  } const cases[] = {{first, second, u"edited b"}, {second, first, u"edited a"}};
  // The first pass locks `first`, so the dialog must show "AAAA" and b becomes "edited b". The
  // second pass swaps the layers, shows "AAA" and turns a into "edited a", while b must keep
  // "edited b".
  for (const Case& c : cases) {
    SetLocked(c.locked, true);
    SetLocked(c.open, false);
    const std::string lockedBefore = StringOf(c.locked == first ? a : b);
    const KcDbObjectId edited = c.open == first ? a : b;
    const std::string editedBefore = StringOf(edited);
    std::string shown;
    bool allSelected = false;
    {
      ModalScript modal;
      modal.expect(kTextDialog, TypeAndOk(c.typed, &shown, &allSelected));
      DoubleClick(10, 11.25);
      // Exactly one dialog: a second one, for the locked text under the same point, would make the
      // list longer.
      EXPECT_EQ(modal.seen(), std::vector<UINT>{kTextDialog});
    }
    EXPECT_EQ(shown, editedBefore);
    EXPECT_TRUE(allSelected) << "the dialog opens with the whole text selected";
    EXPECT_EQ(StringOf(edited), Utf8(c.typed));
    EXPECT_EQ(StringOf(c.locked == first ? a : b), lockedBefore) << "the text on the locked layer stays";
  }
}

TEST_F(TextEditingWindowTest, NothingOpensWhileACommandRunsInBrowseModeOrWithTextEditingOff) {
  const KcDbObjectId text = Text(u"AA", Db()->clayer());
  ZoomOnTexts();
  KcEdCommandStack* stack = Kv::kcedRegCmds();
  ASSERT_EQ(
      stack->addCommand(u"KvTextEditingTest", u"DblClickWhileRunning", u"DblClickWhileRunning", 0, RunWhileRunning),
      Kcad::eOk);
  // The function captures this fixture while the global outlives it, so it is cleared at the end
  // of the case.
  g_whileRunning = [this] { DoubleClick(10, 11.25); };
  struct Case {
    const char* name;
    std::function<void()> act;
    bool opens;
  } const cases[] = {
      {"nothing in the way", [this] { DoubleClick(10, 11.25); }, true},
      {"a command runs", [this] { Run(u"DblClickWhileRunning"); }, false},
      {"browse mode",
       [this] {
         // Browse mode is on for this one click. Left on, it would also keep the dialog from
         // opening in the next case, which would then prove nothing about text editing being off.
         Tarvo::SetBrowner(m_control, 1);
         DoubleClick(10, 11.25);
         Tarvo::SetBrowner(m_control, 0);
       },
       false},
      {"text editing off",
       [this] {
         // Switched back after the click, since the setting belongs to the control and not to the
         // click.
         Tarvo::SetDisableEditText(m_control, true);
         DoubleClick(10, 11.25);
         Tarvo::SetDisableEditText(m_control, false);
       },
       false},
  };
  // The order counts: the first case shows that the click does open the dialog and sets "changed",
  // which the later cases expect to find untouched.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalScript modal;
    // Without an expected step the script should see no dialog at all, and the size of seen()
    // proves it.
    if (c.opens) {
      modal.expect(kTextDialog, TypeAndOk(u"changed"));
    }
    c.act();
    EXPECT_EQ(modal.seen().size(), c.opens ? 1u : 0u);
    EXPECT_EQ(StringOf(text), "changed") << "set by the first case, left by the others";
  }
  g_whileRunning = nullptr;
  // Takes the test's command off the stack again, by the group name it was added under.
  stack->removeGroup(u"KvTextEditingTest");
}

TEST_F(TextEditingWindowTest, AnEmptyStringIsRefusedAndTheTextKeepsItsOwn) {
  const KcDbObjectId text = Text(u"AA", Db()->clayer());
  ZoomOnTexts();
  afx::test::MessageBoxScript boxes;
  // The box must carry this message and is answered with OK. The check of pending() below proves
  // that it really came up; an unchanged text alone would not show that the user was told.
  boxes.expect(u"字符串内容不能为空", 0, IDOK);
  ModalScript modal;
  modal.expect(kTextDialog, TypeAndOk(u""));
  DoubleClick(10, 11.25);
  EXPECT_EQ(modal.seen(), std::vector<UINT>{kTextDialog});
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(StringOf(text), "AA");
}

TEST_F(TextEditingWindowTest, EditTextWithoutAnArgumentEditsTheTextSelectedFirst) {
  // No zoom is needed here: the selection is made by id, not by a pick in the view.
  const KcDbObjectId text = Text(u"AA", Db()->clayer());
  const KcDbObjectId circle = Add(new KcDbCircle(KcGePoint3d(50, 25, 0), KcGeVector3d::kZAxis, 5));
  struct Case {
    const char* name;
    KcDbObjectId selected;
    bool opens;
  } const cases[] = {{"a circle", circle, false}, {"nothing", KcDbObjectId(), false}, {"a text", text, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the circle of the first case would still be selected in the "nothing" case.
    Tarvo::ClearCurrentSelect(m_control, 0);
    if (!c.selected.isNull()) {
      KcArray<KcDbObjectId> ids;
      ids.append(c.selected);
      Tarvo::AddCurrentSelect(m_control, ids, 0, 0);
    }
    ModalScript modal;
    if (c.opens) {
      modal.expect(kTextDialog, TypeAndOk(u"BB"));
    }
    Run(u"Kv_EditText");
    EXPECT_EQ(modal.seen().size(), c.opens ? 1u : 0u);
  }
  EXPECT_EQ(StringOf(text), "BB");
}

TEST_F(TextEditingWindowTest, TheEditorShowsATextAtOneSizeWhateverItsHeight) {
  std::vector<LONG> sizes;
  std::vector<std::string> chosen;
  // Each height gets a text of its own, and Cancel closes the dialog, so no pass changes what a
  // later one shows.
  for (const double height : {0.0, 1.0, 2.5, 40.0}) {
    const KcDbObjectId id = MText(u"abc", height);
    ModalScript modal;
    modal.expect(kMTextDialog, [&](CDialog& dialog) {
      sizes.push_back(DefaultSize(dialog));
      HWND heights = ::GetDlgItem(dialog.GetSafeHwnd(), kHeights);
      // CB_GETCURSEL gives -1 when no entry is chosen. That is recorded as an empty string, which
      // fails the comparison below instead of indexing outside the list.
      const int selected = static_cast<int>(::SendMessageW(heights, CB_GETCURSEL, 0, 0));
      chosen.push_back(selected >= 0 ? ComboEntries(heights)[static_cast<std::size_t>(selected)] : "");
      ModalScript::click(dialog, IDCANCEL);
    });
    // The id is passed as a long long after its type number, and the 0 ends the list.
    Run(u"Kv_EditText", Kv::kcutBuildList(-8000, static_cast<long long>(id.asOldId()), 0));
    EXPECT_EQ(modal.seen(), std::vector<UINT>{kMTextDialog}) << height;
    EXPECT_EQ(StringOf(id), "abc") << "Cancel changes nothing";
  }
  ASSERT_EQ(sizes.size(), 4u);
  // Equal sizes alone would also hold if all four were 0, so the first must be positive.
  EXPECT_GT(sizes[0], 0) << "a height of 0 is shown as a height of 1";
  for (LONG size : sizes) {
    EXPECT_EQ(size, sizes[0]);
  }
  // The height field does follow the text, written with six decimals, while the size on the screen
  // stays the same.
  EXPECT_EQ(chosen, (std::vector<std::string>{"0.000000", "1.000000", "2.500000", "40.000000"}));
}

// The toolbar on the selected text: a TrueType face from the font list, bold by its button, red from
// the colour list, a height typed in
// the height field; the buttons follow the selection; a typed height that is no number is refused.
TEST_F(TextEditingWindowTest, TheToolbarFormatsTheSelectionAndFollowsIt) {
  const KcDbObjectId id = MText(u"abc", 2.5);
  // BM_GETCHECK never answers -1, so a value left at -1 means that the step was not reached.
  int boldBefore = -1, boldAfter = -1, boldPlain = -1;
  std::string refusedField, family;
  ModalScript modal;
  modal.expect(kMTextDialog, [&](CDialog& dialog) {
    HWND editor = ::GetDlgItem(dialog.GetSafeHwnd(), kEditor);
    HWND bold = ::GetDlgItem(dialog.GetSafeHwnd(), kBold);
    HWND heights = ::GetDlgItem(dialog.GetSafeHwnd(), kHeights);
    // Sets the selection, tells the dialog and reads the bold button at once. The range (0, -1) is
    // the whole text, (3, 3) the caret behind "abc" and (0, 2) the letters "ab".
    auto selectAndTell = [&](int start, int end) {
      ::SendMessageW(editor, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
      dialog.SendMessage(kSelectionMessage, 0, 0);
      return static_cast<int>(::SendMessageW(bold, BM_GETCHECK, 0, 0));
    };
    boldBefore = selectAndTell(0, -1);
    // A TrueType family first (the list holds the test's shape font, then the families): a shape
    // font has no bold.
    const std::vector<std::string> fonts = ComboEntries(::GetDlgItem(dialog.GetSafeHwnd(), kFonts));
    // The next line reads the second entry, so there must be at least two.
    ASSERT_GE(fonts.size(), 2u);
    family = fonts[1];
    // The family is chosen while the whole text is selected and before bold is pressed, because
    // the bold state is expected to stand in the same font code: "\f", the family, then "|b1|".
    ModalScript::selectCombo(dialog, kFonts, 1);
    ::SendMessageW(bold, BM_CLICK, 0, 0);
    ModalScript::selectCombo(dialog, kColours, 2);  // ByLayer, ByBlock, then index 1
    // A height that is no number: the field gets the first entry back.
    ::SetWindowTextW(heights, L"tall");
    // SetWindowText moves no focus, so the notice that the field was left is sent by hand; it is
    // what makes the dialog take over the typed height.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kHeights, CBN_KILLFOCUS), reinterpret_cast<LPARAM>(heights));
    refusedField = WindowText(heights);
    ::SetWindowTextW(heights, L"-7");
    ::SendMessageW(editor, EM_SETSEL, 0, -1);
    // The whole text is selected again first, so the height reaches every character and becomes
    // the height of the text itself. The typed "-7" ends as 7, as the check on textHeight shows.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kHeights, CBN_KILLFOCUS), reinterpret_cast<LPARAM>(heights));
    boldPlain = selectAndTell(3, 3);
    boldAfter = selectAndTell(0, 2);
    ModalScript::click(dialog, IDOK);
  });
  Run(u"Kv_EditText", Kv::kcutBuildList(-8000, static_cast<long long>(id.asOldId()), 0));
  EXPECT_EQ(modal.seen(), std::vector<UINT>{kMTextDialog});
  EXPECT_EQ(boldBefore, 0);
  EXPECT_EQ(boldAfter, 1) << "the button shows the bold selection";
  EXPECT_EQ(refusedField, "2.500000") << "the list's first entry";
  KcDbObjectPointer<KcDbMText> edited(id, KcDb::kForRead);
  const std::string contents = Utf8(edited->contents());
  // The contents hold format codes: "\f" with the family and b1 for bold, and "\C1;" for colour
  // index 1. They are searched piece by piece because other codes may stand between them.
  EXPECT_NE(contents.find("\\f" + family + "|b1|"), std::string::npos) << contents;
  EXPECT_NE(contents.find("\\C1;"), std::string::npos) << contents;
  EXPECT_NE(contents.find("abc"), std::string::npos) << contents;
  EXPECT_DOUBLE_EQ(edited->textHeight(), 7.0) << "every character is 7 high: the text's height";
  EXPECT_EQ(boldPlain, 1) << "the caret after bold text";
}

TEST_F(TextEditingWindowTest, ANewTextIsAsWideAsItsContentsAndItsHeightIsRemembered) {
  // Both profile entries get known values, so the heights offered do not depend on what an earlier
  // run left behind.
  Tarvo::SetProfileString(TextCommands::kHeightEntry, u"5", TextCommands::kHeightSection);
  Tarvo::SetProfileString(u"MTextEditDialog_TextHeight", u"2.5", u"MTextEditDialog");
  ZoomOnTexts();
  std::vector<std::string> heights;
  // Cancel runs first and must add no text; the OK pass then adds exactly one. `heights` is
  // overwritten in each pass, so the check after the loop sees the list of the OK pass.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    const int before = static_cast<int>(MTexts().size());
    ModalScript modal;
    modal.expect(kMTextDialog, [&](CDialog& dialog) {
      heights = ComboEntries(::GetDlgItem(dialog.GetSafeHwnd(), kHeights));
      TypeInEditor(dialog, u"0123456789");
      ModalScript::click(dialog, ok ? IDOK : IDCANCEL);
    });
    KvScriptedInput input(Doc());
    // The point the command asks for. The input is installed before the command starts and taken
    // out after it, so it serves this run only.
    input.Type(u"20,30");
    input.Install();
    // The scripted input comes to no window of the control: the control's guard must let it through.
    const CTarvoMessageCycleSafeProc::Windows guard = CTarvoMessageCycleSafeProc::Instance().SetWindows({});
    Run(u"KvPE_DrawMText");
    // SetWindows gave back the windows guarded before; they are restored here so that the emptied
    // guard lasts for one command only.
    CTarvoMessageCycleSafeProc::Instance().SetWindows(guard);
    input.Uninstall();
    EXPECT_EQ(modal.seen(), std::vector<UINT>{kMTextDialog});
    const std::vector<KcDbObjectId> ids = MTexts();
    ASSERT_EQ(static_cast<int>(ids.size()), before + (ok ? 1 : 0));
    if (!ok) {
      continue;
    }
    // MTexts lists the oldest first, so the last id is the text just drawn.
    KcDbObjectPointer<KcDbMText> made(ids.back(), KcDb::kForRead);
    ASSERT_EQ(made.openStatus(), Kcad::eOk);
    EXPECT_EQ(Utf8(made->contents()), "0123456789");
    EXPECT_DOUBLE_EQ(made->textHeight(), 5.0);
    // 10 * 5.0 * 2 * 10 gives 1000: the width grows with both the number of characters and the
    // height.
    EXPECT_DOUBLE_EQ(made->width(), 10 * 5.0 * 2 * 10) << "ten characters at height 5";
    EXPECT_NEAR(made->location().x, 20.0, 0.5);
    EXPECT_NEAR(made->location().y, 30.0, 0.5);
  }
  // Two entries in rising order, although the stored string checked below holds the height 5
  // twice.
  EXPECT_EQ(heights, (std::vector<std::string>{"2.500000", "5.000000"}));
  // The entry was seeded as "5", so "5.000000" shows that the height was written back and not
  // merely left in place.
  EXPECT_EQ(Utf8(Tarvo::GetProfileStringW(TextCommands::kHeightEntry, u"", TextCommands::kHeightSection)), "5.000000");
  EXPECT_EQ(Utf8(Tarvo::GetProfileStringW(u"MTextEditDialog_TextHeight", u"", u"MTextEditDialog")),
            "5.000000,2.500000,5.000000");
}

TEST_F(TextEditingWindowTest, EditEntityShowsThePaletteForAnIdTheDrawingHandedOut) {
  // The setting is shared by the whole program, so it is kept here and put back at the end.
  const bool enabled = Tarvo52::Data().m_propertyEditWindow;
  Tarvo::EnablePropertyEditWindow(true);
  const KcDbObjectId circle = Add(new KcDbCircle(KcGePoint3d(50, 25, 0), KcGeVector3d::kZAxis, 5));
  // The numbers that name no entity go first, while the palette is still hidden; after the circle
  // it would be showing already and the check could not tell.
  for (const long long made : {0LL, 0x5a5a5a50LL}) {
    Run(u"Kv_EditEntity", Kv::kcutBuildList(-8000, made, 0));
    EXPECT_FALSE(Tarvo::IsShowPropertyEditWindow(m_control)) << made;
  }
  Run(u"Kv_EditEntity", Kv::kcutBuildList(-8000, static_cast<long long>(circle.asOldId()), 0));
  EXPECT_TRUE(Tarvo::IsShowPropertyEditWindow(m_control));
  const CPropManager* panel = KvShellPanels::Of(m_control).properties;
  HWND host = panel != nullptr ? panel->GetHostDialog() : nullptr;
  std::vector<std::string> types;
  // The combo sits in one of the host's child windows, so each child is asked for it. With no
  // panel or no host the loop does not run, and `types` stays empty and fails the comparison.
  for (HWND child = host != nullptr ? ::GetWindow(host, GW_CHILD) : nullptr; child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (HWND combo = ::GetDlgItem(child, kPaletteTypes)) {
      types = ComboEntries(combo);
    }
  }
  // The number in brackets counts entities: one in all, and one circle.
  EXPECT_EQ(types, (std::vector<std::string>{"全部(1)", "圆(1)"})) << "the palette shows the one entity";
  Tarvo::EnablePropertyEditWindow(enabled);
}

TEST_F(TextEditingWindowTest, TheFunctionInTextFormAnswersFourItemsOrFalse) {
  KvResbuf empty, none;
  {
    ModalScript modal;
    EXPECT_FALSE(Kv::CallCustomFunction(u"Kv_ShowMTextDialog", &empty, &none));
    EXPECT_TRUE(modal.seen().empty()) << "an empty list opens nothing";
  }
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    KvResbuf arguments, result;
    // The items are read by position: contents, height, a number, the text style and a last number
    // that is 1 for single-height mode. The first four come back in the same order in the result.
    arguments.AddString(u"abc");
    arguments.AddDouble(3.5);
    arguments.AddLong(3);
    arguments.AddString(u"Standard");
    arguments.AddLong(1);
    ModalScript modal;
    LONG sizeBefore = 0, sizeAfter = 0;
    modal.expect(kMTextDialog, [&](CDialog& dialog) {
      sizeBefore = DefaultSize(dialog);
      HWND heights = ::GetDlgItem(dialog.GetSafeHwnd(), kHeights);
      const std::vector<std::string> entries = ComboEntries(heights);
      // The entry is looked up by its text, since its position depends on which other heights the
      // list holds.
      int index = 0;
      while (index < static_cast<int>(entries.size()) && entries[static_cast<std::size_t>(index)] != "2.500000") {
        ++index;
      }
      ModalScript::selectCombo(dialog, kHeights, index);
      sizeAfter = DefaultSize(dialog);
      ModalScript::click(dialog, ok ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(Kv::CallCustomFunction(u"Kv_ShowMTextDialog", &arguments, &result), ok);
    EXPECT_EQ(modal.seen(), std::vector<UINT>{kMTextDialog});
    EXPECT_EQ(sizeBefore, 340) << "single-height mode shows one fixed size";
    EXPECT_EQ(sizeAfter, 340) << "choosing a height formats nothing";
    if (!ok) {
      // Cancel answers false and must leave the result list empty, not half filled.
      EXPECT_EQ(result.GetCount(), 0);
      continue;
    }
    ASSERT_EQ(result.GetCount(), 4);
    // Searched for and not compared whole, because the editor may put format codes around the
    // text.
    EXPECT_NE(Utf8(result.AtString(0)).find("abc"), std::string::npos) << Utf8(result.AtString(0));
    // The list went in with 3.5 and 2.5 was chosen in the dialog, so the answer cannot be the
    // argument handed back.
    EXPECT_DOUBLE_EQ(result.AtDouble(1), 2.5) << "the height chosen";
    EXPECT_EQ(result.AtLong(2), 3);
    EXPECT_EQ(Utf8(result.AtString(3)), "Standard");
  }
}

}  // namespace

#endif
