// The picture members against a drawing of red lines: the pictures are decoded again and every inked
// pixel must lie near a line's projection computed here from the written area, and every line must
// have ink near its middle; sizes follow the area's proportions; an area given corner-swapped paints
// the same pixels; base64 texts carry their prefix. BMP everywhere; PNG and JPEG decoded through GDI+
// under Windows (natively PNG is checked by its header).
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoApiHooks.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbLine.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvRender.h"

#include "base/KvBase64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
// <gdiplus.h> needs PROPID and IStream from <objidl.h> under WIN32_LEAN_AND_MEAN, so the order stays.
#  include <objidl.h>
// (after <objidl.h>)
#  include <gdiplus.h>
#endif

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, top-down
  //! JPEG's colour subsampling pales a thin line: red then means clearly redder than green and blue.
  bool lossy = false;
  bool Red(int x, int y) const {
    const std::uint32_t c = rgb[static_cast<size_t>(y) * width + x];
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return lossy ? r - std::max(g, b) > 40 : r > 150 && g < 110 && b < 110;
  }
};

std::string Bytes(const CString& path) {
  std::ifstream in(kvtest::FsPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

//! A 24-bit bottom-up BMP file read here byte by byte.
Picture DecodeBmp(const CString& path) {
  Picture p;
  const std::string b = Bytes(path);
  if (b.size() < 54 || b.compare(0, 2, "BM") != 0 || b[28] != 24) {
    return p;
  }
  p.width = static_cast<int>(Le32(b, 18));
  p.height = static_cast<int>(Le32(b, 22));
  const size_t offset = Le32(b, 10), row = (static_cast<size_t>(p.width) * 3 + 3) & ~size_t(3);
  if (b.size() < offset + row * p.height) {
    return Picture();
  }
  for (int y = 0; y < p.height; ++y) {
    const size_t start = offset + row * (p.height - 1 - y);
    for (int x = 0; x < p.width; ++x) {
      const auto* px = reinterpret_cast<const unsigned char*>(b.data() + start + x * 3);
      p.rgb.push_back(static_cast<std::uint32_t>(px[2]) << 16 | px[1] << 8 | px[0]);
    }
  }
  return p;
}

#if defined(_WIN32)
Picture DecodeByGdiplus(const CString& path) {
  Picture p;
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
    return p;
  }
  {
    Gdiplus::Bitmap bitmap(afx::W(path.GetString()));
    if (bitmap.GetLastStatus() == Gdiplus::Ok) {
      p.width = static_cast<int>(bitmap.GetWidth());
      p.height = static_cast<int>(bitmap.GetHeight());
      for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
          Gdiplus::Color c;
          bitmap.GetPixel(x, y, &c);
          p.rgb.push_back(static_cast<std::uint32_t>(c.GetR()) << 16 | c.GetG() << 8 | c.GetB());
        }
      }
    }
  }
  Gdiplus::GdiplusShutdown(token);
  return p;
}
#endif

struct Segment {
  double x1, y1, x2, y2;
};

//! Distance of pixel centre (px, py) from the segment projected into a picture of the area.
double PixelDistance(const Picture& p, const Segment& s, double ax1, double ay1, double ax2, double ay2, double px,
                     double py) {
  auto toPx = [&](double x, double y, double& u, double& v) {
    u = (x - ax1) / (ax2 - ax1) * p.width;
    v = (ay2 - y) / (ay2 - ay1) * p.height;
  };
  double u1, v1, u2, v2;
  toPx(s.x1, s.y1, u1, v1);
  toPx(s.x2, s.y2, u2, v2);
  const double dx = u2 - u1, dy = v2 - v1, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((px - u1) * dx + (py - v1) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(px - (u1 + t * dx), py - (v1 + t * dy));
}

//! Every red pixel lies within 2.5 pixels of a segment; every segment has red near its middle.
void ExpectInkOnSegments(const Picture& p, const std::vector<Segment>& segments, double ax1, double ay1, double ax2,
                         double ay2) {
  ASSERT_GT(p.width, 0);
  int inked = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (!p.Red(x, y)) {
        continue;
      }
      ++inked;
      double nearest = 1e9;
      for (const Segment& s : segments) {
        nearest = std::min(nearest, PixelDistance(p, s, ax1, ay1, ax2, ay2, x + 0.5, y + 0.5));
      }
      ASSERT_LT(nearest, 2.5) << "stray ink at " << x << "," << y;
    }
  }
  EXPECT_GT(inked, 0);
  for (const Segment& s : segments) {
    const double mx = ((s.x1 + s.x2) / 2 - ax1) / (ax2 - ax1) * p.width;
    const double my = (ay2 - (s.y1 + s.y2) / 2) / (ay2 - ay1) * p.height;
    bool found = false;
    for (int y = std::max(0, int(my) - 2); y <= std::min(p.height - 1, int(my) + 2) && !found; ++y) {
      for (int x = std::max(0, int(mx) - 2); x <= std::min(p.width - 1, int(mx) + 2) && !found; ++x) {
        found = p.Red(x, y);
      }
    }
    EXPECT_TRUE(found) << "no ink at the middle of " << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2;
  }
}

class TarvoImageApiTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_doc = std::make_unique<COcxDoc>(&m_control);
    m_control.SetDocument(m_doc.get());
    for (const Segment& s : m_segments) {
      auto* line = new KcDbLine(KcGePoint3d(s.x1, s.y1, 0), KcGePoint3d(s.x2, s.y2, 0));
      line->setColorIndex(1);
      kvtest::appendEntity(m_doc->DataBase()->currentSpaceId(), line);
    }
    m_doc->CreateLayoutDisplay();
  }
  void TearDown() override {
    m_control.SetDocument(nullptr);
    m_doc.reset();
    TarvoTestFixture::TearDown();
  }

  COcxDlg m_control;
  std::unique_ptr<COcxDoc> m_doc;
  //! A box of 100 by 50 with one diagonal.
  std::vector<Segment> m_segments{{0, 0, 100, 0}, {100, 0, 100, 50}, {100, 50, 0, 50}, {0, 50, 0, 0}, {0, 0, 100, 50}};
  unsigned long m_white = 0xFFFFFF;
  kvtest::ScratchFolder m_folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvimageapi")};
};

TEST_F(TarvoImageApiTest, TheExtentsAsABitmapFollowTheirProportionsAndShowEveryLine) {
  const CString bmp = m_folder.file(u"extents.bmp");
  ASSERT_EQ(Tarvo::WriteBmp(&m_control, bmp, 204, 0, &m_white), 1);
  const Picture p = DecodeBmp(bmp);
  // The area: the extents widened by a hundredth on each side, 102 by 51, so 204 by 102 pixels.
  EXPECT_EQ(p.width, 204);
  EXPECT_EQ(p.height, 102);
  ExpectInkOnSegments(p, m_segments, -1, -0.5, 101, 50.5);
  EXPECT_EQ(p.rgb[static_cast<size_t>(20) * p.width + 150], 0xFFFFFFu) << "the background between the lines";

  EXPECT_EQ(Tarvo::WriteBmp(&m_control, CString(), 100, 100, nullptr), 0);
  EXPECT_EQ(Tarvo::WriteBmp(nullptr, m_folder.file(u"none.bmp"), 100, 100, nullptr), 0);
}

TEST_F(TarvoImageApiTest, TheExtentsAsPngAndJpeg) {
  const CString png = m_folder.file(u"extents.png");
  ASSERT_EQ(Tarvo::WriteJpg(&m_control, png, 204, 0, &m_white), 1);
  const std::string bytes = Bytes(png);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // IHDR: width and height big-endian.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 204);
  EXPECT_EQ(be32(20), 102);
#if defined(_WIN32)
  ExpectInkOnSegments(DecodeByGdiplus(png), m_segments, -1, -0.5, 101, 50.5);
  const CString jpg = m_folder.file(u"extents.jpg");
  ASSERT_EQ(Tarvo::WriteJpg(&m_control, jpg, 204, 0, &m_white), 1);
  EXPECT_EQ(Bytes(jpg).substr(0, 2), "\xFF\xD8");
  // JPEG blurs the lines: the red test takes only strongly red pixels, which stay near the lines.
  Picture decoded = DecodeByGdiplus(jpg);
  decoded.lossy = true;
  ExpectInkOnSegments(decoded, m_segments, -1, -0.5, 101, 50.5);
#endif
}

TEST_F(TarvoImageApiTest, AreaPicturesTakeTheirSizeFromTheArea) {
  const struct {
    double x1, y1, x2, y2;
    int width, height, expectWidth, expectHeight;
  } table[] = {
      {0, 0, 100, 50, -1, -1, 1000, 1000}, {0, 0, 100, 50, 1, 1, 2, 2},        {0, 0, 100, 50, -1, 40, 80, 40},
      {0, 0, 100, 50, 60, -1, 60, 30},     {50, 0, 50.5, 50, -1, 100, 2, 100},
  };
  for (const auto& row : table) {
    const CString bmp = m_folder.file(u"area.BMP");
    ASSERT_EQ(Tarvo::DrawToJpg(&m_control, bmp, row.x1, row.y1, row.x2, row.y2, row.width, row.height, &m_white), 1);
    const Picture p = DecodeBmp(bmp);
    EXPECT_EQ(p.width, row.expectWidth) << row.width << "x" << row.height << " of " << row.x2 - row.x1;
    EXPECT_EQ(p.height, row.expectHeight) << row.width << "x" << row.height;
  }
  EXPECT_EQ(Tarvo::DrawToJpg(&m_control, CString(), 0, 0, 1, 1, 10, 10, nullptr), 0);
  // The whole box fits the picture exactly.
  const CString bmp = m_folder.file(u"box.bmp");
  ASSERT_EQ(Tarvo::DrawToJpg(&m_control, bmp, -2, -1, 102, 51, 208, 104, &m_white), 1);
  ExpectInkOnSegments(DecodeBmp(bmp), m_segments, -2, -1, 102, 51);
}

TEST_F(TarvoImageApiTest, SwappedCornersPaintTheSamePixels) {
  KvDIBSectionDC ordered, swapped;
  ASSERT_TRUE(ordered.Create(120, 60) && swapped.Create(120, 60));
  ASSERT_EQ(Tarvo::DrawToDc(&m_control, ordered.GetDC(), 0, 0, 120, 60, -5, -5, 105, 55, &m_white, 1, 1), 1);
  ASSERT_EQ(Tarvo::DrawToDc(&m_control, swapped.GetDC(), 0, 0, 120, 60, 105, 55, -5, -5, &m_white, 1, 1), 1);
  EXPECT_EQ(std::memcmp(ordered.Data(), swapped.Data(), 120 * 60 * 4), 0);
  EXPECT_EQ(Tarvo::DrawToDc(&m_control, ordered.GetDC(), 0, 0, 120, 60, 5, 5, 5, 50, &m_white, 1, 1), 0)
      << "an area without width";
  EXPECT_EQ(Tarvo::DrawToDc(&m_control, ordered.GetDC(), 0, 0, 0, 60, -5, -5, 105, 55, &m_white, 1, 1), 0);
}

TEST_F(TarvoImageApiTest, OneEntityAsAPictureAndAsADataText) {
  KcDbLine line(KcGePoint3d(0, 0, 0), KcGePoint3d(100, 40, 0));
  line.setColorIndex(1);
  const CString png = m_folder.file(u"entity.png");
  ASSERT_EQ(Tarvo::DrawEntityToJpg(&line, png, 0, 0, &m_white, m_doc->DataBase()), 1);
  EXPECT_EQ(Bytes(png).substr(1, 3), "PNG");
  EXPECT_EQ(Tarvo::DrawEntityToJpg(&line, CString(), 10, 10, nullptr, m_doc->DataBase()), 0);
  // JPEG data texts in both builds (natively through libjpeg).
  std::string text = "before";
  ASSERT_EQ(Tarvo::DrawEntityToJpgBase64(&line, text, 100, 40, &m_white, m_doc->DataBase()), 1);
  ASSERT_EQ(text.rfind("data:image/jpg;base64,", 0), 0u);
  ASSERT_EQ(Tarvo::DrawToJpgBase64(&m_control, text, 0, 0, 100, 50, 100, 50, &m_white), 1);
  ASSERT_EQ(text.rfind("data:image/jpg;base64,", 0), 0u);
  const std::vector<unsigned char> jpeg = KvBase64::base64_decode(text.substr(22));
  ASSERT_GE(jpeg.size(), 2u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
}

//! The part `rect` of a painted page as a picture.
Picture Crop(const KvDIBSectionDC& page, const CRect& rect) {
  Picture p;
  p.width = rect.Width();
  p.height = rect.Height();
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      const COLORREF c = page.Pixel(x, y);
      p.rgb.push_back(static_cast<std::uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c));
    }
  }
  return p;
}

TEST_F(TarvoImageApiTest, TheActiveViewIsPrintedIntoTheRectangleAsLargeAsItFits) {
  // The view the active record shows (the record may keep the display's proportions): its area.
  const auto showView = [&](double cx, double cy, double area[4]) {
    {
      KcDbObjectPointer<KcDbAbstractViewTableRecord> record(m_doc->GetAcitveViewportId(), KcDb::kForWrite);
      ASSERT_EQ(record.openStatus(), Kcad::eOk);
      record->setCenterPoint(KcGePoint2d(cx, cy));
      record->setWidth(120);
      record->setHeight(60);
    }
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(m_doc->GetAcitveViewportId(), KcDb::kForRead);
    const KcGePoint2d c = record->centerPoint();
    area[0] = c.x - record->width() / 2;
    area[1] = c.y - record->height() / 2;
    area[2] = c.x + record->width() / 2;
    area[3] = c.y + record->height() / 2;
  };
  double view[4];
  showView(50, 25, view);
  const double vw = view[2] - view[0], vh = view[3] - view[1];
  ASSERT_GE(vw, 100);
  ASSERT_GE(vh, 50);
  constexpr COLORREF kGrey = RGB(128, 128, 128);
  KvDIBSectionDC page;
  ASSERT_TRUE(page.Create(300, 220));
  for (const CRect& rect : {CRect(20, 30, 260, 150), CRect(20, 0, 260, 200), CRect(10, 10, 290, 130)}) {
    // As large as fits, from the rectangle's lower-left corner.
    const double scale = std::min(rect.Width() / vw, rect.Height() / vh);
    const CRect shown(rect.left, rect.bottom - static_cast<int>(std::lround(vh * scale)),
                      rect.left + static_cast<int>(std::lround(vw * scale)), rect.bottom);
    page.GetDC()->FillSolidRect(0, 0, 300, 220, kGrey);
    ASSERT_EQ(Tarvo::PrintEntityInViewToDc(&m_control, page.GetDC(), rect, 0), 1);
    ExpectInkOnSegments(Crop(page, shown), m_segments, view[0], view[1], view[2], view[3]);
    int outside = 0;
    for (int y = 0; y < 220; ++y) {
      for (int x = 0; x < 300; ++x) {
        outside += !shown.PtInRect(CPoint(x, y)) && page.Pixel(x, y) != kGrey;
      }
    }
    EXPECT_EQ(outside, 0) << "the page outside the view is left as it was, " << rect.left << "," << rect.top;
  }

  EXPECT_EQ(Tarvo::PrintEntityInViewToDc(&m_control, page.GetDC(), CRect(10, 10, 10, 100), 0), 0) << "no width";
  EXPECT_EQ(Tarvo::PrintEntityInViewToDc(&m_control, nullptr, CRect(0, 0, 100, 100), 0), 0) << "no device";
  COcxDlg bare;
  EXPECT_EQ(Tarvo::PrintEntityInViewToDc(&bare, page.GetDC(), CRect(0, 0, 100, 100), 0), 0) << "no document";
  showView(5000, 5000, view);
  page.GetDC()->FillSolidRect(0, 0, 300, 220, kGrey);
  EXPECT_EQ(Tarvo::PrintEntityInViewToDc(&m_control, page.GetDC(), CRect(0, 0, 300, 220), 0), 1);
  EXPECT_EQ(page.Pixel(150, 110), kGrey) << "nothing in view prints nothing";
}

//! A stand-in reader: the "drawing" is one red line from (0, 0) to (40, 20).
int readOneLine(COcxDlg* control, const TarvoDrawingRead&) {
  KcDbDatabase* database = Tarvo::GetDatabase(control);
  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(40, 20, 0));
  line->setColorIndex(1);
  kvtest::appendEntity(database->currentSpaceId(), line);
  return 1;
}

TEST_F(TarvoImageApiTest, ADrawingFileIsWrittenThroughAHiddenControlAndTheActiveDocumentStays) {
  const TarvoApiHooks saved = TarvoApiHooks::Installed();
  TarvoApiHooks::Installed().readDrawing = &readOneLine;
  Kv::SetActiveDoc(m_doc.get());
  const CString bmpLike = m_folder.file(u"file.png");
  ASSERT_EQ(Tarvo::DwgToJpg(L"plan.dwg", bmpLike, 80, 0, &m_white), 1);
  EXPECT_EQ(Kv::ActiveDoc(), m_doc.get());
  const std::string bytes = Bytes(bmpLike);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // 40.8 by 20.4 after the widening: 80 by 40 pixels.
  EXPECT_EQ(static_cast<unsigned char>(bytes[19]), 80);
  EXPECT_EQ(static_cast<unsigned char>(bytes[23]), 40);
  TarvoApiHooks::Installed() = saved;
  Kv::SetActiveDoc(nullptr);
}

}  // namespace
