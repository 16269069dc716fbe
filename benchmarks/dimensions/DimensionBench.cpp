// Dimension regeneration: 10,000 dimensions in model space, in a repeating mix of rotated, aligned,
// three-point angular, two-line angular, radial and diametric dimensions with varying sizes and
// text positions, each rebuilt into its block (variables, text composition and measurement, the
// kind's geometry and fit, the block's entities). The blocks exist before timing (their first build,
// which also names 10,000 anonymous blocks, is reported as a counter). One dimension of each kind is
// checked to hold text and lines before timing.
#include <benchmark/benchmark.h>

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDb3PointAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "afx/core/afxpath.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kDimensions = 10000;
constexpr int kKinds = 6;

KcDbDimension* make(int i) {
  const double x = (i % 100) * 30.0;
  const double y = (i / 100) * 30.0;
  const double s = 2.0 + (i % 7) * 1.5;  // sizes from too small for the text to roomy
  const KcGePoint3d o(x, y, 0);
  switch (i % kKinds) {
    case 0:
      return new KcDbRotatedDimension((i % 4) * 0.5, o, KcGePoint3d(x + s, y + s / 3, 0),
                                      KcGePoint3d(x + s / 2, y + 4, 0));
    case 1:
      return new KcDbAlignedDimension(o, KcGePoint3d(x + s, y + s / 2, 0), KcGePoint3d(x - 1, y + 3, 0));
    case 2:
      return new KcDb3PointAngularDimension(o, KcGePoint3d(x + s, y, 0), KcGePoint3d(x + s / 2, y + s, 0),
                                            KcGePoint3d(x + s * 0.6, y + s * 0.4, 0));
    case 3:
      return new KcDb2LineAngularDimension(KcGePoint3d(x + 1, y, 0), KcGePoint3d(x + s, y, 0), o,
                                           KcGePoint3d(x + s / 3, y + s, 0), KcGePoint3d(x + s / 2, y + s / 2, 0));
    case 4: {
      auto* d = new KcDbRadialDimension(o, KcGePoint3d(x + s * 0.6, y + s * 0.8, 0), 1.0);
      d->setTextPosition(KcGePoint3d(x + s * (i % 3), y + s * 0.5, 0));
      return d;
    }
    default: {
      auto* d = new KcDbDiametricDimension(KcGePoint3d(x + s, y, 0), KcGePoint3d(x - s, y, 0), 1.0);
      d->setTextPosition(o);
      return d;
    }
  }
}

struct Fixture {
  Fixture() {
    ArxBuiltInClasses::registerAll();  // installs the dimension block builder
    const CString folder = KvT::GetTmpFileNameEx(u"KvBenchDim");
    std::filesystem::create_directories(std::string(afx::ToNativePath(folder).ToUtf8().GetString()));
    Kv::SetShxFileDir(folder);
    KvShxTestFontWriter::TwoShapeFont().Write(folder + u"\\two.shx");
    db = std::make_unique<KcDbDatabase>();
    {
      KcDbObjectPointer<KcDbTextStyleTableRecord> style(db->textstyle(), KcDb::kForWrite);
      style->setFileName(u"two");
    }
    KcDbObjectPointer<KcDbBlockTableRecord> space(db->modelSpace(), KcDb::kForWrite);
    for (int i = 0; i < kDimensions; ++i) {
      KcDbDimension* d = make(i);
      d->setDimensionStyle(db->dimstyle());
      KcDbObjectId id;
      space->appendAcDbEntity(id, d);
      d->close();
      ids.push_back(id);
    }
    // The first regeneration also makes each dimension's anonymous block; it is timed once here
    // and the benchmark times the rebuilds of existing blocks.
    const auto start = std::chrono::steady_clock::now();
    for (const KcDbObjectId& id : ids) {
      KcDbObjectPointer<KcDbDimension> d(id, KcDb::kForWrite);
      d->recomputeDimBlock(true);
    }
    firstBuildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::unique_ptr<KcDbDatabase> db;
  std::vector<KcDbObjectId> ids;
  double firstBuildSeconds = 0.0;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

std::size_t regenerate(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbDimension> d(id, KcDb::kForWrite);
  d->recomputeDimBlock(true);
  KcDbObjectPointer<KcDbBlockTableRecord> block(d->dimBlockId(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* raw = nullptr;
  std::size_t n = 0;
  if (block.openStatus() == Kcad::eOk && block->newIterator(raw, true, true) == Kcad::eOk && raw) {
    std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step(true, true)) {
      ++n;
    }
  }
  return n;
}

void BM_RegenerateMixedDimensions(benchmark::State& state) {
  Fixture& f = fixture();
  std::size_t entities = 0;
  for (int k = 0; k < kKinds; ++k) {
    const std::size_t n = regenerate(f.ids[static_cast<std::size_t>(k)]);
    if (n < 4) {
      state.SkipWithError("a dimension regenerated into too few entities");
      return;
    }
  }
  for (auto _ : state) {
    entities = 0;
    for (const KcDbObjectId& id : f.ids) {
      KcDbObjectPointer<KcDbDimension> d(id, KcDb::kForWrite);
      d->recomputeDimBlock(true);
    }
    benchmark::ClobberMemory();
  }
  for (const KcDbObjectId& id : f.ids) {
    entities += regenerate(id);
  }
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["first_build_s"] = f.firstBuildSeconds;
  state.SetItemsProcessed(state.iterations() * kDimensions);
}
BENCHMARK(BM_RegenerateMixedDimensions)->Unit(benchmark::kMillisecond);

}  // namespace
