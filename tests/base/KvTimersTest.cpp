// Tests of the time limit, the stopwatch and the developers' section timers.
#include "base/GetRunTime.h"
#include "base/KvOutTimeControl.h"
#include "base/KvRunTime.h"
#include "base/RunTimeTest.h"
#include "base/RunTimeTest2.h"

#include "afx/core/afxcrt.h"
#include "afx/test/ClockFixture.h"
#include "afx/test/DebugCapture.h"

#include "tests/base/KvBaseTestSupport.h"

#include <gtest/gtest.h>

using kvtest::U8;

TEST(KvOutTimeControlTest, ReportsTheLimitOnlyWhenEnabledAndPassed) {
  afx::test::ClockFixture clock;
  clock.setTicks(1000);
  KvOutTimeControl limit(500, true);
  KvOutTimeControl off(0, false);
  KvOutTimeControl zero(0, true);
  EXPECT_TRUE(limit.isEnable());
  EXPECT_FALSE(off.isEnable());
  EXPECT_EQ(limit.getTimeLen(), 500u);
  EXPECT_FALSE(zero.isOutTime());

  clock.advance(1);
  EXPECT_TRUE(zero.isOutTime());
  clock.advance(499);
  EXPECT_FALSE(limit.isOutTime());  // exactly the limit is not beyond it
  clock.advance(1);
  EXPECT_TRUE(limit.isOutTime());
  EXPECT_FALSE(off.isOutTime());

  limit.init();  // restarts from now
  EXPECT_FALSE(limit.isOutTime());
  clock.advance(501);
  EXPECT_TRUE(limit.isOutTime());

  KvOutTimeControl copy(limit);
  EXPECT_TRUE(copy.isOutTime());
}

TEST(KvOutTimeControlTest, ALimitAcrossTheWrapOfTheTickCountStaysRight) {
  afx::test::ClockFixture clock;
  clock.setTicks(0xFFFFFF00u);
  KvOutTimeControl limit(1000, true);  // ends after the tick count wrapped to small values
  EXPECT_FALSE(limit.isOutTime());
  clock.advance(0x200);  // wrapped, 512 ms gone
  EXPECT_FALSE(limit.isOutTime());
  clock.advance(489);
  EXPECT_TRUE(limit.isOutTime());

  clock.setTicks(0xFFFFFFF0u);
  limit.init();
  clock.advance(0x20);  // the start lies before the wrap, the end after it
  EXPECT_FALSE(limit.isOutTime());
}

TEST(GetRunTimeTest, MillisecondsSinceStartAcrossTheWrap) {
  afx::test::ClockFixture clock;
  clock.setTicks(0xFFFFFFFFu - 99);
  GetRunTime watch;
  clock.advance(250);
  EXPECT_EQ(watch.get(), 250u);
  watch.init();
  clock.advance(5);
  EXPECT_EQ(watch.get(), 5u);
}

TEST(RunTimeTest2Test, SectionAndTotalTimes) {
  afx::test::ClockFixture clock;  // 10 MHz counter, moved by advance()
  afx::test::DebugCapture debug;
  RunTimeTest2 timer;
  clock.advance(250);
  timer.RunTime(u"read");
  clock.advance(100);
  timer.RunTime(u"convert");
  timer.RunAllTime(u"all");
  clock.advance(20);
  timer.RunAllTime(u"rest");
  timer.ReInit();
  clock.advance(40);
  timer.RunTime(u"after");

  const std::vector<CString> lines = debug.lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(U8(lines[0]), "\n___<0.250000 : read>___");
  EXPECT_EQ(U8(lines[1]), "\n___<0.100000 : convert>___");
  EXPECT_EQ(U8(lines[2]), "\n___<0.350000 : all>___");
  EXPECT_EQ(U8(lines[3]), "\n___<0.020000 : rest>___");
  EXPECT_EQ(U8(lines[4]), "\n___<0.040000 : after>___");
}

TEST(KvRunTimeTest, ProcessWideInstanceWithSourceLocationLabels) {
  afx::test::ClockFixture clock;
  afx::test::DebugCapture debug;
  KvRunTime::destroyInstance();
  KvRunTime* timer = KvRunTime::getInstance();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(KvRunTime::getInstance(), timer);

  clock.advance(125);
  timer->OutTime("load", "c:\\src\\x.src", 12);
  clock.advance(5);
  timer->OutTime(u"plain");
  timer->OutAllTime("end", "/work/src/y.src", 7);
  timer->ReInit();
  clock.advance(2);
  timer->OutAllTime("again", nullptr, 1);

  const std::vector<CString> lines = debug.lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(U8(lines[0]), "\n___<0.125000 : load,(x.src.12)>___");
  EXPECT_EQ(U8(lines[1]), "\n___<0.005000 : plain>___");
  EXPECT_EQ(U8(lines[2]), "\n___<0.130000 : end,(y.src.7)>___");
  EXPECT_EQ(U8(lines[3]), "\n___<0.002000 : again,(.1)>___");

  KvRunTime::destroyInstance();
  KvRunTime::destroyInstance();  // nothing left to delete
  KvRunTime* fresh = KvRunTime::getInstance();
  ASSERT_NE(fresh, nullptr);
  clock.advance(3);
  fresh->OutTime(u"fresh");  // a new instance measures from its own start
  EXPECT_EQ(U8(debug.lines().back()), "\n___<0.003000 : fresh>___");
  KvRunTime::destroyInstance();
}

TEST(RunTimeTestTest, WritesSecondsSinceTheSharedStart) {
  afx::test::DebugCapture debug;
  RunTimeTest first;
  RunTimeTest second;  // shares the start with the first
  first.RunTime(u"a");
  second.RunTime(u"b");
  const std::vector<CString> lines = debug.lines();
  ASSERT_EQ(lines.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const std::string label = i == 0 ? "RunTime_a:" : "RunTime_b:";
    const std::string line = U8(lines[static_cast<std::size_t>(i)]);
    SCOPED_TRACE(line);
    ASSERT_EQ(line.rfind(label, 0), 0u);
    const CString number = lines[static_cast<std::size_t>(i)].Mid(static_cast<int>(label.size()));
    PCXSTR end = nullptr;
    const double seconds = afx::wcstod(number, &end);
    EXPECT_EQ(*end, u'\0');
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 60.0);
  }
}
