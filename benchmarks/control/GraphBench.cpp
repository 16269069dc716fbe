// The graph over curves on a street-like grid of about 100,000 lines: Create from the drawing, and
// the shortest-path tree from a corner (again, and first after a change of the graph) beside Boost
// Graph's dijkstra_shortest_paths over the same edge list (lengths taken from the built graph).
#include "control/graph/KvGraph.h"
#include "control/graph/KvShortPathTree.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvKernelKv.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <memory>
#include <vector>

namespace {

constexpr int kSide = 224;  // 2 * 224 * 223 = 99,904 streets

KcDbObjectId Append(KcDbBlockTableRecord* space, KcDbEntity* entity) {
  KcDbObjectId id;
  space->appendAcDbEntity(id, entity);
  entity->close();
  return id;
}

struct Streets {
  bool started = (Kv::InitArx(nullptr), true);  // before the document
  KvDocArx doc;
  KcDbObjectId start;
  KvGraph graph;
  Streets() {
    doc.CreateView(RECT{0, 0, 800, 600}, nullptr, 0);
    doc.ViewArx()->OnCreate();
    Kv::SetActiveDoc(&doc);
    KcDbObjectPointer<KcDbBlockTableRecord> record(doc.DataBase()->modelSpace(), KcDb::kForWrite);
    KcDbBlockTableRecord* space = record.object();
    for (int i = 0; i < kSide; ++i) {
      for (int j = 0; j < kSide; ++j) {
        // Street lengths vary a little so that the tree has one answer.
        const double x = i * 10.0 + (j % 3) * 0.1, y = j * 10.0 + (i % 5) * 0.1;
        const double x2 = (i + 1) * 10.0 + (j % 3) * 0.1, y2 = (j + 1) * 10.0 + (i % 5) * 0.1;
        if (i + 1 < kSide) {
          const KcDbObjectId id = Append(space, new KcDbLine({x, y, 0}, {x2, y + ((i + 1) % 5 - i % 5) * 0.1, 0}));
          if (start.isNull()) {
            start = id;
          }
        }
        if (j + 1 < kSide) {
          Append(space, new KcDbLine({x, y, 0}, {x + ((j + 1) % 3 - j % 3) * 0.1, y2, 0}));
        }
      }
    }
  }
  void Build() { graph.Create(start, nullptr, 0.01, nullptr, nullptr, nullptr); }
};

Streets& Net() {
  static Streets* streets = [] {
    auto* made = new Streets();
    made->Build();
    return made;
  }();
  return *streets;
}

void BM_GraphCreate(benchmark::State& state) {
  Streets& net = Net();
  for (auto _ : state) {
    KvGraph g;
    benchmark::DoNotOptimize(g.Create(net.start, nullptr, 0.01, nullptr, nullptr, nullptr));
  }
  std::vector<KvGraphEdge*> edges;
  net.graph.GetAllEdge(edges);
  state.counters["edges"] = static_cast<double>(edges.size());
}
BENCHMARK(BM_GraphCreate)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ShortPathTree(benchmark::State& state) {
  Streets& net = Net();
  for (auto _ : state) {
    KvShortPathTree tree(net.graph, 0);
    benchmark::DoNotOptimize(tree.imp());
  }
}
BENCHMARK(BM_ShortPathTree)->Unit(benchmark::kMillisecond);

//! The first tree after a change of the graph, which lays the graph out in flat arrays first.
void BM_ShortPathTreeFirst(benchmark::State& state) {
  Streets& net = Net();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<KvGraph> fresh(net.graph.Clone());
    state.ResumeTiming();
    KvShortPathTree tree(*fresh, 0);
    benchmark::DoNotOptimize(tree.imp());
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShortPathTreeFirst)->Unit(benchmark::kMillisecond);

void BM_BoostDijkstra(benchmark::State& state) {
  Streets& net = Net();
  using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                      boost::property<boost::edge_weight_t, double>>;
  std::vector<KvGraphEdge*> edges;
  net.graph.GetAllEdge(edges);
  std::vector<KvGraphVertex*> vertices;
  net.graph.GetAllVertex(vertices);
  Graph g(vertices.size());
  for (const KvGraphEdge* e : edges) {
    boost::add_edge(e->GetNumber1(), e->GetNumber2(), e->GetLong(), g);
  }
  std::vector<double> distance(vertices.size());
  std::vector<Graph::vertex_descriptor> parent(vertices.size());
  for (auto _ : state) {
    boost::dijkstra_shortest_paths(g, 0, boost::predecessor_map(parent.data()).distance_map(distance.data()));
    benchmark::DoNotOptimize(distance.data());
  }
}
BENCHMARK(BM_BoostDijkstra)->Unit(benchmark::kMillisecond);

}  // namespace
