// Raster images put into a drawing: orientation from point, scale and angle or from corners, the
// definition shared by name, the errors; under Windows a web picture fetched into a temporary file of
// the process's own that goes with the last definition naming it.
#include "control/window/COcxDoc.h"
#include "control/window/KvDrawImage.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"

#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include "base/KvError.h"
#include "base/KvProcessFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#if defined(_WIN32)
#  include "afx/win/afxinet.h"

#  include <windows.h>

#  include <objidl.h>

#  include <gdiplus.h>
#endif

namespace {

//! A 24-bit BMP of `w` x `h` grey pixels.
std::string Bitmap(int w, int h) {
  // BMP rows are padded to a multiple of four bytes: 10 pixels take 30 bytes and become 32, while
  // 200 pixels take 600 and need no padding.
  const int row = (w * 3 + 3) / 4 * 4;
  const std::uint32_t pixels = static_cast<std::uint32_t>(row * h);
  std::string out;
  // Writes the lowest byte first, as the format requires: put(54, 4) gives 36 00 00 00 in
  // hexadecimal.
  const auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }
  };
  out += "BM";
  // The file size counts 14 bytes of file header, 40 of info header and the pixels: 54 + 320 = 374
  // for a 10 x 10 picture.
  put(54 + pixels, 4);
  put(0, 4);
  // Offset of the pixel data, which follows directly after the two headers.
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(w), 4);
  put(static_cast<std::uint32_t>(h), 4);
  // One colour plane, then 24 bits per pixel; the zero after them means uncompressed.
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(pixels, 4);
  for (int i = 0; i < 4; ++i) {
    put(0, 4);  // resolution and palette counts
  }
  // The three colour bytes of a pixel are equal, which makes it grey. The row padding gets the
  // same value, which readers ignore.
  out.append(pixels, '\x80');
  return out;
}

class DrawImageTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
#if defined(_WIN32)
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_gdiplus, &input, nullptr);
#endif
    // The document is made without a control, as these tests only need its database.
    m_doc = std::make_unique<COcxDoc>(nullptr);
  }
  void TearDown() override {
    // The document goes before GDI+ is shut down, because GDI+ objects must not outlive the
    // shutdown.
    m_doc.reset();
#if defined(_WIN32)
    Gdiplus::GdiplusShutdown(m_gdiplus);
#endif
    TarvoTestFixture::TearDown();
  }
  CString Picture(const XCHAR* name, int w, int h) {
    const CString path = m_folder.file(name);
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before a caller can open the path.
    std::ofstream(kvtest::FsPath(path), std::ios::binary) << Bitmap(w, h);
    return path;
  }
  KcDbDatabase* Db() const { return m_doc->DataBase(); }
  KcDbObjectId Space() const { return Db()->currentSpaceId(); }

  struct Placed {
    KcGePoint3d origin;
    KcGeVector3d u;
    KcGeVector3d v;
    KcDbObjectId defId;
    CString source;
  };
  // Reads an image and its definition back from the database. If the image cannot be opened, the
  // result keeps a null definition id and an empty source, and the test records a failure.
  static Placed Read(const KcDbObjectId& id) {
    Placed out;
    {
      // The inner block closes the image before the definition is opened, which is why the
      // definition's id is copied out.
      KcDbObjectPointer<KcDbRasterImage> image(id, KcDb::kForRead);
      EXPECT_EQ(image.openStatus(), Kcad::eOk);
      if (image.openStatus() != Kcad::eOk) {
        return out;
      }
      image->getOrientation(out.origin, out.u, out.v);
      out.defId = image->imageDefId();
    }
    KcDbObjectPointer<KcDbRasterImageDef> definition(out.defId, KcDb::kForRead);
    if (definition.openStatus() == Kcad::eOk) {
      out.source = definition->sourceFileName();
    }
    return out;
  }

  std::unique_ptr<COcxDoc> m_doc;
  kvtest::ScratchFolder m_folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvdrawimage")};
#if defined(_WIN32)
  ULONG_PTR m_gdiplus = 0;
#endif
};

// The images lie in the drawing plane, so z has to be 0 as well.
void ExpectVector(const KcGeVector3d& v, double x, double y) {
  EXPECT_NEAR(v.x, x, 1e-9);
  EXPECT_NEAR(v.y, y, 1e-9);
  EXPECT_NEAR(v.z, 0, 1e-9);
}

TEST_F(DrawImageTest, PointScaleAndAngleGiveTheImagesVectors) {
  // Width and height differ, so exchanged vectors would be noticed.
  const CString pic = Picture(u"pic.bmp", 200, 100);
  // The numbers are the point (5, 6), scale 2 and 90 degrees. The width of 200 becomes 400 and
  // turns from the x axis to (0, 400); the height of 100 becomes 200 and turns to (-200, 0).
  const KcDbObjectId turned = KvDrawImage::DrawImageAtPoint(Db(), pic, 5, 6, 2, 90, Space(), nullptr);
  ASSERT_FALSE(turned.isNull()) << Kv::ErrObj().Get().ToUtf8().GetString();
  const Placed a = Read(turned);
  EXPECT_NEAR(a.origin.x, 5, 1e-12);
  EXPECT_NEAR(a.origin.y, 6, 1e-12);
  ExpectVector(a.u, 0, 400);
  ExpectVector(a.v, -200, 0);
  EXPECT_EQ(a.source, pic);

  const Placed b = Read(KvDrawImage::DrawImageAtPoint(Db(), pic, 0, 0, 0, 0, Space(), u"plain"));
  ExpectVector(b.u, 200, 0);  // scale 0 is one unit per pixel
  ExpectVector(b.v, 0, 100);
  EXPECT_NE(b.defId, a.defId) << "another name, another definition";

  // The first corner is the origin, the second gives v = (0, 10) and the fourth gives u = (20, 0).
  // The third, (99, 99), does not fit that rectangle and has no influence, and neither does the
  // pixel size.
  const Placed c =
      Read(KvDrawImage::DrawImageByCorners(Db(), pic, KcGePoint3d(1, 2, 0), KcGePoint3d(1, 12, 0),
                                           KcGePoint3d(99, 99, 0), KcGePoint3d(21, 2, 0), Space(), u"corners"));
  EXPECT_NEAR(c.origin.x, 1, 1e-12);
  ExpectVector(c.u, 20, 0);
  ExpectVector(c.v, 0, 10);
}

TEST_F(DrawImageTest, TheSameNameReusesTheFirstDefinition) {
  // Different sizes show which file a result was taken from.
  const CString first = Picture(u"first.bmp", 10, 10);
  const CString second = Picture(u"second.bmp", 30, 20);
  const Placed a = Read(KvDrawImage::DrawImageAtPoint(Db(), first, 0, 0, 1, 0, Space(), u"logo"));
  // The name finds the first definition, so the second path is not stored. Its pixel size still
  // sets the vectors, which gives u = (30, 0).
  const Placed b = Read(KvDrawImage::DrawImageAtPoint(Db(), second, 0, 0, 1, 0, Space(), u"logo"));
  EXPECT_EQ(a.defId, b.defId);
  EXPECT_EQ(b.source, first) << "the definition keeps its file";
  ExpectVector(b.u, 30, 0);  // the size is the given file's
}

TEST_F(DrawImageTest, FailuresSayWhy) {
  // A null id is the only sign of failure in the return value; the reason is left in the error
  // object and is read before the next call.
  EXPECT_TRUE(KvDrawImage::DrawImageAtPoint(Db(), CString(), 0, 0, 1, 0, Space(), nullptr).isNull());
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"路径名为空"));
  const CString missing = m_folder.file(u"missing.bmp");
  EXPECT_TRUE(KvDrawImage::DrawImageAtPoint(Db(), missing, 0, 0, 1, 0, Space(), nullptr).isNull());
  // Only the fixed part of the message is looked for.
  EXPECT_NE(Kv::ErrObj().Get().Find(u"打开文件"), -1);
  // This file exists, so the call gets past opening it and has to fail on the content.
  const CString notPicture = m_folder.file(u"text.bmp");
  std::ofstream(kvtest::FsPath(notPicture)) << "no picture";
  EXPECT_TRUE(KvDrawImage::DrawImageAtPoint(Db(), notPicture, 0, 0, 1, 0, Space(), nullptr).isNull());
}

#if defined(_WIN32)

// Answers web requests in place of the network. It installs itself for the whole process when made
// and puts the previous transport back when destroyed, so such objects must be nested and not
// overlap in another order.
class OnePicture : public IInternetTransport {
 public:
  OnePicture() : m_previous(AfxSetInternetTransport(this)) {}
  ~OnePicture() override { AfxSetInternetTransport(m_previous); }
  AfxInternetResponse Send(const AfxInternetRequest& request) override {
    AfxInternetResponse response;
    // The object is the path of the address without the host name.
    if (request.object == CString(u"/img/w.bmp")) {
      response.body = Bitmap(40, 30);
    } else {
      response.status = 404;
    }
    // Failed requests count as well.
    ++requests;
    return response;
  }
  int requests = 0;

 private:
  IInternetTransport* m_previous;
};

TEST_F(DrawImageTest, AWebPictureLivesInATemporaryFileAsLongAsItsDefinition) {
  OnePicture web;
  const CString url = u"http://example.test/img/w.bmp";
  const Placed a = Read(KvDrawImage::DrawImageAtPoint(Db(), url, 0, 0, 1, 0, Space(), nullptr));
  // Read leaves the id null if no image was made, so the error text is printed here before the
  // checks that need a source.
  ASSERT_FALSE(a.defId.isNull()) << Kv::ErrObj().Get().ToUtf8().GetString();
  ExpectVector(a.u, 40, 0);
  EXPECT_EQ(a.source.Left(Kv::GetTempPathW().GetLength()), Kv::GetTempPathW()) << "never the current directory";
  EXPECT_TRUE(KvRasterImageTempFiles::isOwned(a.source));
  EXPECT_EQ(KvRasterImageTempFiles::holders(a.source), 1);
  EXPECT_TRUE(Kv::IsFileExist(a.source.GetString(), true));

  const Placed b = Read(KvDrawImage::DrawImageAtPoint(Db(), url, 0, 0, 1, 0, Space(), nullptr));
  EXPECT_EQ(b.defId, a.defId) << "the same address, the same definition";
  // The definition is reused, but the picture is requested again for the second placement.
  EXPECT_EQ(web.requests, 2);

  EXPECT_TRUE(
      KvDrawImage::DrawImageAtPoint(Db(), u"http://example.test/img/none.bmp", 0, 0, 1, 0, Space(), nullptr).isNull());
  // The message names the full address that failed.
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"从网址:http://example.test/img/none.bmp读取文件失败"));

  // Destroying the document takes its database and the definitions with it, and the file's last
  // holder goes too. The path survives in the copy held by the test, and the reset in TearDown
  // then finds an empty pointer.
  m_doc.reset();
  EXPECT_FALSE(Kv::IsFileExist(a.source.GetString(), false)) << "removed with its definition";
}

#endif

}  // namespace
