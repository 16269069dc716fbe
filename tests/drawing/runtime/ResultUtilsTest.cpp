// The geometry helpers and the regular-expression match of the Kv namespace.
#include "drawing/runtime/KvGeometryUtils.h"
#include "drawing/runtime/KvWcMatch.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

namespace {

using KvConst::kPi;

TEST(GeometryUtilsTest, AngleAndDistance) {
  const KcGePoint3d from(0, 0, 5);
  const KcGePoint3d to(0, 1, 0);
  EXPECT_NEAR(Kv::kcutAngle(from, to), kPi / 2, 1e-12);
  EXPECT_NEAR(Kv::kcutDistance(from, to), std::sqrt(26.0), 1e-12);
  const double a[3] = {1, 1, 0};
  const double b[3] = {0, 0, 0};
  EXPECT_NEAR(Kv::kcutAngle(a, b), 5 * kPi / 4, 1e-12);
  EXPECT_NEAR(Kv::kcutDistance(a, b), std::sqrt(2.0), 1e-12);
  const double c[3] = {1, -1, 3};
  EXPECT_NEAR(Kv::kcutAngle(b, c), 7 * kPi / 4, 1e-12);
}

TEST(GeometryUtilsTest, ArcThroughThreePoints) {
  struct Case {
    KcGePoint3d start, second, end;
    KcGePoint3d center;
    double radius, startAngle, endAngle;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, 1, 0, kPi},
      // Clockwise through the top: the counter-clockwise arc from the end to the start.
      {{-1, 0, 7}, {0, 1, 7}, {1, 0, 7}, {0, 0, 0}, 1, 0, kPi},
      {{3, 2, 0}, {2, 3, 0}, {1, 2, 0}, {2, 2, 0}, 1, 0, kPi},
  };
  for (const Case& c : cases) {
    KcGePoint3d center(9, 9, 9);
    double radius = 0, startAngle = 0, endAngle = 0;
    Kv::kcutCalcArc(c.start, c.second, c.end, center, radius, startAngle, endAngle);
    EXPECT_NEAR(center.x, c.center.x, 1e-9);
    EXPECT_NEAR(center.y, c.center.y, 1e-9);
    EXPECT_EQ(center.z, 0.0);
    EXPECT_NEAR(radius, c.radius, 1e-9);
    EXPECT_NEAR(std::remainder(startAngle - c.startAngle, 2 * kPi), 0.0, 1e-9);
    EXPECT_NEAR(std::remainder(endAngle - c.endAngle, 2 * kPi), 0.0, 1e-9);
  }
}

TEST(GeometryUtilsTest, BulgeOfThreePoints) {
  double bulge = 7;
  EXPECT_TRUE(Kv::kcutCalcBulge({1, 0}, {0, 1}, {-1, 0}, bulge));
  EXPECT_NEAR(bulge, 1.0, 1e-9);
  EXPECT_TRUE(Kv::kcutCalcBulge({-1, 0}, {0, 1}, {1, 0}, bulge));
  EXPECT_NEAR(bulge, -1.0, 1e-9);
  bulge = 7;
  EXPECT_FALSE(Kv::kcutCalcBulge({0, 0}, {1, 1}, {2, 2}, bulge));
  EXPECT_EQ(bulge, 7);
}

TEST(WcMatchTest, Patterns) {
  struct Case {
    const char16_t* text;
    const char16_t* pattern;
    bool ignoreCase;
    bool matches;
  };
  const Case cases[] = {
      {u"abc", u"a.c", false, true},
      {u"ABC", u"a.c", true, true},
      {u"ABC", u"a.c", false, false},
      {u"xabcx", u"abc", false, false},  // the whole text must match
      {u"LAYER-12", u"layer-\\d+", true, true},
      {u"5", u"\\D", true, false},  // case folding keeps the meaning of escapes
      {u"\u56FE\u5C42", u"\u56FE.", false, true},
      {u"(", u"(", false, false},  // does not parse
      {u"a", u"[a", false, false},
      {u"a", u"a{2,1}", false, false},
      {u"aa", u"(a)\\1", false, false},      // back-references are refused
      {u"aaa", u"a{0,5000}", false, false},  // repetition beyond the cap
      {u"", u"", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Kv::kcutWcMatchEx(c.text, c.pattern, c.ignoreCase), c.matches)
        << std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern));
  }
  EXPECT_FALSE(Kv::kcutWcMatchEx(nullptr, u"a", false));
  EXPECT_FALSE(Kv::kcutWcMatchEx(u"a", nullptr, false));
}

TEST(WcMatchTest, HostileInputStaysBounded) {
  // Patterns that make a backtracking engine explode run in bounded time and stack.
  const std::u16string as(4000, u'a');
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Kv::kcutWcMatchEx(as.c_str(), u"(a*)*b", false));
  EXPECT_FALSE(Kv::kcutWcMatchEx(as.c_str(), u"(a|aa)+$b", false));
  EXPECT_TRUE(Kv::kcutWcMatchEx(as.c_str(), u"(a|b)*", false));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

  // Over-long texts and patterns are refused.
  const std::u16string longText(20000, u'a');
  EXPECT_FALSE(Kv::kcutWcMatchEx(longText.c_str(), u"a*", false));
  std::u16string nested(600, u'(');
  nested += u"a";
  nested += std::u16string(600, u')');
  EXPECT_FALSE(Kv::kcutWcMatchEx(u"a", nested.c_str(), false));
}

}  // namespace
