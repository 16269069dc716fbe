// Every shared sample drawing read into a control and written by the extents writer as PNG (and,
// under Windows, JPEG), then decoded again: natively through cairo, under Windows through GDI+. The
// area is the drawing library's bound of the current space widened here by a hundredth of each side;
// it must hold every visible curve (points sampled along it here), the picture must follow its
// proportions, and every such curve must have ink near one of its points projected into the picture.
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/entities/KcDbCurve.h"

#include "afx/core/afx.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
// <gdiplus.h> needs PROPID and IStream from <objidl.h> under WIN32_LEAN_AND_MEAN, so the order stays.
#  include <objidl.h>
// (after <objidl.h>)
#  include <gdiplus.h>
#else
#  include <cairo.h>
#endif

namespace {

constexpr int kPictureWidth = 640;
constexpr int kReadAll = 0x11FFFF;
//! The curve's points are looked for within this many pixels (lines are a pixel wide, JPEG blurs).
constexpr double kReach = 3.5;

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, top-down
  //! On a black background: anything clearly brighter than black (JPEG leaves faint halos).
  bool Ink(int x, int y) const {
    const std::uint32_t c = rgb[static_cast<size_t>(y) * width + x];
    return std::max({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}) > 48;
  }
};

#if defined(_WIN32)
Picture Decode(const CString& path) {
  Picture p;
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
    return p;
  }
  {
    Gdiplus::Bitmap bitmap(afx::W(path.GetString()));
    Gdiplus::BitmapData bits{};
    const Gdiplus::Rect all(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
    if (bitmap.GetLastStatus() == Gdiplus::Ok &&
        bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &bits) == Gdiplus::Ok) {
      p.width = all.Width;
      p.height = all.Height;
      for (int y = 0; y < p.height; ++y) {
        const auto* row = static_cast<const std::uint32_t*>(bits.Scan0) + static_cast<size_t>(y) * (bits.Stride / 4);
        for (int x = 0; x < p.width; ++x) {
          p.rgb.push_back(row[x] & 0xFFFFFF);
        }
      }
      bitmap.UnlockBits(&bits);
    }
  }
  Gdiplus::GdiplusShutdown(token);
  return p;
}
#else
Picture Decode(const CString& path) {
  Picture p;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(kvtest::FsPath(path).string().c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(surface);
    p.width = cairo_image_surface_get_width(surface);
    p.height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < p.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < p.width; ++x) {
        p.rgb.push_back(row[x] & 0xFFFFFF);
      }
    }
  }
  cairo_surface_destroy(surface);
  return p;
}
#endif

//! The drawn area: the bound of the visible entities, and the picture's area, widened by a hundredth
//! of each side (at least 0.001).
struct Area {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool found = false;
  static Area BoundOf(KcDbDatabase* database) {
    Area a;
    a.found = Kv::GetBlockRecordBound(database->currentSpaceId(), a.x1, a.y1, a.x2, a.y2);
    return a;
  }
  bool Holds(const KcGePoint3d& p) const {
    const double tolerance = 1e-6 * std::max({1.0, x2 - x1, y2 - y1});
    return p.x >= x1 - tolerance && p.x <= x2 + tolerance && p.y >= y1 - tolerance && p.y <= y2 + tolerance;
  }
  Area Widened() const {
    const double mx = std::max((x2 - x1) / 100, 0.001), my = std::max((y2 - y1) / 100, 0.001);
    return Area{x1 - mx, y1 - my, x2 + mx, y2 + my, found};
  }
};

//! Points sampled along one visible curve of the current space.
using Samples = std::vector<KcGePoint3d>;

bool LayerShows(const KcDbEntity& entity) {
  KcDbObjectPointer<KcDbLayerTableRecord> layer(entity.layerId(), KcDb::kForRead);
  return layer.openStatus() != Kcad::eOk || (!layer->isOff() && !layer->isFrozen());
}

Samples SampleCurve(const KcDbCurve& curve) {
  Samples points;
  double start = 0, end = 0;
  if (curve.getStartParam(start) != Kcad::eOk || curve.getEndParam(end) != Kcad::eOk || !(end > start)) {
    return points;
  }
  constexpr int kSteps = 16;
  for (int i = 0; i <= kSteps; ++i) {
    KcGePoint3d point;
    if (curve.getPointAtParam(start + (end - start) * i / kSteps, point) == Kcad::eOk) {
      points.push_back(point);
    }
  }
  return points;
}

//! Points sampled along the visible curves of the space (not invisible, their layer neither off nor
//! frozen).
std::vector<Samples> VisibleCurves(KcDbDatabase* database) {
  std::vector<Samples> curves;
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->currentSpaceId(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(it) != Kcad::eOk) {
    return curves;
  }
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
    if (curve.openStatus() == Kcad::eOk && curve->visibility() == KcDb::kVisible && LayerShows(*curve.object())) {
      curves.push_back(SampleCurve(*curve.object()));
    }
  }
  delete it;
  return curves;
}

//! Whether the picture has ink within `kReach` pixels of one of the points.
bool InkNear(const Picture& p, const Area& a, const Samples& points) {
  for (const KcGePoint3d& point : points) {
    const double u = (point.x - a.x1) / (a.x2 - a.x1) * p.width;
    const double v = (a.y2 - point.y) / (a.y2 - a.y1) * p.height;
    const int reach = static_cast<int>(std::ceil(kReach));
    for (int y = std::max(0, int(v) - reach); y <= std::min(p.height - 1, int(v) + reach); ++y) {
      for (int x = std::max(0, int(u) - reach); x <= std::min(p.width - 1, int(u) + reach); ++x) {
        if (std::hypot(x + 0.5 - u, y + 0.5 - v) <= kReach + 0.71 && p.Ink(x, y)) {
          return true;
        }
      }
    }
  }
  return false;
}

//! The curves' projected length in pixels, of the polyline through their samples.
double PixelLength(const Picture& p, const Area& a, const Samples& points) {
  double length = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    length += std::hypot((points[i].x - points[i - 1].x) / (a.x2 - a.x1) * p.width,
                         (points[i].y - points[i - 1].y) / (a.y2 - a.y1) * p.height);
  }
  return length;
}

std::vector<std::filesystem::path> SampleDrawings() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path root = KV_SHARED_TEST_DATA;
  for (const char* folder : {"dwg", "dxf"}) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(root / folder, ignored)) {
      const std::string extension = entry.path().extension().string();
      if (extension == ".dwg" || extension == ".dxf") {
        files.push_back(entry.path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

class SampleDrawingPicturesTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
#if !defined(_WIN32)
    m_bridge = Init();
#endif
  }
  void TearDown() override {
#if !defined(_WIN32)
    if (m_bridge) {
      Uninit();
    }
#endif
    TarvoTestFixture::TearDown();
  }

  //! Reads the drawing into a fresh control and checks its pictures; false when it does not read.
  bool Check(const std::filesystem::path& file, const std::vector<const XCHAR*>& extensions);
  //! Writes the control's extents as a picture of the extension and checks it against the survey.
  void CheckPicture(COcxDlg& control, const Area& drawn, const std::vector<Samples>& curves, const XCHAR* extension);

  kvtest::ScratchFolder m_folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvsamplepictures")};
  unsigned long m_black = 0;
  bool m_bridge = false;
};

bool SampleDrawingPicturesTest::Check(const std::filesystem::path& file, const std::vector<const XCHAR*>& extensions) {
  COcxDlg control;
  COcxDoc doc(&control);
  control.SetDocument(&doc);
  const CString path = kvtest::FromFsPath(file);
  std::wstring wide;
  for (int i = 0; i < path.GetLength(); ++i) {
    wide += static_cast<wchar_t>(path[i]);
  }
  const bool read = Tarvo::ReadDwg(&control, wide.c_str(), true, kReadAll, nullptr, nullptr, 0, nullptr, false, 0) == 1;
  if (read) {
    const Area drawn = Area::BoundOf(doc.DataBase());
    const std::vector<Samples> curves = VisibleCurves(doc.DataBase());
    for (const Samples& curve : curves) {
      for (const KcGePoint3d& point : curve) {
        EXPECT_TRUE(drawn.found && drawn.Holds(point))
            << file.filename().string() << ": the bound leaves out " << point.x << "," << point.y;
      }
    }
    for (const XCHAR* extension : extensions) {
      SCOPED_TRACE(file.filename().string() + " as " + CString(extension).ToUtf8().GetString());
      CheckPicture(control, drawn, curves, extension);
    }
  }
  control.SetDocument(nullptr);
  return read;
}

void SampleDrawingPicturesTest::CheckPicture(COcxDlg& control, const Area& drawn, const std::vector<Samples>& curves,
                                             const XCHAR* extension) {
  const CString picture = m_folder.file((CString(u"picture.") + extension).GetString());
  ASSERT_EQ(Tarvo::WriteJpg(&control, picture, kPictureWidth, 0, &m_black), 1);
  const Picture p = Decode(picture);
  ASSERT_EQ(p.width, kPictureWidth);
  if (!drawn.found) {
    return;
  }
  const Area area = drawn.Widened();
  const double height = kPictureWidth * (area.y2 - area.y1) / (area.x2 - area.x1);
  EXPECT_NEAR(p.height, std::max(1.0, height), std::max(2.0, height * 0.02)) << "the area's proportions";
  for (const Samples& curve : curves) {
    if (curve.empty() || PixelLength(p, area, curve) < 2) {
      continue;  // a pixel or two: it may vanish
    }
    EXPECT_TRUE(InkNear(p, area, curve)) << "no ink along the curve through " << curve.front().x << ","
                                         << curve.front().y;
  }
}

TEST_F(SampleDrawingPicturesTest, EverySampleDrawingIsPaintedWhereItsCurvesAre) {
  const std::vector<std::filesystem::path> files = SampleDrawings();
  if (files.empty() || !COdDbOpt().isLoaded()) {
    GTEST_SKIP() << "no sample drawings or no DWG bridge here";
  }
#if defined(_WIN32)
  const std::vector<const XCHAR*> extensions{u"png", u"jpg"};
#else
  const std::vector<const XCHAR*> extensions{u"png"};
#endif
  std::vector<std::string> unread;
  for (const std::filesystem::path& file : files) {
    if (!Check(file, extensions)) {
      unread.push_back(file.filename().string());
    }
  }
  std::string list;
  for (const std::string& name : unread) {
    list += " " + name;
  }
  // The damaged samples may be refused; every other drawing is read and painted.
  EXPECT_LE(unread.size(), files.size() / 10) << "not read:" << list;
  for (const std::string& name : unread) {
    EXPECT_EQ(name.rfind("example_", 0), std::string::npos) << name << " is a whole drawing and must read";
  }
}

}  // namespace
