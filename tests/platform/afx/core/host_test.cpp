// Host services: the debug output sink, message-box handlers and their headless answers, the
// wait-cursor count, and the test doubles built on them.
#include "afx/core/afxhost.h"

#include "afx/core/afxstr.h"
#include "afx/core/afxstrtable.h"
#include "afx/test/DebugCapture.h"
#include "afx/test/MessageBoxScript.h"
#include "afx/test/ResourceFixture.h"
#include "afx/test/WaitCursorProbe.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using afx::test::DebugCapture;
using afx::test::MessageBoxScript;
using afx::test::WaitCursorProbe;

// Copies by length rather than up to a terminator, into a type that the expectations can compare
// directly.
std::u16string Text(const CString& s) { return std::u16string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

TEST(HostDebugOutput, SinkReceivesEveryTextAndIsRestored) {
  std::vector<std::u16string> outer;
  // The setter returns the sink it replaces. The lambda refers to the local vector, so the old
  // sink has to be back in place before this test returns.
  const AfxDebugOutputSink before =
      AfxSetDebugOutputSink([&outer](const CString& text) { outer.push_back(Text(text)); });
  {
    // While it lives, the capture takes the output in place of the outer sink. That is why the
    // outer vector holds nothing but "after" at the end.
    DebugCapture capture;
    AfxOutputDebugString(u"File:a.cpp,Line:12\n");
    AfxOutputDebugString(nullptr);  // ignored
    AfxOutputDebugString(u"中文");
    // Fatal on purpose, because the next line indexes element 1. Three calls leave two lines, as
    // the null text adds none.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(Text(capture.lines()[1]), u"中文");
    EXPECT_TRUE(capture.contains(u"Line:12"));
    EXPECT_EQ(capture.count(u"a.cpp"), 1u);
    EXPECT_FALSE(capture.contains(u"Line:13"));
    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
  }
  AfxOutputDebugString(u"after");  // the capture put our sink back
  EXPECT_EQ(outer, std::vector<std::u16string>{u"after"});

  // Gives back the sink set at the start; it must be non-empty, which shows that the capture
  // restored a real sink and not an empty one.
  const AfxDebugOutputSink ours = AfxSetDebugOutputSink(before);
  EXPECT_TRUE(static_cast<bool>(ours));
}

TEST(HostDebugOutput, ConcurrentWritersLoseNothing) {
  // Declared before the threads so that it outlives them; all four write into this one capture at
  // the same time, 4 x 200 = 800 lines.
  DebugCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 200; ++i) AfxOutputDebugString(u"line");
    });
  }
  // Replacing another slot meanwhile must not disturb the writers.
  for (int i = 0; i < 50; ++i) AfxSetMessageBoxHandler(AfxSetMessageBoxHandler(nullptr));
  // Must come before the count: until the threads are joined lines may still arrive, and
  // destroying a joinable std::thread ends the program.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(capture.count(u"line"), 800u);
}

#if !defined(_WIN32)
// The variable changes between two calls in one process, so its value has to be looked up again
// for the second call. It is cleared first in case the environment already sets it, and cleared
// again for later tests.
TEST(HostDebugOutput, NativeStderrOnlyWhenRequested) {
  ::unsetenv("KV_DEBUG_OUTPUT");
  testing::internal::CaptureStderr();
  AfxOutputDebugString(u"quiet\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  ::setenv("KV_DEBUG_OUTPUT", "1", 1);
  testing::internal::CaptureStderr();
  AfxOutputDebugString(u"loud 中\n");
  const std::string written = testing::internal::GetCapturedStderr();
  ::unsetenv("KV_DEBUG_OUTPUT");
  // The text arrives as UTF-8: the one character U+4E2D becomes the three bytes E4 B8 AD.
  EXPECT_EQ(written, "loud \xE4\xB8\xAD\n");
}

// Without a handler the native build answers "no" and leaves the text in the debug output.
TEST(HostMessageBox, NativeDefaultAnswersAndLogs) {
  const struct {
    UINT type;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDNO},
      {MB_YESNOCANCEL, IDNO},
  };
  // A null handler selects the built-in answer. The previous handler is kept and put back after
  // the loop.
  const AfxMessageBoxHandler previous = AfxSetMessageBoxHandler(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // A new capture for each case, so the expected count of 1 covers just that box.
    DebugCapture capture;
    EXPECT_EQ(AfxMessageBox(u"Save the drawing?", c.type), c.answer);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains(u"Save the drawing?"));
  }
  AfxSetMessageBoxHandler(previous);
}
#endif

// The icon and default-button bits are combined with the button set in some calls and must not
// change the answer. With MB_OK the sole button is the answer.
TEST(HostMessageBox, HeadlessAnswerIsTheOneThatDoesNotGoAhead) {
  EXPECT_EQ(afx::HeadlessMessageBoxAnswer(MB_OK | MB_ICONERROR), IDOK);
  EXPECT_EQ(afx::HeadlessMessageBoxAnswer(MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(afx::HeadlessMessageBoxAnswer(MB_YESNO), IDNO);
  EXPECT_EQ(afx::HeadlessMessageBoxAnswer(MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(afx::HeadlessMessageBoxAnswer(MB_RETRYCANCEL), IDCANCEL);
  EXPECT_EQ(afx::HeadlessMessageBoxAnswer(MB_ABORTRETRYIGNORE), IDABORT);
}

TEST(HostMessageBox, HandlerAnswersBothOverloads) {
  afx::test::ResourceFixture resources;
  // Only 40001 is defined, so 40002 below is a failed lookup. The push is matched by the pop at
  // the end.
  resources.push(resources.addModule({{40001, u"Prompt from the table"}}));
  struct Seen {
    std::u16string text;
    UINT type;
    HWND owner;
  };
  std::vector<Seen> seen;
  const AfxMessageBoxHandler previous = AfxSetMessageBoxHandler([&seen](const CString& text, UINT type, HWND owner) {
    seen.push_back({Text(text), type, owner});
    // Retry is no button of an MB_OK box, yet the calls below expect it, so the handler's answer
    // must be returned unchanged.
    return IDRETRY;
  });
  EXPECT_EQ(AfxMessageBox(u"direct", MB_RETRYCANCEL), IDRETRY);
  EXPECT_EQ(AfxMessageBox(40001, MB_OK), IDRETRY);
  EXPECT_EQ(AfxMessageBox(40002), IDRETRY);  // no such string: an empty box
  // The cast selects the text overload. A null text still shows a box, with empty text, just like
  // the missing string before it.
  EXPECT_EQ(AfxMessageBox(static_cast<PCXSTR>(nullptr)), IDRETRY);
  // The handler refers to the local vector, so it has to be removed before the test ends.
  AfxSetMessageBoxHandler(previous);
  resources.pop();

  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].text, u"direct");
  EXPECT_EQ(seen[0].type, static_cast<UINT>(MB_RETRYCANCEL));
  EXPECT_EQ(seen[1].text, u"Prompt from the table");
  EXPECT_EQ(seen[2].text, u"");
  EXPECT_EQ(seen[3].text, u"");
  EXPECT_EQ(seen[0].owner, nullptr);  // no window is active in a test program
}

TEST(HostMessageBox, ScriptAnswersInOrderAndRecords) {
  MessageBoxScript script;
  // The expected texts are fragments: "Save changes" accepts "Save changes to a.dwg?". Entries are
  // used up in order, so one is pending after the first box.
  script.expect(u"Save changes", MB_YESNOCANCEL, IDYES).expect(u"Overwrite", MB_OKCANCEL | MB_ICONWARNING, IDOK);
  EXPECT_EQ(AfxMessageBox(u"Save changes to a.dwg?", MB_YESNOCANCEL), IDYES);
  EXPECT_EQ(script.pending(), 1u);
  EXPECT_EQ(AfxMessageBox(u"Overwrite b.dwg?", MB_OKCANCEL | MB_ICONWARNING), IDOK);
  const std::vector<MessageBoxScript::Box> boxes = script.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(Text(boxes[1].text), u"Overwrite b.dwg?");
  EXPECT_EQ(boxes[1].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING));
}

void ShowUnscriptedBox() {
  MessageBoxScript script;
  EXPECT_EQ(AfxMessageBox(u"unexpected", MB_YESNO), IDNO);  // the headless answer
}

// The text does contain "Delete"; it is the button set, MB_OKCANCEL instead of MB_YESNO, that must
// be reported.
void ShowWrongBox() {
  MessageBoxScript script;
  script.expect(u"Delete", MB_YESNO, IDYES);
  AfxMessageBox(u"Delete layer?", MB_OKCANCEL);
}

// Shows no box at all, so the failure has to come from the script going out of scope. It therefore
// needs a function of its own, which ends inside the macro that waits for the failure.
void LeaveScriptUnused() {
  MessageBoxScript script;
  script.expect(u"never", MB_OK, IDOK);
}

// EXPECT_NONFATAL_FAILURE wants exactly one failure containing the given text. A wrong box must
// therefore not be reported a second time as never shown.
TEST(HostMessageBox, ScriptFailsOnSurprises) {
  EXPECT_NONFATAL_FAILURE(ShowUnscriptedBox(), "unscripted message box");
  EXPECT_NONFATAL_FAILURE(ShowWrongBox(), "where the script expects");
  EXPECT_NONFATAL_FAILURE(LeaveScriptUnused(), "never shown");
}

TEST(HostWaitCursor, NestingCountsAndScopes) {
  WaitCursorProbe probe;
  // Counts are compared with this starting value. The begin call and the CWaitCursor each add one,
  // restoring changes nothing, and leaving the block takes one off, giving base + 2, then base +
  // 1, then base.
  const int base = AfxGetWaitCursorCount();
  AfxBeginWaitCursor();
  {
    CWaitCursor wait;
    EXPECT_EQ(AfxGetWaitCursorCount(), base + 2);
    wait.Restore();
    AfxRestoreWaitCursor();
    EXPECT_EQ(AfxGetWaitCursorCount(), base + 2);
  }
  EXPECT_EQ(AfxGetWaitCursorCount(), base + 1);
  AfxEndWaitCursor();
  EXPECT_EQ(AfxGetWaitCursorCount(), base);
  EXPECT_EQ(probe.begins(), 2);
  EXPECT_EQ(probe.ends(), 2);
}

// The probe counts the end call even though the nesting count stays at 0, and complains when it
// goes out of scope.
void EndWithoutBegin() {
  WaitCursorProbe probe;
  AfxEndWaitCursor();
}

// Leaves the nesting count one higher; the calling test has to end the cursor afterwards.
void BeginWithoutEnd() {
  WaitCursorProbe probe;
  AfxBeginWaitCursor();
}

TEST(HostWaitCursor, UnmatchedCallsAreNoticed) {
  DebugCapture capture;
  // The steps below rely on a count of 0: with a cursor already open, the extra end would simply
  // close it and log nothing.
  ASSERT_EQ(AfxGetWaitCursorCount(), 0);
  EXPECT_NONFATAL_FAILURE(EndWithoutBegin(), "0 begins, 1 ends");
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);  // never below 0
  EXPECT_TRUE(capture.contains(u"AfxEndWaitCursor without AfxBeginWaitCursor"));

  EXPECT_NONFATAL_FAILURE(BeginWithoutEnd(), "nesting count 1, was 0");
  // Undoes what BeginWithoutEnd left behind, so that later tests start from 0 again.
  AfxEndWaitCursor();
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}

}  // namespace
