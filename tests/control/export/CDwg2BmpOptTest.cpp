// The bitmap export: the pixel sizes, the window of a drawing without extents, the BMP file's bytes,
// PNG or JPEG by the extension (natively decoded again by Pillow), the writers' error texts, the save
// dialog of WriteJpg without a path and the encoder look-up.
#include "control/api/Tarvo.h"
#include "control/commands/KvFileCommands.h"
#include "control/export/CDwg2BmpOpt.h"
#include "tests/control/commands/StartedControlTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "kernel/core/KvRender.h"

#include "base/KvError.h"

#if !defined(_WIN32)
#  include "tests/support/RunCommand.h"
#endif

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Binary mode keeps line-end bytes from being translated on Windows, so the sizes and offsets
// checked below are those on disk. A file that cannot be opened gives an empty string, which then
// fails the caller's comparison.
std::string readFile(const CString& path) {
  std::ifstream in(kvtest::FsPath(path), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Reads four bytes from the highest down, so 15 00 00 00 (hex) gives 21. The caller must make sure
// that at + 3 lies inside the string.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and
    // overwrite the higher bits.
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// A side of 10 or less becomes 4000, while 11 is kept. The width is settled first and a height of
// exactly 0 follows from it: 5 becomes 4000, then 4000 * 50 / 100 = 2000. A height of -1 takes
// 4000 instead, as does a zero height when the drawing's width is next to nothing (1e-9).
TEST(CDwg2BmpOptSizes, SmallSidesTakeTheDefaultAndAZeroHeightTheProportions) {
  struct Case {
    int width, height;
    double w, h;
    int outWidth, outHeight;
  } const cases[] = {
      {5, 0, 100, 50, 4000, 2000},    {-1, -1, 100, 50, 4000, 4000}, {11, 10, 100, 50, 11, 4000},
      {640, 0, 100, 33.34, 640, 213},  // truncated, not rounded
      {640, 0, 1e-9, 50, 640, 4000},  {10, 480, 100, 50, 4000, 480}, {640, 11, 100, 50, 640, 11},
  };
  for (const Case& c : cases) {
    // PixelSize changes both sides in place; the copies keep the case's input for the failure
    // message.
    int width = c.width, height = c.height;
    CDwg2BmpOpt::PixelSize(width, height, 0, 0, c.w, c.h);
    EXPECT_EQ(width, c.outWidth) << c.width << " x " << c.height;
    EXPECT_EQ(height, c.outHeight) << c.width << " x " << c.height;
  }
}

class CDwg2BmpOptTest : public cmdtest::CommandsFixture {
 protected:
  kvtest::ScratchFolder m_scratch{Kv::GetTempPathW() + u"kvdwg2bmp"};
  COLORREF m_white = RGB(255, 255, 255);
};

TEST_F(CDwg2BmpOptTest, ADrawingWithoutExtentsExportsTheSmallWindowAroundTheOrigin) {
  CDwg2BmpOpt options;
  options.m_path = m_scratch.file(u"empty.bmp");
  // WriteExtents also fills the caller's options, so the window and database it chose can be read
  // afterwards. An empty drawing still gets a window with a width and a height, 0.002 each way.
  ASSERT_TRUE(CDwg2BmpOpt::WriteExtents(m_control, options, 20, 20, &m_white));
  EXPECT_DOUBLE_EQ(options.m_window[0], -0.001);
  EXPECT_DOUBLE_EQ(options.m_window[1], -0.001);
  EXPECT_DOUBLE_EQ(options.m_window[2], 0.001);
  EXPECT_DOUBLE_EQ(options.m_window[3], 0.001);
  EXPECT_EQ(options.m_pDatabase, Db());
}

TEST_F(CDwg2BmpOptTest, ABmpIsTheHeadersAndTwentyFourBitRows) {
  cmdtest::AddLine(Db(), KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0));
  const CString path = m_scratch.file(u"plan.bmp");
  unsigned long white = 0xFFFFFF;
  ASSERT_EQ(Tarvo::WriteBmp(m_control, path, 21, 0, &white), 1);
  const std::string bmp = readFile(path);
  // 21 pixels of 3 bytes padded to 64 bytes a row; the height from the widened extents' proportions.
  const std::uint32_t height = le32(bmp, 22);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(le32(bmp, 18), 21u);
  // 21 * 51 / 102 = 10.5, cut to 10 rows, which makes the whole file 54 + 64 * 10 = 694 bytes.
  EXPECT_EQ(height, static_cast<std::uint32_t>(21 * (50 + 1.0) / (100 + 2.0)));
  EXPECT_EQ(bmp[28], 24);
  EXPECT_EQ(le32(bmp, 10), 54u);
  EXPECT_EQ(bmp.size(), 54u + 64u * height);
  EXPECT_EQ(le32(bmp, 2), bmp.size());

  CDwg2BmpOpt options;
  // Here both the pixels and the path are missing, and the error text left behind is the one about
  // the path.
  EXPECT_FALSE(CDwg2BmpOpt::SaveBmp(KvDIBSectionDC(), options));
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"文件路径为空"));
  KvDIBSectionDC pixels;
  // Real pixels and a path that is set leave the absent folder as the only cause of failure;
  // SaveBmp does not create it.
  ASSERT_TRUE(pixels.Create(4, 4));
  options.m_path = m_scratch.path() + u"\\no such folder\\plan.bmp";
  EXPECT_FALSE(CDwg2BmpOpt::SaveBmp(pixels, options));
  EXPECT_EQ(Kv::ErrObj().Get(), u"创建文件:" + options.m_path + u"失败");
  // The error text still names the failed file at this point, so the next check passes only if
  // SaveEncoded sets its own.
  EXPECT_FALSE(CDwg2BmpOpt::SaveEncoded(pixels, CDwg2BmpOpt()));
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"文件路径为空"));
  EXPECT_FALSE(SaveBitmapEncoded(CString(), pixels));
}

TEST_F(CDwg2BmpOptTest, TheExtensionPngInAnyCaseIsPngAndAnythingElseJpeg) {
  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0));
  line->setColorIndex(1);
  kvtest::appendEntity(Db()->currentSpaceId(), line);
  unsigned long white = 0xFFFFFF;
  const CString png = m_scratch.file(u"x.PNG"), jpeg = m_scratch.file(u"x");
  ASSERT_EQ(Tarvo::WriteJpg(m_control, png, 120, 0, &white), 1);
  ASSERT_EQ(Tarvo::WriteJpg(m_control, jpeg, 120, 0, &white), 1);
  EXPECT_EQ(readFile(png).substr(0, 4), "\x89PNG");
  EXPECT_EQ(readFile(jpeg).substr(0, 2), "\xFF\xD8");
  // Only the last extension counts: "a.png.jpg" is a JPEG.
  EXPECT_EQ(EncodedMimeOf(u"a.b.Png"), CString(u"image/png"));
  EXPECT_EQ(EncodedMimeOf(u"a.png.jpg"), CString(u"image/jpeg"));
  EXPECT_GE(FindEncoderByMime(u"image/png"), 0);
  EXPECT_GE(FindEncoderByMime(u"image/jpeg"), 0);
  EXPECT_EQ(FindEncoderByMime(u"text/plain"), -1);
#if !defined(_WIN32)
  // Pillow decodes both: 120 pixels wide, red ink on white.
  for (const CString& file : {png, jpeg}) {
    std::string output;
    // White scores 0 and pure red 255 in the red test; the threshold of 40 leaves room for JPEG's
    // colour losses. The script stands in double quotes on the command line, so it uses only
    // single quotes itself.
    const std::string script =
        "import sys\nfrom PIL import Image\nim=Image.open(sys.argv[1]).convert('RGB')\n"
        "red=sum(1 for p in im.getdata() if p[0]-max(p[1],p[2])>40)\n"
        "print(Image.open(sys.argv[1]).format, im.size[0], red>10)\n";
    ASSERT_EQ(
        kvtest::RunCommand("/usr/bin/python3 -c \"" + script + "\" '" + kvtest::FsPath(file).string() + "'", output), 0)
        << output;
    EXPECT_EQ(output, std::string(file == png ? "PNG" : "JPEG") + " 120 True\n");
  }
#endif
}

TEST_F(CDwg2BmpOptTest, WriteJpgWithoutAPathAsksWhereToWrite) {
  cmdtest::AddLine(Db(), KcGePoint3d(0, 0, 0), KcGePoint3d(10, 10, 0));
  CString answer = m_scratch.file(u"asked.jpg");
  int asked = 0;
  // The chooser holds answer by reference: emptying it later turns the same chooser into a
  // cancelled dialog.
  KvFileCommands::SetFileChooser([&](const KvFileCommands::FileDialogRequest& request, CString& path) {
    ++asked;
    EXPECT_FALSE(request.open);
    path = answer;
    return !answer.IsEmpty();
  });
  EXPECT_EQ(Tarvo::WriteJpg(m_control, CString(), 40, 40, nullptr), 1);
  EXPECT_EQ(readFile(answer).substr(0, 2), "\xFF\xD8");
  answer.Empty();
  EXPECT_EQ(Tarvo::WriteJpg(m_control, CString(), 40, 40, nullptr), 0) << "cancelled";
  // Two questions show that the second call did reach the chooser, so its 0 comes from the cancel.
  EXPECT_EQ(asked, 2);
  // The chooser outlives the test unless it is cleared, and its references to answer and asked
  // would then dangle. The EXPECT checks above do not return on failure, so this line is still
  // reached.
  KvFileCommands::SetFileChooser(nullptr);
}

}  // namespace
