// ShortestPathFunctions: the definitions of what ShortestPathFunctions.h declares (described there).
#include "plugins/showcase/ShortestPathFunctions.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "control/graph/KvGraph.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvResultList.h"

#include "geometry/KcGeTol.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "afx/core/afxhost.h"

#include <map>
#include <memory>
#include <vector>

namespace Showcase {
namespace {

constexpr XCHAR kCurveTypes[] = u"LINE,ARC,LWPOLYLINE";
constexpr XCHAR kCentreLineLayer[] = u"中心线层";
constexpr double kGraphTolerance = 2.0;
constexpr double kPickRadius = 20.0;
constexpr double kVertexSnap = 1.00001;
constexpr double kBreakTolerance = 1.0;
constexpr double kPieceTolerance = 1.0;

bool OpensAsCurve(const KcDbObjectId& id) {
  return KcDbObjectPointer<KcDbCurve>(id, KcDb::kForRead).openStatus() == Kcad::eOk;
}

//! The route's edges from `from` to `to`; empty when there is none.
std::vector<KvGraphEdge*> Route(KvGraph& graph, long from, long to, std::vector<KvGraphVertex*>* vertices = nullptr) {
  std::vector<KvGraphVertex*> through;
  std::vector<KvGraphEdge*> edges;
  if (!graph.GetShortestPath(from, to, through, edges)) {
    edges.clear();
    through.clear();
  }
  if (vertices != nullptr) {
    *vertices = through;
  }
  return edges;
}

//! The curve nearest the point within the pick radius, and the point moved onto it; null when none.
KcDbObjectId NearestCurve(const resbuf* filter, KcGePoint3d& point) {
  KcArray<KcDbObjectId> ids;
  KvxDbgUtils::findEntAtPoint(point, filter, ids, kPickRadius);
  std::map<double, std::pair<KcDbObjectId, KcGePoint3d>> byDistance;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbCurve> curve(ids[i], KcDb::kForRead);
    KcGePoint3d closest;
    if (curve.openStatus() == Kcad::eOk && curve->getClosestPointTo(point, closest, false) == Kcad::eOk) {
      byDistance.emplace(point.distanceTo(closest), std::make_pair(ids[i], closest));
    }
  }
  if (byDistance.empty()) {
    return KcDbObjectId();
  }
  point = byDistance.begin()->second.second;
  return byDistance.begin()->second.first;
}

KcDbEntity* Copy(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  return curve.openStatus() == Kcad::eOk ? KcDbEntity::cast(curve->clone()) : nullptr;
}

//! Piece `keep` of the curve split at the points (the others deleted); null when a piece is null.
KcDbEntity* SplitPiece(const KcDbCurve& curve, const std::vector<KcGePoint3d>& at, int keep) {
  KcArray<KcGePoint3d> points;
  for (const KcGePoint3d& p : at) {
    points.append(p);
  }
  KcArray<void*> pieces;
  if (curve.getSplitCurves(points, pieces) != Kcad::eOk) {
    return nullptr;
  }
  KcDbEntity* kept = nullptr;
  bool anyNull = false;
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = static_cast<KcDbEntity*>(pieces[i]);
    anyNull = anyNull || piece == nullptr;
    if (i == keep) {
      kept = piece;
    } else {
      delete piece;
    }
  }
  if (anyNull) {
    delete kept;
    return nullptr;
  }
  return kept;
}

//! The part of the curve between the two points on it (the curve's own direction kept); null when it
//! cannot be made.
KcDbEntity* Piece(const KcDbObjectId& id, const KcGePoint3d& a, const KcGePoint3d& b) {
  KcGeTol tol;
  tol.setEqualPoint(kPieceTolerance);
  if (a.isEqualTo(b, tol)) {
    return new KcDbLine(a, b);
  }
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  KcGePoint3d s;
  KcGePoint3d e;
  if (curve.openStatus() != Kcad::eOk || curve->getStartPoint(s) != Kcad::eOk || curve->getEndPoint(e) != Kcad::eOk) {
    return nullptr;
  }
  const bool aStart = a.isEqualTo(s, tol);
  const bool aEnd = !aStart && a.isEqualTo(e, tol);
  const bool bStart = b.isEqualTo(s, tol);
  const bool bEnd = !bStart && b.isEqualTo(e, tol);
  if (aStart) {
    return bStart ? new KcDbLine(a, b) : bEnd ? KcDbEntity::cast(curve->clone()) : SplitPiece(*curve.object(), {b}, 0);
  }
  if (aEnd) {
    return bStart ? KcDbEntity::cast(curve->clone()) : bEnd ? new KcDbLine(a, b) : SplitPiece(*curve.object(), {b}, 1);
  }
  if (!bStart && !bEnd) {
    return SplitPiece(*curve.object(), {a, b}, 1);
  }
  return SplitPiece(*curve.object(), {a}, bStart ? 0 : 1);
}

bool WithinSnap(const KcGePoint3d& a, const KcGePoint3d& b) {
  return KcGePoint3d(a.x, a.y, 0).distanceTo(KcGePoint3d(b.x, b.y, 0)) < kVertexSnap;
}

//! The vertex the route starts or ends at: an end of the curve's edge within the snap distance, else a
//! new vertex where the edge is broken at the point (`inside` set); -1 when neither works.
long EndVertex(KvGraph& graph, const KcDbObjectId& curve, const KcGePoint3d& point, bool& inside) {
  long first = -1;
  long second = -1;
  inside = false;
  if (!graph.GetEdgeNumber(curve, first, second)) {
    return -1;
  }
  const KvGraphVertex* one = graph[first];
  const KvGraphVertex* two = graph[second];
  if (one != nullptr && WithinSnap(point, one->GetPos())) {
    return first;
  }
  if (two != nullptr && WithinSnap(point, two->GetPos())) {
    return second;
  }
  KvGraphEdge* edge = graph(first, second);
  long made = -1;
  if (edge == nullptr || !graph.BreakEdge(point, edge, made, curve, curve, kBreakTolerance)) {
    return -1;
  }
  inside = true;
  return made;
}

//! New entities of the route between the two points (not added); empty when there is none.
std::vector<std::unique_ptr<KcDbEntity>> FindRoute(KcGePoint3d a, KcGePoint3d b) {
  std::vector<std::unique_ptr<KcDbEntity>> route;
  resbuf* filter = Kv::kcutBuildList(5020, kCurveTypes, 8, kCentreLineLayer, 0);
  const KcDbObjectId h = NearestCurve(filter, a);
  const KcDbObjectId l = NearestCurve(filter, b);
  if (h.isNull() || l.isNull()) {
    Kv::kcutRelRb(filter);
    return route;
  }
  if (h == l) {
    Kv::kcutRelRb(filter);
    route.emplace_back(Piece(h, a, b));
    if (route.back() == nullptr) {
      route.clear();
    }
    return route;
  }
  KvGraph built;
  const KvGraph::ErrorStatus status = built.Create(h, filter, kGraphTolerance, nullptr, nullptr, nullptr);
  Kv::kcutRelRb(filter);
  if (status != KvGraph::kGraphOk) {
    return route;
  }
  std::unique_ptr<KvGraph> graph(built.Clone());
  bool startsInside = false;
  bool endsInside = false;
  const long from = EndVertex(*graph, h, a, startsInside);
  const long to = from < 0 ? -1 : EndVertex(*graph, l, b, endsInside);
  if (from < 0 || to < 0 || from == to) {
    return route;
  }
  std::vector<KvGraphVertex*> vertices;
  const std::vector<KvGraphEdge*> edges = Route(*graph, from, to, &vertices);
  if (edges.empty() || vertices.size() < 2) {
    return route;
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    KcDbEntity* entity = nullptr;
    if (i == 0 && startsInside) {
      entity = Piece(edges[i]->GetId(), a, vertices[1]->GetPos());
    } else if (i + 1 == edges.size() && endsInside) {
      entity = Piece(edges[i]->GetId(), b, vertices[vertices.size() - 2]->GetPos());
    } else {
      entity = Copy(edges[i]->GetId());
    }
    if (entity != nullptr) {
      route.emplace_back(entity);
    }
  }
  return route;
}

}  // namespace

bool ShortestPath(KvResbuf* arguments, KvResbuf* result) {
  KcDbObjectId first;
  KcDbObjectId last;
  if (!ReadIdItem(arguments, 0, first) || !ReadIdItem(arguments, 1, last) || first.isNull() || last.isNull()) {
    return false;
  }
  if (first == last) {
    AppendId(result, first);
    return true;
  }
  if (!OpensAsCurve(first) || !OpensAsCurve(last)) {
    return false;
  }
  KvGraph graph;
  resbuf* filter = Kv::kcutBuildList(5020, kCurveTypes, 0);
  const KvGraph::ErrorStatus status = graph.Create(first, filter, kGraphTolerance, nullptr, nullptr, nullptr);
  Kv::kcutRelRb(filter);
  long f1 = -1;
  long f2 = -1;
  long l1 = -1;
  long l2 = -1;
  if (status != KvGraph::kGraphOk || !graph.GetEdgeNumber(first, f1, f2) || !graph.GetEdgeNumber(last, l1, l2)) {
    return false;
  }
  const std::vector<KvGraphEdge*> probe = Route(graph, f1, l1);
  if (probe.empty()) {
    return false;
  }
  const long from = probe.front()->GetId() == first ? f1 : f2;
  const long to = probe.back()->GetId() == last ? l1 : l2;
  const std::vector<KvGraphEdge*> edges = Route(graph, from, to);
  if (edges.size() < 2 || edges.front()->GetId() != first || edges.back()->GetId() != last) {
    return false;
  }
  for (const KvGraphEdge* edge : edges) {
    AppendId(result, edge->GetId());
  }
  return true;
}

void TestSearchPathCommand() {
  KvxDbgUiPrPoint askFirst(u"得到第一点:", u"");
  if (askFirst.go() != KvxDbgUiPrBase::kNormal) {
    return;
  }
  const KcGePoint3d a = askFirst.value();
  KvxDbgUiPrPoint askSecond(u"得到第二点:", u"", a);
  if (askSecond.go() != KvxDbgUiPrBase::kNormal) {
    return;
  }
  std::vector<std::unique_ptr<KcDbEntity>> route = FindRoute(a, askSecond.value());
  KcDbObjectId layer;
  if (KcDbDatabase* database = WorkingDatabase()) {
    KcDbSymbolTablePointer<KcDbLayerTable> layers(database, KcDb::kForRead);
    if (layers.openStatus() == Kcad::eOk) {
      layers->getAt(u"0", layer);
    }
  }
  bool added = false;
  for (std::unique_ptr<KcDbEntity>& entity : route) {
    entity->setLayer(layer, true);
    entity->setColorIndex(1, true);
    if (KvxDbgUtils::addToCurrentSpaceAndClose(entity.get()) == 0) {
      entity.release();
      added = true;
    }
  }
  if (added) {
    AfxMessageBox(u"Ok", MB_OK);
  }
}

}  // namespace Showcase
