// CPoint, CSize, CRect: Win32 layout, the edge rules of PtInRect / IsRectEmpty, and the combining
// rules of IntersectRect / UnionRect.
#include "afx/core/afxtypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

namespace {

// Assigning to a temporary (`rect.TopLeft() = pt`) would do nothing: it must not compile.
static_assert(!std::is_assignable_v<CPoint&&, const CPoint&>);
static_assert(!std::is_assignable_v<CRect&&, const CRect&>);
// A plain RECT filled in by a Win32 call can be assigned directly.
static_assert(std::is_assignable_v<CRect&, const RECT&>);
// Needed for treating a CRect, or an array of them, as RECT memory.
static_assert(std::is_trivially_copyable_v<CRect> && std::is_standard_layout_v<CRect>);

// Checks all four edges at once and prints the actual ones on failure. It takes a RECT, so it
// serves both CRect and the plain struct.
testing::AssertionResult Is(const RECT& r, LONG l, LONG t, LONG rt, LONG b) {
  if (r.left == l && r.top == t && r.right == rt && r.bottom == b) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

TEST(ValueTypes, SharePointersAndArraysWithWin32Structs) {
  CRect rects[2] = {CRect(1, 2, 3, 4), CRect(5, 6, 7, 8)};
  // Index 1 steps by the size of RECT and reaches the second element only because CRect adds no
  // data of its own.
  const RECT* asWin32 = rects[0];  // operator LPCRECT
  EXPECT_TRUE(Is(asWin32[1], 5, 6, 7, 8));
  LPRECT writable = rects[1];
  // Writes through to the array element: from -5 to the old right edge 7 the width is 12.
  writable->left = -5;
  EXPECT_EQ(rects[1].Width(), 12);

  const POINT raw = CPoint(3, 4);
  EXPECT_EQ(raw.x, 3);
  EXPECT_EQ(raw.y, 4);
}

// The low word is x and the high word y. Each is sign-extended, so 0xFFFF gives -1; without that,
// positions left of or above the origin would turn into large positive ones.
TEST(CPoint, FromPackedMouseCoordinatesIsSigned) {
  EXPECT_EQ(CPoint(static_cast<DWORD>(MAKELONG(0xFFFF, 0x8000))), CPoint(-1, -32768));
  EXPECT_EQ(CPoint(static_cast<DWORD>(MAKELONG(10, 0x7FFF))), CPoint(10, 32767));
  EXPECT_EQ(CSize(static_cast<DWORD>(MAKELONG(0xFFFF, 2))), CSize(65535, 2));  // a size is unsigned

  CPoint p(3, 4);
  p.Offset(CSize(-5, 1));
  EXPECT_EQ(p, CPoint(-2, 5));
  // The difference of two points is a size, and adding a size to a point gives a point again.
  EXPECT_EQ(p - CPoint(1, 1), CSize(-3, 4));
  EXPECT_EQ(p + CSize(2, -5), CPoint(0, 0));
  EXPECT_NE(p, CPoint(-2, 4));
  EXPECT_EQ(CSize(1, 2) + CSize(3, 4), CSize(4, 6));
  // Adding a point to a rectangle moves it and keeps its size.
  EXPECT_TRUE(Is(CPoint(10, 20) + CRect(0, 0, 5, 5), 10, 20, 15, 25));
}

TEST(CRect, MeasuresAndHitTests) {
  const CRect r(-10, -4, 11, 6);
  EXPECT_EQ(r.Width(), 21);
  EXPECT_EQ(r.Height(), 10);
  EXPECT_EQ(r.Size(), CSize(21, 10));
  EXPECT_EQ(r.TopLeft(), CPoint(-10, -4));
  EXPECT_EQ(r.BottomRight(), CPoint(11, 6));
  // The middle of -10 and 11 is 0.5, which becomes 0 in integer arithmetic; that of -4 and 6 is
  // exactly 1.
  EXPECT_EQ(r.CenterPoint(), CPoint(0, 1));

  struct Hit {
    int x, y;
    bool inside;
  };
  // The left and top edges belong to the rectangle, the right and bottom ones do not: x = 10 is
  // inside and 11 is outside, y = 5 is inside and 6 is outside.
  const Hit hits[] = {{-10, -4, true}, {10, 5, true}, {11, 0, false}, {0, 6, false}, {-11, 0, false}, {0, -5, false}};
  for (const Hit& h : hits) {
    SCOPED_TRACE(testing::Message() << h.x << "," << h.y);
    // BOOL is an int, so the result is turned into a bool first; any nonzero value counts as true.
    EXPECT_EQ(r.PtInRect(CPoint(h.x, h.y)) != FALSE, h.inside);
  }

  struct Emptiness {
    CRect rect;
    bool empty, null;
  };
  // A rectangle is empty when its width or height is zero or negative, but null only when all four
  // coordinates are 0. (5,9,8,2) is empty because its height is -7.
  const Emptiness cases[] = {{CRect(0, 0, 0, 0), true, true},
                             {CRect(5, 5, 5, 9), true, false},
                             {CRect(5, 9, 8, 2), true, false},
                             {CRect(0, 0, 1, 1), false, false}};
  for (const Emptiness& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom);
    EXPECT_EQ(c.rect.IsRectEmpty() != FALSE, c.empty);
    EXPECT_EQ(c.rect.IsRectNull() != FALSE, c.null);
  }
  // Extreme coordinates wrap as in Win32 instead of overflowing.
  EXPECT_EQ(CRect(INT_MIN, 0, INT_MAX, 0).Width(), -1);
}

TEST(CRect, MovingAndSizing) {
  CRect r(10, 20, 30, 60);
  r.InflateRect(1, 2);
  EXPECT_TRUE(Is(r, 9, 18, 31, 62));
  // The four-argument form moves each edge inward by its own amount: 9 + 1, 18 + 2, 31 - 3, 62 -
  // 4.
  r.DeflateRect(1, 2, 3, 4);
  EXPECT_TRUE(Is(r, 10, 20, 28, 58));
  r.OffsetRect(CPoint(-10, -20));
  EXPECT_TRUE(Is(r, 0, 0, 18, 38));
  // The move functions keep the size, 18 by 38, so the right and bottom edges follow. MoveToX
  // leaves the vertical edges alone.
  r.MoveToXY(100, -5);
  EXPECT_TRUE(Is(r, 100, -5, 118, 33));
  r.MoveToX(0);
  EXPECT_TRUE(Is(r, 0, -5, 18, 33));

  // Both axes are reversed, and normalizing swaps left with right and top with bottom.
  CRect flipped(30, 40, 10, 20);
  flipped.NormalizeRect();
  EXPECT_TRUE(Is(flipped, 10, 20, 30, 40));
  CRect copy;
  copy.CopyRect(&flipped);
  EXPECT_TRUE(copy.EqualRect(&flipped));
  EXPECT_EQ(copy, flipped);
  copy.SetRectEmpty();
  // Checks for null and not just for empty, so all four coordinates must have been cleared.
  EXPECT_TRUE(copy.IsRectNull());
}

TEST(CRect, IntersectAndUnionFollowWin32) {
  struct Case {
    const char* name;
    CRect a, b;
    BOOL intersects;
    CRect intersection;
    BOOL unites;
    CRect unionRect;
  };
  // Touching rectangles do not intersect, as the right and bottom edges are exclusive. An empty
  // rectangle is ignored in a union: (3,3,3,9) adds nothing to (1,1,4,4), though its bottom edge
  // of 9 reaches further down. Two empty ones give FALSE and a zero rectangle.
  const Case cases[] = {
      {"overlap", CRect(0, 0, 10, 10), CRect(5, 5, 20, 20), TRUE, CRect(5, 5, 10, 10), TRUE, CRect(0, 0, 20, 20)},
      {"touching edges", CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), FALSE, CRect(), TRUE, CRect(0, 0, 20, 10)},
      {"apart", CRect(0, 0, 1, 1), CRect(5, 5, 6, 6), FALSE, CRect(), TRUE, CRect(0, 0, 6, 6)},
      {"one empty", CRect(3, 3, 3, 9), CRect(1, 1, 4, 4), FALSE, CRect(), TRUE, CRect(1, 1, 4, 4)},
      {"both empty", CRect(3, 3, 3, 9), CRect(7, 7, 2, 2), FALSE, CRect(), FALSE, CRect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled with -1 so that the comparison shows the output is written, and zeroed, even when the
    // function returns FALSE.
    CRect out(-1, -1, -1, -1);
    EXPECT_EQ(out.IntersectRect(&c.a, &c.b), c.intersects);
    EXPECT_EQ(out, c.intersection);
    CRect joined(-1, -1, -1, -1);
    EXPECT_EQ(joined.UnionRect(&c.a, &c.b), c.unites);
    EXPECT_EQ(joined, c.unionRect);
    // The operators have no BOOL result, so a zero rectangle is their only sign that nothing is
    // left.
    EXPECT_EQ(c.a & c.b, c.intersection);
    EXPECT_EQ(c.a | c.b, c.unionRect);
  }
}

}  // namespace
