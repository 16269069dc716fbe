// The property manager's build for a selection of lines, circles, arcs, polylines and texts (in turn):
// 1,000 and 10,000 entities, rows made, grouped and merged, then cleared at the next build. A second
// case reads every shown row's value once, as the palette does when it fills its grid.
#include "plugins/inspector/CObjectPropertyData.h"
#include "plugins/inspector/CObjectPropertyKcDbEntity.h"
#include "plugins/inspector/CObjectPropertyManager.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoEvents.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/startup/KvInitArx.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct PaneStandIn : IKvObjectProperty {
  int createWindow(CWnd*, COcxDlg*) override { return 0; }
  int moveWindow(RECT, COcxDlg*) override { return 0; }
  int updateWindow(COcxDlg*) override { return 0; }
};

KcDbEntity* MixedEntity(int i) {
  const KcGePoint3d at(i % 100, i / 100, 0);
  switch (i % 5) {
    case 0:
      return new KcDbLine(at, at + KcGeVector3d(1, 1, 0));
    case 1:
      return new KcDbCircle(at, KcGeVector3d::kZAxis, 0.5);
    case 2:
      return new KcDbArc(at, 0.5, 0.0, 2.0);
    case 3: {
      auto* polyline = new KcDbPolyline();
      polyline->addVertexAt(KcGePoint2d(at.x, at.y));
      polyline->addVertexAt(KcGePoint2d(at.x + 1, at.y));
      polyline->addVertexAt(KcGePoint2d(at.x + 1, at.y + 1));
      return polyline;
    }
    default:
      return new KcDbText(at, u"label", KcDbObjectId(), 0.25);
  }
}

//! A drawing with `count` mixed entities in model space and their ids, the providers attached.
struct Scene {
  explicit Scene(int count) : started(Start()), db(true, true) {
    Tarvo::RegistPropertyEditReactor(&pane);
    Tarvo::EnablePropertyEditWindow(true);
    registerPropertyProviders();
    KcDbBlockTableRecord* space = nullptr;
    kcdbOpenObject(space, db.modelSpace(), KcDb::kForWrite);
    for (int i = 0; i < count; ++i) {
      KcDbEntity* entity = MixedEntity(i);
      KcDbObjectId id;
      space->appendAcDbEntity(id, entity);
      entity->close();
      ids.append(id);
    }
    space->close();
  }
  ~Scene() {
    withdrawPropertyProviders();
    Tarvo::UnRegistPropertyEditReactor(&pane);
  }
  //! The library is started before the drawing is made.
  static bool Start() {
    static const bool once = [] {
      Kv::InitArx(nullptr);
      return true;
    }();
    return once;
  }

  bool started;
  PaneStandIn pane;
  KcDbDatabase db;
  KcArray<KcDbObjectId> ids;
};

void BM_RowsForSelection(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  CObjectPropertyManager manager;
  for (auto _ : state) {
    benchmark::DoNotOptimize(manager.buildFromSelection(scene.ids, nullptr));
  }
  state.counters["groups"] = static_cast<double>(manager.groups.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RowsForSelection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RowsAndShownValues(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  CObjectPropertyManager manager;
  for (auto _ : state) {
    manager.buildFromSelection(scene.ids, nullptr);
    int same = 0;
    for (auto& group : manager.groups) {
      for (CObjectPropertyData* row : group.second) {
        same += row->isSameValue() ? 1 : 0;
        benchmark::DoNotOptimize(row->getString());
      }
    }
    benchmark::DoNotOptimize(same);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RowsAndShownValues)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
