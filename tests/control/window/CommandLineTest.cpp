// The command-line window: it shows the document's command face, and typed keys reach the editor's
// strategies, which echo and run the command, repeat the previous one on an empty Enter and recall the
// history with Up; a prompt that reads the typed text on Enter leaves an empty line; keys in the
// history go to the input unless Ctrl is held; the parts' geometry. Natively the window is headless
// (typing is the edit notification), under Wine real rich edits get the keys, in both key routes.
#include "control/window/CCmdChildDlg.h"
#include "control/window/CKvDeskCmdDialog.h"
#include "tests/control/window/PanelTestKit.h"

#include "control/api/TarvoDataFields.h"

#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/IMessage.h"
#include "kernel/core/KvMessageManager.h"

#if defined(_WIN32)
#  include "afx/test/win/PopupMenuScript.h"

#  include <commdlg.h>
#  include <richedit.h>
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives one command-line window and the document's command face with typed text, keys and printed
// output, then reads the result back from either side. The test parameter picks the key route: 1
// hands keys straight to the input's window procedure, 0 sends them through the message queue. The
// fixture registers a counting command, attaches the window to the face and only then creates it.
// Type and Key hide the platform: window messages under Windows, direct calls on the window object
// elsewhere. The geometry test at the end works on plain numbers and needs no window.
std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }

// Global because the command stack takes a plain function without arguments, which has no other
// way to report. SetUp zeroes it, so counts in a test start from 0.
int g_runs = 0;
void CountedCommand() { ++g_runs; }

//! Stands for a running prompt: on Enter it reads the command line's text and takes the key.
class PromptReader : public IIntelliCmd {
 public:
  using IIntelliCmd::IIntelliCmd;
  // Returning 0 leaves a message to the handlers that follow, so only the Enter key-down is
  // claimed.
  long CmdEditMsg(MSG* msg) override {
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN) {
      return 0;
    }
    // The text has to be copied while Enter is being handled, as the face's line is expected to be
    // empty once the key is done.
    read.push_back(Narrow(GetDoc()->GetCmdFace()->GetCmdText()));
    return 1;
  }
  // One entry for each Enter seen, so a key delivered twice would show up as a second element.
  std::vector<std::string> read;
};

class CommandLineTest : public PanelTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The routing mode is process-wide. It is set before the window exists, and TearDown puts it
    // to 0 so that later tests do not inherit this parameter.
    TarvoDataFields::Get().m_commandMessageModify = GetParam();
    // The first argument is the group name, which TearDown needs to remove the command again. The
    // command is registered in capitals and typed in lower case, so the tests also rely on a
    // lookup that ignores case.
    Kv::kcedRegCmds()->addCommand(u"CMDLINETEST", u"COUNTED", u"COUNTED", 0, &CountedCommand);
    g_runs = 0;
    m_line = std::make_unique<CCmdChildDlg>(m_doc.get(), m_host.Parent());
    m_line->AttachFace();
    // A failure here skips the test body, but TearDown still runs, so it has to cope with a window
    // that was not created.
    ASSERT_TRUE(m_line->Create(m_host.Parent()));
    m_line->SetShown(true);
    m_line->Show(true);
    m_line->MoveWithSplitter(0, 400, 800, 150);
  }
  // The window goes first because it was built on the document and the host's parent window, which
  // the base fixture supplies.
  void TearDown() override {
    m_line.reset();
    Kv::kcedRegCmds()->removeGroup(u"CMDLINETEST");
    TarvoDataFields::Get().m_commandMessageModify = 0;
    PanelTest::TearDown();
  }
  bool WindowProcRoute() const { return GetParam() == 1; }

#if defined(_WIN32)
  HWND InputWnd() const { return ::GetDlgItem(m_line->GetSafeHwnd(), CCmdChildDlg::kInputId); }
  // Characters go in one by one without key-downs, so typing does not pass the key routing. Each
  // byte becomes one character, which limits the text to ASCII.
  void Type(const char* text) {
    for (const char* c = text; *c != 0; ++c) {
      ::SendMessageW(InputWnd(), WM_CHAR, static_cast<WPARAM>(*c), 1);
    }
  }
  //! A key press in the input, in the route the routing mode selects.
  void Key(unsigned key) {
    // SendMessage calls the window procedure directly and returns when the key is handled;
    // PostMessage only queues it, where the message loop sees it first. The key-up value carries a
    // repeat count of 1 with the two top bits set, the usual form for a released key.
    if (WindowProcRoute()) {
      ::SendMessageW(InputWnd(), WM_KEYDOWN, key, 1);
      ::SendMessageW(InputWnd(), WM_KEYUP, key, 0xC0000001);
    } else {
      ::PostMessageW(InputWnd(), WM_KEYDOWN, key, 1);
      ::PostMessageW(InputWnd(), WM_KEYUP, key, 0xC0000001);
      // Without this pump the posted keys would still be waiting when the test checks their
      // effect.
      PumpPanels(30);
    }
  }
#else
  // An edit notification reports the whole content, so the new text is appended to what the input
  // holds: after a recalled "counted", typing "x" passes on "countedx".
  void Type(const char* text) { m_line->OnInputChanged(m_line->GetInputText() + CString::FromUtf8(text)); }
  // Only the key-down is built here; the route that Windows selects by sending or posting is
  // passed as a flag instead.
  void Key(unsigned key) {
    MSG down{};
    down.message = WM_KEYDOWN;
    down.wParam = key;
    m_line->RouteInputKey(down, WindowProcRoute());
  }
#endif
  std::string History() { return Narrow(m_line->GetHistoryText()); }
  std::string Input() { return Narrow(m_line->GetInputText()); }

  std::unique_ptr<CCmdChildDlg> m_line;
};

}  // namespace

TEST_P(CommandLineTest, TheEditorEchoesRepeatsAndRecallsCommands) {
  EXPECT_NE(History().find("命令"), std::string::npos) << "the idle prompt";
  Type("counted");
  EXPECT_EQ(Narrow(m_doc->GetCmdFace()->GetCmdText()), "counted") << "the edit reached the face";
  Key(VK_RETURN);
  EXPECT_EQ(g_runs, 1);
  EXPECT_NE(History().find("counted"), std::string::npos) << "echoed";
  EXPECT_EQ(Input(), "");

  Key(VK_RETURN);  // an empty line repeats the previous command
  EXPECT_EQ(g_runs, 2);
  // On an empty line Space acts like Enter and repeats the command, which takes the count from 2
  // to 3.
  Key(VK_SPACE);
  EXPECT_EQ(g_runs, 3);
  Key(VK_UP);  // the history brings the command back into the input
  EXPECT_EQ(Input(), "counted");
  // Recalling a line must not run it, so the count stays at 3.
  EXPECT_EQ(g_runs, 3);

  // The recalled word is still in the input, so this makes "countedx", which matches no registered
  // command. The history is then searched for its upper-case form.
  Type("x");
  Key(VK_RETURN);  // an unknown command: the runner says so in the history
  EXPECT_NE(History().find("COUNTEDX"), std::string::npos);
  EXPECT_EQ(g_runs, 3);
}

TEST_P(CommandLineTest, APromptThatReadsTheLineOnEnterLeavesItEmpty) {
  PromptReader prompt(m_doc.get());
  m_doc->GetMessageManager()->RegistIntelliCmd(&prompt);
  Type("12,5");
  Key(VK_RETURN);
  // The manager was given the address of a local object, so it has to be unregistered before the
  // test body ends.
  m_doc->GetMessageManager()->RemoveIntelliCmd(&prompt);
  // Comparing the whole list checks the text and also that Enter reached the prompt exactly once.
  EXPECT_EQ(prompt.read, std::vector<std::string>{"12,5"});
  EXPECT_TRUE(m_doc->GetCmdFace()->GetCmdText().IsEmpty()) << "the answer must not stay for the next prompt";
  EXPECT_EQ(Input(), "");
}

TEST_P(CommandLineTest, ThePromptLabelShowsTheFacesPrompt) {
  CCmdFace* face = m_doc->GetCmdFace();
  // The printed line is for the history and the tip is for the label. Both are set before the one
  // Notify, after which the window is read.
  face->AcutPrintf(u"\n指定第一点:");
  face->SetCmdTip(u"指定第一点:");
  face->Notify();
  EXPECT_EQ(Narrow(m_line->GetPromptText()), "指定第一点:");
  EXPECT_NE(History().find("指定第一点:"), std::string::npos);
#if defined(_WIN32)
  RECT prompt{};
  RECT input{};
  ::GetWindowRect(::GetDlgItem(m_line->GetSafeHwnd(), CCmdChildDlg::kPromptId), &prompt);
  ::GetWindowRect(InputWnd(), &input);
  // Only a lower bound, since the real width depends on the font.
  EXPECT_GT(prompt.right - prompt.left, 10);
  EXPECT_EQ(input.left, prompt.right) << "the input starts where the prompt ends";
  // Clearing the tip has to move the input as well as shrink the label, so both rectangles are
  // read again.
  face->SetCmdTip(CString());
  face->Notify();
  ::GetWindowRect(::GetDlgItem(m_line->GetSafeHwnd(), CCmdChildDlg::kPromptId), &prompt);
  ::GetWindowRect(InputWnd(), &input);
  EXPECT_EQ(prompt.right - prompt.left, 0) << "an empty prompt takes no room";
  EXPECT_EQ(input.left, prompt.left);
#endif
}

TEST_P(CommandLineTest, KeysInTheHistoryGoToTheInputUnlessCtrlIsHeld) {
  MSG key{};
  key.message = WM_KEYDOWN;
  key.wParam = 'A';
  // The flag says whether Ctrl is down. The same key message is used for both calls, so only the
  // flag can change the answer.
  EXPECT_TRUE(m_line->RouteDisplayKey(key, false));
  EXPECT_FALSE(m_line->RouteDisplayKey(key, true)) << "Ctrl+C copies from the history";
  key.message = WM_MOUSEMOVE;
  EXPECT_FALSE(m_line->RouteDisplayKey(key, false));
  m_line->Show(false);
  // Set back to a key-down, since the mouse message would be refused anyway and would hide the
  // effect of the hidden window.
  key.message = WM_KEYDOWN;
  EXPECT_FALSE(m_line->RouteDisplayKey(key, false)) << "no visible command line to take it";
}

TEST_P(CommandLineTest, TheDeskWindowShowsTheSameFaceAndF2TogglesIt) {
  // This makes a second command line on the same document, so both windows have to follow one
  // face.
  CKvDeskCmdDialog desk(m_doc.get());
  ASSERT_TRUE(desk.Create(m_host.Parent(), false));
  EXPECT_FALSE(desk.IsVisible());
  CCmdChildDlg* copy = desk.GetCommandLine();
  EXPECT_FALSE(copy->HasSplitter());
  Type("abc");
  EXPECT_EQ(Narrow(copy->GetInputText()), "abc") << "an edit in one copy refreshes the other";
  EXPECT_EQ(Narrow(copy->GetHistoryText()), History());

  // F2 is offered to the control window, which toggles the desk window.
  int asked = 0;
  // Returning true claims the key. The function refers to locals of this test, so F2 may only be
  // sent while the test body is running.
  m_line->SetDeskWindowToggle([&] {
    ++asked;
    desk.Toggle();
    return true;
  });
  Key(VK_F2);
  // One press asks once, although under Windows both a key-down and a key-up are delivered.
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(desk.IsVisible());
  EXPECT_EQ(Narrow(m_doc->GetCmdFace()->GetCmdText()), "abc") << "the key was taken, not typed";
}

#if defined(_WIN32)
TEST_P(CommandLineTest, TheContextMenuCopiesFromTheHistoryAndPastesIntoTheInput) {
  afx::test::PopupMenuScript menus;
  m_doc->GetCmdFace()->AcutPrintf2(u"\nmarker-text");
  m_doc->GetCmdFace()->Notify();
  const HWND history = ::GetDlgItem(m_line->GetSafeHwnd(), CCmdChildDlg::kHistoryId);
  const std::string shown = History();
  const std::size_t at = shown.find("marker-text");
  ASSERT_NE(at, std::string::npos);
  // Select the marker where the rich edit finds it (line ends count as one character there).
  FINDTEXTEXW find{};
  // The range 0 to -1 makes the rich edit search its whole text. The position found comes back in
  // chrgText, while a result of -1 means no match.
  find.chrg.cpMin = 0;
  find.chrg.cpMax = -1;
  find.lpstrText = L"marker-text";
  ASSERT_GE(::SendMessageW(history, EM_FINDTEXTEXW, FR_DOWN, reinterpret_cast<LPARAM>(&find)), 0);
  ::SendMessageW(history, EM_SETSEL, find.chrgText.cpMin, find.chrgText.cpMax);
  // The choice is scripted before the click, because an open popup menu would otherwise wait for a
  // user.
  menus.choose(CCmdChildDlg::kCopyItem);
  ::SendMessageW(history, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  ::SendMessageW(history, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  PumpPanels(80);
  ASSERT_EQ(menus.popups().size(), 1u) << "the menu opens from the window's timer";
  const std::vector<CString>& items = menus.popups()[0].items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(Narrow(items[0]), "复制(&C)");
  EXPECT_EQ(Narrow(items[1]), "剪切(&T)");
  EXPECT_EQ(Narrow(items[2]), "粘贴(&P)");

  // The paste relies on the clipboard text left by the copy above, so the two halves cannot be
  // swapped.
  menus.choose(CCmdChildDlg::kPasteItem);
  ::SendMessageW(InputWnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  ::SendMessageW(InputWnd(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  PumpPanels(80);
  EXPECT_EQ(menus.popups().size(), 2u);
  // An exact match also shows that the selection carried no line end along.
  EXPECT_EQ(Narrow(m_doc->GetCmdFace()->GetCmdText()), "marker-text") << "pasted into the input and the face";
}
#endif

INSTANTIATE_TEST_SUITE_P(Routes, CommandLineTest, ::testing::Values(0, 1));

TEST(CommandLineGeometry, PartsDpiAndCaret) {
  // The arguments are width 400, height 100, prompt width 0, input height 18, scroll width 30 and
  // 17 kept free at the right. With a margin of 2 the scroll part spans 351 to 381, the input runs
  // from 80 to 98 and the history ends at 78.
  const CCmdChildDlg::Layout at = CCmdChildDlg::LayoutFor(400, 100, 0, 18, 30, 17);
  EXPECT_EQ(at.prompt.left, 2);
  EXPECT_EQ(at.prompt.right, 2) << "an empty prompt: the input starts at the margin";
  EXPECT_EQ(at.input.left, 2);
  EXPECT_EQ(at.input.right, at.scroll.left);
  EXPECT_EQ(at.scroll.right, 400 - 2 - 17);
  EXPECT_EQ(at.scroll.left, 400 - 2 - 17 - 30);
  EXPECT_EQ(at.input.top, 100 - 2 - 18);
  EXPECT_EQ(at.input.bottom, 98);
  EXPECT_EQ(at.history.bottom, at.input.top - 2);
  // The history loses only the margin; the 30 and 17 narrow just the input row.
  EXPECT_EQ(at.history.right, 398);

  // The scale is dpi / 96 held between 1 and 4: 72 would give 0.75 and becomes 1, 144 gives 1.5,
  // and 600 would give 6.25 and becomes 4.
  const std::pair<int, double> dpis[] = {{72, 1.0}, {96, 1.0}, {144, 1.5}, {192, 2.0}, {384, 4.0}, {600, 4.0}};
  for (const auto& [dpi, scale] : dpis) {
    EXPECT_DOUBLE_EQ(CCmdChildDlg::DpiScale(dpi), scale) << dpi;
  }
  EXPECT_EQ(CCmdChildDlg::CaretHeight(200, CCmdChildDlg::DpiScale(192)),
            2 * CCmdChildDlg::CaretHeight(200, CCmdChildDlg::DpiScale(96)));
}
