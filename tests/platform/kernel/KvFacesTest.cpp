// The command face (history and prompt rules, observers, the command-line window), the status face
// (progress scaling) and the dynamic input manager.
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"
#include "kernel/testkit/KvRecordingObservers.h"
#include "kernel/testkit/KvTestKernel.h"

#include "afx/core/afxhost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using KvFaces = KvTestKernel;

// Appends its name to a log that several recorders can share, so one vector shows who was notified
// and in which order. The log is not owned, is used without a null check, and must outlive the
// recorder.
class CmdRecorder : public CCmdObserver {
 public:
  CmdRecorder(std::vector<std::string>* log, const char* name, bool visible = false)
      : m_log(log), m_name(name), m_visible(visible) {}
  void Update(CCmdFace* face) override {
    m_log->push_back(m_name);
    lastTip = face->GetCmdTip();
    // Detaching from inside Update changes the observer list while the face is still walking it,
    // which is the situation the detaching test needs.
    if (detachOnUpdate != nullptr) {
      face->Detach(detachOnUpdate);
    }
  }
  // Keeps only wParam and returns 1, a value the key test expects to get back unchanged from
  // SendKeyboardMsgToCmdWindow.
  int PostCmdMessage(const MSG& msg) override {
    posted = msg.wParam;
    return 1;
  }
  bool IsCmdWindowVisible() override { return m_visible; }

  CCmdObserver* detachOnUpdate = nullptr;
  CString lastTip;
  // Zero stands for "no message arrived", so a test has to send a message whose wParam is not
  // zero.
  WPARAM posted = 0;

 private:
  std::vector<std::string>* m_log;
  const char* m_name;
  bool m_visible;
};

class FakeDynamicInput : public IKvDynamicInput {
 public:
  // The count is raised before the comparison, so the first key already gives 1 > 0 and the answer
  // is true.
  bool SendKeyboardMsgToInputWindow(const MSG&) override { return ++keys > 0; }
  bool IsEnableEdit() override { return editable; }
  bool IsShow() override { return shown; }
  void SetShow(bool show) override { shown = show; }
  bool editable = true;
  bool shown = false;
  int keys = 0;
};

// Every case starts from the prompt "old", so a print that leaves the prompt alone can be told
// from one that replaces or clears it.
TEST(CmdFace, PromptIsTheTextAfterTheLastLineBreakOfPromptingPrints) {
  struct Case {
    const char* what;
    void (*print)(CCmdFace&);
    const char16_t* tip;  // expected prompt after the print, from the prompt "old"
  };
  // The fourth row checks two rules at once: of "\nA\nB: %d" only the part after the last break
  // becomes the prompt, and %d stays as written because nothing is formatted. In the third row
  // nothing follows the break, and the old prompt is kept instead of becoming empty.
  const Case cases[] = {
      {"formatted prompt", [](CCmdFace& f) { f.AcutPrintf(u"\n指定第 %d 点: ", 2); }, u"指定第 2 点: "},
      {"message leaves prompt", [](CCmdFace& f) { f.AcutPrintf2(u"\n已删除 %d 个对象", 3); }, u"old"},
      {"text ending in a break", [](CCmdFace& f) { f.AcutPrintf(u"done\n"); }, u"old"},
      {"unformatted, flag 0", [](CCmdFace& f) { f.AcutPrintfNoFormat(u"\nA\nB: %d", 0); }, u"B: %d"},
      {"unformatted, flag 1", [](CCmdFace& f) { f.AcutPrintfNoFormat(u"\nnote", 1); }, u"old"},
      {"no break at all", [](CCmdFace& f) { f.AcutPrintf(u"more: "); }, u"more: "},
  };
  for (const Case& c : cases) {
    CCmdFace face;
    face.SetCmdTip(u"old");
    // AcutPrintf2 does not touch the prompt, so this fills the history without disturbing "old".
    // The check of the first five characters then proves that the later print was appended.
    face.AcutPrintf2(u"start");
    c.print(face);
    EXPECT_EQ(face.GetCmdTip(), CString(c.tip)) << c.what;
    EXPECT_EQ(face.GetCmdDisplay().Left(5), CString(u"start")) << c.what;
  }
}

TEST(CmdFace, HistoryKeepsTheNewestWholeLinesUnderTheCap) {
  CCmdFace face;
  CString line;
  for (int i = 0; i < 2000; ++i) {
    // Each line has 52 characters: the break, "line ", five digits, a space and 40 digits. The
    // 2000 lines make 104000 characters, which must stay above kMaxHistory or nothing would be
    // cut.
    line.Format(u"\nline %05d %s", i, u"0123456789012345678901234567890123456789");
    face.AcutPrintf2(u"%s", line.GetString());
  }
  const CString history = face.GetCmdDisplay();
  EXPECT_LE(history.GetLength(), CCmdFace::kMaxHistory);
  // Cutting at a line start may drop up to about one line more than the cap demands. With lines of
  // 52 characters a margin of 60 covers that, while a cut that threw away several lines would
  // fail.
  EXPECT_GT(history.GetLength(), CCmdFace::kMaxHistory - 60);
  // Numbers below 2000 padded to five digits all begin with 0, so this matches whichever line is
  // now the oldest. It also shows that the break before that line is gone.
  EXPECT_EQ(history.Left(6), CString(u"line 0")) << "cut at a line start";
  EXPECT_EQ(history.Right(line.GetLength()), line);

  // One line longer than the cap is cut to the cap.
  CCmdFace big;
  // There is no line break in this text, so no line start exists to cut at and the result has
  // exactly the length of the cap.
  CString huge(u'x', CCmdFace::kMaxHistory + 100);
  big.AcutPrintfNoFormat(huge, 1);
  EXPECT_EQ(big.GetCmdDisplay().GetLength(), CCmdFace::kMaxHistory);
}

TEST(CmdFace, NotifySkipsTheSenderAndSurvivesDetaching) {
  std::vector<std::string> log;
  CCmdFace face;
  CmdRecorder a(&log, "a"), b(&log, "b"), c(&log, "c");
  face.Attach(&a);
  face.Attach(&b);
  face.Attach(&b);  // once only
  face.Attach(&c);
  face.Notify(&b);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));

  log.clear();
  a.detachOnUpdate = &b;  // b leaves before its turn
  // Without a sender nobody is skipped. The first observer removes the second during its own turn;
  // the second must then not be called, and the third must not lose its turn because the list
  // became shorter.
  face.Notify();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  // One Detach was enough to remove b although it was attached twice, which confirms that the
  // second Attach added no entry.
  EXPECT_EQ(face.GetObserverCount(), 2);
}

TEST(CmdFace, PrintsWithoutObserversGoToTheDebugOutput) {
  std::vector<CString> seen;
  // The sink refers to the local vector, so it must be taken off again before the vector goes out
  // of scope.
  AfxDebugOutputSink previous = AfxSetDebugOutputSink([&](const CString& text) { seen.push_back(text); });
  CCmdFace face;
  face.AcutPrintf(u"\n无窗口 %d", 7);
  std::vector<std::string> log;
  CmdRecorder window(&log, "w");
  face.Attach(&window);
  face.AcutPrintf(u"\nshown");
  // Restored before the ASSERT below, because a failing ASSERT leaves the function at once and
  // would keep the sink installed.
  AfxSetDebugOutputSink(previous);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], CString(u"\n无窗口 7"));
  EXPECT_TRUE(log.empty()) << "printing does not notify";
}

TEST(CmdFace, KeyMessagesGoToTheFirstVisibleCommandWindow) {
  std::vector<std::string> log;
  CCmdFace face;
  // The hidden window is attached first and a second visible one last. Choosing by order alone
  // would pick the hidden one, and sending to all visible ones would reach the last.
  CmdRecorder hidden(&log, "h", false), shown(&log, "s", true), later(&log, "l", true);
  MSG msg{};
  msg.message = WM_KEYDOWN;
  msg.wParam = 'A';
  EXPECT_EQ(face.SendKeyboardMsgToCmdWindow(msg), 0);
  EXPECT_FALSE(face.IsValidCmdWindow());
  face.Attach(&hidden);
  EXPECT_FALSE(face.IsValidCmdWindow());
  face.Attach(&shown);
  face.Attach(&later);
  EXPECT_TRUE(face.IsValidCmdWindow());
  EXPECT_EQ(face.SendKeyboardMsgToCmdWindow(msg), 1);
  EXPECT_EQ(shown.posted, static_cast<WPARAM>('A'));
  EXPECT_EQ(later.posted, 0u);
  EXPECT_EQ(hidden.posted, 0u);
}

// Both calls notify the observer, but only the first adds the prompt to the history: the second
// snapshot still holds "Command:" a single time.
TEST_F(KvFaces, RestoreCmdStatusShowsTheIdlePromptOnce) {
  // The leading break belongs to the text. It shows up in the history, while the prompt is only
  // what follows it.
  FakeKernel()->SetLanguageText("ID_COMLINE_COMTIP", u"\nCommand:");
  CCmdFace* face = Doc()->GetCmdFace();
  KvRecordingCmdObserver window(face);
  face->AcutPrintf(u"\nSpecify point: ");
  // Half-typed input, there to show that restoring the idle state also empties the command text.
  face->SetCmdText(u"12,5");

  Kv::RestoreCmdStatus(Doc());
  Kv::RestoreCmdStatus(Doc());
  ASSERT_EQ(window.updates.size(), 2u);
  EXPECT_EQ(window.updates[0].prompt, CString(u"Command:"));
  EXPECT_TRUE(window.updates[0].cmdText.IsEmpty());
  EXPECT_EQ(window.updates[1].history, CString(u"\nSpecify point: \nCommand:"));
}

TEST_F(KvFaces, StatusObserversSeeTheFaceWhenNotified) {
  CInformationFace* face = Doc()->GetInformationFace();
  KvRecordingInfoObserver bar(face);
  face->SetTipInfo(u"正在打开");
  face->ShowProgressBar(true);
  face->SetProgressBarRange(4);
  face->StepProgressBar();
  EXPECT_TRUE(bar.updates.empty()) << "setters do not notify";
  face->Notify();
  face->RetSet();
  face->SetCursorCoord(1.0, 2.0, 3.0);
  face->Notify();
  // Two Notify calls give two snapshots, and the first must keep its values although RetSet has
  // cleared the face since then.
  ASSERT_EQ(bar.updates.size(), 2u);
  EXPECT_EQ(bar.updates[0].tip, CString(u"正在打开"));
  EXPECT_TRUE(bar.updates[0].progressShown);
  EXPECT_EQ(bar.updates[0].pos, 1);
  EXPECT_FALSE(bar.updates[1].progressShown);
  EXPECT_TRUE(bar.updates[1].tip.IsEmpty());
  EXPECT_EQ(bar.updates[1].y, 2.0);
}

// No language text is set here, so the built-in prompt has to appear. The call with a null
// document has no result to compare; it only has to return.
TEST_F(KvFaces, RestoreCmdStatusUsesTheDefaultTextWithoutATranslation) {
  Kv::RestoreCmdStatus(Doc());
  EXPECT_EQ(Doc()->GetCmdFace()->GetCmdTip(), CString(u"命令:"));
  Kv::RestoreCmdStatus(nullptr);  // ignored
}

TEST(InformationFace, ProgressIsShownScaledToAtMostTenThousandSteps) {
  CInformationFace face;
  struct Case {
    int range, pos;
  };
  // For 25001 of 50000 the shown value is 25001 * 10000 / 50000 = 5000.2. With a range of two
  // billion the same product is about 2e13, which does not fit into 32 bits, so the scaling must
  // calculate in a wider type.
  for (const Case c :
       {Case{100, 37}, Case{10000, 9999}, Case{50000, 25001}, Case{2000000000, 1999999999}, Case{123457, 1}}) {
    // The range goes first because SetProgressBarPos limits the position to the current range.
    face.SetProgressBarRange(c.range);
    face.SetProgressBarPos(c.pos);
    const int shownRange = c.range < 10000 ? c.range : 10000;
    EXPECT_EQ(face.GetShowProgressBarRange(), shownRange);
    // Independent computation in floating point.
    const double expected = static_cast<double>(c.pos) * shownRange / c.range;
    // A tolerance of one step accepts truncation as well as rounding: 1 of 123457 is 0.08 steps
    // and may be shown as 0.
    EXPECT_NEAR(face.GetShowProgressBarPos(), expected, 1.0) << c.range;
    EXPECT_GE(face.GetShowProgressBarPos(), 0);
    EXPECT_LE(face.GetShowProgressBarPos(), shownRange);
  }
}

TEST(InformationFace, StepsStopAtTheRangeAndRetSetClears) {
  CInformationFace face;
  face.ShowProgressBar(true);
  face.SetTipInfo(u"正在读取");
  face.SetProgressBarRange(3);
  // Five steps on a range of 3: the last two must have no effect. The direct setter is held to the
  // same limits below, with -4 becoming 0 and 99 becoming 3.
  for (int i = 0; i < 5; ++i) {
    face.StepProgressBar();
  }
  EXPECT_EQ(face.GetProgressBarPos(), 3);
  face.SetProgressBarPos(-4);
  EXPECT_EQ(face.GetProgressBarPos(), 0);
  face.SetProgressBarPos(99);
  EXPECT_EQ(face.GetProgressBarPos(), 3);
  face.RetSet();
  EXPECT_FALSE(face.IsShowProgressBar());
  EXPECT_EQ(face.GetProgressBarRange(), 0);
  EXPECT_EQ(face.GetProgressBarPos(), 0);
  EXPECT_TRUE(face.GetTipInfo().IsEmpty());
}

// The manager holds at most one input. Without one it answers false, and with one it passes the
// calls on.
TEST(DynamicInputManager, OneRegisteredInputAnswers) {
  KvDynamicInputManager manager;
  MSG msg{};
  EXPECT_FALSE(manager.IsEnableEdit());
  EXPECT_FALSE(manager.SendKeyboardMsg(msg));
  manager.UpDynInputShow(true);  // nothing registered: nothing happens

  FakeDynamicInput first, second;
  manager.RegInput(&first);
  manager.RegInput(&second);  // replaces
  manager.UpDynInputShow(true);
  EXPECT_TRUE(second.shown);
  EXPECT_FALSE(first.shown);
  second.editable = false;
  EXPECT_FALSE(manager.IsEnableEdit());
  // Keys are still delivered while the input reports that editing is disabled; the manager does
  // not combine the two answers.
  EXPECT_TRUE(manager.SendKeyboardMsg(msg));
  // Unregistering compares pointers, so an input that was replaced earlier can sign off late
  // without removing its successor.
  manager.UnRegInput(&first);  // not the registered one
  EXPECT_EQ(manager.GetInput(), &second);
  manager.UnRegInput(&second);
  EXPECT_EQ(manager.GetInput(), nullptr);
}

}  // namespace
