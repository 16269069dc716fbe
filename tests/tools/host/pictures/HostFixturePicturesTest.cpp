// tarvo-host's pictures of small drawings made here with ezdxf, each showing one way a drawing could be
// drawn otherwise than its author drew it: where the ink lies is checked against the window the program
// prints and the picture's own size. Native builds, where ezdxf and the program run.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 400;

std::filesystem::path Scratch() {
  const std::filesystem::path dir = std::filesystem::path(KV_HOST_PICTURES_DIR) / "fixtures";
  std::filesystem::create_directories(dir);
  return dir;
}

//! Writes `file` from a new R2010 drawing built by the python lines `body` (over `doc` and `msp`).
void MakeDrawing(const std::filesystem::path& file, const std::string& body) {
  const std::filesystem::path script = file.string() + ".py";
  std::ofstream(script) << "import ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n"
                        << body << "\ndoc.saveas(r'''" << file.string() << "''')\n";
  std::string output;
  ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 '" + script.string() + "'", output), 0) << output;
}

//! A picture: its pixels as RGB and the window in drawing units the program printed.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  double window[4] = {};

  double Px(double x) const { return (x - window[0]) / (window[2] - window[0]) * width; }
  double Py(double y) const { return (window[3] - y) / (window[3] - window[1]) * height; }
  //! Drawing units per pixel.
  double PerPixel() const { return (window[2] - window[0]) / width; }
};

bool ReadPng(const std::filesystem::path& file, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

//! Renders `drawing` (its model space, or the layout named) into `picture` through the program; false
//! (with the reason in `output`) when it fails.
bool Render(const std::filesystem::path& drawing, Picture& picture, std::string& output,
            const std::string& background = "white", const std::string& layout = "") {
  const std::filesystem::path png = drawing.string() + ".png";
  std::error_code ignored;
  std::filesystem::remove(png, ignored);
  const int status =
      kvtest::RunCommand(std::string(KV_HOST_PROGRAM) + " render '" + drawing.string() + "' -o '" + png.string() +
                             "' --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --background '" +
                             background + "'" + (layout.empty() ? std::string() : " --layout '" + layout + "'"),
                         output);
  const size_t at = output.find("window: ");
  if (status != 0 || at == std::string::npos) {
    return false;
  }
  std::istringstream(output.substr(at + 8)) >> picture.window[0] >> picture.window[1] >> picture.window[2] >>
      picture.window[3];
  return ReadPng(png, picture);
}

//! The box of the pixels that `is` picks; `any` false when none does.
struct InkBox {
  bool any = false;
  int left = 0, top = 0, right = 0, bottom = 0;
};

using Colour = std::function<bool(int r, int g, int b)>;

bool Red(int r, int g, int b) { return r > 160 && g < 110 && b < 110; }
bool Blue(int r, int g, int b) { return b > 160 && r < 110 && g < 110; }

InkBox InkOf(const Picture& picture, const Colour& is) {
  InkBox box;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
      if (!is(p[0], p[1], p[2])) {
        continue;
      }
      box = box.any ? InkBox{true, std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                             std::max(box.bottom, y)}
                    : InkBox{true, x, y, x, y};
    }
  }
  return box;
}

}  // namespace

// Two points in the plus figure, red, inside a black frame that sets the window. A negative size is that
// percentage of the view's height, zero five percent of it (both in pixels, whatever the drawing's
// units), a positive one drawing units; before, a relative size drew that many drawing units.
TEST(HostFixturePicturesTest, PointsTakeTheirSizeRelativeToTheViewOrInDrawingUnits) {
  struct Case {
    const char* name;
    double pdsize;
    double armPixels;  // 0: the size in drawing units
  };
  const Case cases[] = {{"minus10", -10.0, 0.10 * kHeight}, {"zero", 0.0, 0.05 * kHeight}, {"plus15", 15.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = Scratch() / (std::string("points_") + c.name + ".dxf");
    MakeDrawing(file, "doc.header['$PDMODE'] = 2\ndoc.header['$PDSIZE'] = " + std::to_string(c.pdsize) +
                          "\nmsp.add_lwpolyline([(-100, -50), (200, -50), (200, 100), (-100, 100)], close=True)\n"
                          "msp.add_point((0, 0), dxfattribs={'color': 1})\n"
                          "msp.add_point((100, 50), dxfattribs={'color': 1})\n");
    Picture picture;
    std::string output;
    ASSERT_TRUE(Render(file, picture, output)) << output;
    const double arm = c.armPixels > 0.0 ? c.armPixels : c.pdsize / picture.PerPixel();
    const InkBox red = InkOf(picture, Red);
    ASSERT_TRUE(red.any);
    EXPECT_NEAR(red.left, picture.Px(0) - arm, 2.5);
    EXPECT_NEAR(red.right, picture.Px(100) + arm, 2.5);
    EXPECT_NEAR(red.top, picture.Py(50) - arm, 2.5);
    EXPECT_NEAR(red.bottom, picture.Py(0) + arm, 2.5);
  }
}

// A construction line (red, along the diagonal) and a ray (blue, to the left) through the middle of a
// small frame run to the picture's edges; before, they were stubs two drawing units long.
TEST(HostFixturePicturesTest, ConstructionLinesAndRaysCrossThePicture) {
  const std::filesystem::path file = Scratch() / "xlines.dxf";
  MakeDrawing(file,
              "msp.add_lwpolyline([(0, 0), (100, 0), (100, 50), (0, 50)], close=True)\n"
              "msp.add_xline((50, 25), (1, 1), dxfattribs={'color': 1})\n"
              "msp.add_ray((50, 25), (-1, 0), dxfattribs={'color': 5})\n");
  Picture picture;
  std::string output;
  ASSERT_TRUE(Render(file, picture, output)) << output;
  // The frame sets the window: the unbounded lines add nothing to it.
  EXPECT_NEAR(picture.Px(0), kWidth * 0.03, 2.0);
  const InkBox red = InkOf(picture, Red), blue = InkOf(picture, Blue);
  ASSERT_TRUE(red.any);
  ASSERT_TRUE(blue.any);
  // Slope 1 through the middle leaves by the top and the bottom edges.
  EXPECT_LE(red.top, 1);
  EXPECT_GE(red.bottom, kHeight - 2);
  EXPECT_NEAR(red.left, picture.Px(50) - kHeight / 2.0, 3.0);
  EXPECT_NEAR(red.right, picture.Px(50) + kHeight / 2.0, 3.0);
  // The ray runs from its base to the left edge, and only there.
  EXPECT_LE(blue.left, 1);
  EXPECT_NEAR(blue.right, picture.Px(50), 2.0);
  EXPECT_NEAR((blue.top + blue.bottom) / 2.0, picture.Py(25), 1.5);
}

// A wipeout (framed) laid over red strokes: inside it the background shows, whatever the background,
// and its frame is drawn; beside it the strokes stay. Before, it was filled with its own colour.
TEST(HostFixturePicturesTest, AWipeoutMasksWithTheBackground) {
  const std::filesystem::path file = Scratch() / "wipeout.dxf";
  MakeDrawing(file,
              "doc.set_wipeout_variables(frame=1)\n"
              "for i in range(11):\n"
              "    msp.add_line((0, i * 5), (100, i * 5), dxfattribs={'color': 1})\n"
              "msp.add_wipeout([(30, 10), (70, 10), (70, 40), (30, 40)])\n");
  struct Case {
    const char* background;
    int grey;
  };
  for (const Case& c : {Case{"white", 255}, Case{"#808080", 128}, Case{"black", 0}}) {
    SCOPED_TRACE(c.background);
    Picture picture;
    std::string output;
    ASSERT_TRUE(Render(file, picture, output, c.background)) << output;
    auto isBackground = [&](int r, int g, int b) {
      return std::abs(r - c.grey) < 8 && std::abs(g - c.grey) < 8 && std::abs(b - c.grey) < 8;
    };
    int inside = 0, background = 0;
    for (int y = static_cast<int>(picture.Py(40)) + 3; y <= static_cast<int>(picture.Py(10)) - 3; ++y) {
      for (int x = static_cast<int>(picture.Px(30)) + 3; x <= static_cast<int>(picture.Px(70)) - 3; ++x) {
        const std::uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
        ++inside;
        background += isBackground(p[0], p[1], p[2]) ? 1 : 0;
      }
    }
    ASSERT_GT(inside, 1000);
    EXPECT_EQ(background, inside);
    // The strokes show left and right of the wipeout, and its frame is not the background.
    const InkBox red = InkOf(picture, Red);
    EXPECT_NEAR(red.left, picture.Px(0), 2.0);
    EXPECT_NEAR(red.right, picture.Px(100), 2.0);
    const int frameY = static_cast<int>(std::lround(picture.Py(25)));
    const int frameX = static_cast<int>(std::lround(picture.Px(30)));
    bool frameInk = false;
    for (int x = frameX - 1; x <= frameX + 1; ++x) {
      const std::uint8_t* p = &picture.rgb[(static_cast<size_t>(frameY) * picture.width + x) * 3];
      frameInk = frameInk || !isBackground(p[0], p[1], p[2]);
    }
    EXPECT_TRUE(frameInk);
  }
}

// What the program says of a picture it cannot write and of a folder given as the drawing.
TEST(HostFixturePicturesTest, APictureOfAnUnknownKindAndAFolderAreRefusedWithTheirReason) {
  const std::filesystem::path folder = Scratch() / "a_folder.dxf";
  std::filesystem::create_directories(folder);
  const std::filesystem::path unknown = Scratch() / "sample.gif";
  std::error_code ignored;
  std::filesystem::remove(unknown, ignored);
  std::string output;
  const int unknownStatus =
      kvtest::RunCommand(std::string(KV_HOST_PROGRAM) + " render -o '" + unknown.string() + "'", output);
  EXPECT_TRUE(WIFEXITED(unknownStatus) && WEXITSTATUS(unknownStatus) == 2) << output;
  EXPECT_NE(output.find("sample.gif: render writes .png, .bmp, .jpg, .pdf and .dwf files"), std::string::npos)
      << output;
  EXPECT_FALSE(std::filesystem::exists(unknown));
  output.clear();
  const int folderStatus = kvtest::RunCommand(
      std::string(KV_HOST_PROGRAM) + " render '" + folder.string() + "' -o '" + (Scratch() / "f.png").string() + "'",
      output);
  EXPECT_TRUE(WIFEXITED(folderStatus) && WEXITSTATUS(folderStatus) == 1) << output;
  EXPECT_NE(output.find("a_folder.dxf: a folder, not a drawing file"), std::string::npos) << output;
}

namespace {

bool Green(int r, int g, int b) { return g > 160 && r < 110 && b < 110; }
bool Magenta(int r, int g, int b) { return r > 160 && b > 160 && g < 110; }
bool Cyan(int r, int g, int b) { return g > 160 && b > 160 && r < 110; }

//! The rows of ink that `is` picks, grouped into bands (lines of text) apart by more than two empty
//! rows: each band's box.
std::vector<InkBox> InkBands(const Picture& picture, const Colour& is) {
  std::vector<InkBox> bands;
  int lastRow = -10;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
      if (!is(p[0], p[1], p[2])) {
        continue;
      }
      if (y - lastRow > 3 || bands.empty()) {
        bands.push_back(InkBox{true, x, y, x, y});
      }
      InkBox& b = bands.back();
      b = InkBox{true, std::min(b.left, x), b.top, std::max(b.right, x), y};
      lastRow = y;
    }
  }
  return bands;
}

//! The widest run of columns without `is` ink between the leftmost and the rightmost ink.
int WidestGap(const Picture& picture, const Colour& is) {
  std::vector<bool> inked(static_cast<size_t>(picture.width), false);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
      inked[static_cast<size_t>(x)] = inked[static_cast<size_t>(x)] || is(p[0], p[1], p[2]);
    }
  }
  int widest = 0, run = 0;
  bool seen = false;
  for (int x = 0; x < picture.width; ++x) {
    if (inked[static_cast<size_t>(x)]) {
      widest = seen ? std::max(widest, run) : widest;
      seen = true;
      run = 0;
    } else {
      ++run;
    }
  }
  return widest;
}

}  // namespace

// Multi-line texts 8 units high in a frame that sets the window. Red: four spaces between two words
// leave a gap wider than 1.5 letter heights (spaces had no width). Blue: three words of four M's in a
// width that holds one word, not two, for any reasonable font: three lines of one whole word each, as
// wide as each other (words broke between letters). Green, magenta and cyan: right-aligned, centred and
// justified paragraphs in a column 90 units wide from x = 100: right edges at 190, centres at 145, the
// justified first line from 100 to 190 (all came out left-aligned). Letters may stand off their box by
// their side bearings: 0.2 of the letter height.
TEST(HostFixturePicturesTest, MultiLineTextsKeepSpacesWrapWordsAndAlignParagraphs) {
  const std::filesystem::path file = Scratch() / "mtext_layout.dxf";
  MakeDrawing(file,
              "msp.add_lwpolyline([(0, 0), (200, 0), (200, 125), (0, 125)], close=True)\n"
              "def mtext(text, x, y, colour, width=None):\n"
              "    attribs = {'char_height': 8, 'insert': (x, y), 'attachment_point': 1, 'color': colour,"
              " 'style': 'Standard'}\n"
              "    if width:\n"
              "        attribs['width'] = width\n"
              "    msp.add_mtext(text, dxfattribs=attribs)\n"
              "mtext('MM    MM', 5, 120, 1)\n"
              "mtext('MMMM MMMM MMMM', 5, 100, 5, 50)\n"
              "mtext('\\\\pxqr;MM\\\\PMMMM', 100, 120, 3, 90)\n"
              "mtext('\\\\pxqc;MM\\\\PMMMM', 100, 85, 6, 90)\n"
              "mtext('\\\\pxqj;MM MM MM MM MM MM MM', 100, 45, 4, 90)\n");
  Picture picture;
  std::string output;
  ASSERT_TRUE(Render(file, picture, output)) << output;
  const double h = 8.0 / picture.PerPixel(), slack = 0.2 * h + 1.0;

  EXPECT_GT(WidestGap(picture, Red), 1.5 * h);

  const std::vector<InkBox> words = InkBands(picture, Blue);
  ASSERT_EQ(words.size(), 3u);
  for (const InkBox& line : words) {
    EXPECT_NEAR(line.left, words[0].left, 2.0);
    EXPECT_NEAR(line.right, words[0].right, 2.0);
    EXPECT_LT(line.right - line.left, 50.0 / picture.PerPixel());
  }

  const std::vector<InkBox> right = InkBands(picture, Green), centred = InkBands(picture, Magenta),
                            justified = InkBands(picture, Cyan);
  ASSERT_EQ(right.size(), 2u);
  ASSERT_EQ(centred.size(), 2u);
  ASSERT_GE(justified.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(right[k].right, picture.Px(190), slack);
    EXPECT_NEAR((centred[k].left + centred[k].right) / 2.0, picture.Px(145), slack);
  }
  EXPECT_GT(right[0].left, right[1].left + h);
  EXPECT_NEAR(justified[0].left, picture.Px(100), slack);
  EXPECT_NEAR(justified[0].right, picture.Px(190), slack);
  EXPECT_LT(justified.back().right, picture.Px(190) - h);
}

namespace {

//! Where the ink that `is` picks lies along the run from `from` to `to` (in drawing units from `from`)
//! and across it (positive to its left).
struct Span {
  double alongMin = 1e300, alongMax = -1e300, acrossMin = 1e300, acrossMax = -1e300;
};

Span SpanAlong(const Picture& picture, const Colour& is, double x0, double y0, double x1, double y1) {
  const double length = std::hypot(x1 - x0, y1 - y0), ux = (x1 - x0) / length, uy = (y1 - y0) / length;
  Span span;
  for (int py = 0; py < picture.height; ++py) {
    for (int px = 0; px < picture.width; ++px) {
      const std::uint8_t* p = &picture.rgb[(static_cast<size_t>(py) * picture.width + px) * 3];
      if (!is(p[0], p[1], p[2])) {
        continue;
      }
      const double x = picture.window[0] + (px + 0.5) * picture.PerPixel() - x0;
      const double y = picture.window[3] - (py + 0.5) * picture.PerPixel() - y0;
      const double along = x * ux + y * uy, across = -x * uy + y * ux;
      span = Span{std::min(span.alongMin, along), std::max(span.alongMax, along), std::min(span.acrossMin, across),
                  std::max(span.acrossMax, across)};
    }
  }
  return span;
}

}  // namespace

// An aligned text (red) and a fit text (blue) between two points on slopes, as ezdxf writes them: with
// no rotation, which the reader works out. Both run from the first point to the second and stand on
// the run; the fit text keeps its height of 5, the aligned one grows to fill the run. Before, both were
// drawn level at the first point, as the file stored them.
TEST(HostFixturePicturesTest, AlignedAndFitTextsRunBetweenTheirPoints) {
  const std::filesystem::path file = Scratch() / "text_fit.dxf";
  MakeDrawing(file,
              "from ezdxf.enums import TextEntityAlignment as A\n"
              "msp.add_lwpolyline([(-10, -90), (120, -90), (120, 70), (-10, 70)], close=True)\n"
              "msp.add_text('ALIGNED', dxfattribs={'height': 5, 'color': 1}).set_placement((0, 0), (100, 50),"
              " align=A.ALIGNED)\n"
              "msp.add_text('FIT', dxfattribs={'height': 5, 'color': 5}).set_placement((0, -20), (100, -70),"
              " align=A.FIT)\n");
  Picture picture;
  std::string output;
  ASSERT_TRUE(Render(file, picture, output)) << output;
  struct Case {
    const char* name;
    const Colour is;
    double x0, y0, x1, y1;
    bool fit;
  };
  const Case cases[] = {{"aligned", Red, 0, 0, 100, 50, false}, {"fit", Blue, 0, -20, 100, -70, true}};
  const double pixel = picture.PerPixel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double length = std::hypot(c.x1 - c.x0, c.y1 - c.y0);
    const Span span = SpanAlong(picture, c.is, c.x0, c.y0, c.x1, c.y1);
    ASSERT_LT(span.alongMin, span.alongMax);
    EXPECT_GT(span.alongMin, -2.0 * pixel);
    EXPECT_LT(span.alongMax, length + 2.0 * pixel);
    // Side bearings, stretched with the letters, keep the ink off the points' ends.
    EXPECT_GT(span.alongMax - span.alongMin, 0.8 * length);
    EXPECT_GT(span.acrossMin, -2.0 * pixel);
    if (c.fit) {
      EXPECT_NEAR(span.acrossMax, 5.0, 2.0 * pixel);
    } else {
      EXPECT_GT(span.acrossMax, 5.0 * 1.5);
    }
  }
}

// A block of one red square inserted as 3 rows of 4 columns, turned by 30 degrees: every copy is drawn
// where the rotated axes put it (the square's centre at column c, row r), and nowhere else. Before,
// only the first copy was drawn.
TEST(HostFixturePicturesTest, AnInsertWithRowsAndColumnsDrawsEveryCopy) {
  const std::filesystem::path file = Scratch() / "minsert.dxf";
  MakeDrawing(file,
              "block = doc.blocks.new('SQ')\n"
              "block.add_lwpolyline([(0, 0), (4, 0), (4, 4), (0, 4)], close=True, dxfattribs={'color': 1})\n"
              "msp.add_lwpolyline([(-30, -10), (60, -10), (60, 60), (-30, 60)], close=True)\n"
              "insert = msp.add_blockref('SQ', (10, 5), dxfattribs={'rotation': 30})\n"
              "insert.grid(size=(3, 4), spacing=(12, 15))\n");
  Picture picture;
  std::string output;
  ASSERT_TRUE(Render(file, picture, output)) << output;
  const double turn = 30.0 * 3.14159265358979323846 / 180.0, c = std::cos(turn), s = std::sin(turn);
  int found = 0;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) {
      SCOPED_TRACE(testing::Message() << row << "," << column);
      // The square's centre (2, 2) in block units, moved by the column and row steps, turned, placed.
      const double u = 2.0 + column * 15.0, v = 2.0 + row * 12.0;
      const double x = 10.0 + u * c - v * s, y = 5.0 + u * s + v * c;
      // The square's outline crosses the row of pixels through its centre 2 units either side.
      const int py = static_cast<int>(std::lround(picture.Py(y)));
      int left = -1, right = -1;
      for (int px = static_cast<int>(picture.Px(x - 4.0)); px <= static_cast<int>(picture.Px(x + 4.0)); ++px) {
        const std::uint8_t* p = &picture.rgb[(static_cast<size_t>(py) * picture.width + px) * 3];
        if (Red(p[0], p[1], p[2])) {
          left = left < 0 ? px : left;
          right = px;
        }
      }
      ASSERT_GE(left, 0);
      // The turned square's edges cross the centre's row 2 / cos(30) units either side of it.
      EXPECT_NEAR(left, picture.Px(x - 2.0 / c), 2.0);
      EXPECT_NEAR(right, picture.Px(x + 2.0 / c), 2.0);
      ++found;
    }
  }
  EXPECT_EQ(found, 12);
  // No copy elsewhere: the red ink's box is the box of the twelve squares' corners.
  double box[4] = {1e300, 1e300, -1e300, -1e300};
  for (double u : {0.0, 49.0}) {
    for (double v : {0.0, 28.0}) {
      const double x = 10.0 + u * c - v * s, y = 5.0 + u * s + v * c;
      box[0] = std::min(box[0], x), box[1] = std::min(box[1], y), box[2] = std::max(box[2], x);
      box[3] = std::max(box[3], y);
    }
  }
  const InkBox red = InkOf(picture, Red);
  EXPECT_NEAR(red.left, picture.Px(box[0]), 2.0);
  EXPECT_NEAR(red.right, picture.Px(box[2]), 2.0);
  EXPECT_NEAR(red.top, picture.Py(box[3]), 2.0);
  EXPECT_NEAR(red.bottom, picture.Py(box[1]), 2.0);
}

// A red hatch of slanted lines 449 units apart over a square 10 units wide that none of them crosses,
// beside a black frame: the square stays the background, as the pattern leaves it. Before, it was
// filled solid.
TEST(HostFixturePicturesTest, APatternTooCoarseForItsAreaLeavesItEmpty) {
  const std::filesystem::path file = Scratch() / "coarse_hatch.dxf";
  MakeDrawing(file,
              "msp.add_lwpolyline([(90, 140), (120, 140), (120, 170), (90, 170)], close=True)\n"
              "hatch = msp.add_hatch(color=1)\n"
              "hatch.set_pattern_fill('ANSI31', scale=100)\n"
              "hatch.paths.add_polyline_path([(100, 150), (110, 150), (110, 160), (100, 160)])\n");
  Picture picture;
  std::string output;
  ASSERT_TRUE(Render(file, picture, output)) << output;
  EXPECT_FALSE(InkOf(picture, Red).any);
  // The frame is drawn: the picture is not empty.
  EXPECT_TRUE(InkOf(picture, [](int r, int g, int b) { return r < 80 && g < 80 && b < 80; }).any);
}

// Entities whose extrusion is -Z give their points in a system whose x runs to the world's -x: a red
// circle at (10, 5) lies at world (-10, 5), a blue arc of 0 to 90 degrees about (10, -10) is the
// quarter left of and above (-10, -10), a green text at (15, 15) runs leftwards from (-15, 15) and a
// magenta 2D polyline (0, 0), (5, 0), (5, 5) spans world x -5 to 0. Before, circles, arcs and texts
// stood at their points taken as world points.
TEST(HostFixturePicturesTest, EntitiesWithAnotherExtrusionStandWhereTheirSystemPutsThem) {
  const std::filesystem::path file = Scratch() / "ocs.dxf";
  MakeDrawing(file,
              "down = {'extrusion': (0, 0, -1)}\n"
              "msp.add_lwpolyline([(-30, -30), (30, -30), (30, 30), (-30, 30)], close=True)\n"
              "msp.add_circle((10, 5), 3, dxfattribs=dict(down, color=1))\n"
              "msp.add_arc((10, -10), 4, 0, 90, dxfattribs=dict(down, color=5))\n"
              "msp.add_text('TT', dxfattribs=dict(down, insert=(15, 15), height=4, color=3))\n"
              "msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], dxfattribs=dict(down, color=6))\n");
  Picture picture;
  std::string output;
  ASSERT_TRUE(Render(file, picture, output)) << output;
  struct Case {
    const char* name;
    Colour is;
    double left, bottom, right, top;  // the ink's box in world units
  };
  const Case cases[] = {
      {"circle", Red, -13, 2, -7, 8}, {"arc", Blue, -14, -10, -10, -6}, {"polyline", Magenta, -5, 0, 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InkBox box = InkOf(picture, c.is);
    ASSERT_TRUE(box.any);
    EXPECT_NEAR(box.left, picture.Px(c.left), 2.0);
    EXPECT_NEAR(box.right, picture.Px(c.right), 2.0);
    EXPECT_NEAR(box.top, picture.Py(c.top), 2.0);
    EXPECT_NEAR(box.bottom, picture.Py(c.bottom), 2.0);
  }
  // The text reads leftwards from its point, on its baseline: its ink ends at the point (less a side
  // bearing) and stands above it.
  const InkBox text = InkOf(picture, Green);
  ASSERT_TRUE(text.any);
  EXPECT_LE(text.right, picture.Px(-15) + 2.0);
  EXPECT_GT(text.right, picture.Px(-15 - 0.2 * 4) - 2.0);
  EXPECT_LT(text.left, picture.Px(-15 - 4.0));
  EXPECT_NEAR(text.bottom, picture.Py(15), 2.0);
}

// A leader whose path is a spline (red, no arrowhead) through (0, 0), (40, 30) and (100, 30): its ink
// passes through the three vertices and follows the curve ezdxf makes of the same record (flattened by
// ezdxf to 0.01 units) both ways. The record keeps no end tangents and each program estimates its own,
// so the two curves part by up to 7 pixels (1.3 units) between the vertices: 8 are allowed, where the
// straight path lies 15 pixels off. The curve rises above the last two vertices, where the straight
// path would not. Before, the spline path was left out and nothing was drawn.
TEST(HostFixturePicturesTest, ASplineLeaderDrawsTheCurveThroughItsVertices) {
  const std::filesystem::path file = Scratch() / "spline_leader.dxf";
  const std::filesystem::path points = Scratch() / "spline_leader.txt";
  MakeDrawing(file,
              "msp.add_lwpolyline([(-10, -10), (110, -10), (110, 50), (-10, 50)], close=True)\n"
              "leader = msp.add_leader([(0, 0), (40, 30), (100, 30)],"
              " dxfattribs={'path_type': 1, 'has_arrowhead': 0, 'color': 1})\n"
              "curve = [e for e in leader.virtual_entities() if e.dxftype() == 'SPLINE'][0]\n"
              "with open(r'''" +
                  points.string() +
                  "''', 'w') as out:\n"
                  "    for p in curve.construction_tool().flattening(0.01):\n"
                  "        out.write(f'{p.x} {p.y}\\n')\n");
  std::vector<std::pair<double, double>> curve;
  std::ifstream in(points);
  for (double x = 0, y = 0; in >> x >> y;) {
    curve.emplace_back(x, y);
  }
  ASSERT_GT(curve.size(), 10u);
  Picture picture;
  std::string output;
  ASSERT_TRUE(Render(file, picture, output)) << output;
  // Pixel distance from (px, py) to the flattened curve.
  auto distance = [&](double px, double py) {
    double best = 1e300;
    for (size_t i = 0; i + 1 < curve.size(); ++i) {
      const double ax = picture.Px(curve[i].first), ay = picture.Py(curve[i].second);
      const double bx = picture.Px(curve[i + 1].first), by = picture.Py(curve[i + 1].second);
      const double dx = bx - ax, dy = by - ay, length = dx * dx + dy * dy;
      const double t = length > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length, 0.0, 1.0) : 0.0;
      best = std::min(best, std::hypot(px - ax - t * dx, py - ay - t * dy));
    }
    return best;
  };
  constexpr double kApart = 8.0;
  int ink = 0, far = 0;
  double worst = 0;
  std::vector<bool> inked(picture.rgb.size() / 3, false);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
      if (Red(p[0], p[1], p[2])) {
        inked[static_cast<size_t>(y) * picture.width + x] = true;
        ++ink;
        far += distance(x + 0.5, y + 0.5) > kApart ? 1 : 0;
        worst = std::max(worst, distance(x + 0.5, y + 0.5));
      }
    }
  }
  ASSERT_GT(ink, 100);
  EXPECT_EQ(far, 0) << "farthest: " << worst << " pixels";
  // Whether our ink lies within `reach` pixels of world (x, y).
  auto inkNear = [&](double x, double y, int reach) {
    const int px = static_cast<int>(picture.Px(x)), py = static_cast<int>(picture.Py(y));
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        const int qx = px + dx, qy = py + dy;
        if (qx >= 0 && qy >= 0 && qx < picture.width && qy < picture.height &&
            inked[static_cast<size_t>(qy) * picture.width + qx]) {
          return true;
        }
      }
    }
    return false;
  };
  int missed = 0;
  for (const auto& [x, y] : curve) {
    missed += inkNear(x, y, static_cast<int>(kApart)) ? 0 : 1;
  }
  EXPECT_EQ(missed, 0);
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{40.0, 30.0}, std::pair{100.0, 30.0}}) {
    EXPECT_TRUE(inkNear(x, y, 2)) << x << "," << y;
  }
  EXPECT_LT(InkOf(picture, Red).top, picture.Py(30.0) - 3.0);
}

namespace {

//! Writes `file`: a block of a black square 10 wide with a red line across its middle, inserted at
//! (20, 10), (50, 10) and (35, 10) inside a blue frame, each reference clipped by a spatial filter with
//! the world boundary given (two points: a rectangle), the last one inverted (group 290, as the kit
//! writes it), clip frames off. ezdxf has no spatial filter class, so the filters are written as
//! records and given their type and fields afterwards.
void MakeClippedDrawing(const std::filesystem::path& file) {
  const std::filesystem::path script = file.string() + ".py";
  std::ofstream(script)
      << "import ezdxf\n"
         "doc = ezdxf.new('R2010')\n"
         "msp = doc.modelspace()\n"
         "doc.header['$XCLIPFRAME'] = 0\n"
         "block = doc.blocks.new('CROSS')\n"
         "block.add_lwpolyline([(0, 0), (10, 0), (10, 10), (0, 10)], close=True)\n"
         "block.add_line((0, 5), (10, 5), dxfattribs={'color': 1})\n"
         "msp.add_lwpolyline([(10, 0), (70, 0), (70, 30), (10, 30)], close=True, dxfattribs={'color': 5})\n"
         "filters = {}\n"
         "for x, boundary in ((20, [(22, 8), (26, 22)]), (50, [(50, 8), (60, 8), (55, 22)]), (35, [(37, 12), (41, "
         "18)])):\n"
         "    insert = msp.add_blockref('CROSS', (x, 10))\n"
         "    xdict = insert.new_extension_dict().dictionary\n"
         "    filters[xdict.add_new_dict('ACAD_FILTER').add_xrecord('SPATIAL').dxf.handle] = (x, boundary)\n"
         "path = r'''"
      << file.string()
      << "'''\n"
         "doc.saveas(path)\n"
         "text = open(path).read()\n"
         "for handle, (x, boundary) in filters.items():\n"
         "    start = text.index('XRECORD\\n  5\\n%s\\n' % handle)\n"
         "    body = text.index('100\\nAcDbXrecord\\n', start)\n"
         "    end = text.index('\\n  0\\n', body) + 1\n"
         "    tags = ['100', 'AcDbFilter', '100', 'AcDbSpatialFilter', ' 70', str(len(boundary))]\n"
         "    for px, py in boundary:\n"
         "        tags += [' 10', repr(float(px)), ' 20', repr(float(py))]\n"
         "    tags += ['210', '0.0', '220', '0.0', '230', '1.0', ' 11', '0.0', ' 21', '0.0', ' 31', '0.0',"
         " ' 71', '1', ' 72', '0', ' 73', '0']\n"
         "    # The world to the block (the reference's inverse), then the boundary's system (the world).\n"
         "    for value in (1, 0, 0, -x, 0, 1, 0, -10, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0):\n"
         "        tags += [' 40', repr(float(value))]\n"
         "    tags += [' 290', '1'] if x == 35 else []\n"
         "    text = text[:start] + 'SPATIAL_FILTER' + text[start + 7:body] + '\\n'.join(tags) + '\\n' + text[end:]\n"
         "open(path, 'w').write(text)\n"
         "ezdxf.readfile(path)\n";
  std::string output;
  ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 '" + script.string() + "'", output), 0) << output;
}

//! The first and last column of `is` ink on the row through world y, between world x0 and x1.
std::pair<int, int> InkRunOnRow(const Picture& picture, const Colour& is, double y, double x0, double x1) {
  const int py = static_cast<int>(picture.Py(y));
  int first = -1, last = -1;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int px = static_cast<int>(picture.Px(x0)); px <= static_cast<int>(picture.Px(x1)); ++px) {
      const std::uint8_t* p = &picture.rgb[(static_cast<size_t>(py + dy) * picture.width + px) * 3];
      if (is(p[0], p[1], p[2])) {
        first = first < 0 ? px : std::min(first, px);
        last = std::max(last, px);
      }
    }
  }
  return {first, last};
}

}  // namespace

// The clipped references keep only what lies inside their boundaries: the red line (world y = 15) of the
// reference clipped by the rectangle from x = 22 to 26 runs from 22 to 26, and that of the reference
// clipped by the triangle (50, 8), (60, 8), (55, 22) runs between the triangle's sides, 52.5 to 57.5;
// the squares' sides (x = 20, 30, 50, 60) lie outside both and leave no ink. The reference clipped by
// the inverted rectangle (37, 12)-(41, 18) keeps all but that: its sides (x = 35, 45) and its line from
// 35 to 37 and from 41 to 45. Before, the references were drawn whole.
TEST(HostFixturePicturesTest, ClippedReferencesAreCutAtTheirBoundaries) {
  const std::filesystem::path file = Scratch() / "clipped.dxf";
  MakeClippedDrawing(file);
  Picture picture;
  std::string output;
  ASSERT_TRUE(Render(file, picture, output)) << output;
  struct Case {
    const char* name;
    double from, to;     // the block's extent in world x
    double left, right;  // where the clip leaves the red line
  };
  const Case cases[] = {{"rectangle", 20, 30, 22, 26}, {"triangle", 50, 60, 52.5, 57.5}};
  auto black = [](int r, int g, int b) { return r < 80 && g < 80 && b < 80; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [first, last] = InkRunOnRow(picture, Red, 15.0, c.from - 2, c.to + 2);
    ASSERT_GE(first, 0);
    EXPECT_NEAR(first, picture.Px(c.left), 2.0);
    EXPECT_NEAR(last, picture.Px(c.right), 2.0);
    // The squares' sides: no ink on the rows between their top and bottom edges.
    for (double y : {12.0, 18.0}) {
      EXPECT_EQ(InkRunOnRow(picture, black, y, c.from - 1, c.from + 1).first, -1) << y;
      EXPECT_EQ(InkRunOnRow(picture, black, y, c.to - 1, c.to + 1).first, -1) << y;
    }
  }
  // The inverted clip: the line on both sides of the rectangle, nothing inside it, the sides kept.
  const auto [outerLeft, innerLeft] = InkRunOnRow(picture, Red, 15.0, 34, 38);
  const auto [innerRight, outerRight] = InkRunOnRow(picture, Red, 15.0, 40, 46);
  EXPECT_NEAR(outerLeft, picture.Px(35), 2.0);
  EXPECT_NEAR(innerLeft, picture.Px(37), 2.0);
  EXPECT_NEAR(innerRight, picture.Px(41), 2.0);
  EXPECT_NEAR(outerRight, picture.Px(45), 2.0);
  EXPECT_EQ(InkRunOnRow(picture, Red, 15.0, 37.5, 40.5).first, -1);
  for (double x : {35.0, 45.0}) {
    EXPECT_GE(InkRunOnRow(picture, black, 12.0, x - 1, x + 1).first, 0) << x;
  }
  // The top and bottom edges of the triangle's square are cut too: y = 10 crosses it from 50.71 to 59.29.
  const auto [first, last] = InkRunOnRow(picture, black, 10.0, 48, 62);
  ASSERT_GE(first, 0);
  EXPECT_NEAR(first, picture.Px(50.0 + 5.0 * 2.0 / 14.0), 2.0);
  EXPECT_NEAR(last, picture.Px(60.0 - 5.0 * 2.0 / 14.0), 2.0);
}

// A paper layout with two viewports onto a model of a red line along the x axis from -100 to 100, a blue
// circle of radius 5 at the origin and a green one at (60, 0), inside a black frame on the sheet. Each
// viewport shows its view centre at its own centre, scaled by its height over the view's height, and
// nothing of the model outside its outline: the first (centre (60, 80), 60 x 40, view (0, 0) 20 high:
// twice the size) holds the blue circle, the red line from x = 30 to 90 and not the green circle, which
// would fall at x = 180; the second (centre (150, 40), 40 x 30, view (60, 0) 30 high: the model's size)
// holds the green circle and the line from 130 to 170.
TEST(HostFixturePicturesTest, ALayoutShowsTheModelThroughItsViewportsCutAtTheirOutlines) {
  const std::filesystem::path file = Scratch() / "viewports.dxf";
  MakeDrawing(file,
              "msp.add_line((-100, 0), (100, 0), dxfattribs={'color': 1})\n"
              "msp.add_circle((0, 0), 5, dxfattribs={'color': 5})\n"
              "msp.add_circle((60, 0), 5, dxfattribs={'color': 3})\n"
              "layout = doc.layout('Layout1')\n"
              "layout.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n"
              "layout.add_lwpolyline([(0, 0), (200, 0), (200, 150), (0, 150)], close=True)\n"
              "layout.add_viewport(center=(60, 80), size=(60, 40), view_center_point=(0, 0), view_height=20)\n"
              "layout.add_viewport(center=(150, 40), size=(40, 30), view_center_point=(60, 0),"
              " view_height=30)\n");
  Picture picture;
  std::string output;
  ASSERT_TRUE(Render(file, picture, output, "white", "Layout1")) << output;
  struct Case {
    const char* name;
    Colour is;
    double left, bottom, right, top;  // the ink's box on the sheet
  };
  const Case cases[] = {{"blue circle", Blue, 50, 70, 70, 90}, {"green circle", Green, 145, 35, 155, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InkBox box = InkOf(picture, c.is);
    ASSERT_TRUE(box.any);
    EXPECT_NEAR(box.left, picture.Px(c.left), 2.0);
    EXPECT_NEAR(box.right, picture.Px(c.right), 2.0);
    EXPECT_NEAR(box.top, picture.Py(c.top), 2.0);
    EXPECT_NEAR(box.bottom, picture.Py(c.bottom), 2.0);
  }
  // The red line, cut at each viewport's sides, and nowhere between them.
  const std::vector<InkBox> rows = InkBands(picture, Red);
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& [row, y, left, right] :
       {std::tuple{rows[0], 80.0, 30.0, 90.0}, std::tuple{rows[1], 40.0, 130.0, 170.0}}) {
    SCOPED_TRACE(y);
    EXPECT_NEAR((row.top + row.bottom) / 2.0, picture.Py(y), 1.5);
    EXPECT_NEAR(row.left, picture.Px(left), 2.0);
    EXPECT_NEAR(row.right, picture.Px(right), 2.0);
  }
}
