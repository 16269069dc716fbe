// tarvo-host: its command line, the picture window, file versions, and the verbs run on the shipped
// sample and on every shared sample drawing (pictures checked by their PNG header and, for the sample,
// by ink where its geometry lies), and texts drawn with the shipped font where the drawing's is missing.
#include "tools/host/HostCommandLine.h"
#include "tools/host/HostDrawing.h"
#include "tools/host/HostPlatform.h"
#include "tools/host/HostProgress.h"
#include "tools/host/HostVerbs.h"
#include "tools/host/HostVersions.h"
#include "tools/host/HostWindow.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/document/KvDrawToDc.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbExtents.h"
#include "geometry/KcGeMatrix3d.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvRender.h"

#include "tests/support/KvTestPaths.h"
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#if !defined(_WIN32)
#  include <sys/resource.h>
#endif

namespace {

class ComponentEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    CString error;
    ASSERT_TRUE(HostPlatform::LoadComponent(error)) << error.ToUtf8().GetString();
  }
  void TearDown() override { HostPlatform::UnloadComponent(); }
};
::testing::Environment* const g_component = ::testing::AddGlobalTestEnvironment(new ComponentEnvironment);

std::vector<CString> Args(std::initializer_list<const char16_t*> words) {
  std::vector<CString> out;
  for (const char16_t* w : words) {
    out.emplace_back(w);
  }
  return out;
}

//! The folder the verbs look for samples/sample.dxf in: the build puts it beside
//! this program as beside tarvo-host.
CString SampleFolder() { return HostPlatform::ProgramFolder(); }

//! Runs a verb with its output captured; the exit status.
int RunVerb(const std::vector<CString>& args, std::string* output = nullptr, std::string* error = nullptr) {
  HostCommand command;
  CString parseError;
  if (!HostCommandLine::Parse(args, command, parseError)) {
    if (error) {
      *error = parseError.ToUtf8().GetString();
    }
    return 2;
  }
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int status = HostVerbs::Run(command, SampleFolder(), out, err);
  auto slurp = [](std::FILE* f, std::string* to) {
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) {
      text.push_back(static_cast<char>(c));
    }
    std::fclose(f);
    if (to) {
      *to = text;
    }
  };
  slurp(out, output);
  slurp(err, error);
  return status;
}

//! The size a PNG file says in its header; false when it is not a PNG.
bool PngSize(const CString& path, int& width, int& height) {
  std::ifstream in(kvtest::FsPath(path), std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (in.gcount() != 24 || std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
    return false;
  }
  auto be32 = [](const unsigned char* p) { return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; };
  width = be32(head + 16);
  height = be32(head + 20);
  return true;
}

}  // namespace

TEST(HostCommandLineTest, VerbsOptionsAndTheirErrors) {
  struct Case {
    std::initializer_list<const char16_t*> args;
    bool ok;
    const char* errorPart;
  };
  const Case cases[] = {
      {{}, true, ""},
      {{u"render", u"-o", u"a.png"}, true, ""},
      {{u"render", u"d.dxf", u"-o", u"a.png", u"--size", u"640x480", u"--background", u"#102030"}, true, ""},
      {{u"render", u"d.dxf"}, false, "needs -o"},
      {{u"render", u"a.dxf", u"b.dxf", u"-o", u"a.png"}, false, "one drawing"},
      {{u"render", u"-o"}, false, "needs a value"},
      {{u"render", u"-o", u"a.png", u"--size", u"0x10"}, false, "bad size"},
      {{u"render", u"-o", u"a.png", u"--size", u"20000x10"}, false, "bad size"},
      {{u"render", u"-o", u"a.png", u"--size", u"64x"}, false, "bad size"},
      {{u"render", u"-o", u"a.png", u"--background", u"#12345G"}, false, "bad colour"},
      {{u"render", u"-o", u"a.png", u"--version", u"R12"}, false, "unknown option"},
      {{u"info"}, false, "one drawing"},
      {{u"info", u"d.dxf"}, true, ""},
      {{u"convert", u"d.dxf"}, false, "a drawing and the file"},
      {{u"convert", u"d.dxf", u"o.dxf", u"--version", u"R2000"}, true, ""},
      {{u"draw", u"d.dxf"}, false, "unknown verb"},
      {{u"plan"}, false, "unknown verb"},
      {{u"show", u"d.dxf"}, true, ""},
      {{u"show"}, false, "one drawing"},
      {{u"D.DWG"}, true, ""},
      {{u"info", u""}, false, "empty argument"},
      {{u"render", u"d.dxf", u"-o", u"a.png", u"--window", u"0,0,10,5"}, true, ""},
      {{u"render", u"-o", u"a.png", u"--window", u"0,0,10"}, false, "bad window"},
      {{u"render", u"-o", u"a.png", u"--window", u"0,0,10,5,"}, false, "bad window"},
      {{u"render", u"-o", u"a.png", u"--window", u"0,0,nan,5"}, false, "bad window"},
      {{u"render", u"-o", u"a.png", u"--window", u"0,0,1e999,5"}, false, "bad window"},
      {{u"print", u"d.dxf", u"--printer", u"PDF", u"--paper", u"A4", u"--window", u"-1.5,2,3e2,4"}, true, ""},
      {{u"print", u"d.dxf"}, false, "needs --printer"},
      {{u"print", u"--printer", u"PDF"}, false, "one drawing"},
      {{u"print", u"d.dxf", u"--printer", u"PDF", u"-o", u"x"}, false, "unknown option"},
      {{u"info", u"d.dxf", u"--window", u"0,0,1,1"}, false, "unknown option"},
      // Pictures by their extension (.png, .bmp, .jpg, .pdf, .dwf): another one is refused, not written
      // as some other format's data under its name.
      {{u"render", u"-o", u"a.jpg"}, true, ""},
      {{u"render", u"-o", u"a.gif"}, false, "a.gif: render writes .png, .bmp, .jpg, .pdf and .dwf files"},
      {{u"render", u"-o", u"png"}, false, "render writes .png, .bmp, .jpg, .pdf and .dwf files"},
      {{u"render", u"d.dxf", u"-o", u"a.DWF"}, true, ""},
      {{u"render", u"-o", u"a.dwf", u"--layout", u"Sheet"}, false, "a DWF shows the drawing's active layout whole"},
      {{u"render", u"-o", u"a.dwf", u"--window", u"0,0,1,1"}, false, "a DWF shows the drawing's active layout whole"},
      {{u"render", u"-o", u"A.PNG"}, true, ""},
  };
  for (const Case& c : cases) {
    HostCommand command;
    CString error;
    const bool ok = HostCommandLine::Parse(Args(c.args), command, error);
    const std::string text = error.ToUtf8().GetString();
    EXPECT_EQ(ok, c.ok) << text;
    EXPECT_NE(text.find(c.errorPart), std::string::npos) << text;
  }
  HostCommand command;
  CString error;
  ASSERT_TRUE(HostCommandLine::Parse(
      Args({u"render", u"d.dxf", u"-o", u"a.png", u"--size", u"640x480", u"--background", u"#102030"}), command,
      error));
  EXPECT_EQ(command.drawing, u"d.dxf");
  EXPECT_EQ(command.output, u"a.png");
  EXPECT_EQ(command.width, 640);
  EXPECT_EQ(command.height, 480);
  EXPECT_EQ(command.background, 0x102030u);
  ASSERT_TRUE(HostCommandLine::Parse(Args({u"print", u"d.dxf", u"--printer", u"PDF", u"--paper", u"a4", u"--window",
                                           u"-1.5,2,3e2,4", u"--title", u"Plan"}),
                                     command, error));
  EXPECT_EQ(command.verb, HostCommand::Verb::kPrint);
  EXPECT_EQ(command.printer, u"PDF");
  EXPECT_EQ(command.paper, u"a4");
  EXPECT_EQ(command.title, u"Plan");
  ASSERT_TRUE(command.hasWindow);
  EXPECT_EQ(command.window[0], -1.5);
  EXPECT_EQ(command.window[2], 300.0);
  EXPECT_EQ(command.window[3], 4.0);
  // A lone drawing is shown.
  ASSERT_TRUE(HostCommandLine::Parse(Args({u"C:\\plans\\Site.Dxf"}), command, error));
  EXPECT_EQ(command.verb, HostCommand::Verb::kShow);
  EXPECT_EQ(command.drawing, u"C:\\plans\\Site.Dxf");
}

TEST(HostCommandLineTest, ColoursBySpellingAndName) {
  std::uint32_t rgb = 0;
  EXPECT_TRUE(HostCommandLine::ParseColour(u"ff8000", rgb));
  EXPECT_EQ(rgb, 0xFF8000u);
  EXPECT_TRUE(HostCommandLine::ParseColour(u"black", rgb));
  EXPECT_EQ(rgb, 0u);
  for (const char16_t* bad : {u"", u"#", u"#fff", u"#1234567", u"red", u"12 456"}) {
    EXPECT_FALSE(HostCommandLine::ParseColour(bad, rgb)) << CString(bad).ToUtf8().GetString();
  }
}

TEST(HostWindowTest, TheWindowShowsTheBoxWholeCentredAtThePicturesShape) {
  struct Box {
    double loX, loY, hiX, hiY;
    int w, h;
  };
  for (const Box& b : {Box{0, 0, 100, 50, 200, 100}, Box{-5, 3, 5, 400, 1920, 1080}, Box{7, 7, 7, 7, 64, 64},
                       Box{0, 0, 1e6, 1, 300, 300}}) {
    double win[4];
    HostVerbs::FitWindow(b.loX, b.loY, b.hiX, b.hiY, b.w, b.h, win);
    EXPECT_LT(win[0], b.loX);
    EXPECT_LT(win[1], b.loY);
    EXPECT_GT(win[2], b.hiX);
    EXPECT_GT(win[3], b.hiY);
    EXPECT_NEAR((win[0] + win[2]) / 2, (b.loX + b.hiX) / 2, 1e-9 * (1 + std::fabs(b.hiX)));
    EXPECT_NEAR((win[1] + win[3]) / 2, (b.loY + b.hiY) / 2, 1e-9 * (1 + std::fabs(b.hiY)));
    // Square pixels: the window's shape is the picture's.
    EXPECT_NEAR((win[2] - win[0]) / (win[3] - win[1]), static_cast<double>(b.w) / b.h, 1e-9);
  }
}

TEST(HostVersionsTest, TheFirstBytesSayTheVersion) {
  const std::string dwg = "AC1015\0\0\0\0\0\x0f", dxf = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n";
  const char binaryBytes[] = "AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0\x09\0$ACADVER\0\1\0AC1032\0";
  const std::string binary(binaryBytes, sizeof binaryBytes - 1);
  EXPECT_EQ(HostVersions::OfBytes(dwg.data(), dwg.size()), u"DWG AC1015 (R2000)");
  EXPECT_EQ(HostVersions::OfBytes(dxf.data(), dxf.size()), u"DXF AC1009 (R12)");
  EXPECT_EQ(HostVersions::OfBytes(binary.data(), binary.size()), u"DXF AC1032 (R2018)");
  EXPECT_EQ(HostVersions::OfBytes("AC1099", 6), u"DWG AC1099 (newer than R2018)");
  EXPECT_EQ(HostVersions::OfBytes("AC10x9", 6), u"DWG of an unknown version");
  const std::string old = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1003\n  0\nENDSEC\n";
  EXPECT_EQ(HostVersions::OfBytes(old.data(), old.size()), u"DXF AC1003 (older than R12)");
  const std::string between = "$ACADVER\n1\nAC1016";
  EXPECT_EQ(HostVersions::OfBytes(between.data(), between.size()), u"DXF AC1016 (an unknown release)");
  EXPECT_EQ(HostVersions::OfBytes("$ACADVER\n1\nAC10", 15), u"unknown");
  EXPECT_EQ(HostVersions::OfBytes("", 0), u"unknown");
  EXPECT_EQ(HostVersions::OfBytes("  0\nSECTION\n  2\nENTITIES\n", 25), u"DXF without a version in its header");
  EXPECT_EQ(HostVersions::Find(u"r2000")->number, 23);
  EXPECT_EQ(HostVersions::Find(u"AC1032")->number, 33);
  EXPECT_EQ(HostVersions::Find(u"R2001"), nullptr);
}

TEST(HostProgressTest, TheBarFillsWithTheShareUnderItsLabel) {
  char line[80];
  HostProgress::Line("reading", 0, line, sizeof line);
  EXPECT_STREQ(line, "reading  [........................................]   0%");
  HostProgress::Line("drawing", 500, line, sizeof line);
  EXPECT_STREQ(line, "drawing  [####################....................]  50%");
  HostProgress::Line("reading", 2000, line, sizeof line);
  EXPECT_STREQ(line, "reading  [########################################] 100%");
}

TEST(HostVerbsTest, MissingDamagedAndUnknownFilesFailWithOneLine) {
  kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHostErrors"));
  const CString damaged = scratch.file(u"damaged.dxf"), damagedDwg = scratch.file(u"damaged.dwg");
  std::ofstream(kvtest::FsPath(damaged)) << "this is not a drawing\n";
  std::ofstream(kvtest::FsPath(damagedDwg), std::ios::binary) << std::string("AC1015") + std::string(200, '\0');
  const CString folder = scratch.file(u"plans.dxf");
  std::filesystem::create_directory(kvtest::FsPath(folder));
  const std::pair<CString, const char*> cases[] = {{scratch.file(u"missing.dxf"), "missing.dxf: no such file"},
                                                   {folder, "plans.dxf: a folder, not a drawing file"},
                                                   {damaged, "damaged.dxf: cannot be read"},
                                                   {damagedDwg, "damaged.dwg: cannot be read"}};
  for (const auto& [drawing, says] : cases) {
    std::string error;
    EXPECT_EQ(RunVerb({u"info", drawing}, nullptr, &error), 1) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_NE(error.find("tarvo-host: "), std::string::npos) << error;
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(RunVerb({u"convert", damaged, scratch.file(u"o.txt")}, nullptr, &error), 1);
  EXPECT_NE(error.find("must end in .dxf or .dwg"), std::string::npos) << error;
  EXPECT_EQ(RunVerb({u"convert", damaged, scratch.file(u"o.dxf"), u"--version", u"R99"}, nullptr, &error), 1);
  EXPECT_NE(error.find("unknown version"), std::string::npos) << error;
}

TEST(HostVerbsTest, TheSampleRendersWithInkOnItsGeometry) {
  kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHostSample"));
  const CString picture = scratch.file(u"sample.png");
  std::string output, error;
  ASSERT_EQ(RunVerb({u"render", u"-o", picture, u"--size", u"640x400"}, &output, &error), 0) << error;
  int w = 0, h = 0;
  ASSERT_TRUE(PngSize(picture, w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 400);
  EXPECT_NE(output.find("30 entities"), std::string::npos) << output;

  // The same window painted here: ink of the layer colours along the sample's circles (blue, layer
  // HOLES) and none at their centres.
  HostDrawing drawing;
  CString openError;
  ASSERT_TRUE(drawing.Open(HostVerbs::SamplePath(SampleFolder()), openError)) << openError.ToUtf8().GetString();
  const std::vector<KcDbObjectId> ids = drawing.EntitiesOf(drawing.Database()->modelSpace());
  ASSERT_EQ(ids.size(), 30u);
  KcGePoint3d lo, hi;
  ASSERT_TRUE(HostDrawing::ExtentsOf(ids, lo, hi));
  EXPECT_NEAR(lo.x, 0.0, 1e-6);
  EXPECT_NEAR(hi.x, 220.0, 1e-6);
  double win[4];
  HostVerbs::FitWindow(lo.x, lo.y, hi.x, hi.y, 640, 400, win);
  KvDIBSectionDC dib;
  ASSERT_TRUE(dib.Create(640, 400));
  KcArray<KcDbObjectId> list;
  for (const KcDbObjectId& id : ids) {
    list.append(id);
  }
  const std::uint32_t white = RGB(255, 255, 255);
  ASSERT_TRUE(
      Kv::DrawEnitysToDc(list, 640, 400, win[0], win[1], win[2], win[3], dib.GetDC(), drawing.Database(), &white));
  const double perPixel = (win[2] - win[0]) / 640;
  auto colourNear = [&](double x, double y, COLORREF c) {
    const int px = static_cast<int>(std::floor((x - win[0]) / perPixel));
    const int py = static_cast<int>(std::floor((win[3] - y) / perPixel));
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dib.Pixel(px + dx, py + dy) == c) {
          return true;
        }
      }
    }
    return false;
  };
  const COLORREF blue = RGB(0, 0, 255);
  int found = 0, samples = 0;
  for (const auto& [cx, cy, r] :
       {std::tuple{70.0, 50.0, 25.0}, {70.0, 50.0, 18.0}, {25.0, 20.0, 6.0}, {115.0, 80.0, 6.0}}) {
    for (int i = 0; i < 48; ++i) {
      const double a = 2 * std::numbers::pi * i / 48;
      ++samples;
      found += colourNear(cx + r * std::cos(a), cy + r * std::sin(a), blue) ? 1 : 0;
    }
    EXPECT_FALSE(colourNear(cx + r / 2, cy + r / 3, blue)) << "inside the circle at " << cx << ", " << cy;
  }
  EXPECT_EQ(found, samples);
}

TEST(HostVerbsTest, AGivenWindowFillsThePicturesWidthOrHeightCentred) {
  kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHostWindow"));
  const CString picture = scratch.file(u"window.png");
  std::string output, error;
  // 100 by 50 into 300 by 100: the height limits, half a unit a pixel, 25 units more on each side.
  ASSERT_EQ(RunVerb({u"render", u"-o", picture, u"--size", u"300x100", u"--window", u"100,50,0,0"}, &output, &error), 0)
      << error;
  EXPECT_NE(output.find("window: -25 0 125 50\n"), std::string::npos) << output;
}

// A line to 1e15 renders in the time of a short one and paints, inside the window, the very picture of
// the part of it that fits (the same slope, cut before rounding); another slope paints another.
TEST(HostVerbsTest, ALineReachingFarOffThePictureDrawsItsPartInside) {
  kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHostFarLine"));
  auto render = [&](const char16_t* name, const std::string& end) {
    const std::string dxf = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n" + end +
                            "\n  0\nLINE\n  8\n0\n 10\n-40\n 20\n30\n 11\n-1e15\n 21\n30\n  0\nENDSEC\n  0\nEOF\n";
    const CString drawing = scratch.file(CString(name) + u".dxf"), picture = scratch.file(CString(name) + u".png");
    std::ofstream(kvtest::FsPath(drawing), std::ios::binary) << dxf;
    std::string error;
    EXPECT_EQ(RunVerb({u"render", drawing, u"-o", picture, u"--size", u"300x200", u"--window", u"-60,-40,90,60"},
                      nullptr, &error),
              0)
        << error;
    std::ifstream in(kvtest::FsPath(picture), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string distant = render(u"far", "1e15\n 21\n5e14"), inside = render(u"near", "200\n 21\n100");
  ASSERT_FALSE(inside.empty());
  EXPECT_TRUE(distant == inside) << "the far line's picture differs from the near one's";
  EXPECT_FALSE(render(u"steep", "1e15\n 21\n1e15") == inside);
}

// A render over an existing picture replaces it whole or not at all: a write cut short (natively the
// file size limit stands in for a full disk) leaves the old picture and nothing beside it; a read-only
// picture is refused and kept; a link to a picture stays a link and its file gets the new picture.
TEST(HostVerbsTest, ARenderReplacesAPictureWholeOrNotAtAll) {
  kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHostReplace"));
  const std::filesystem::path folder = kvtest::FsPath(scratch.path());
  auto put = [&](const char* leaf, const std::string& bytes) {
    std::ofstream(folder / leaf, std::ios::binary) << bytes;
  };
  auto get = [&](const char* leaf) {
    std::ifstream in(folder / leaf, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  auto names = [&] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  const CString picture = scratch.file(u"p.png");
  std::string error;
  put("p.png", "old picture");
  ASSERT_EQ(RunVerb({u"render", u"-o", picture, u"--size", u"320x200"}, nullptr, &error), 0) << error;
  int w = 0, h = 0;
  EXPECT_TRUE(PngSize(picture, w, h));
  EXPECT_EQ(names(), std::vector<std::string>{"p.png"});
#if !defined(_WIN32)
  put("p.png", "old picture");
  {
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 2048;  // the sample's picture is several times larger
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int status = RunVerb({u"render", u"-o", picture}, nullptr, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(status, 1);
    EXPECT_NE(error.find("p.png cannot be written"), std::string::npos) << error;
  }
  EXPECT_EQ(get("p.png"), "old picture");
  EXPECT_EQ(names(), std::vector<std::string>{"p.png"});

  std::filesystem::create_symlink(folder / "p.png", folder / "link.png");
  ASSERT_EQ(RunVerb({u"render", u"-o", scratch.file(u"link.png"), u"--size", u"320x200"}, nullptr, &error), 0) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.png"));
  EXPECT_TRUE(PngSize(picture, w, h));
  std::filesystem::remove(folder / "link.png");
#endif
  put("p.png", "old picture");
  std::filesystem::permissions(folder / "p.png", std::filesystem::perms::owner_read);
  EXPECT_EQ(RunVerb({u"render", u"-o", picture, u"--size", u"320x200"}, nullptr, &error), 1);
  EXPECT_NE(error.find("p.png is read-only"), std::string::npos) << error;
  std::filesystem::permissions(folder / "p.png", std::filesystem::perms::owner_all);
  EXPECT_EQ(get("p.png"), "old picture");
  EXPECT_EQ(names(), std::vector<std::string>{"p.png"});
}

TEST(HostVerbsTest, InfoAndConvertTellAndKeepTheSample) {
  kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHostConvert"));
  const CString sample = HostVerbs::SamplePath(SampleFolder());
  std::string output, error;
  ASSERT_EQ(RunVerb({u"info", sample}, &output, &error), 0) << error;
  // The pitch arcs pass over the plate: 50 +- hypot(45, 30) in y.
  for (const char* part : {"version: DXF AC1009 (R12)", "model space: 30 entities", "  CIRCLE 6\n", "  LINE 15\n",
                           "  TEXT 1\n", "  HOLES colour 5", "extents: (0, -4.08327) - (220, 104.083)"}) {
    EXPECT_NE(output.find(part), std::string::npos) << part << "\n" << output;
  }
  const CString converted = scratch.file(u"sample2000.dxf");
  ASSERT_EQ(RunVerb({u"convert", sample, converted, u"--version", u"R2000"}, &output, &error), 0) << error;
  EXPECT_EQ(HostVersions::OfFile(converted), u"DXF AC1015 (R2000)");
  ASSERT_EQ(RunVerb({u"info", converted}, &output, &error), 0) << error;
  EXPECT_NE(output.find("model space: 30 entities"), std::string::npos) << output;

  // Without a version a DWG is written in AC1032, the newest the kit writes DWG files in, and reads back,
  // as does one asked for in AC1015; a version the kit does not write DWG files in says why.
  const CString dwg = scratch.file(u"sample.dwg");
  ASSERT_EQ(RunVerb({u"convert", sample, dwg}, &output, &error), 0) << error;
  EXPECT_NE(output.find("written as DWG AC1032"), std::string::npos) << output;
  EXPECT_EQ(HostVersions::OfFile(dwg), u"DWG AC1032 (R2018)");
  ASSERT_EQ(RunVerb({u"info", dwg}, &output, &error), 0) << error;
  EXPECT_NE(output.find("model space: 30 entities"), std::string::npos) << output;
  const CString older = scratch.file(u"older.dwg");
  ASSERT_EQ(RunVerb({u"convert", sample, older, u"--version", u"R2000"}, &output, &error), 0) << error;
  EXPECT_EQ(HostVersions::OfFile(older), u"DWG AC1015 (R2000)");
  ASSERT_EQ(RunVerb({u"info", older}, &output, &error), 0) << error;
  EXPECT_NE(output.find("model space: 30 entities"), std::string::npos) << output;
  EXPECT_EQ(RunVerb({u"convert", sample, scratch.file(u"old.dwg"), u"--version", u"R14"}, &output, &error), 1);
  EXPECT_NE(error.find("AC1027 and AC1032 only"), std::string::npos) << error;
}

// info counts entities by the names a DXF file gives them (an aligned dimension is a DIMENSION) and
// names a version older than the ones it writes.
TEST(HostVerbsTest, InfoNamesTypesAndVersionsAsTheFileDoes) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  std::string output, error;
  const CString twin = kvtest::FromFsPath(std::filesystem::path(root) / "dwg" / "2000_entities-2d.dxf");
  ASSERT_EQ(RunVerb({u"info", twin}, &output, &error), 0) << error;
  EXPECT_NE(output.find("  DIMENSION 1\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("ALIGNEDDIMENSION"), std::string::npos) << output;
  const CString old = kvtest::FromFsPath(std::filesystem::path(root) / "dxf" / "AC1003_LINE_Example.dxf");
  ASSERT_EQ(RunVerb({u"info", old}, &output, &error), 0) << error;
  EXPECT_NE(output.find("version: DXF AC1003 (older than R12)\n"), std::string::npos) << output;
}

TEST(HostVerbsTest, EverySharedSampleRendersOrSaysWhyNot) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHostShared"));
  int rendered = 0;
  for (const char* folder : {"dxf", "dwg"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".dxf" && ext != ".dwg") {
        continue;
      }
      SCOPED_TRACE(entry.path().filename().string());
      std::string error;
      const int status =
          RunVerb({u"render", kvtest::FromFsPath(entry.path()), u"-o", scratch.file(u"p.png"), u"--size", u"320x200"},
                  nullptr, &error);
      // A DXF always renders; a DWG of a version the kit does not read yet says so in one line.
      if (ext == ".dxf") {
        EXPECT_EQ(status, 0) << error;
      } else {
        EXPECT_TRUE(status == 0 || (status == 1 && std::count(error.begin(), error.end(), '\n') == 1)) << error;
      }
      rendered += status == 0 ? 1 : 0;
    }
  }
  EXPECT_GT(rendered, 0);
}

namespace {

//! The box of the non-background pixels of a picture, in pixels (right and bottom exclusive).
struct InkBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
};

#if !defined(_WIN32)
InkBox InkOf(const KvDIBSectionDC& dib, int width, int height, COLORREF background) {
  InkBox box;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (dib.Pixel(x, y) == background) {
        continue;
      }
      box.left = box.any ? std::min(box.left, x) : x;
      box.right = box.any ? std::max(box.right, x + 1) : x + 1;
      box.top = box.any ? std::min(box.top, y) : y;
      box.bottom = box.any ? std::max(box.bottom, y + 1) : y + 1;
      box.any = true;
    }
  }
  return box;
}
#endif

#if !defined(_WIN32)
//! What an independent reader (fontTools) finds in the face fontconfig gives for "sans-serif": the
//! glyph "H"'s ink from its left and right bounds and its advance, and the height of "X" (the
//! capitals), in font units.
struct SansGlyph {
  double inkLeft = 0, inkRight = 0, advance = 0, top = 0, capHeight = 0;
};

bool ReadSansGlyph(SansGlyph& glyph, std::string& output) {
  const std::string script =
      "import subprocess\n"
      "from fontTools.ttLib import TTFont\n"
      "out = subprocess.run(['fc-match', '-f', '%{file}\\t%{index}', 'sans-serif'], capture_output=True, "
      "text=True).stdout\n"
      "path, index = out.split('\\t')\n"
      "font = TTFont(path, fontNumber=int(index or 0))\n"
      "glyphs = font.getGlyphSet(); cmap = font.getBestCmap()\n"
      "from fontTools.pens.boundsPen import BoundsPen\n"
      "def box(c):\n"
      "    pen = BoundsPen(glyphs); glyphs[cmap[ord(c)]].draw(pen); return pen.bounds\n"
      "h = box('H'); x = box('X')\n"
      "print(h[0], h[2], font['hmtx'][cmap[ord('H')]][0], h[3], x[3])\n";
  if (kvtest::RunCommand("/usr/bin/python3 -c \"" + script + "\"", output) != 0) {
    return false;
  }
  std::istringstream in(output);
  return static_cast<bool>(in >> glyph.inkLeft >> glyph.inkRight >> glyph.advance >> glyph.top >> glyph.capHeight);
}
#endif

}  // namespace

#if !defined(_WIN32)
// tests/tools/host/data/texts.dxf holds four texts of "HHHH" in shape fonts the machine lacks ("txt" and
// "no_such_font.shx"): plain, width factor 2, in the second style (height 10), and right-aligned at (150,
// 70). The substitute outline face draws them filled, its capitals as tall as the text: each painted
// alone at 4 pixels a unit, its ink must fill the box that the face's "H" gives (read by fontTools from
// the file fontconfig matches, scaled so that "X" stands the text height).
TEST(HostVerbsTest, TextsDrawInTheSubstituteOutlineFaceWhereTheirFontIsMissing) {
  SansGlyph h;
  std::string oracle;
  ASSERT_TRUE(ReadSansGlyph(h, oracle)) << oracle;
  const CString drawingPath = kvtest::FromFsPath(std::filesystem::path(KV_HOST_TEST_DATA) / "texts.dxf");
  kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHostTexts"));
  std::string output, error;
  // The verb sets the shape-font folder beside the program for this process, as the program does.
  ASSERT_EQ(RunVerb({u"render", drawingPath, u"-o", scratch.file(u"texts.png")}, &output, &error), 0) << error;
  HostDrawing drawing;
  CString openError;
  ASSERT_TRUE(drawing.Open(drawingPath, openError)) << openError.ToUtf8().GetString();
  std::vector<KcDbObjectId> ids = drawing.EntitiesOf(drawing.Database()->modelSpace());
  ASSERT_EQ(ids.size(), 4u);
  std::reverse(ids.begin(), ids.end());  // the space lists its newest entity first

  constexpr int kWidth = 800, kHeight = 400;
  constexpr double kPerUnit = 4.0;           // pixels; the window is (0, 0) - (200, 100)
  constexpr double kSlack = 1.5 / kPerUnit;  // a pixel and a half: edge pixels and rounding
  const COLORREF white = RGB(255, 255, 255);
  auto paint = [&](const KcDbObjectId& id) {
    KvDIBSectionDC dib;
    EXPECT_TRUE(dib.Create(kWidth, kHeight));
    KcArray<KcDbObjectId> one;
    one.append(id);
    const std::uint32_t background = white;
    EXPECT_TRUE(
        Kv::DrawEnitysToDc(one, kWidth, kHeight, 0.0, 0.0, 200.0, 100.0, dib.GetDC(), drawing.Database(), &background));
    return InkOf(dib, kWidth, kHeight, white);
  };
  struct Case {
    const char* name;
    double x, baseline, height, widthFactor;
    bool rightAligned;
  };
  const Case cases[] = {{"plain", 10.0, 10.0, 5.0, 1.0, false},
                        {"width factor 2", 10.0, 30.0, 5.0, 2.0, false},
                        {"missing font", 10.0, 50.0, 10.0, 1.0, false},
                        {"right-aligned", 150.0, 70.0, 5.0, 1.0, true}};
  for (size_t i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const InkBox ink = paint(ids[i]);
    ASSERT_TRUE(ink.any);
    EXPECT_NEAR(ink.bottom / kPerUnit, 100.0 - c.baseline, kSlack);
    // Four advances of "H" make the text; its ink runs from the first glyph's left side to the last's
    // right, from the baseline to the top of "H".
    const double unit = c.height / h.capHeight;
    const double advance = h.advance * unit * c.widthFactor;
    const double start = c.rightAligned ? c.x - 4 * advance : c.x;
    EXPECT_NEAR(ink.top / kPerUnit, 100.0 - c.baseline - h.top * unit, kSlack);
    EXPECT_NEAR(ink.left / kPerUnit, start + h.inkLeft * unit * c.widthFactor, kSlack);
    EXPECT_NEAR(ink.right / kPerUnit, start + 3 * advance + h.inkRight * unit * c.widthFactor, kSlack);
  }
  // info names the styles whose fonts the substitute face stands in for.
  ASSERT_EQ(RunVerb({u"info", drawingPath}, &output, &error), 0) << error;
  EXPECT_NE(output.find("text styles:\n"), std::string::npos) << output;
  EXPECT_NE(output.find("  Standard font txt (not found, nor txt.shx: drawn in the substitute outline face)\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("  MISSING font no_such_font.shx (not found, nor txt.shx: drawn in the substitute outline "
                        "face)\n"),
            std::string::npos)
      << output;
}
#endif

#if !defined(_WIN32)
// Texts in a shape font the machine lacks have the extents the substitute face gives them, as on
// Windows: a single-line text of four "H" (its four advances, the text height tall) and a multi-line
// text of two lines, "HHHH" and "HH" (its longer line narrowed to 0.975 as multi-line fragments are,
// down from its top-left insertion point by the first line's height and 5/3 of it for the second).
// The drawings are made with ezdxf; `info` prints the model space's extents.
TEST(HostVerbsTest, TextsInAMissingShapeFontHaveTheSubstituteFacesExtents) {
  SansGlyph h;
  std::string oracle;
  ASSERT_TRUE(ReadSansGlyph(h, oracle)) << oracle;
  kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHostExtents"));
  const double height = 8.0, advance = h.advance * height / h.capHeight;
  struct Case {
    const char* name;
    const char* entity;
    double x0, y0, x1, y1;
    double across;  // how near x1 must come
  };
  const Case cases[] = {
      {"text", "msp.add_text('HHHH', dxfattribs={'style': 'RS', 'height': 8, 'insert': (10, 0)})", 10.0, 0.0,
       10.0 + 4 * advance, height, 0.01},
      {"mtext",
       "msp.add_mtext('HHHH\\\\PHH', dxfattribs={'style': 'RS', 'char_height': 8, 'insert': (10, 0), "
       "'attachment_point': 1})",
       // The layout's own line width differs from the fragments' sum by a little under 0.1.
       10.0, -(height + height * 5.0 / 3.0), 10.0 + 4 * advance * 0.975, 0.0, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CString drawing = scratch.file(CString::FromUtf8(c.name) + u".dxf");
    const std::string file = kvtest::FsPath(drawing).string();
    std::string made;
    ASSERT_EQ(kvtest::RunCommand(std::string("/usr/bin/python3 -c \"import ezdxf\ndoc = ezdxf.new('R2010')\n"
                                             "doc.styles.new('RS', dxfattribs={'font': 'romans.shx'})\n"
                                             "msp = doc.modelspace()\n") +
                                     c.entity + "\ndoc.saveas('" + file + "')\"",
                                 made),
              0)
        << made;
    std::string output, error;
    ASSERT_EQ(RunVerb({u"info", drawing}, &output, &error), 0) << error;
    const size_t at = output.find("extents: (");
    ASSERT_NE(at, std::string::npos) << output;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_EQ(std::sscanf(output.c_str() + at, "extents: (%lf, %lf) - (%lf, %lf)", &x0, &y0, &x1, &y1), 4) << output;
    constexpr double kPrinted = 1e-3;  // info prints six digits
    EXPECT_NEAR(x0, c.x0, kPrinted);
    EXPECT_NEAR(y0, c.y0, kPrinted);
    EXPECT_NEAR(x1, c.x1, c.across);
    EXPECT_NEAR(y1, c.y1, kPrinted);
  }
}
#endif

// A number the plain read refuses (a "nan" coordinate): the bridge reads the file again in recovery
// mode, and the verbs say so in one line on the error stream while they still succeed; `info` lists the
// kit's repairs. The intact drawing says nothing of the kind.
TEST(HostVerbsTest, ADrawingThatNeededRecoveryRendersAndSaysSo) {
  const std::filesystem::path intact = std::filesystem::path(KV_HOST_TEST_DATA) / "texts.dxf";
  std::ifstream in(intact, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t x = bytes.find(" 10\r\n", bytes.find("TEXT\r\n"));
  ASSERT_NE(x, std::string::npos);
  const size_t end = bytes.find("\r\n", x + 5);
  bytes.replace(x + 5, end - (x + 5), "nan");
  kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHostRecovery"));
  const CString damaged = scratch.file(u"damaged.dxf");
  std::ofstream(kvtest::FsPath(damaged), std::ios::binary) << bytes;

  std::string output, error;
  ASSERT_EQ(RunVerb({u"render", damaged, u"-o", scratch.file(u"d.png")}, &output, &error), 0) << error;
  EXPECT_NE(output.find("4 entities drawn"), std::string::npos) << output;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  EXPECT_NE(error.find("damaged.dxf: damaged, read after recovery"), std::string::npos) << error;
  ASSERT_EQ(RunVerb({u"info", damaged}, &output, &error), 0) << error;
  EXPECT_NE(output.find("recovery:\n  DXF recovery: "), std::string::npos) << output;
  EXPECT_NE(output.find("non-finite"), std::string::npos) << output;

  ASSERT_EQ(RunVerb({u"info", kvtest::FromFsPath(intact)}, &output, &error), 0) << error;
  EXPECT_EQ(error.find("recovery"), std::string::npos) << error;
  EXPECT_EQ(output.find("recovery"), std::string::npos) << output;
}

//! The number after `lead` in `text` (-1 without it).
int NumberAfter(const std::string& text, const std::string& lead) {
  const std::size_t at = text.find(lead);
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + lead.size());
}

// A paged DWG (AC1018, and AC1021 with its Reed-Solomon coded pages) cut near its end has lost what is
// written last: the section map, the header, the classes and the object map (AC1018: the page map too).
// The bridge reads it again in recovery mode and the verbs say so; `info` names the lost sections, and
// `convert` writes the entities kept but those its audit names as left out, as many as ezdxf (natively)
// reads back.
TEST(HostVerbsTest, APagedDrawingCutNearItsEndReadsAfterRecoveryAndConverts) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  for (const char* sample : {"example_2004.dwg", "example_2007.dwg"}) {
    SCOPED_TRACE(sample);
    const std::filesystem::path whole = std::filesystem::path(root) / "dwg" / sample;
    std::ifstream in(whole, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(bytes.size() * 95 / 100);
    kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHostPagedCut"));
    const CString cut = scratch.file(u"cut.dwg");
    std::ofstream(kvtest::FsPath(cut), std::ios::binary) << bytes;

    std::string output, error;
    ASSERT_EQ(RunVerb({u"info", kvtest::FromFsPath(whole.string())}, &output, &error), 0) << error;
    const int all = NumberAfter(output, "model space: ");
    ASSERT_GT(all, 0) << output;
    ASSERT_EQ(RunVerb({u"info", cut}, &output, &error), 0) << error;
    EXPECT_NE(error.find("cut.dwg: damaged, read after recovery"), std::string::npos) << error;
    EXPECT_NE(output.find("DWG recovery: the section AcDb:Header is lost"), std::string::npos) << output;
    const int kept = NumberAfter(output, "model space: ");
    EXPECT_LE(kept, all) << output;
    EXPECT_GE(kept * 2, all) << output;

    // What the save cannot carry (proxies without parts, the classes being lost) it names; the rest is
    // written.
    const CString converted = scratch.file(u"kept.dxf");
    ASSERT_EQ(RunVerb({u"convert", cut, converted}, &output, &error), 0) << error;
    int leftOut = 0;
    for (std::size_t at = error.find("left out: "); at != std::string::npos; at = error.find("left out: ", at + 1)) {
      leftOut += std::atoi(error.c_str() + at + 10);
    }
    ASSERT_EQ(RunVerb({u"info", converted}, &output, &error), 0) << error;
    const int written = NumberAfter(output, "model space: ");
    EXPECT_EQ(written, kept - leftOut) << output;
    EXPECT_EQ(output.find("recovery"), std::string::npos) << output;
#if !defined(_WIN32)
    std::string counted;
    ASSERT_EQ(
        kvtest::RunCommand("/usr/bin/python3 -c \"import ezdxf,sys; print('entities', len(ezdxf.readfile(sys.argv[1])"
                           ".modelspace()))\" '" +
                               kvtest::FsPath(converted).string() + "'",
                           counted),
        0)
        << counted;
    EXPECT_EQ(NumberAfter(counted, "entities "), written) << counted;
#endif
  }
}

// The regeneration of a picture reports its progress on the drawing's document (a layout's regeneration
// does from 5,000 entities on), which the terminal's bar follows up to 100 %; the plain painting shows
// none.
// The read keeps the model space's extents as it carries the entities: the host's extents (every
// entity) and the drawing library's bound (visible entities on layers neither off nor frozen, texts
// after the first few by their quick box) answer as walks over the entities would, and a change
// afterwards is seen.
TEST(HostDrawingTest, TheReadKeepsTheModelExtentsUntilAChange) {
  auto group = [](int code, const std::string& value) { return std::to_string(code) + "\n" + value + "\n"; };
  auto line = [&](const char* layer, double x0, double y0, double x1, double y1, bool invisible = false) {
    return group(0, "LINE") + group(8, layer) + (invisible ? group(60, "1") : "") + group(10, std::to_string(x0)) +
           group(20, std::to_string(y0)) + group(11, std::to_string(x1)) + group(21, std::to_string(y1));
  };
  auto layer = [&](const char* name, int flags, int colour) {
    return group(0, "LAYER") + group(2, name) + group(70, std::to_string(flags)) + group(62, std::to_string(colour)) +
           group(6, "CONTINUOUS");
  };
  std::string dxf = group(0, "SECTION") + group(2, "TABLES") + group(0, "TABLE") + group(2, "LAYER") + group(70, "3") +
                    layer("0", 0, 7) + layer("OFF", 0, -1) + layer("FROZEN", 1, 1) + group(0, "ENDTAB") +
                    group(0, "ENDSEC");
  dxf += group(0, "SECTION") + group(2, "BLOCKS") + group(0, "BLOCK") + group(8, "0") + group(2, "B") + group(70, "0") +
         group(10, "0") + group(20, "0") + line("0", 0, 0, 10, 0) + group(0, "ENDBLK") + group(0, "ENDSEC");
  dxf += group(0, "SECTION") + group(2, "ENTITIES");
  // More texts than the bound measures precisely.
  for (int i = 0; i < 25; ++i) {
    dxf += group(0, "TEXT") + group(8, "0") + group(10, std::to_string(2 * i)) + group(20, "0") + group(40, "1") +
           group(1, "T");
  }
  dxf += line("OFF", -50, -20, 0, 0) + line("FROZEN", 0, 0, 300, 0) + line("0", 0, 0, 0, 500, true);
  dxf += group(0, "INSERT") + group(8, "0") + group(2, "B") + group(10, "100") + group(20, "100");
  dxf += group(0, "ENDSEC") + group(0, "EOF");
  kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHostKeptExtents"));
  const CString path = scratch.file(u"kept.dxf");
  std::ofstream(kvtest::FsPath(path), std::ios::binary) << dxf;
  HostDrawing drawing;
  CString error;
  ASSERT_TRUE(drawing.Open(path, error)) << error.ToUtf8().GetString();
  KcDbDatabase* database = drawing.Database();
  const KcDbObjectId model = database->modelSpace();
  const std::vector<KcDbObjectId> ids = drawing.EntitiesOf(model);
  ASSERT_EQ(ids.size(), 29u);
  KcDbExtents kept;
  ASSERT_TRUE(database->GetImp()->keptModelExtents(true, kept)) << "the read kept no extents";

  // Every entity: the off, frozen and invisible lines reach farthest (by hand: x -50 .. 300, y -20 .. 500).
  KcGePoint3d lo, hi, walkedLo, walkedHi;
  ASSERT_TRUE(drawing.SpaceExtents(model, ids, lo, hi));
  EXPECT_DOUBLE_EQ(lo.x, -50.0);
  EXPECT_DOUBLE_EQ(lo.y, -20.0);
  EXPECT_DOUBLE_EQ(hi.x, 300.0);
  EXPECT_DOUBLE_EQ(hi.y, 500.0);
  ASSERT_TRUE(HostDrawing::ExtentsOf(ids, walkedLo, walkedHi));
  EXPECT_EQ(std::vector<double>({lo.x, lo.y, hi.x, hi.y}),
            std::vector<double>({walkedLo.x, walkedLo.y, walkedHi.x, walkedHi.y}));

  // What shows: the insert's line ends farthest up and right (110, 100); the kept answer is the walk's.
  double kept4[4] = {}, walked4[4] = {};
  ASSERT_TRUE(Kv::GetKcDbDatabaseBound(database, kept4[0], kept4[1], kept4[2], kept4[3]));
  EXPECT_DOUBLE_EQ(kept4[2], 110.0);
  EXPECT_DOUBLE_EQ(kept4[3], 100.0);
  EXPECT_GT(kept4[0], -50.0);
  EXPECT_GT(kept4[1], -20.0);
  database->GetImp()->bumpChangeStamp();
  ASSERT_FALSE(database->GetImp()->keptModelExtents(true, kept));
  ASSERT_TRUE(Kv::GetKcDbDatabaseBound(database, walked4[0], walked4[1], walked4[2], walked4[3]));
  EXPECT_EQ(std::vector<double>(kept4, kept4 + 4), std::vector<double>(walked4, walked4 + 4));

  // A change after the read: the insert moved 1000 to the right.
  {
    const auto found = std::find_if(ids.begin(), ids.end(), [](const KcDbObjectId& id) {
      KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForRead);
      return reference.openStatus() == Kcad::eOk;
    });
    ASSERT_NE(found, ids.end());
    KcDbObjectPointer<KcDbEntity> insert(*found, KcDb::kForWrite);
    ASSERT_EQ(insert.openStatus(), Kcad::eOk);
    KcGeMatrix3d move;
    move.setToTranslation(KcGeVector3d(1000, 0, 0));
    ASSERT_EQ(insert->transformBy(move), Kcad::eOk);
  }
  ASSERT_TRUE(drawing.SpaceExtents(model, ids, lo, hi));
  EXPECT_DOUBLE_EQ(hi.x, 1110.0);
  ASSERT_TRUE(Kv::GetKcDbDatabaseBound(database, walked4[0], walked4[1], walked4[2], walked4[3]));
  EXPECT_DOUBLE_EQ(walked4[2], 1110.0);
}

TEST(HostVerbsTest, ARegenerationOfManyEntitiesShowsItsProgress) {
  std::string dxf = "  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < 6000; ++i) {
    const std::string x = std::to_string(i % 100), y = std::to_string(i / 100);
    dxf += "  0\nLINE\n  8\n0\n 10\n" + x + "\n 20\n" + y + "\n 11\n" + x + ".5\n 21\n" + y + ".5\n";
  }
  dxf += "  0\nENDSEC\n  0\nEOF\n";
  kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvHostRegen"));
  const CString path = scratch.file(u"lines.dxf");
  std::ofstream(kvtest::FsPath(path), std::ios::binary) << dxf;
  HostDrawing drawing;
  CString error;
  ASSERT_TRUE(drawing.Open(path, error)) << error.ToUtf8().GetString();
  const std::vector<KcDbObjectId> ids = drawing.EntitiesOf(drawing.Database()->modelSpace());
  ASSERT_EQ(ids.size(), 6000u);
  KcArray<KcDbObjectId> list;
  for (const KcDbObjectId& id : ids) {
    list.append(id);
  }
  KvDIBSectionDC dib;
  ASSERT_TRUE(dib.Create(200, 120));
  auto barsOf = [&](KvDocBase* document) {
    std::FILE* bar = std::tmpfile();
    {
      HostProgress progress(drawing.Document().GetInformationFace(), bar, true, "drawing");
      EXPECT_TRUE(Kv::DrawEnitysToDcShowingProgress(dib.GetDC(), drawing.Database(), list, 200, 120, nullptr, -1, -1,
                                                    101, 61, document));
    }
    std::rewind(bar);
    std::string text;
    for (int c; (c = std::fgetc(bar)) != EOF;) {
      text.push_back(static_cast<char>(c));
    }
    std::fclose(bar);
    return text;
  };
  const std::string shown = barsOf(&drawing.Document());
  EXPECT_GT(std::count(shown.begin(), shown.end(), '\r'), 10) << shown;
  EXPECT_NE(shown.find("\rdrawing  [########################################] 100%\n"), std::string::npos) << shown;
  EXPECT_EQ(barsOf(nullptr), "");
}

#if !defined(_WIN32)
TEST(HostWindowNativeTest, TheWindowNeedsWindows) {
  std::FILE* err = std::tmpfile();
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(HostWindow::Show(u"plan.dxf", err), 2);
  std::rewind(err);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, err), nullptr);
  EXPECT_NE(std::string(line).find("needs Windows"), std::string::npos) << line;
  HostCommand print;
  print.verb = HostCommand::Verb::kPrint;
  print.drawing = u"plan.dxf";
  print.printer = u"PDF";
  EXPECT_EQ(HostWindow::Print(print, stdout, err), 2);
  std::fclose(err);
}
#endif

namespace {

// A PDF page through the program's open (the PDF module loaded by name on Windows, registered natively):
// the entities the page draws, and the picture's ink where the red rectangle and the circle lie.
TEST(HostPdfTest, APdfFileOpensAsItsFirstPageAndRenders) {
  const CString pdf = kvtest::FromFsPath(std::filesystem::path(KV_KVPDF_PAGES) / "cairo-pages.pdf");
  HostDrawing drawing;
  CString error;
  ASSERT_TRUE(drawing.Open(pdf, error)) << error.ToUtf8().GetString();
  EXPECT_EQ(drawing.EntitiesOf(drawing.Database()->modelSpace()).size(), 10u);
  const std::filesystem::path png = std::filesystem::temp_directory_path() / "kvhost-pdf.png";
  std::string output;
  ASSERT_EQ(RunVerb({u"render", pdf.GetString(), u"-o", kvtest::FromFsPath(png).GetString(), u"--size", u"400x300",
                     u"--window", u"0,0,400,300"},
                    &output),
            0)
      << output;
  EXPECT_NE(output.find("10 entities"), std::string::npos) << output;
  std::error_code ignored;
  EXPECT_GT(std::filesystem::file_size(png, ignored), 0u);
  std::filesystem::remove(png, ignored);
  // A file named .pdf that is none: refused with the module's reason.
  const std::filesystem::path bad = std::filesystem::temp_directory_path() / "kvhost-not.pdf";
  std::ofstream(bad) << "not a PDF file\n";
  CString reason;
  EXPECT_FALSE(drawing.Open(kvtest::FromFsPath(bad), reason));
  EXPECT_NE(reason.Find(u"不是PDF文件"), -1) << reason.ToUtf8().GetString();
  std::filesystem::remove(bad, ignored);
}

}  // namespace
