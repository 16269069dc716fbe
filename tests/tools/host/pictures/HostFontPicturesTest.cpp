// tarvo-host's texts in the machine's outline fonts, in small drawings made here with ezdxf: a text in
// a TrueType face, a Chinese text in a big-font style whose shape fonts the machine lacks, and a text
// in a missing shape font. Where the ink lies is checked against what fontTools reads from the font
// files fontconfig gives (and, for the shape font, against ezdxf's own picture). Native builds.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 400;
//! Pixels an ink edge may lie from where the font puts it: the edge pixel and rounding.
constexpr double kSlack = 2.0;

std::filesystem::path Scratch() {
  const std::filesystem::path dir = std::filesystem::path(KV_HOST_PICTURES_DIR) / "fonts";
  std::filesystem::create_directories(dir);
  return dir;
}

//! Runs the python `script` (written to `file`) with `args`; false when it fails.
bool Python(const std::string& script, const std::filesystem::path& file, const std::string& args,
            std::string& output) {
  std::ofstream(file) << script;
  output.clear();
  return kvtest::RunCommand("/usr/bin/python3 '" + file.string() + "' " + args, output) == 0;
}

struct Box {
  bool any = false;
  double left = 0, top = 0, right = 0, bottom = 0;  // pixels, y down
};

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  double window[4] = {};
  double Px(double x) const { return (x - window[0]) / (window[2] - window[0]) * width; }
  double Py(double y) const { return (window[3] - y) / (window[3] - window[1]) * height; }
  //! A box in drawing units (x0, y0, x1, y1) in pixels.
  Box Pixels(double x0, double y0, double x1, double y1) const { return {true, Px(x0), Py(y1), Px(x1), Py(y0)}; }
  Box Ink(const std::function<bool(int, int, int)>& is) const {
    Box box;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        if (is(p[0], p[1], p[2])) {
          box = box.any ? Box{true, std::min<double>(box.left, x), std::min<double>(box.top, y),
                              std::max<double>(box.right, x + 1), std::max<double>(box.bottom, y + 1)}
                        : Box{true, double(x), double(y), x + 1.0, y + 1.0};
        }
      }
    }
    return box;
  }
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

bool Render(const std::filesystem::path& drawing, const std::filesystem::path& png, Picture& picture,
            std::string& output) {
  const int status = kvtest::RunCommand(std::string(KV_HOST_PROGRAM) + " render '" + drawing.string() + "' -o '" +
                                            png.string() + "' --size " + std::to_string(kWidth) + "x" +
                                            std::to_string(kHeight) + " --background white",
                                        output);
  const size_t at = output.find("window: ");
  if (status != 0 || at == std::string::npos) {
    return false;
  }
  std::istringstream(output.substr(at + 8)) >> picture.window[0] >> picture.window[1] >> picture.window[2] >>
      picture.window[3];
  return ReadPng(png, picture);
}

bool Red(int r, int g, int b) { return r > 160 && g < 110 && b < 110; }
bool Green(int r, int g, int b) { return g > 160 && r < 110 && b < 110; }
bool Blue(int r, int g, int b) { return b > 160 && r < 110 && g < 110; }

// The drawing: a frame that sets the window, and three texts.
constexpr const char* kDrawing = R"(import ezdxf, sys
doc = ezdxf.new('R2010')
msp = doc.modelspace()
doc.styles.new('HZ', dxfattribs={'font': 'txt.shx', 'bigfont': 'hztxt.shx'})
doc.styles.new('RS', dxfattribs={'font': 'romans.shx'})
msp.add_lwpolyline([(0, -30), (100, -30), (100, 40), (0, 40)], close=True)
msp.add_text('中文字', dxfattribs={'style': 'HZ', 'height': 10, 'insert': (10, 20), 'color': 1})
msp.add_text('HHHH', dxfattribs={'style': 'RS', 'height': 8, 'insert': (10, 0), 'color': 5})
msp.add_mtext('{\\fDejaVu Serif|b0|i0|c0|p18;HHHH}', dxfattribs={'char_height': 10, 'insert': (10, -5), 'color': 3,
              'attachment_point': 1})
doc.saveas(sys.argv[1])
)";

// Where each text's ink lies by the font files, in drawing units: "name x0 y0 x1 y1". A text in a shape
// font the machine lacks stands in the face fontconfig gives for "sans-serif", scaled so that its "X"
// is the text height; a character that face lacks comes from the face fontconfig gives for that
// character. A TrueType face's em is the text height (the multi-line text's fragments narrowed to 0.975
// of their width); its baseline is left out (only its width and ink height are checked, as "name x0 0
// x1 inkHeight").
constexpr const char* kOracle = R"(import subprocess
from fontTools.ttLib import TTFont
from fontTools.pens.boundsPen import BoundsPen

# A multi-line text draws its fragments at this share of their width factor.
squeeze = 0.975

def face(pattern):
    out = subprocess.run(['fc-match', '-f', '%{file}\t%{index}', pattern], capture_output=True, text=True).stdout
    path, index = out.split('\t')
    return TTFont(path, fontNumber=int(index or 0))

def glyph(font, ch):
    name = font.getBestCmap()[ord(ch)]
    pen = BoundsPen(font.getGlyphSet())
    font.getGlyphSet()[name].draw(pen)
    return pen.bounds, font['hmtx'][name][0], font['head'].unitsPerEm

def ink(faces, text, em, x, y):
    pen, box = 0.0, None
    for ch in text:
        (x0, y0, x1, y1), advance, upem = glyph(faces[ch], ch)
        b = (x + (pen + x0 / upem) * em, y + y0 / upem * em, x + (pen + x1 / upem) * em, y + y1 / upem * em)
        box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]), max(box[2], b[2]), max(box[3], b[3]))
        pen += advance / upem
    return box

sans = face('sans-serif')
(_, _, _, cap), _, upem = glyph(sans, 'X')
em = 10 / (cap / upem)
han = face('sans-serif:charset=4e2d 6587 5b57')
print('chinese', *ink({c: han for c in '中文字'}, '中文字', em, 10, 20))
print('shape', *ink({'H': sans}, 'HHHH', 8 / (cap / upem), 10, 0))
x0, y0, x1, y1 = ink({'H': face('DejaVu Serif')}, 'HHHH', 10, 0, 0)
print('truetype', 10 + x0 * squeeze, 0, 10 + x1 * squeeze, y1 - y0)
)";

}  // namespace

// Before, natively a TrueType text drew with the stroke stand-in, a Chinese text in a big-font style
// drew nothing, and a missing shape font drew with the stand-in's narrower strokes.
TEST(HostFontPicturesTest, TextsDrawInTheMachinesOutlineFonts) {
  const std::filesystem::path dir = Scratch(), drawing = dir / "fonts.dxf";
  std::string output;
  ASSERT_TRUE(Python(kDrawing, dir / "make_fonts.py", "'" + drawing.string() + "'", output)) << output;
  Picture ours;
  ASSERT_TRUE(Render(drawing, dir / "fonts.png", ours, output)) << output;
  ASSERT_TRUE(Python(kOracle, dir / "font_boxes.py", "", output)) << output;
  std::map<std::string, std::vector<double>> expected;
  std::istringstream lines(output);
  for (std::string name; lines >> name;) {
    std::vector<double>& v = expected[name];
    v.resize(4);
    lines >> v[0] >> v[1] >> v[2] >> v[3];
  }
  ASSERT_EQ(expected.size(), 3u) << output;
  struct Case {
    const char* name;
    bool (*colour)(int, int, int);
  };
  for (const Case& c : {Case{"chinese", Red}, Case{"shape", Blue}, Case{"truetype", Green}}) {
    SCOPED_TRACE(c.name);
    const std::vector<double>& e = expected[c.name];
    const Box ink = ours.Ink(c.colour);
    ASSERT_TRUE(ink.any);
    const Box want = ours.Pixels(e[0], e[1], e[2], e[3]);
    EXPECT_NEAR(ink.left, want.left, kSlack);
    EXPECT_NEAR(ink.right, want.right, kSlack);
    if (std::string(c.name) == "truetype") {
      EXPECT_NEAR(ink.bottom - ink.top, want.bottom - want.top, kSlack);
    } else {
      EXPECT_NEAR(ink.top, want.top, kSlack);
      EXPECT_NEAR(ink.bottom, want.bottom, kSlack);
    }
  }
  // ezdxf draws a missing shape font in the same face, its capitals the text height: its picture over
  // the same window puts that text's ink where ours lies.
  const std::string window = std::to_string(ours.window[0]) + "," + std::to_string(ours.window[1]) + "," +
                             std::to_string(ours.window[2]) + "," + std::to_string(ours.window[3]);
  ASSERT_TRUE(
      Python("import sys\nsys.path.insert(0, sys.argv[1])\nimport compare_ezdxf\n"
             "compare_ezdxf.render_theirs(sys.argv[2], [float(v) for v in sys.argv[3].split(',')], sys.argv[4])\n",
             dir / "ezdxf_fonts.py",
             "'" + std::filesystem::path(KV_HOST_COMPARE).parent_path().string() + "' '" + drawing.string() + "' " +
                 window + " '" + (dir / "fonts.ezdxf.png").string() + "'",
             output))
      << output;
  Picture theirs;
  ASSERT_TRUE(ReadPng(dir / "fonts.ezdxf.png", theirs));
  const Box mine = ours.Ink(Blue), ezdxf = theirs.Ink(Blue);
  ASSERT_TRUE(ezdxf.any);
  EXPECT_NEAR(mine.left, ezdxf.left, kSlack);
  EXPECT_NEAR(mine.right, ezdxf.right, kSlack);
  EXPECT_NEAR(mine.top, ezdxf.top, kSlack);
  EXPECT_NEAR(mine.bottom, ezdxf.bottom, kSlack);
}
