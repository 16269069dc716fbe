// KvGraph::Create and Create2: the graph is built by a depth-first walk from the start curve. Each
// curve taken off the stack becomes one edge; its two ends find their vertices through the edges of
// the curves already met there, and new vertices push the curves touching them. Neighbours come from
// crossing selections in the active document (Create) or from the caller's callbacks (Create2).
#include "control/graph/KvGraph.h"

#include "control/graph/KvGraphImp.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/runtime/KcDbExtents.h"

#include "geometry/KcGeMatrix3d.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>
#include <utility>

namespace {

// Builds the graph from one start curve. Create and Create2 pack their arguments into BuildInputs
// and run a GraphBuilder, which keeps a stack of measured curves. Process turns each popped curve
// into an edge: VertexAt looks for known vertices at its ends, Join links them, and Expand pushes
// the neighbours of each new vertex. Visited ids keep a curve from being handled twice, and
// m_edgeEnds remembers which vertices each handled curve joined, which is how later curves find
// them.
double DistanceXY(const KcGePoint3d& a, const KcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A measured curve waiting on the stack, oriented by the walk: `connection` is where the walk
// reached it and `farPoint` is its other end. connectionVertex is -1 for the start curve, which
// was reached from nowhere.
struct EntityRecord {
  KcDbObjectId id;
  KcGePoint3d connection;
  KcGePoint3d farPoint;
  std::int32_t connectionVertex = -1;
  double length = 0.0;
};

// The arguments of either build. Create fills the filters and Create2 the callbacks; a null
// `neighbours` is what switches the builder to selections. The pointers are borrowed for the
// duration of the build.
struct BuildInputs {
  const resbuf* curveFilter = nullptr;
  const resbuf* vertexFilter = nullptr;
  double tolerance = 0.0;
  KvGraph::MeasureFun measure = nullptr;
  KvGraph::NeighbourFun neighbours = nullptr;
  KvGraph::VertexFun vertex = nullptr;
  void* userData = nullptr;
};

struct IdHash {
  std::size_t operator()(const KcDbObjectId& id) const { return std::hash<std::int64_t>()(id.asOldId()); }
};

//! The two ends of an entity: a curve's, or the measure callback's for any entity.
bool MeasureEntity(const KcDbObjectId& id, KvGraph::MeasureFun measure, KcGePoint3d& start, KcGePoint3d& end,
                   double& length) {
  start = KcGePoint3d();
  end = KcGePoint3d();
  length = 0.0;
  // A given callback replaces the curve route entirely: when it fails there is no second try as a
  // curve. Without it, an entity that does not open as a curve is rejected.
  if (measure != nullptr) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity.openStatus() == Kcad::eOk && measure(entity.object(), start, end, length);
  }
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  if (curve.openStatus() != Kcad::eOk) {
    return false;
  }
  double endParam = 0.0;
  curve->getStartPoint(start);
  curve->getEndPoint(end);
  curve->getEndParam(endParam);
  curve->getDistAtParam(endParam, length);
  return true;
}

// Good for a single Run: the stack, visited set and edge ends are filled as the walk proceeds and
// are not reset.
class GraphBuilder {
 public:
  GraphBuilder(KvGraphImp& graph, const BuildInputs& in) : m_graph(graph), m_in(in) {}

  KvGraph::ErrorStatus Run(const KcDbObjectId& start) {
    // Clearing comes first, so a start entity that cannot be measured leaves an empty graph, not
    // the previous one.
    m_graph.Clear();
    EntityRecord first;
    if (!MakeRecord(start, nullptr, -1, first)) {
      return KvGraph::kGraphStartNotUsable;
    }
    m_stack.push_back(first);
    while (!m_stack.empty()) {
      const EntityRecord record = m_stack.back();
      m_stack.pop_back();
      // Curves are marked when popped, not when pushed. One curve may therefore wait on the stack
      // twice, reached from both of its ends, and the later copy is dropped here.
      if (!m_visited.insert(record.id).second) {
        continue;
      }
      Process(record);
    }
    return m_graph.m_edges.empty() ? KvGraph::kGraphNoEdges : KvGraph::kGraphOk;
  }

 private:
  void Process(const EntityRecord& record) {
    KcDbObjectId farId;
    KcDbObjectId connectionId;
    // The vertex entities are looked up before the vertices, but VertexAt replaces them if a
    // vertex already stands there. They count only for vertices that Join is about to create.
    if (m_in.vertexFilter != nullptr) {
      farId = VertexEntity(record.farPoint);
      connectionId = VertexEntity(record.connection);
    } else if (m_in.vertex != nullptr) {
      m_in.vertex(record.farPoint, farId, m_in.tolerance, m_in.userData);
      m_in.vertex(record.connection, connectionId, m_in.tolerance, m_in.userData);
    }
    std::int32_t farVertex = VertexAt(record.farPoint, record.id, farId);
    std::int32_t connectionVertex = record.connectionVertex;
    // A curve reached by Expand already knows its vertex, so that vertex's own entity is used and
    // no search is made.
    if (connectionVertex != -1) {
      const KvGraphVertex* known = m_graph.Vertex(connectionVertex);
      connectionId = known != nullptr ? known->GetId() : KcDbObjectId();
    } else {
      connectionVertex = VertexAt(record.connection, record.id, connectionId);
    }
    // An edge must join two different vertices. When both ends land on the same one, as with a
    // closed curve, the far end gets a new vertex: with vertices up to 8, a loop at vertex 4
    // becomes edge 4-9.
    if (farVertex != -1 && farVertex == connectionVertex) {
      farVertex = -1;
      farId = KcDbObjectId();
    }
    const bool duplicate =
        farVertex != -1 && connectionVertex != -1 && m_graph.Edge(farVertex, connectionVertex) != nullptr;
    // Must be noted before Join, which overwrites -1 with the numbers it hands out.
    const bool farWasNew = farVertex == -1;
    const bool connectionWasNew = connectionVertex == -1;
    KvGraphEdge* edge =
        m_graph.Join(farVertex, farId, record.farPoint, connectionVertex, connectionId, record.connection);
    // For a second curve between the same two vertices, Join returned the existing edge. Skipping
    // this step leaves that edge with the id and length of the first curve.
    if (!duplicate) {
      m_graph.SetEdgeData(*edge, record.id, record.length);
    }
    // Recorded for duplicates as well, so curves touching one still find its vertices. It comes
    // after the VertexAt calls, which therefore skip the curve itself when a search returns it.
    m_edgeEnds.emplace(record.id, std::make_pair(edge->GetNumber1(), edge->GetNumber2()));
    // Happens for the start curve alone, as every other record arrives with its vertex. A new
    // vertex implies a new edge, on which number 1 is the connection and number 2 the far end.
    if (connectionWasNew) {
      Expand(record, record.connection, connectionId, edge->GetNumber1());
    }
    if (farWasNew) {
      Expand(record, record.farPoint, farId, edge->GetNumber2());
    }
  }

  //! The vertex standing at `point` through the edges of the curves found there, or -1; `vertexId`
  //! becomes that vertex's entity. A neighbour callback gets `vertexId` as its last argument.
  std::int32_t VertexAt(const KcGePoint3d& point, const KcDbObjectId& current, KcDbObjectId& vertexId) {
    KcArray<KcDbObjectId> found;
    if (m_in.neighbours != nullptr) {
      m_in.neighbours(point, current, found, m_in.tolerance, m_in.userData, vertexId);
    } else {
      Neighbours(point, nullptr, false, found);
    }
    // Neighbours come nearest first when selected, and the first one that already has an edge
    // decides. Curves not handled yet are passed over.
    for (int i = 0; i < found.length(); ++i) {
      const auto it = m_edgeEnds.find(found[i]);
      if (it == m_edgeEnds.end()) {
        continue;
      }
      const KvGraphVertex* first = m_graph.Vertex(it->second.first);
      const KvGraphVertex* second = m_graph.Vertex(it->second.second);
      if (first == nullptr || second == nullptr) {
        return -1;
      }
      // Of that edge's two vertices the one nearer in plan is taken; a tie goes to the second.
      const KvGraphVertex* chosen =
          DistanceXY(point, second->GetPos()) > DistanceXY(point, first->GetPos()) ? first : second;
      vertexId = chosen->GetId();
      return chosen->GetNumber();
    }
    return -1;
  }

  void Expand(const EntityRecord& record, const KcGePoint3d& point, const KcDbObjectId& vertexId, std::int32_t number) {
    KcGePoint3d searchPoint = point;
    KcDbExtents box;
    bool hasBox = false;
    // When the vertex carries a block reference, the search moves to the centre of its extents, so
    // curves that end at different sides of the block all join this vertex. Extents from (0,0) to
    // (4,2) give (2,1).
    if (vertexId != m_graph.m_nullVertexId) {
      KcDbObjectPointer<KcDbBlockReference> block(vertexId, KcDb::kForRead);
      if (block.openStatus() == Kcad::eOk && block->getGeomExtents(box) == Kcad::eOk) {
        hasBox = true;
        const KcGePoint3d lo = box.minPoint();
        const KcGePoint3d hi = box.maxPoint();
        searchPoint = KcGePoint3d(lo.x + (hi.x - lo.x) / 2, lo.y + (hi.y - lo.y) / 2, lo.z + (hi.z - lo.z) / 2);
      }
    }
    KcArray<KcDbObjectId> found;
    if (m_in.neighbours != nullptr) {
      // Receives the entity id that the callback may set; the vertex already exists, so it is not
      // used.
      KcDbObjectId dropped;
      m_in.neighbours(searchPoint, record.id, found, m_in.tolerance, m_in.userData, dropped);
    } else {
      Neighbours(searchPoint, hasBox ? &box : nullptr, false, found);
    }
    for (int i = 0; i < found.length(); ++i) {
      if (m_visited.count(found[i]) != 0) {
        continue;
      }
      EntityRecord next;
      if (MakeRecord(found[i], &searchPoint, number, next)) {
        m_stack.push_back(next);
      }
    }
  }

  bool MakeRecord(const KcDbObjectId& id, const KcGePoint3d* searchPoint, std::int32_t vertex, EntityRecord& out) {
    KcGePoint3d start;
    KcGePoint3d end;
    double length = 0.0;
    if (!MeasureEntity(id, m_in.measure, start, end, length)) {
      return false;
    }
    out.id = id;
    out.connectionVertex = vertex;
    out.length = length;
    if (searchPoint == nullptr) {
      out.connection = start;
      out.farPoint = end;
    } else {
      // The connection is the search point, which may be a block's centre, not the curve's own
      // end.
      out.connection = *searchPoint;
      // The end farther from the search point is where the walk goes on; a tie picks the start.
      // For a curve from (0,0) to (10,0) reached at (10,0), the far point is (0,0).
      out.farPoint = end.distanceTo(*searchPoint) > start.distanceTo(*searchPoint) ? end : start;
    }
    return true;
  }

  //! The first (nearest) entity of the vertex filter at `point`, or null.
  KcDbObjectId VertexEntity(const KcGePoint3d& point) {
    KcArray<KcDbObjectId> found;
    Neighbours(point, nullptr, true, found);
    return found.length() > 0 ? found[0] : KcDbObjectId();
  }

  //! How near an entity's nearer end (or a block's insertion point or extents) lies to `point`.
  bool Accept(const KcDbObjectId& id, const KcGePoint3d& point, const KcDbExtents* box, bool vertexMode, double& k) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      return false;
    }
    KcGePoint3d start;
    KcGePoint3d end;
    if (const KcDbCurve* curve = KcDbCurve::cast(entity.object())) {
      curve->getStartPoint(start);
      curve->getEndPoint(end);
      return AcceptEnds(start, end, point, box, k);
    }
    if (const KcDbBlockReference* block = KcDbBlockReference::cast(entity.object())) {
      KcDbExtents fit;
      // When looking for vertex entities, a block counts if the point lies within its extents in
      // plan, with a small margin, however far the insertion point is. If the extents cannot be
      // had, the insertion point decides below.
      if (vertexMode && block->geomExtentsBestFit(fit, KcGeMatrix3d::kIdentity) == Kcad::eOk) {
        const KcGePoint3d lo = fit.minPoint();
        const KcGePoint3d hi = fit.maxPoint();
        const KcGePoint3d centre((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2);
        k = point.distanceTo(centre);
        return point.x >= lo.x - 0.0001 && point.x <= hi.x + 0.0001 && point.y >= lo.y - 0.0001 &&
               point.y <= hi.y + 0.0001;
      }
      k = DistanceXY(block->position(), point);
      return k <= m_in.tolerance;
    }
    if (m_in.measure != nullptr && !vertexMode) {
      double length = 0.0;
      if (m_in.measure(entity.object(), start, end, length)) {
        return AcceptEnds(start, end, point, box, k);
      }
    }
    return false;
  }

  bool AcceptEnds(const KcGePoint3d& start, const KcGePoint3d& end, const KcGePoint3d& point, const KcDbExtents* box,
                  double& k) {
    // The end nearer in plan represents the curve; a tie goes to the start.
    const KcGePoint3d nearer = DistanceXY(end, point) < DistanceXY(start, point) ? end : start;
    k = DistanceXY(nearer, point);
    // With a block's box, the end has to lie inside it and the tolerance plays no part. `k` still
    // measures from the search point, so the order stays by distance.
    if (box != nullptr) {
      const KcGePoint3d lo = box->minPoint();
      const KcGePoint3d hi = box->maxPoint();
      return nearer.x >= lo.x - 0.0001 && nearer.x <= hi.x + 0.0001 && nearer.y >= lo.y - 0.0001 &&
             nearer.y <= hi.y + 0.0001;
    }
    return k < m_in.tolerance;
  }

  //! The entities of the filter near `point`, nearest first (equal distances in selection order).
  bool Neighbours(const KcGePoint3d& point, const KcDbExtents* box, bool vertexMode, KcArray<KcDbObjectId>& out) {
    out.removeAll();
    // The window is a coarse first pass, 8 tolerances to each side: a tolerance of 0.5 selects in
    // an 8 by 8 square. Accept then applies the exact test.
    const double reach = 8 * m_in.tolerance;
    const KcGeVector3d offset(reach, reach, 0);
    KvxDbgSelSet selection;
    const resbuf* filter = vertexMode ? m_in.vertexFilter : m_in.curveFilter;
    if (selection.crossingSelect(point + offset, point - offset, filter) != KvxDbgSelSet::kSelected) {
      return false;
    }
    KcArray<KcDbObjectId> selected;
    selection.asArray(selected);
    std::vector<std::pair<double, KcDbObjectId>> accepted;
    for (int i = 0; i < selected.length(); ++i) {
      const KcDbObjectId& id = selected[i];
      // A null restriction admits everything, while an empty set admits nothing.
      if (m_graph.m_restriction != nullptr && m_graph.m_restriction->count(id) == 0) {
        continue;
      }
      double k = 0.0;
      if (Accept(id, point, box, vertexMode, k)) {
        accepted.emplace_back(k, id);
      }
    }
    // Order matters to the callers: VertexEntity takes the first entry, and VertexAt the first
    // with an edge.
    std::stable_sort(accepted.begin(), accepted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : accepted) {
      out.append(entry.second);
    }
    return !accepted.empty();
  }

  KvGraphImp& m_graph;
  // A reference, so the inputs must outlive the builder; Create and Create2 keep them as locals
  // around Run.
  const BuildInputs& m_in;
  std::vector<EntityRecord> m_stack;
  std::unordered_set<KcDbObjectId, IdHash> m_visited;
  // From a handled curve to the two vertex numbers of the edge that stands for it. Two curves
  // between the same vertices share one pair.
  std::map<KcDbObjectId, std::pair<std::int32_t, std::int32_t>> m_edgeEnds;
};

}  // namespace

// Leaves the callbacks for neighbours and vertices null, which sends every search through
// Neighbours with the two filters. Without a vertex filter, vertices get no entity.
KvGraph::ErrorStatus KvGraph::Create(KcDbObjectId start, resbuf* curveFilter, double tolerance, KcGePoint3d* /*point*/,
                                     resbuf* vertexFilter, MeasureFun measure) {
  BuildInputs in;
  in.curveFilter = curveFilter;
  in.vertexFilter = vertexFilter;
  in.tolerance = tolerance;
  in.measure = measure;
  return GraphBuilder(*m_imp, in).Run(start);
}

// Sets no filters, so Process asks `vertex` for the entities. If `neighbours` is null the search
// falls back to a selection without a filter.
KvGraph::ErrorStatus KvGraph::Create2(KcDbObjectId start, NeighbourFun neighbours, VertexFun vertex, MeasureFun measure,
                                      double tolerance, KcGePoint3d* /*point*/, void* userData) {
  BuildInputs in;
  in.neighbours = neighbours;
  in.vertex = vertex;
  in.measure = measure;
  in.tolerance = tolerance;
  in.userData = userData;
  return GraphBuilder(*m_imp, in).Run(start);
}
