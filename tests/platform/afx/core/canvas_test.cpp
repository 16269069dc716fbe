// Canvases: the recording canvas through the device context (both builds' shared interface), and
// natively the raster canvas checked by pixels against independent computations, mix modes and PNG
// output read back.
#include "afx/core/afxcanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if !defined(_WIN32)
#  include "afx/core/afxdc.h"
#  include "afx/core/afxrastercanvas.h"

#  include <cairo.h>

#  include <cmath>
#  include <cstdint>
#  include <cstdio>
#  include <cstdlib>
#  include <filesystem>
#endif

namespace {

TEST(RecordingCanvas, RecordsPrimitivesWithTheirState) {
  KvRecordingCanvas canvas(100, 50);
  canvas.m_current = POINT{1, 2};
  canvas.m_pen = KvCanvasPen{PS_DASH, 2, RGB(255, 0, 16)};
  canvas.LineTo(10, 20);
  const POINT tri[3] = {{0, 0}, {8, 0}, {0, 8}};
  canvas.m_brush.style = BS_NULL;
  canvas.Polygon(tri, 3);
  canvas.Polygon(tri, 1);  // too few points: nothing
  canvas.FillRect(RECT{0, 0, 4, 4}, RGB(1, 2, 3));
  canvas.TextOut(3, 4, CString(u"中a"));
  EXPECT_EQ(canvas.Ops(), (std::vector<std::string>{
                              "line 1,2 10,20 pen=1/2/#FF0010 rop=13",
                              "polygon 0,0 8,0 0,8 pen=1/2/#FF0010 rop=13 brush=null",
                              "fill 0,0 4,4 #010203",
                              "text 3,4 #000000 opaque \xE4\xB8\xAD"
                              "a",
                          }));
  EXPECT_EQ(canvas.m_current.x, 10);
}

#if !defined(_WIN32)

TEST(NativeDc, DrawsOnTheRecordingCanvasThroughSelectedObjects) {
  KvRecordingCanvas canvas;
  CDC dc(&canvas);
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CBrush blue(RGB(0, 0, 255));
  CPen* oldPen = dc.SelectObject(&red);
  CBrush* oldBrush = dc.SelectObject(&blue);
  const int saved = dc.SaveDC();
  dc.SetROP2(R2_XORPEN);
  dc.MoveTo(0, 0);
  dc.LineTo(5, 5);
  EXPECT_TRUE(dc.RestoreDC(saved));
  dc.Rectangle(1, 1, 4, 4);
  EXPECT_EQ(dc.SelectObject(oldPen), &red);
  EXPECT_EQ(dc.SelectObject(oldBrush), &blue);
  dc.SelectStockObject(NULL_BRUSH);
  dc.Ellipse(0, 0, 2, 2);
  EXPECT_FALSE(dc.RestoreDC(saved));  // already restored
  EXPECT_EQ(canvas.Ops(), (std::vector<std::string>{
                              "line 0,0 5,5 pen=0/1/#FF0000 rop=7",
                              "rectangle 1,1 4,4 pen=0/1/#FF0000 rop=13 brush=#0000FF",
                              "ellipse 0,0 2,2 pen=0/1/#000000 rop=13 brush=null",
                          }));
}

constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

TEST(RasterCanvas, LinesAndRectanglesFollowGdiEdges) {
  KvRasterCanvas canvas(40, 30);
  ASSERT_TRUE(canvas.IsValid());
  EXPECT_EQ(canvas.GetPixel(0, 0), RGB(0, 0, 0));  // starts black, as a new bitmap
  CDC dc(&canvas);
  dc.FillSolidRect(0, 0, 40, 30, kWhite);
  CPen red(PS_SOLID, 1, kRed);
  CBrush blue(kBlue);
  dc.SelectObject(&red);
  dc.SelectObject(&blue);
  dc.MoveTo(5, 2);
  dc.LineTo(30, 2);
  dc.Rectangle(10, 10, 20, 20);
  struct Case {
    int x, y;
    COLORREF want;
    const char* what;
  } cases[] = {
      {5, 2, kRed, "line start"},
      {29, 2, kRed, "line before its end"},
      {30, 2, kWhite, "line end excluded"},
      {10, 10, kRed, "rectangle border"},
      {15, 15, kBlue, "rectangle inside"},
      {19, 19, kRed, "border at r-1"},
      {20, 20, kWhite, "right/bottom excluded"},
      {-1, 0, CLR_INVALID, "outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dc.GetPixel(c.x, c.y), c.want);
  }
  // A diagonal line covers exactly one pixel per column, on the diagonal.
  dc.MoveTo(0, 29);
  dc.LineTo(9, 20);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(dc.GetPixel(i, 29 - i), kRed) << i;
  EXPECT_EQ(dc.GetPixel(9, 20), kWhite);
}

// Filled pixels are those whose centres lie inside: counted against an independent point-in-triangle test.
TEST(RasterCanvas, PolygonFillMatchesPixelCentresInside) {
  KvRasterCanvas canvas(64, 64);
  CDC dc(&canvas);
  dc.FillSolidRect(0, 0, 64, 64, kWhite);
  dc.SelectStockObject(NULL_PEN);
  CBrush blue(kBlue);
  dc.SelectObject(&blue);
  const POINT tri[3] = {{3, 5}, {60, 17}, {21, 58}};
  dc.Polygon(tri, 3);
  auto side = [](POINT a, POINT b, double x, double y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
  int mismatches = 0, inside = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      const double s1 = side(tri[0], tri[1], cx, cy), s2 = side(tri[1], tri[2], cx, cy),
                   s3 = side(tri[2], tri[0], cx, cy);
      const bool in = (s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0);
      inside += in;
      if (in != (dc.GetPixel(x, y) == kBlue)) ++mismatches;
    }
  }
  EXPECT_GT(inside, 1000);
  EXPECT_EQ(mismatches, 0);
}

// The pixels of a thin pen's polyline walked whole, step by step, as GDI does (each segment's end
// excluded, the dash pattern running on over the corners): the picture a cut walk must match.
std::vector<bool> WalkedWhole(const std::vector<POINT>& pts, const std::vector<int>& runs, int w, int h) {
  std::vector<bool> on(static_cast<size_t>(w) * h, false);
  int period = 0, phase = 0;
  for (int r : runs) period += r;
  for (size_t s = 1; s < pts.size(); ++s) {
    long long x = pts[s - 1].x, y = pts[s - 1].y;
    const long long bx = pts[s].x, by = pts[s].y;
    const long long dx = std::llabs(bx - x), dy = -std::llabs(by - y);
    const int sx = x < bx ? 1 : -1, sy = y < by ? 1 : -1;
    long long err = dx + dy;
    while (x != bx || y != by) {
      bool ink = true;
      if (period > 0) {
        int p = phase % period;
        for (size_t i = 0; i < runs.size(); ++i) {
          if (p < runs[i]) {
            ink = i % 2 == 0;
            break;
          }
          p -= runs[i];
        }
      }
      if (ink && x >= 0 && y >= 0 && x < w && y < h) on[static_cast<size_t>(y) * w + x] = true;
      ++phase;
      const long long e2 = 2 * err;
      if (e2 >= dy) err += dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
  }
  return on;
}

// Lines reaching off the surface paint what the whole walk paints there, solid and dashed, shallow and
// steep, either way, across corners; a line running a billion pixels off it (a drawing's line to 1e15)
// is walked only where it can show and still lands on its own pixels.
TEST(RasterCanvas, LinesReachingFarOffTheSurfacePaintAsWalkedWhole) {
  constexpr int W = 64, H = 48;
  struct Case {
    int style;
    std::vector<POINT> pts;
    bool shows;
  } cases[] = {
      {PS_SOLID, {{-200, -37}, {250, 91}}, true},
      {PS_SOLID, {{250, 91}, {-200, -37}}, true},
      {PS_DASH, {{-300, 5}, {300, 40}}, true},
      {PS_DOT, {{31, -280}, {7, 290}}, true},
      {PS_DASHDOT, {{-90, 300}, {150, -250}}, true},
      {PS_DASHDOTDOT, {{-50, -50}, {100, 100}, {-40, 200}, {300, -7}}, true},
      {PS_SOLID, {{70, -20}, {200, 300}}, false},
      {PS_DASH, {{-100, 47}, {100, 47}, {63, -100}}, true},
      {PS_SOLID, {{10, 10}, {50, 30}}, true},
      {PS_DOT, {{-7, -3}, {-7, -300}}, false},
      {PS_SOLID, {{-40, 60}, {100, -12}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " from " << c.pts[0].x << "," << c.pts[0].y);
    KvRasterCanvas canvas(W, H);
    CDC dc(&canvas);
    dc.FillSolidRect(0, 0, W, H, kWhite);
    CPen pen(c.style, 1, kRed);
    dc.SelectObject(&pen);
    dc.Polyline(c.pts.data(), static_cast<int>(c.pts.size()));
    static const std::vector<int> kRuns[] = {{}, {18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
    const std::vector<bool> want = WalkedWhole(c.pts, kRuns[c.style], W, H);
    int wrong = 0, inked = 0;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        inked += want[y * W + x];
        wrong += want[y * W + x] != (dc.GetPixel(x, y) == kRed);
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(inked > 0, c.shows);
  }

  // Slope 1/2 through the origin from a billion pixels away: pixel x holds row x/2 rounded, halves up;
  // a dash from as far keeps its pattern counted from its start; the extreme coordinates paint within.
  KvRasterCanvas canvas(W, H);
  CDC dc(&canvas);
  dc.FillSolidRect(0, 0, W, H, kWhite);
  CPen red(PS_SOLID, 1, kRed);
  dc.SelectObject(&red);
  dc.MoveTo(-1000000000, -500000000);
  dc.LineTo(1000000000, 500000000);
  CPen dash(PS_DASH, 1, kBlue);
  dc.SelectObject(&dash);
  dc.MoveTo(-1000000000, 40);
  dc.LineTo(1000000000, 40);
  for (int x = 0; x < W; ++x) {
    for (int y = 0; y < H; ++y) {
      const bool line = y == static_cast<int>(std::floor(x / 2.0 + 0.5));
      const bool dashed = y == 40 && (x + 1000000000) % 24 < 18;
      EXPECT_EQ(dc.GetPixel(x, y), line ? kRed : dashed ? kBlue : kWhite) << x << "," << y;
    }
  }
  dc.SelectObject(&red);
  dc.MoveTo(-2147483647 - 1, -2147483647 - 1);
  dc.LineTo(2147483647, 2147483647);
  for (int i = 0; i < H; ++i) EXPECT_EQ(dc.GetPixel(i, i), kRed) << i;
}

// Wide pens and fills given coordinates far beyond what cairo holds paint as those that fit: the far
// band as the near one, the far triangle's diagonal where its own equation puts it.
TEST(RasterCanvas, WidePensAndFillsFarOffTheSurfaceKeepTheirShape) {
  constexpr int W = 64, H = 48;
  auto paint = [&](int far, std::vector<COLORREF>& pixels) {
    KvRasterCanvas canvas(W, H);
    CDC dc(&canvas);
    dc.FillSolidRect(0, 0, W, H, kWhite);
    CPen wide(PS_SOLID, 5, kRed);
    CBrush blue(kBlue);
    dc.SelectObject(&wide);
    dc.MoveTo(-far, 20);
    dc.LineTo(far + W, 20);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectObject(&blue);
    const POINT band[4] = {{-far, 30}, {far + W, 30}, {far + W, 40}, {-far, 40}};
    dc.Polygon(band, 4);
    pixels.clear();
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) pixels.push_back(dc.GetPixel(x, y));
    }
  };
  std::vector<COLORREF> nearBy, farOff;
  paint(10, nearBy);
  paint(1000000000, farOff);
  EXPECT_EQ(farOff, nearBy);
  int red = 0;
  for (int y = 0; y < H; ++y) red += nearBy[y * W + 30] == kRed;
  EXPECT_EQ(red, 5);

  KvRasterCanvas canvas(W, H);
  CDC dc(&canvas);
  dc.FillSolidRect(0, 0, W, H, kWhite);
  dc.SelectStockObject(NULL_PEN);
  CBrush blue(kBlue);
  dc.SelectObject(&blue);
  const POINT tri[3] = {{-1000000000, -1000000000}, {1000000000, 1000000000}, {-1000000000, 1000000000}};
  dc.Polygon(tri, 3);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (x != y) {
        EXPECT_EQ(dc.GetPixel(x, y) == kBlue, y > x) << x << "," << y;
      }
    }
  }
}

// Ellipses a billion pixels across fill and stroke where their own equation puts them (pixels within
// half a pixel of an edge are left to rounding): the circle through the surface diagonally, filled,
// and one just touching its top, stroked 3 pixels wide inside its outline.
TEST(RasterCanvas, EllipsesFarBeyondTheSurfaceKeepTheirShape) {
  constexpr int W = 64, H = 48;
  struct Case {
    long double cx, cy, r;
    int pen;
  } cases[] = {
      {-700000000.0L, -700000000.0L, 989949530.0L, 0},
      {32.0L, 1000000010.0L, 1000000000.0L, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pen " << c.pen);
    KvRasterCanvas canvas(W, H);
    CDC dc(&canvas);
    dc.FillSolidRect(0, 0, W, H, kWhite);
    CBrush blue(kBlue);
    CPen red(PS_SOLID, c.pen, kRed);
    if (c.pen > 0) {
      dc.SelectObject(&red);
      dc.SelectStockObject(NULL_BRUSH);
    } else {
      dc.SelectStockObject(NULL_PEN);
      dc.SelectObject(&blue);
    }
    dc.Ellipse(static_cast<int>(c.cx - c.r), static_cast<int>(c.cy - c.r), static_cast<int>(c.cx + c.r),
               static_cast<int>(c.cy + c.r));
    int checked = 0, inked = 0;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const long double d = std::hypot(x + 0.5L - c.cx, y + 0.5L - c.cy);
        const COLORREF got = dc.GetPixel(x, y);
        if (c.pen == 0) {
          if (std::fabs(d - c.r) < 0.5L) continue;
          ++checked;
          inked += got == kBlue;
          EXPECT_EQ(got == kBlue, d < c.r) << x << "," << y;
        } else {
          if (std::fabs(d - c.r) < 0.5L || std::fabs(d - (c.r - c.pen)) < 0.5L) continue;
          ++checked;
          inked += got == kRed;
          EXPECT_EQ(got == kRed, d < c.r && d > c.r - c.pen) << x << "," << y;
        }
      }
    }
    EXPECT_GT(checked, W * H / 2);
    EXPECT_GT(inked, 0);
  }
}

// Copies that reach past either canvas's edges, for every raster operation, against the pixels
// worked out one by one from the canvases read before the copy (a source pixel outside its canvas
// reads as black).
TEST(RasterCanvas, BlitsClipToBothCanvasesForEveryOperation) {
  constexpr int W = 23, H = 17, SW = 19, SH = 13;
  std::uint32_t seed = 12345;
  auto fill = [&](CDC& dc, int w, int h) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        seed = seed * 1664525u + 1013904223u;
        dc.SetPixel(x, y, static_cast<COLORREF>(seed >> 8) & 0x00FFFFFFu);
      }
    }
  };
  auto read = [](CDC& dc, int w, int h) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixels.push_back(dc.GetPixel(x, y));
    }
    return pixels;
  };
  struct Place {
    int x, y, w, h, sx, sy;
  };
  const Place places[] = {
      {3, 2, 10, 8, 4, 1},      // inside both
      {-4, -3, 12, 9, 0, 0},    // off the destination's top left
      {15, 10, 20, 20, 2, 3},   // past the destination's bottom right
      {2, 1, 15, 10, -5, -2},   // from before the source's top left
      {0, 0, W, H, 6, 5},       // past the source's bottom right
      {-30, 0, 10, 5, 0, 0},    // wholly left of the destination
      {1, 1, 5, 5, SW + 2, 0},  // wholly right of the source
  };
  const DWORD rops[] = {SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, DSTINVERT, BLACKNESS, WHITENESS};
  for (const bool same : {false, true}) {
    for (const Place& p : places) {
      for (const DWORD rop : rops) {
        SCOPED_TRACE(testing::Message() << "same " << same << " at " << p.x << "," << p.y << " " << p.w << "x" << p.h
                                        << " from " << p.sx << "," << p.sy << " rop " << rop);
        KvRasterCanvas canvas(W, H), other(SW, SH);
        CDC dc(&canvas), src(&other);
        fill(dc, W, H);
        fill(src, SW, SH);
        // On one canvas the copy stays on its rows, which each read themselves before they change.
        CDC& from = same ? dc : src;
        const int fw = same ? W : SW, fh = same ? H : SH, sy = same ? p.y : p.sy;
        const std::vector<COLORREF> before = read(dc, W, H), source = read(from, fw, fh);
        ASSERT_TRUE(dc.BitBlt(p.x, p.y, p.w, p.h, &from, p.sx, sy, rop));
        const std::vector<COLORREF> after = read(dc, W, H);
        for (int y = 0; y < H; ++y) {
          for (int x = 0; x < W; ++x) {
            const COLORREF d = before[static_cast<size_t>(y * W + x)];
            COLORREF want = d;
            const int i = x - p.x, j = y - p.y;
            if (i >= 0 && i < p.w && j >= 0 && j < p.h) {
              const int u = p.sx + i, v = sy + j;
              const COLORREF s = u >= 0 && u < fw && v >= 0 && v < fh ? source[static_cast<size_t>(v * fw + u)] : 0;
              switch (rop) {
                case SRCCOPY:
                  want = s;
                  break;
                case SRCPAINT:
                  want = s | d;
                  break;
                case SRCAND:
                  want = s & d;
                  break;
                case SRCINVERT:
                  want = s ^ d;
                  break;
                case DSTINVERT:
                  want = ~d & 0x00FFFFFFu;
                  break;
                case BLACKNESS:
                  want = 0;
                  break;
                default:
                  want = 0x00FFFFFFu;
                  break;
              }
            }
            ASSERT_EQ(after[static_cast<size_t>(y * W + x)], want) << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(RasterCanvas, MixModesAndBlits) {
  // Each R2 code against its definition on one bit pattern.
  const std::uint32_t P = 0x00F0F0F0u & 0x00CC33AAu, D = 0x0055AA0Fu;
  const std::uint32_t want[16] = {0,     ~(D | P), D & ~P, ~P,     P & ~D, ~D,     D ^ P, ~(D & P),
                                  D & P, ~(D ^ P), D,      D | ~P, P,      P | ~D, D | P, 0xFFFFFFFFu};
  for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
    EXPECT_EQ(afx::ApplyRop2(rop, P, D), want[rop - 1] & 0x00FFFFFFu) << "rop " << rop;
  }
  KvRasterCanvas canvas(20, 10), other(20, 10);
  CDC dc(&canvas), src(&other);
  dc.FillSolidRect(0, 0, 20, 10, kWhite);
  src.FillSolidRect(0, 0, 20, 10, kRed);
  CPen green(PS_SOLID, 3, RGB(0, 255, 0));
  dc.SelectObject(&green);
  dc.SetROP2(R2_XORPEN);
  for (int pass = 0; pass < 2; ++pass) {
    dc.MoveTo(2, 5);
    dc.LineTo(17, 5);
  }
  for (int x = 0; x < 20; ++x) EXPECT_EQ(dc.GetPixel(x, 5), kWhite) << "xor twice restores, x=" << x;
  EXPECT_TRUE(dc.BitBlt(5, 0, 5, 10, &src, 0, 0, SRCCOPY));
  EXPECT_TRUE(dc.BitBlt(0, 0, 20, 10, nullptr, 0, 0, DSTINVERT));
  EXPECT_EQ(dc.GetPixel(6, 3), RGB(0, 255, 255));
  EXPECT_EQ(dc.GetPixel(1, 3), RGB(0, 0, 0));
  EXPECT_FALSE(dc.BitBlt(0, 0, 5, 5, nullptr, 0, 0, SRCCOPY));  // no source to read
}

TEST(RasterCanvas, TextAndPngRoundTrip) {
  KvRasterCanvas canvas(80, 24);
  CDC dc(&canvas);
  dc.FillSolidRect(0, 0, 80, 24, kWhite);
  dc.SetTextColor(kBlue);
  dc.SetBkMode(TRANSPARENT);
  const CString text(u"Tarvo");
  const CSize extent = dc.GetTextExtent(text);
  EXPECT_GT(extent.cx, 10);
  EXPECT_GT(extent.cy, 8);
  dc.TextOut(2, 2, text);
  int inked = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 80; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      if (c == kBlue) {
        ++inked;
        EXPECT_TRUE(x >= 2 && x < 2 + extent.cx + 2 && y >= 2 && y < 2 + extent.cy) << x << "," << y;
      } else {
        EXPECT_EQ(c, kWhite);
      }
    }
  }
  EXPECT_GT(inked, 20);

  const std::string path = (std::filesystem::temp_directory_path() / "kvafx_canvas_test.png").string();
  ASSERT_TRUE(canvas.WritePng(path));
  cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(back), 80);
  const unsigned char* data = cairo_image_surface_get_data(back);
  const int stride = cairo_image_surface_get_stride(back);
  int differ = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 80; ++x) {
      const unsigned char* p = data + y * stride + x * 4;
      differ += RGB(p[2], p[1], p[0]) != dc.GetPixel(x, y);
    }
  }
  EXPECT_EQ(differ, 0);
  cairo_surface_destroy(back);
  std::remove(path.c_str());
  EXPECT_FALSE(KvRasterCanvas(0, 5).IsValid());
  EXPECT_FALSE(KvRasterCanvas(5, 100000).IsValid());
}

#endif

}  // namespace
