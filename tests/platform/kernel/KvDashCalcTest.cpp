// Dash calculators of KvT: piece tables, phase carried over chords, complex elements, and the bound
// on work for degenerate patterns.
#include "kernel/core/KvKernelDash.h"
#include "kernel/core/KvKernelKv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using Pieces = std::vector<KvDashPiece>;

void ExpectPieces(const Pieces& got, const Pieces& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].a, want[i].a, 1e-12) << "piece " << i;
    EXPECT_NEAR(got[i].b, want[i].b, 1e-12) << "piece " << i;
  }
}

}  // namespace

TEST(KvTCalcDashedLine, TableOfPatterns) {
  struct Case {
    const char* name;
    std::vector<double> pattern;
    double scale;
    KcGePoint2d e;
    bool ok;
    Pieces pieces;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"dash and gap over 2", {0.5, -0.25}, 1.0, {2, 0}, true, {{0, 0.5}, {0.75, 1.25}, {1.5, 2.0}}},
      {"scale doubles the lengths", {0.5, -0.25}, 2.0, {0, 2}, true, {{0, 1.0}, {1.5, 2.0}}},
      {"dot gives a zero piece",
       {0.5, -0.25, 0, -0.25},
       1.0,
       {2, 0},
       true,
       {{0, 0.5}, {0.75, 0.75}, {1.0, 1.5}, {1.75, 1.75}}},
      {"gap first", {-0.5, 0.5}, 1.0, {2, 0}, true, {{0.5, 1.0}, {1.5, 2.0}}},
      {"dots only are drawn solid", {0, 0}, 1.0, {2, 0}, true, {{0, 2}}},
      {"empty pattern", {}, 1.0, {2, 0}, false, {}},
      {"zero-length segment", {0.5, -0.25}, 1.0, {0, 0}, false, {}},
      {"non-finite element", {0.5, -inf}, 1.0, {2, 0}, false, {}},
      {"zero scale", {0.5, -0.25}, 0.0, {2, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pieces out{{9, 9}};
    EXPECT_EQ(KvT::CalcDashedLine({0, 0}, c.e, c.pattern, c.scale, out), c.ok);
    ExpectPieces(out, c.pieces);
  }
}

TEST(KvTCalcDashedLine2, PhaseCarriesOverChords) {
  const std::vector<double> pattern{0.5, -0.25};
  // Two chords of 1 along x give the pieces of one chord of 2.
  int index = 0;
  double offset = 0.0;
  Pieces first, second;
  ASSERT_TRUE(KvT::CalcDashedLine2({0, 0}, {1, 0}, pattern, 1.0, index, offset, false, first));
  EXPECT_EQ(index, 0);  // inside the second dash
  EXPECT_NEAR(offset, 0.25, 1e-12);
  ASSERT_TRUE(KvT::CalcDashedLine2({1, 0}, {2, 0}, pattern, 1.0, index, offset, true, second));
  Pieces joined = first;
  for (const KvDashPiece& p : second) {
    joined.push_back({p.a + 1.0, p.b + 1.0});
  }
  ExpectPieces(joined, {{0, 0.5}, {0.75, 1.0}, {1.0, 1.25}, {1.5, 2.0}});
  // The last chord ends the run: the next one starts afresh.
  EXPECT_EQ(index, 0);
  EXPECT_EQ(offset, 0.0);

  // A phase that does not fit the pattern restarts it instead of reading past it.
  index = 7;
  offset = 0.1;
  Pieces out;
  ASSERT_TRUE(KvT::CalcDashedLine2({0, 0}, {2, 0}, pattern, 1.0, index, offset, false, out));
  ExpectPieces(out, {{0, 0.5}, {0.75, 1.25}, {1.5, 2.0}});
}

TEST(KvTCalcDashedLine, WorkStaysBoundedForTinyPatterns) {
  // Each would need millions of pieces (or never advance); all must answer at once with one solid
  // piece, and the continuing form must keep a valid phase.
  struct Case {
    const char* name;
    std::vector<double> pattern;
    double length;
  };
  const Case cases[] = {
      {"micro pattern on a long line", {1e-9, -1e-9}, 1e6},
      {"denormal pattern", {5e-324, -5e-324}, 1.0},
      {"huge line", {1.0, -1.0}, 1e300},
      {"dot and tiny gap", {0.0, -1e-12}, 100.0},
  };
  const auto start = std::chrono::steady_clock::now();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pieces out;
    ASSERT_TRUE(KvT::CalcDashedLine({0, 0}, {c.length, 0}, c.pattern, 1.0, out));
    ExpectPieces(out, {{0, c.length}});
    int index = 1;
    double offset = 0.0;
    ASSERT_TRUE(KvT::CalcDashedLine2({0, 0}, {c.length, 0}, c.pattern, 1.0, index, offset, false, out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, static_cast<int>(c.pattern.size()));
  }
  // A pattern just under the cap is still dashed.
  Pieces out;
  ASSERT_TRUE(KvT::CalcDashedLine({0, 0}, {4000, 0}, {0.5, -0.5}, 1.0, out));
  EXPECT_EQ(out.size(), 4000u);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(KvTCalcDashedLine, NewAlgorithmCentresThePattern) {
  Kv::UseNewLineTypeAlgorithm(true);
  Pieces out;
  const bool ok = KvT::CalcDashedLine({0, 0}, {3.4, 0}, {-0.5, 1.0, -0.5}, 1.0, out);
  Kv::UseNewLineTypeAlgorithm(false);
  ASSERT_TRUE(ok);
  // Symmetric about the middle: each piece has a mirror piece.
  for (const KvDashPiece& p : out) {
    bool mirrored = false;
    for (const KvDashPiece& q : out) {
      mirrored = mirrored || (std::fabs(q.a - (3.4 - p.b)) < 1e-12 && std::fabs(q.b - (3.4 - p.a)) < 1e-12);
    }
    EXPECT_TRUE(mirrored) << p.a << ".." << p.b;
  }
}

TEST(KvTCalcComplexDashedLine, PlacesTextsAndShapes) {
  Kv::stuComplexLineTypeUnit dash;
  dash.length = 1.0;
  Kv::stuComplexLineTypeUnit text;
  text.kind = Kv::stuComplexLineTypeUnit::kText;
  text.text = _T("GAS");
  text.scale = 0.2;
  text.yOff = -0.1;
  text.length = -0.5;  // advance of the text
  Kv::stuComplexLineTypeUnit shape;
  shape.kind = Kv::stuComplexLineTypeUnit::kShape;
  shape.shapeNo = 133;
  shape.rotKind = 0;
  const std::vector<Kv::stuComplexLineTypeUnit> units{dash, text, shape};

  // A segment pointing up (+y): texts turn with it, the absolute shape does not.
  Pieces out;
  std::vector<KvComplexPlaced> placed;
  ASSERT_TRUE(KvT::CalcComplexDashedLine(nullptr, {0, 0}, {0, 3}, units, nullptr, 1.0, out, placed));
  ExpectPieces(out, {{0, 1}, {1.5, 2.5}});
  ASSERT_EQ(placed.size(), 3u);  // text at 1, shape at 1.5, text at 2.5
  EXPECT_EQ(placed[0].kind, Kv::stuComplexLineTypeUnit::kText);
  EXPECT_TRUE(placed[0].text == _T("GAS"));
  EXPECT_NEAR(placed[0].position.x, 0.1, 1e-12);  // y offset -0.1 turned by +90 degrees
  EXPECT_NEAR(placed[0].position.y, 1.0, 1e-12);
  EXPECT_NEAR(placed[0].rotation, std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(placed[0].height, 0.2, 1e-12);
  EXPECT_EQ(placed[1].shapeNo, 133);
  EXPECT_NEAR(placed[1].position.y, 1.5, 1e-12);
  EXPECT_NEAR(placed[1].rotation, 0.0, 1e-12);

  // Head-up: a text on a leftward segment is turned to read left to right.
  const std::vector<Kv::stuComplexLineTypeUnit> textOnly{dash, text};
  Kv::SetLinetypeTextHeadUp(1);
  const bool ok = KvT::CalcComplexDashedLine(nullptr, {10, 0}, {0, 0}, textOnly, nullptr, 1.0, out, placed);
  Kv::SetLinetypeTextHeadUp(0);
  ASSERT_TRUE(ok);
  ASSERT_FALSE(placed.empty());
  EXPECT_NEAR(std::fabs(placed[0].rotation), 0.0, 1e-12);

  // T maps the placed positions; the continuing form keeps the phase between chords.
  KcGeMatrix2d shift;
  shift.setToTranslation(KcGeVector2d(5, 0));
  int index = 0;
  double offset = 0.0;
  ASSERT_TRUE(
      KvT::CalcComplexDashedLine2(nullptr, {0, 0}, {0, 1.2}, textOnly, &shift, 1.0, index, offset, false, out, placed));
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_NEAR(placed[0].position.x, 5.1, 1e-12);
  EXPECT_EQ(index, 1);
  EXPECT_NEAR(offset, 0.2, 1e-12);
  ASSERT_TRUE(
      KvT::CalcComplexDashedLine2(nullptr, {0, 1.2}, {0, 2}, textOnly, &shift, 1.0, index, offset, true, out, placed));
  EXPECT_TRUE(placed.empty());  // the text was placed on the first chord, not again
  ExpectPieces(out, {{0.3, 0.8}});
}
