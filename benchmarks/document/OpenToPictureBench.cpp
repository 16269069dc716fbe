// Open-to-picture: a document whose model space holds 200,000 mixed entities (lines, circles, arcs,
// light-weight polylines and solid hatches) is regenerated into its display and painted into a
// 1920 x 1080 buffer, as the view does on its first paint. The unit count and painted pixels are
// checked before timing.
#include <benchmark/benchmark.h>

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/ArxBuiltInClasses.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectPointer.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kEntities = 200000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kExtent = 20000.0;

//! The document with its drawing and a display sized to the picture.
struct Drawing {
  KvDocArx doc;
  KvDisplay* display = nullptr;
};

Drawing& drawing() {
  static const std::unique_ptr<Drawing> d = [] {
    ArxBuiltInClasses::registerAll();
    auto out = std::make_unique<Drawing>();
    KcDbDatabase* db = out->doc.DataBase();
    std::mt19937_64 rng(37);
    std::uniform_real_distribution<double> pos(0.0, kExtent), off(-40.0, 40.0), radius(1.0, 30.0),
        angle(0.0, 6.28);
    std::uniform_int_distribution<int> colour(1, 7);
    KcDbBlockTableRecord* model = nullptr;
    {
      KcDbObjectPointer<KcDbBlockTableRecord> space(db->modelSpace(), KcDb::kForWrite);
      model = space.object();
      for (int i = 0; i < kEntities; ++i) {
        const double x = pos(rng), y = pos(rng);
        KcDbEntity* e = nullptr;
        switch (i % 10) {
          case 0: case 1: case 2: case 3:
            e = new KcDbLine(KcGePoint3d(x, y, 0), KcGePoint3d(x + off(rng), y + off(rng), 0));
            break;
          case 4: case 5:
            e = new KcDbCircle(KcGePoint3d(x, y, 0), KcGeVector3d(0, 0, 1), radius(rng));
            break;
          case 6:
            e = new KcDbArc(KcGePoint3d(x, y, 0), radius(rng), angle(rng), angle(rng));
            break;
          case 7: case 8: {
            auto* p = new KcDbPolyline;
            for (unsigned v = 0; v < 6; ++v) {
              p->addVertexAt(v, KcGePoint2d(x + off(rng), y + off(rng)), v == 2 ? 0.5 : 0.0);
            }
            e = p;
            break;
          }
          default: {
            auto* h = new KcDbHatch;
            h->setPattern(KcDbHatch::kPreDefined, u"SOLID");
            const double s = radius(rng);
            KcArray<KcGePoint2d> square;
            square.append(KcGePoint2d(x, y));
            square.append(KcGePoint2d(x + s, y));
            square.append(KcGePoint2d(x + s, y + s));
            square.append(KcGePoint2d(x, y + s));
            h->appendLoop(KcDbHatch::kExternal, square, KcArray<double>());
            e = h;
            break;
          }
        }
        KcCmColor c;
        c.setColorIndex(static_cast<std::int16_t>(colour(rng)));
        e->setColor(c);
        KcDbObjectId id;
        model->appendAcDbEntity(id, e);
        e->close();
      }
    }
    out->doc.CreateLayoutDisplay();
    out->display = out->doc.DisplayHandle();
    KvViewData* view = KvDisplay::GetViewData(out->display);
    view->SetViewSize(kWidth, kHeight, true);
    view->ZoomW(0, 0, kExtent, kExtent);
    return out;
  }();
  return *d;
}

bool regenerate(Drawing& d) {
  return KvBulidSpaceDataOpt::Do(d.display, d.doc.GetCurLayoutBlockTableRecordId(), nullptr, true, false, -1.0,
                                 false);
}

void paint(Drawing& d, KvDIBSectionDC& dib) {
  dib.GetDC()->FillSolidRect(0, 0, kWidth, kHeight, 0);
  std::vector<SpaceData::stuGraphUnit*> heads;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  KvDisplay::GetDisplayDataAndVirtual(heads, virtualChain, d.display, true);
  GraphUnitDraw draw(heads, KvDisplay::GetViewData(d.display));
  draw.NormalCDCDraw(dib.GetDC(), false, 0, false, false);
}

void check(Drawing& d, KvDIBSectionDC& dib) {
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  if (!regenerate(d) || KvDisplay::GetFiledCount(d.display) < kEntities) {
    std::fprintf(stderr, "regeneration made %lld units for %d entities\n",
                 static_cast<long long>(KvDisplay::GetFiledCount(d.display)), kEntities);
    std::abort();
  }
  paint(d, dib);
  long lit = 0;
  for (int y = 0; y < kHeight; y += 4) {
    for (int x = 0; x < kWidth; x += 4) {
      lit += dib.Pixel(x, y) != 0 ? 1 : 0;
    }
  }
  if (lit < 1000) {
    std::fprintf(stderr, "the picture is almost empty (%ld lit samples)\n", lit);
    std::abort();
  }
}

void BM_Regenerate(benchmark::State& state) {
  Drawing& d = drawing();
  KvDIBSectionDC dib;
  dib.Create(kWidth, kHeight);
  check(d, dib);
  for (auto _ : state) {
    benchmark::DoNotOptimize(regenerate(d));
  }
  state.counters["entities/s"] = benchmark::Counter(kEntities, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Regenerate)->Unit(benchmark::kMillisecond);

void BM_Paint1920x1080(benchmark::State& state) {
  Drawing& d = drawing();
  KvDIBSectionDC dib;
  dib.Create(kWidth, kHeight);
  check(d, dib);
  regenerate(d);
  for (auto _ : state) {
    paint(d, dib);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Paint1920x1080)->Unit(benchmark::kMillisecond);

void BM_OpenToPicture(benchmark::State& state) {
  Drawing& d = drawing();
  KvDIBSectionDC dib;
  dib.Create(kWidth, kHeight);
  check(d, dib);
  for (auto _ : state) {
    regenerate(d);
    paint(d, dib);
    benchmark::ClobberMemory();
  }
  state.counters["entities/s"] = benchmark::Counter(kEntities, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_OpenToPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
