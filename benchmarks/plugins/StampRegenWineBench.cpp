// The express-tools plug-in's picture stamps as a plain Windows timing program, run under Wine (there is
// no Google Benchmark for the MinGW build): a drawing of 100 stamps of one picture of about 1 MB (a grey
// PNG of 1024 x 1000 pixels) regenerated into its display, beside a drawing of the same 100 pictures as
// raster images of that file. The first drawing (when the display is made) decodes the stamps' chunks
// and loads their pictures; the regenerations after it show the pictures the stamps keep.
//   scripts/bench KvExpressStampWineBench [repetitions]
#include "plugins/expresstools/HexText.h"
#include "plugins/expresstools/KvStampEntity.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/startup/ArxBuiltInClasses.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxfile.h"

#include "tests/plugins/expresstools/PictureFiles.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kStamps = 100;
constexpr int kPerRow = 10;
constexpr int kPixelsWide = 1024;
constexpr int kPixelsHigh = 1000;
constexpr double kSpacing = 1100.0;

struct Drawing {
  KvDocArx doc;
  KvDisplay* display = nullptr;
};

KcGePoint3d centreOf(int i) { return KcGePoint3d((i % kPerRow + 0.5) * kSpacing, (i / kPerRow + 0.5) * kSpacing, 0); }

void addEntity(Drawing& d, KcDbEntity* entity) {
  KcDbObjectPointer<KcDbBlockTableRecord> space(d.doc.DataBase()->modelSpace(), KcDb::kForWrite);
  KcDbObjectId id;
  space->appendAcDbEntity(id, entity);
  entity->close();
}

void openDisplay(Drawing& d) {
  d.doc.CreateLayoutDisplay();
  d.display = d.doc.DisplayHandle();
  KvViewData* view = KvDisplay::GetViewData(d.display);
  view->SetViewSize(1920, 1080, true);
  view->ZoomW(0, 0, kPerRow * kSpacing, kPerRow * kSpacing);
}

bool regenerate(Drawing& d) {
  return KvBulidSpaceDataOpt::Do(d.display, d.doc.GetCurLayoutBlockTableRecordId(), nullptr, true, false, -1.0, false);
}

void fillStamps(Drawing& d, const std::vector<CString>& chunks) {
  for (int i = 0; i < kStamps; ++i) {
    auto* stamp = new KvStampEntity();
    stamp->setPosition(centreOf(i));
    stamp->setImageData(chunks);
    addEntity(d, stamp);
  }
}

bool fillImages(Drawing& d, const CString& file) {
  const KcDbObjectId definition = KvxDbgUtils::addImageDefine(file.GetString(), u"bench", d.doc.DataBase());
  if (definition.isNull()) {
    return false;
  }
  for (int i = 0; i < kStamps; ++i) {
    auto* image = new KcDbRasterImage();
    image->setImageDefId(definition);
    const KcGePoint3d c = centreOf(i);
    image->setOrientation(KcGePoint3d(c.x - kPixelsWide / 2.0, c.y - kPixelsHigh / 2.0, 0),
                          KcGeVector3d(kPixelsWide, 0, 0), KcGeVector3d(0, kPixelsHigh, 0));
    addEntity(d, image);
  }
  return true;
}

//! The median of `reps` runs of `body`; prints it with the fastest.
double median(const char* name, int reps, const std::function<bool()>& body) {
  std::vector<double> ms;
  for (int i = 0; i < reps; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!body()) {
      std::fprintf(stderr, "%s: the regeneration failed\n", name);
      std::exit(1);
    }
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  const double m = ms[ms.size() / 2];
  std::printf("%-34s median %9.2f ms  best %9.2f ms\n", name, m, ms.front());
  std::fflush(stdout);
  return m;
}

//! The time of one run of `body` in milliseconds.
double once(const std::function<bool()>& body) {
  const auto t0 = std::chrono::steady_clock::now();
  if (!body()) {
    std::fprintf(stderr, "the first regeneration failed\n");
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 100) : 7;
  ArxBuiltInClasses::registerAll();
  RegisterKvStampEntityClass();
  const std::string png = expresstest::GreyPng(kPixelsWide, kPixelsHigh);
  wchar_t folder[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, folder);
  const CString file = CString(reinterpret_cast<const XCHAR*>(folder)) + u"KvExpressStampBench.png";
  if (FILE* out = afx::wfopen(file, "wb")) {
    std::fwrite(png.data(), 1, png.size(), out);
    std::fclose(out);
  }
  std::vector<CString> chunks;
  if (!FileToHexChunks(file, KvStampEntity::kChunkLength, chunks) || chunks.empty()) {
    std::fprintf(stderr, "the picture file could not be read\n");
    return 1;
  }
  std::printf("%d pictures of %zu bytes (%d x %d pixels), %d runs each after the first\n", kStamps, png.size(),
              kPixelsWide, kPixelsHigh, reps);
  Drawing stamps, images;
  fillStamps(stamps, chunks);
  if (!fillImages(images, file)) {
    std::fprintf(stderr, "the image definition could not be made\n");
    return 1;
  }
  // Making the display draws the drawing for the first time.
  const double stampFirst = once([&] {
    openDisplay(stamps);
    return true;
  });
  const double imageFirst = once([&] {
    openDisplay(images);
    return true;
  });
  std::printf("%-34s %9.2f ms\n%-34s %9.2f ms\n", "stamps, first drawing", stampFirst, "raster images, first drawing",
              imageFirst);
  // Each picture files one picture unit and its pick lines: a drawing that filed fewer drew nothing.
  const long long stampUnits = static_cast<long long>(KvDisplay::GetFiledCount(stamps.display));
  const long long imageUnits = static_cast<long long>(KvDisplay::GetFiledCount(images.display));
  std::printf("units filed: stamps %lld, raster images %lld\n", stampUnits, imageUnits);
  if (stampUnits < kStamps || imageUnits < kStamps) {
    std::fprintf(stderr, "a drawing did not show its pictures\n");
    return 1;
  }
  const double stampMedian = median("stamps, regeneration", reps, [&] { return regenerate(stamps); });
  const double imageMedian = median("raster images, regeneration", reps, [&] { return regenerate(images); });
  std::printf("%-34s %9.2f (wished for: at most 2)\n", "ratio stamps / raster images", stampMedian / imageMedian);
  afx::wremove(file);
  return 0;
}
