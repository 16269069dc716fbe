// Tests of the error object, the base data's start-up and the process-wide settings.
#include "base/KvError.h"

#include "base/KvBaseDll.h"
#include "base/KvDebug.h"
#include "base/KvThreadLock.h"

#include "afx/test/DebugCapture.h"
#include "afx/test/MessageBoxScript.h"

#include "tests/base/KvBaseTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using kvtest::U8;

namespace {

// Taken during static initialisation, before any test can have started the library.
KvError* const g_errorBeforeStart = &Kv::ErrObj();
KvError* const g_errorBeforeStartAgain = &Kv::ErrObj();
const UINT g_codePageBeforeStart = Kv::GetAppCodePage();

class ServerModeScope {
 public:
  explicit ServerModeScope(bool on) : m_previous(Kv::isServerMode()) { Kv::setServerMode(on); }
  ~ServerModeScope() { Kv::setServerMode(m_previous); }

 private:
  bool m_previous;
};

}  // namespace

TEST(KvErrorTest, LogBracketsEachMessageAndStartsAgainAfterClear) {
  KvError error;
  error.AddLog2(u"a");
  error.AddLog1(u"%s%d", u"b", 2);
  error.AddLog2(u"100%");  // unformatted: the percent sign stays
  EXPECT_EQ(U8(error.GetLog()), "<a>,<b2>,<100%>");
  error.ClearLog();
  error.AddLog2(u"c");
  EXPECT_EQ(U8(error.GetLog()), "<c>");
}

TEST(KvErrorTest, SetFormatsReplacesAndClears) {
  KvError error;
  error.Set1(u"file %s, code %d", u"a.kvg", -3);
  EXPECT_EQ(U8(error.Get()), "file a.kvg, code -3");
  error._Set(u"50% done");
  EXPECT_EQ(U8(error.Get()), "50% done");
  error.Set2(nullptr);
  EXPECT_TRUE(error.Get().IsEmpty());
  error.Set2(u"x");
  error.Clear();
  EXPECT_TRUE(error.Get().IsEmpty());

  // Copies carry the text and the log; the original is not touched by changes to the copy.
  error.Set2(u"first");
  error.AddLog2(u"l");
  KvError copy(error);
  copy.Set2(u"second");
  EXPECT_EQ(U8(copy.GetLog()), "<l>");
  EXPECT_EQ(U8(error.Get()), "first");
  KvError assigned;
  assigned = copy;
  EXPECT_EQ(U8(assigned.Get()), "second");
  EXPECT_EQ(U8(assigned.GetLog()), "<l>");
}

TEST(KvErrorTest, OutShowsTheTextOrUnknownErrorInAMessageBox) {
  ServerModeScope interactive(false);
  afx::test::DebugCapture debug;
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"unknown error", MB_OK, IDOK).expect(u"cannot open c:\\a.dwg", MB_OK, IDOK);

  KvError error;
  error.Out();
  error.Out(u"cannot open %s", u"c:\\a.dwg");

  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(U8(boxes.boxes()[0].text), "unknown error");
  EXPECT_EQ(U8(boxes.boxes()[1].text), "cannot open c:\\a.dwg");
  EXPECT_EQ(U8(error.Get()), "cannot open c:\\a.dwg");  // Out with a format keeps the text
}

TEST(KvErrorTest, ServerModeSendsTheUnchangedTextToTheDebuggerAndShowsNoBox) {
  ServerModeScope server(true);
  EXPECT_TRUE(Kv::isServerMode());
  afx::test::DebugCapture debug;
  afx::test::MessageBoxScript boxes;  // any box fails the test

  KvError error;
  error.Out();
  error.Out(u"read failed: %d", 7);

  const std::vector<CString> lines = debug.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].IsEmpty());  // not "unknown error": that text is for the user only
  EXPECT_EQ(U8(lines[1]), "read failed: 7");
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST(KvErrorTest, ErrObjServesAFallbackUntilTheLibraryStartsAndFreshTextsAfterEachStart) {
  ASSERT_NE(g_errorBeforeStart, nullptr);
  EXPECT_EQ(g_errorBeforeStart, g_errorBeforeStartAgain);

  Kv::InitBaseDll();
  KvError& started = Kv::ErrObj();
  EXPECT_NE(&started, g_errorBeforeStart);
  EXPECT_EQ(&Kv::ErrObj(), &started);
  started.Set2(u"old");
  started.AddLog2(u"old");
  Kv::BugObj().OutInfoBegin(u"File:%s", u"stale.src");

  // A second start drops the text, the log and the debug prefix; references kept by callers stay
  // usable.
  Kv::InitBaseDll();
  EXPECT_TRUE(started.Get().IsEmpty());
  EXPECT_EQ(&Kv::ErrObj(), &started);
  EXPECT_TRUE(Kv::ErrObj().Get().IsEmpty());
  EXPECT_TRUE(Kv::ErrObj().GetLog().IsEmpty());
  afx::test::DebugCapture debug;
  Kv::BugObj().OutInfoEndNoFormat(u"m");
  ASSERT_EQ(debug.lines().size(), 1u);
  EXPECT_EQ(U8(debug.lines()[0]), "\n () m");
}

TEST(KvErrorTest, AppCodePageIsZeroUntilSet) {
  EXPECT_EQ(g_codePageBeforeStart, 0u);
  const UINT previous = Kv::GetAppCodePage();
  Kv::SetAppCodePage(950);
  EXPECT_EQ(Kv::GetAppCodePage(), 950u);
  Kv::SetAppCodePage(previous);
}

// Several threads share the process's error and debug objects and the global lock: no message may
// be lost or torn, and the global lock must exclude the others and admit its owner again.
TEST(KvErrorTest, ErrorDebugAndGlobalLockHoldUnderConcurrentUse) {
  Kv::InitBaseDll();
  Kv::ErrObj().ClearLog();
  afx::test::DebugCapture debug;
  constexpr int kThreads = 6;
  constexpr int kRounds = 200;
  int guarded = 0;  // changed only under KvThreadLock, non-atomically on purpose
  std::atomic<bool> go{false};

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &go, &guarded] {
      while (!go.load()) std::this_thread::yield();
      KvDebug own;  // an object of its own: prefixes of other objects must not leak into it
      for (int i = 0; i < kRounds; ++i) {
        Kv::ErrObj().AddLog1(u"t%dm%d", t, i);
        Kv::ErrObj().Set1(u"thread %d", t);
        const CString seen = Kv::ErrObj().Get();
        EXPECT_EQ(seen.Left(7), CString(u"thread "));
        own.OutInfoBegin(u"T%d", t);
        own.OutInfoEnd(u"line %d", i);
        KvThreadLock outer;
        KvThreadLock inner;  // re-entrant for the owner
        const int before = guarded;
        std::this_thread::yield();
        guarded = before + 1;
      }
    });
  }
  go.store(true);
  for (std::thread& th : threads) th.join();

  EXPECT_EQ(guarded, kThreads * kRounds);
  const std::string log = U8(Kv::ErrObj().GetLog());
  std::size_t entries = 0;
  for (std::size_t pos = log.find('<'); pos != std::string::npos; pos = log.find('<', pos + 1)) ++entries;
  EXPECT_EQ(entries, static_cast<std::size_t>(kThreads * kRounds));
  for (int t = 0; t < kThreads; ++t) {
    SCOPED_TRACE(t);
    const std::string last = "<t" + std::to_string(t) + "m" + std::to_string(kRounds - 1) + ">";
    EXPECT_NE(log.find(last), std::string::npos);
    CString prefix;
    prefix.Format(u"\n (T%d) line ", t);
    EXPECT_EQ(debug.count(prefix), static_cast<std::size_t>(kRounds));
  }
}
