// The find-text panel under Wine, docked in a control's dock area and shown by "Kv_FindText": the
// search by substring and whole text, case counting, a range mode without a range, the range picked
// through "Kv_SelectRang" with typed points, the history, a click that zooms in on a small text, the
// marker's pixels, and what the panel remembers when it goes; "Kv_FindText" twice hiding the panel
// it showed, "Kv_SelectRang" without a panel or a pending range; the search box's backspace repair
// while the control runs in a web page; the panel's answers to the control's two questions, one of
// which lets a click on it through while a prompt waits.
#if defined(_WIN32)

#  include "plugins/edit/win/CKvFindTextDialog.h"
#  include "tests/plugins/edit/ModifyCommandsFixture.h"

#  include "control/api/CTarvoMessageCycleSafeProc.h"
#  include "control/api/Tarvo.h"
#  include "control/window/CKvDockbarManager.h"

#  include "drawing/complex/KcDbMText.h"
#  include "drawing/entities/KcDbText.h"

#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/ModalScript.h"
#  include "afx/win/afxgdi.h"

#  include <windows.h>

#  include <algorithm>
#  include <memory>
#  include <string>
#  include <vector>

namespace {

using afx::test::ModalScript;

// Each test gets its own host window and dockbar manager on top of the drawing and control that
// the base fixture sets up. The panel is not made here: it appears when a test first runs
// "Kv_FindText", so Panel() returns null until then.
class FindTextDialogTest : public ModifyCommandsFixture {
 protected:
  void SetUp() override {
    ModifyCommandsFixture::SetUp();
    // The panel reads and writes these entries, so what one test leaves would leak into the next.
    // With zeros it starts on the whole drawing, matching substrings, with an empty history.
    for (PCXSTR entry : {u"iFind", u"iMatchAll", u"HistoryArraySize"}) {
      Tarvo::SetProfileInt(entry, 0, u"Tarvo");
    }
    m_parent = ::CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
    m_dock = std::make_unique<CKvDockbarManager>(m_control);
    // A fatal failure here makes gtest skip the test body, but TearDown still runs.
    ASSERT_TRUE(m_dock->CreateDockbar(CWnd::FromHandle(m_parent)));
  }
  void TearDown() override {
    // The dock area lives inside m_parent and works for m_control, so it goes before the window
    // and before the base fixture's own teardown. A test may already have reset it; a second reset
    // does nothing.
    m_dock.reset();
    ::DestroyWindow(m_parent);
    ModifyCommandsFixture::TearDown();
  }
  KcDbObjectId AddText(double x, double y, PCXSTR text) {
    return Add(new KcDbText(KcGePoint3d(x, y, 0), text, Db()->textstyle(), 2.5));
  }
  // Looks the panel up by its runtime class. The pointer is borrowed and dangles once m_dock is
  // reset.
  CKvFindTextDialog* Panel() const {
    return static_cast<CKvFindTextDialog*>(Tarvo::GetDockbarDialog(RUNTIME_CLASS(CKvFindTextDialog), m_control));
  }
  static void Click(CWnd& panel, int id) { ModalScript::click(panel, id); }
  // Reads the list box itself rather than the panel's found texts, so the two can be compared.
  // LB_GETTEXT takes no buffer size, so a listed text must fit in 255 characters plus the
  // terminator.
  static std::vector<std::string> Listed(CWnd& panel) {
    std::vector<std::string> out;
    HWND list = ::GetDlgItem(panel.GetSafeHwnd(), CKvFindTextDialog::kList);
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t text[256] = {};
      ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      out.emplace_back(CString(reinterpret_cast<const XCHAR*>(text)).ToUtf8().GetString());
    }
    return out;
  }
  // Works as a user would: fill the box, then press the button. The results can be read as soon as
  // this returns.
  static void Search(CWnd& panel, PCXSTR text) {
    panel.SetDlgItemText(CKvFindTextDialog::kSearch, text);
    Click(panel, CKvFindTextDialog::kFind);
  }
  static CString BoxText(CKvFindTextDialog& panel) {
    CString text;
    panel.GetDlgItemText(CKvFindTextDialog::kSearch, text);
    return text;
  }
  HWND m_parent = nullptr;
  std::unique_ptr<CKvDockbarManager> m_dock;
};

//! Sets the control's run status for a scope.
class RunStatusScope {
 public:
  // The old status is saved in the initialiser, before the body overwrites it. The destructor puts
  // it back even when an ASSERT leaves the test early.
  explicit RunStatusScope(Tarvo::RunStatus status) : m_saved(Tarvo::GetRunStatus()) { Tarvo::SetRunStatus(status); }
  ~RunStatusScope() { Tarvo::SetRunStatus(m_saved); }
  // A copy would restore the saved status a second time, possibly in the middle of another scope.
  RunStatusScope(const RunStatusScope&) = delete;
  RunStatusScope& operator=(const RunStatusScope&) = delete;

 private:
  Tarvo::RunStatus m_saved;
};

// One long session on purpose: each step starts from the switches, range and history left by the
// step before, so the order of the blocks matters.
TEST_F(FindTextDialogTest, SearchesPicksARangeZoomsToATextAndRemembers) {
  AddText(50, 50, u"abc wall xyz");
  const KcDbObjectId plain = AddText(300, 200, u"wall");
  AddText(100, 250, u"Wall");
  auto* note = new KcDbMText();
  note->setLocation(KcGePoint3d(250, 100, 0));
  note->setTextHeight(2.5);
  // The raw contents carry a format code around the word, so this text matches as a substring but
  // not as a whole text.
  note->setContents(u"{\\Lwall}");
  Add(note);

  ASSERT_TRUE(Run(u"Kv_FindText", [](KvScriptedInput&) {}));
  CKvFindTextDialog* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Tarvo::IsShowDockbarDialog(RUNTIME_CLASS(CKvFindTextDialog), m_control));
  // The range button is usable only in range mode, and SetUp left the mode on the whole drawing.
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(panel->GetSafeHwnd(), CKvFindTextDialog::kRange)));

  Search(*panel, u"wall");
  std::vector<std::string> found;
  for (const CString& text : panel->found().texts) {
    found.emplace_back(text.ToUtf8().GetString());
  }
  EXPECT_EQ(Listed(*panel), found) << "the list in the order found";
  // Sorted only after the list order has been compared, so the next check does not depend on the
  // search order. The brace sorts after the letters, which puts the multi-line text last; "Wall"
  // is missing because of its capital.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"abc wall xyz", "wall", "{\\Lwall}"}))
      << "substrings, case counting, multi-line contents with their codes";
  // Setting the mark and clicking are separate steps: the mark gives the button its state, the
  // click makes the panel act on it. The same pair is used for every switch below.
  ModalScript::check(*panel, CKvFindTextDialog::kWholeText, BST_CHECKED);
  Click(*panel, CKvFindTextDialog::kWholeText);
  Search(*panel, u"wall");
  EXPECT_EQ(Listed(*panel), (std::vector<std::string>{"wall"}));
  EXPECT_EQ(panel->history().Entries().size(), 1u) << "the same string twice is one entry";

  // Range mode before any range: the message, and the last results stay.
  ModalScript::check(*panel, CKvFindTextDialog::kWholeDrawing, BST_UNCHECKED);
  ModalScript::check(*panel, CKvFindTextDialog::kInRange, BST_CHECKED);
  Click(*panel, CKvFindTextDialog::kInRange);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(panel->GetSafeHwnd(), CKvFindTextDialog::kRange)));
  EXPECT_EQ(Tarvo::GetProfileIntW(u"iFind", 0, u"Tarvo"), 1);
  {
    // The expected box is answered by the script. Nothing pending afterwards proves that the
    // message really appeared.
    afx::test::MessageBoxScript boxes;
    boxes.expect(u"请选择范围", MB_OK, IDOK);
    Search(*panel, u"wall");
    EXPECT_EQ(boxes.pending(), 0u);
  }
  EXPECT_EQ(Listed(*panel), (std::vector<std::string>{"wall"}));

  // The range button queues "Kv_SelectRang", which asks the two corners.
  {
    // The corners must be waiting before the click, because the command takes them while the click
    // is being handled, inside this scope.
    KvScriptedInput input(Doc());
    input.Type(u"0,0").Type(u"200,120");
    input.Install();
    Click(*panel, CKvFindTextDialog::kRange);
  }
  EXPECT_TRUE(panel->rangeCorner2().isEqualTo(KcGePoint3d(200, 120, 0)));
  // Whole-text matching has to go off first, or "abc wall xyz" could not match and the list would
  // be empty. Of the substring matches, the texts at (300, 200) and (250, 100) lie outside the
  // range from (0, 0) to (200, 120).
  ModalScript::check(*panel, CKvFindTextDialog::kWholeText, BST_UNCHECKED);
  Click(*panel, CKvFindTextDialog::kWholeText);
  Search(*panel, u"wall");
  EXPECT_EQ(Listed(*panel), (std::vector<std::string>{"abc wall xyz"})) << "only what crosses the range";

  // Back to the whole drawing; a click on the small text zooms in on it and the marker rings it.
  ModalScript::check(*panel, CKvFindTextDialog::kInRange, BST_UNCHECKED);
  ModalScript::check(*panel, CKvFindTextDialog::kWholeDrawing, BST_CHECKED);
  Click(*panel, CKvFindTextDialog::kWholeDrawing);
  ModalScript::check(*panel, CKvFindTextDialog::kWholeText, BST_CHECKED);
  Click(*panel, CKvFindTextDialog::kWholeText);
  Search(*panel, u"wall");
  ASSERT_EQ(panel->found().ids.length(), 1);
  EXPECT_EQ(panel->found().ids[0], plain);
  // The drawing length that 100 view units cover. It shrinks as the view zooms in, so less than
  // half of it later means more than double the magnification.
  const double before = Tarvo::ViewLongToDocCoord(m_control, 100);
  HWND list = ::GetDlgItem(panel->GetSafeHwnd(), CKvFindTextDialog::kList);
  ::SendMessageW(list, LB_SETCURSEL, 0, 0);
  // LB_SETCURSEL does not notify the parent, so the selection message a real click would cause is
  // sent by hand.
  panel->SendMessage(WM_COMMAND, MAKEWPARAM(CKvFindTextDialog::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  KvFindTextDrawPoint* marker = panel->marker();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->m_showFound);
  EXPECT_LT(Tarvo::ViewLongToDocCoord(m_control, 100), before / 2) << "zoomed in on the small text";

  // The marker's own drawing: yellow at the top of its circle and at the arrow's end.
  const CPoint centre = Tarvo::DocToViewCoord(m_control, marker->m_centre);
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  // Made from the screen's context, since a new memory context holds a monochrome bitmap and a
  // bitmap compatible with that would lose the yellow.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 800, 800);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  // Black everywhere first, so a yellow pixel can only come from the marker. The viewport origin
  // then moves the marker's centre to pixel (400, 400): a centre at (300, 200) gives the origin
  // (100, 200).
  RECT all{0, 0, 800, 800};
  ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  ::SetViewportOrgEx(memory, 400 - centre.x, 400 - centre.y, nullptr);
  EXPECT_EQ(marker->Draw(CDC::FromHandle(memory)), 1);
  ::SetViewportOrgEx(memory, 0, 0, nullptr);
  // 100 pixels straight above the centre at (400, 400), hence on a circle of radius 100.
  EXPECT_EQ(::GetPixel(memory, 400, 300), RGB(255, 255, 0)) << "the circle's top";
  EXPECT_EQ(::GetPixel(memory, 469, 470), RGB(255, 255, 0)) << "on the arrow towards (+70, +71)";
  EXPECT_EQ(::GetPixel(memory, 400, 350), RGB(0, 0, 0)) << "inside the circle, off the box and arrow";
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);

  // Going, the panel remembers the switch and every history entry.
  m_dock.reset();
  // The panel and its marker are gone by now, so only the profile is read. The whole-text switch
  // was last left on, and every search used the same word, hence one entry.
  EXPECT_EQ(Tarvo::GetProfileIntW(u"iMatchAll", 0, u"Tarvo"), 1);
  EXPECT_EQ(Tarvo::GetProfileIntW(u"HistoryArraySize", 0, u"Tarvo"), 1);
  EXPECT_EQ(Tarvo::GetProfileStringW(u"HistoryArrayValue0", u"", u"Tarvo"), CString(u"wall"));
}

TEST_F(FindTextDialogTest, FindTextTwiceHidesThePanelItShowedAndKeepsWhatItFound) {
  AddText(50, 50, u"wall");
  EXPECT_EQ(Panel(), nullptr) << "no panel before the first use";
  ASSERT_TRUE(Run(u"Kv_FindText", [](KvScriptedInput&) {}));
  CKvFindTextDialog* panel = Panel();
  ASSERT_NE(panel, nullptr);
  Search(*panel, u"wall");
  HWND list = ::GetDlgItem(panel->GetSafeHwnd(), CKvFindTextDialog::kList);
  ::SendMessageW(list, LB_SETCURSEL, 0, 0);
  panel->SendMessage(WM_COMMAND, MAKEWPARAM(CKvFindTextDialog::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  HDC screen = ::GetDC(nullptr);
  // No bitmap is selected into this context: only Draw's return value matters here, not its
  // pixels.
  HDC memory = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);

  ASSERT_TRUE(Run(u"Kv_FindText", [](KvScriptedInput&) {}));
  EXPECT_FALSE(Tarvo::IsShowDockbarDialog(RUNTIME_CLASS(CKvFindTextDialog), m_control));
  EXPECT_FALSE(::IsWindowVisible(panel->GetSafeHwnd()));
  // The same pointer comes back, so hiding destroys nothing and panel stays valid for the checks
  // below.
  EXPECT_EQ(Panel(), panel) << "hiding keeps the panel";
  EXPECT_EQ(panel->marker()->Draw(CDC::FromHandle(memory)), 0) << "the marker is off the view while hidden";

  ASSERT_TRUE(Run(u"Kv_FindText", [](KvScriptedInput&) {}));
  EXPECT_TRUE(Tarvo::IsShowDockbarDialog(RUNTIME_CLASS(CKvFindTextDialog), m_control));
  EXPECT_EQ(Panel(), panel);
  EXPECT_EQ(Listed(*panel), (std::vector<std::string>{"wall"})) << "the results stay";
  EXPECT_EQ(panel->marker()->Draw(CDC::FromHandle(memory)), 1);
  ::DeleteDC(memory);
}

TEST_F(FindTextDialogTest, SelectRangAsksNothingWithoutAPanelOrAPendingRange) {
  AddText(50, 50, u"wall");
  const std::string drawing = Dump();
  // Runs the command with two points on offer and returns how many were taken. Zero means it ended
  // without asking, and the unused points go away with the local input.
  const auto selectRange = [&] {
    KvScriptedInput input(Doc());
    input.Type(u"0,0").Type(u"200,120");
    input.Install();
    const int mark = HistoryMark();
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), u"Kv_SelectRang", true, false, false, nullptr);
    EXPECT_EQ(PrintedSince(mark).Find(u"选择第一个点"), -1) << "no prompt";
    return input.GetTakenCount();
  };
  EXPECT_EQ(selectRange(), 0u) << "before the panel exists";
  EXPECT_EQ(Panel(), nullptr) << "and it makes none";
  EXPECT_EQ(Dump(), drawing);

  ASSERT_TRUE(Run(u"Kv_FindText", [](KvScriptedInput&) {}));
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(selectRange(), 0u) << "the range button was not pressed";
  // Still the origin, so the offered second corner (200, 120) was not stored.
  EXPECT_TRUE(Panel()->rangeCorner2().isEqualTo(KcGePoint3d(0, 0, 0)));
  EXPECT_EQ(Dump(), drawing);
}

TEST_F(FindTextDialogTest, InAWebPageALoneBackspaceKeyUpDeletesLeftOfTheCaret) {
  AddText(50, 50, u"wall");
  ASSERT_TRUE(Run(u"Kv_FindText", [](KvScriptedInput&) {}));
  CKvFindTextDialog* panel = Panel();
  ASSERT_NE(panel, nullptr);
  CKvFixComboBox& box = panel->searchBox();
  ASSERT_EQ(box.GetSafeHwnd(), ::GetDlgItem(panel->GetSafeHwnd(), CKvFindTextDialog::kSearch));
  HWND edit = ::GetWindow(box.GetSafeHwnd(), GW_CHILD);
  ASSERT_NE(edit, nullptr);
  // Painting makes the edit ask its parent, the combo box, for colours, which is the moment the
  // box may attach to it.
  const auto paint = [edit] { ::SendMessageW(edit, WM_PAINT, 0, 0); };
  // Equal start and end positions select nothing and just place the caret.
  const auto type = [edit](PCXSTR text, int caret) {
    ::SetWindowTextW(edit, reinterpret_cast<const wchar_t*>(text));
    ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(caret), caret);
  };
  // A key-up with no key-down before it, as if the page had swallowed the first half of the key
  // press.
  const auto backspaceUp = [edit] { ::SendMessageW(edit, WM_KEYUP, VK_BACK, 0xC00E0001); };

  // Run normally: the edit is left alone, a lone key-up deletes nothing.
  paint();
  EXPECT_EQ(box.edit().GetSafeHwnd(), nullptr);
  // Caret 4 lies between "x" and the last "l", so one deletion to the left turns "walxl" into
  // "wall".
  type(u"walxl", 4);
  backspaceUp();
  EXPECT_EQ(BoxText(*panel), CString(u"walxl"));

  // Holds to the end of the test. The text and caret from above are still in place for the next
  // key-up.
  RunStatusScope web(Tarvo::kRuningAtIE);
  paint();
  ASSERT_EQ(box.edit().GetSafeHwnd(), edit) << "attached when it first asks for its colours";
  backspaceUp();
  EXPECT_EQ(BoxText(*panel), CString(u"wall")) << "the character left of the caret went";
  // A whole key press: the character deletes once, the key-up adds nothing.
  type(u"walls", 5);
  ::SendMessageW(edit, WM_KEYDOWN, VK_BACK, 0x000E0001);
  // The key-down is remembered so that the key-up can tell a whole press from a lone one. Sent
  // messages are not translated, so WM_CHAR has to be sent separately.
  EXPECT_TRUE(CKvFixEdit::BackspaceDown());
  ::SendMessageW(edit, WM_CHAR, VK_BACK, 0x000E0001);
  backspaceUp();
  EXPECT_FALSE(CKvFixEdit::BackspaceDown());
  // The character message took the "s"; a second deletion at the key-up would have left "wal".
  EXPECT_EQ(BoxText(*panel), CString(u"wall"));
  // GetKeyState is negative while a key is down.
  EXPECT_GE(::GetKeyState(VK_SHIFT), 0) << "no Shift left pressed";
  Click(*panel, CKvFindTextDialog::kFind);
  EXPECT_EQ(Listed(*panel), (std::vector<std::string>{"wall"})) << "the search takes the repaired text";
}

TEST_F(FindTextDialogTest, ThePanelAnswersTheControlsQuestionsAndAClickOnItPassesAPrompt) {
  ASSERT_TRUE(Run(u"Kv_FindText", [](KvScriptedInput&) {}));
  CKvFindTextDialog* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SendMessage(CKvFindTextDialog::kDynamicWindowQuery), 1);
  EXPECT_EQ(panel->SendMessage(CKvFindTextDialog::kEditingQuery), 1);

  // The message guard as the control has it, over a control window that the panel lies outside of.
  HWND control =
      ::CreateWindowExW(0, L"STATIC", L"control", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  CTarvoMessageCycleSafeProc& guard = CTarvoMessageCycleSafeProc::Instance();
  CTarvoMessageCycleSafeProc::Windows windows = m_guardWindows;
  ASSERT_TRUE(windows.send && windows.parent);
  // Only the control window is replaced; the other callbacks stay the fixture's. The handle is
  // captured by value.
  windows.controlWindow = [control](KvDocBase*) { return control; };
  guard.SetWindows(windows);
  // Offers the guard a left click at (5, 5) in the given window. It counts as passed only if the
  // guard neither holds the message nor clears the dispatch flag, which starts as true.
  const auto passes = [&](HWND wnd) {
    MSG click{wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0, {0, 0}};
    bool dispatch = true, handled = false;
    guard.InMessageCycle(nullptr);
    const int held = guard.MessageCycleGetGetMessage(Doc(), click, dispatch, handled);
    guard.InMessageCycle(nullptr);
    return held == 0 && dispatch;
  };
  EXPECT_TRUE(passes(::GetDlgItem(panel->GetSafeHwnd(), CKvFindTextDialog::kList))) << "the panel's list";
  EXPECT_TRUE(passes(panel->GetSafeHwnd()));
  EXPECT_FALSE(passes(m_parent)) << "a window that does not answer is held";
  // The guard is a shared instance that outlives this test, so it must drop the callback before
  // the window it returns is destroyed.
  guard.SetWindows({});
  ::DestroyWindow(control);
}

}  // namespace

#endif
