// 100,000 entities (lines, circles, four-vertex polylines) against a 1,000-vertex concave spatial
// filter: the evaluator's overlap and containment tests, beside a floor that only tests the two ends
// of each line (and the box corners of the others) with the plain even-odd point test over every
// edge, which is both slower and wrong for concave boundaries.
#include <benchmark/benchmark.h>

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbSpatialFilter.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvConstants.h"
#include "kernel/core/GraphUnitOpt.h"

#include "kernel/core/KvGeometryTools.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// Both the number of entities built and the factor in every items-per-second rate below, so the
// rates follow when it changes.
constexpr int kEntities = 100000;
constexpr int kVertices = 1000;
using KvConst::kPi;

// Owns everything the clip cases share: the filter holding the boundary, the evaluator created
// from it, and the entities tested against it.
struct Scene {
  KcDbSpatialFilterImp filter;
  std::unique_ptr<KvFilter> evaluator;
  std::vector<std::unique_ptr<KcDbEntity>> entities;
};

// Built on the first call and kept for the whole run. Each case calls it before its timing loop,
// so the set-up is not measured even though the benchmark library may call a case several times.
Scene& scene() {
  static Scene s = [] {
    ArxBuiltInClasses::registerAll();
    Scene out;
    // The fixed seed repeats the same sequence on every run, so the cases and successive runs work
    // on the same geometry.
    std::mt19937 rng(29);
    std::uniform_real_distribution<double> radius(60, 100), pos(-120, 120), len(-4, 4);
    KcArray<KcGePoint2d> boundary;
    for (int i = 0; i < kVertices; ++i) {
      // The angle only grows while the radius jumps between 60 and 100, which gives a jagged
      // outline whose edges do not cross. Vertex 250, for example, has a = pi/2 and lies on the
      // positive y axis.
      const double a = 2 * kPi * i / kVertices;
      const double r = radius(rng);
      boundary.append(KcGePoint2d(r * std::cos(a), r * std::sin(a)));
    }
    out.filter.setBoundary(boundary);
    out.evaluator.reset(KcDbSpatialFilterImp::createFilter(&out.filter, KcGeMatrix3d(), nullptr));
    for (int i = 0; i < kEntities; ++i) {
      // The square reaches past the outline's largest radius of 100, so the set mixes entities
      // inside, across and outside the boundary.
      const double x = pos(rng), y = pos(rng);
      // Three of every five are lines: 60,000 lines, 20,000 circles and 20,000 polylines.
      switch (i % 5) {
        case 0:
        case 1:
        case 2:
          out.entities.push_back(
              std::make_unique<KcDbLine>(KcGePoint3d(x, y, 0), KcGePoint3d(x + len(rng), y + len(rng), 0)));
          break;
        case 3:
          out.entities.push_back(std::make_unique<KcDbCircle>(KcGePoint3d(x, y, 0), KcGeVector3d::kZAxis, 1.5));
          break;
        default: {
          auto pline = std::make_unique<KcDbPolyline>();
          for (int k = 0; k < 4; ++k) {
            pline->addVertexAt(KcGePoint2d(x + len(rng), y + len(rng)));
          }
          out.entities.push_back(std::move(pline));
        }
      }
    }
    return out;
  }();
  return s;
}

void clip(benchmark::State& state, bool containment) {
  Scene& s = scene();
  const KcGeMatrix3d identity;
  int inside = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter reports the hits of one pass and not a sum that grows
    // with the iteration count.
    inside = 0;
    for (const auto& entity : s.entities) {
      inside += KvFilter::isEntityInside(entity.get(), s.evaluator.get(), identity, containment) ? 1 : 0;
    }
    benchmark::DoNotOptimize(inside);
  }
  state.counters["inside"] = inside;
  state.SetItemsProcessed(state.iterations() * kEntities);
}

void BM_ClipOverlap(benchmark::State& state) { clip(state, false); }
void BM_ClipContainment(benchmark::State& state) { clip(state, true); }

// The floor: both ends of every line, and two box corners of the others, tested with the plain
// even-odd point test over all 1,000 edges (no band index, no segment test).
void BM_EndsOnlyPlainPointTest(benchmark::State& state) {
  Scene& s = scene();
  // The evaluator's own polygon, so both methods test against the same vertices.
  const std::vector<KcGePoint2d>& polygon = s.evaluator->polygon();
  int inside = 0;
  for (auto _ : state) {
    inside = 0;
    for (const auto& entity : s.entities) {
      KcGePoint3d a, b;
      // The cast gives null for circles and polylines, which then fall to their box. A circle of
      // radius 1.5 at (10, 20) is tested at (8.5, 18.5) and (11.5, 21.5).
      if (const KcDbLine* line = KcDbLine::cast(entity.get())) {
        line->getStartPoint(a);
        line->getEndPoint(b);
      } else {
        KcDbExtents extents;
        entity->getGeomExtents(extents);
        a = extents.minPoint();
        b = extents.maxPoint();
      }
      // Both points must be inside, so this count compares with containment rather than overlap. A
      // first point outside saves the second walk over the edges.
      inside += KvT::PointInPolyline(polygon, a.x, a.y) && KvT::PointInPolyline(polygon, b.x, b.y) ? 1 : 0;
    }
    benchmark::DoNotOptimize(inside);
  }
  state.counters["inside"] = inside;
  state.SetItemsProcessed(state.iterations() * kEntities);
}

void BM_BuildEvaluator(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    // The evaluator is destroyed at the end of each iteration, so the time covers building and
    // freeing it.
    std::unique_ptr<KvFilter> f(KcDbSpatialFilterImp::createFilter(&s.filter, KcGeMatrix3d(), nullptr));
    benchmark::DoNotOptimize(f.get());
  }
}

// A block of the same 100,000 entities behind two references, one clipped by the 1,000-vertex
// boundary: drawing each into a graph-unit builder.
struct Drawing {
  std::unique_ptr<KcDbDatabase> db;
  KcDbObjectId plain, clipped;
};

// Fills the database once: the block first, since the references need its id, then the two
// references in model space.
Drawing& drawing() {
  static Drawing d = [] {
    Scene& s = scene();
    Drawing out;
    out.db = std::make_unique<KcDbDatabase>();
    KcDbBlockTable* table = nullptr;
    out.db->getSymbolTable(table, KcDb::kForWrite);
    auto* block = new KcDbBlockTableRecord();
    block->setName(u"CLIPBENCH");
    KcDbObjectId blockId;
    table->add(blockId, block);
    table->close();
    for (const auto& entity : s.entities) {
      KcDbObjectId id;
      // The scene keeps ownership of its entities through unique_ptr, so the block receives
      // clones.
      KcDbEntity* copy = KcDbEntity::cast(entity->clone());
      block->appendAcDbEntity(id, copy);
      copy->close();
    }
    block->close();
    KcDbBlockTableRecord* space = nullptr;
    kcdbOpenObject(space, out.db->modelSpace(), KcDb::kForWrite);
    // Both references sit at the origin and share one block, so the boundary set below is the only
    // difference between the two regen cases.
    for (KcDbObjectId* id : {&out.plain, &out.clipped}) {
      auto* ref = new KcDbBlockReference(KcGePoint3d(0, 0, 0), blockId);
      space->appendAcDbEntity(*id, ref);
      ref->close();
    }
    space->close();
    // This write open ends when the lambda returns, before a regen case opens the same reference
    // for reading.
    KcDbObjectPointer<KcDbBlockReference> ref(out.clipped, KcDb::kForWrite);
    ref->setSpatialFilterBoundary(s.filter.m_boundary);
    return out;
  }();
  return d;
}

std::size_t countUnits(const GraphUnitOpt& b) {
  std::size_t n = 0;
  for (const SpaceData::stuGraphUnit* u = b.GetGraphUnitChain(); u; u = u->m_pNext) {
    ++n;
  }
  return n;
}

void regen(benchmark::State& state, bool clipped) {
  Drawing& d = drawing();
  const KcDbObjectId id = clipped ? d.clipped : d.plain;
  std::size_t units = 0;
  for (auto _ : state) {
    // A fresh builder for each pass keeps the units of one drawing from adding to the next.
    auto builder = std::make_unique<GraphUnitOpt>(nullptr);
    {
      // The inner scope ends the option, which was given the builder's raw pointer, and closes the
      // entity before the builder is freed.
      EntityWorldDrawOption option(builder.get(), d.db.get());
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      option.WorldDraw(entity.object());
    }
    // Counting and freeing the units is left out of the time; creating the builder and drawing
    // into it are included.
    state.PauseTiming();
    units = countUnits(*builder);
    builder.reset();
    state.ResumeTiming();
  }
  state.counters["units"] = static_cast<double>(units);
  // The rate counts the block's entities in both cases, not the units produced, so the clipped and
  // unclipped figures compare directly.
  state.SetItemsProcessed(state.iterations() * kEntities);
}

void BM_RegenReferenceUnclipped(benchmark::State& state) { regen(state, false); }
void BM_RegenReferenceClipped(benchmark::State& state) { regen(state, true); }

}  // namespace

BENCHMARK(BM_RegenReferenceUnclipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegenReferenceClipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipOverlap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipContainment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndsOnlyPlainPointTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildEvaluator)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
