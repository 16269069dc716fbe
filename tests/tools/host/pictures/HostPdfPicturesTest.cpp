// tarvo-host's picture of an imported PDF page beside poppler's (pdftoppm) of the same page: both at 72
// pixels an inch over the page's own window, the ink of each must lie where the other has ink, and the
// fills keep their colours. Native builds, where poppler and the program run.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
  bool Ink(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    return std::min({p[0], p[1], p[2]}) < 200;
  }
};

bool ReadImage(const std::filesystem::path& file, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str())) {
    return false;
  }
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

//! The share of `a`'s ink pixels that have ink of `b` within `reach` pixels.
double InkCovered(const Image& a, const Image& b, int reach) {
  long ink = 0, covered = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (!a.Ink(x, y)) {
        continue;
      }
      ++ink;
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy) {
        for (int dx = -reach; dx <= reach && !found; ++dx) {
          const int u = x + dx, v = y + dy;
          found = u >= 0 && v >= 0 && u < b.width && v < b.height && b.Ink(u, v);
        }
      }
      covered += found ? 1 : 0;
    }
  }
  return ink > 0 ? static_cast<double>(covered) / ink : 0.0;
}

TEST(HostPdfPicturesTest, AnImportedPageLooksAsPopplerDrawsIt) {
  const std::filesystem::path dir = std::filesystem::path(KV_HOST_PICTURES_DIR) / "pdf";
  std::filesystem::create_directories(dir);
  const std::string pdf = std::string(KV_KVPDF_PAGES) + "/cairo-pages.pdf";
  std::string output;
  ASSERT_EQ(kvtest::RunCommand(
                "pdftoppm -r 72 -f 1 -l 1 -singlefile -png '" + pdf + "' '" + (dir / "poppler").string() + "'", output),
            0)
      << output;
  ASSERT_EQ(kvtest::RunCommand(std::string(KV_HOST_PROGRAM) + " render '" + pdf + "' -o '" +
                                   (dir / "tarvo.png").string() + "' --size 400x300 --window 0,0,400,300",
                               output),
            0)
      << output;
  Image poppler, tarvo;
  ASSERT_TRUE(ReadImage(dir / "poppler.png", poppler));
  ASSERT_TRUE(ReadImage(dir / "tarvo.png", tarvo));
  ASSERT_EQ(poppler.width, 400);
  ASSERT_EQ(poppler.height, 300);
  ASSERT_EQ(tarvo.width, 400);
  ASSERT_EQ(tarvo.height, 300);
  // Strokes of one pixel against anti-aliased two-point ones, and a stroke font for the text: within
  // two pixels.
  const double popplerCovered = InkCovered(poppler, tarvo, 2);
  const double tarvoCovered = InkCovered(tarvo, poppler, 2);
  EXPECT_GE(popplerCovered, 0.95);
  EXPECT_GE(tarvoCovered, 0.95);
  // Each part of the page, the text's line included, has ink in both pictures (page pixels, y down).
  struct Box {
    const char* what;
    int left, top, right, bottom;
  };
  const auto inkIn = [](const Image& image, const Box& box) {
    int ink = 0;
    for (int y = box.top; y <= box.bottom; ++y) {
      for (int x = box.left; x <= box.right; ++x) {
        ink += image.Ink(x, y) ? 1 : 0;
      }
    }
    return ink;
  };
  for (const Box& box :
       {Box{"text", 50, 240, 120, 251}, Box{"circle", 148, 98, 252, 202}, Box{"curve", 18, 245, 152, 282},
        Box{"slot", 233, 248, 347, 282}, Box{"blank middle", 160, 110, 240, 190}}) {
    const int expected = inkIn(poppler, box);
    EXPECT_NEAR(inkIn(tarvo, box), expected, 0.5 * expected + 2) << box.what;
  }
  // Inside the red rectangle and the green disc (page pixels, y down): both pictures hold the colour.
  struct Probe {
    int x, y;
    int r, g, b;
  };
  for (const Probe& probe : {Probe{325, 220, 255, 0, 0}, Probe{40, 40, 0, 128, 0}}) {
    for (const Image* image : {&poppler, &tarvo}) {
      const std::uint8_t* p = image->At(probe.x, probe.y);
      EXPECT_NEAR(p[0], probe.r, 8) << probe.x << "," << probe.y;
      EXPECT_NEAR(p[1], probe.g, 8) << probe.x << "," << probe.y;
      EXPECT_NEAR(p[2], probe.b, 8) << probe.x << "," << probe.y;
    }
  }
}

}  // namespace
