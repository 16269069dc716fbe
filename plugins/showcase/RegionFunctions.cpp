// RegionFunctions: the definitions of what RegionFunctions.h declares (described there).
#include "plugins/showcase/RegionFunctions.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "base/KvConstants.h"
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/graph/KvGraph.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/runtime/KcCmTransparency.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewData.h"

#include "geometry/KcGeVector3d.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Showcase {
namespace {

// Three entry points turn curves or a picked point into a hatch or a boundary outline. The search
// over given curves runs in a fixed order: close dangling ends, explode polylines, split at
// crossings, build a graph, walk it for a loop, then sample that loop into a polygon. It works on
// entities really added to the current space, so the object running the search records them and
// erases them when it is destroyed. The two point-based entries leave the tracing to the control's
// hatch builder and differ in what they do with its hatch.
constexpr int kIslands = 1;
constexpr int kBoundaryPrecision = 1000;
constexpr std::uint8_t kFillAlpha = 100;
constexpr long kFillDrawOrder = -100;

//! Half the width of the control's view in drawing units; 0 without a view.
double HalfViewWidth(COcxDlg* control) {
  KvDocBase* doc = control->GetDocument();
  const KvViewData* view = doc != nullptr ? KvDisplay::GetViewData(doc->DisplayHandle()) : nullptr;
  return view != nullptr ? Tarvo::ViewLongToDocCoord(control, view->GetVxlong() / 2) : 0.0;
}

//! Pieces of the proxy entities of the box, added for the builder; their ids (to erase afterwards).
std::vector<KcDbObjectId> ProxyPieces(const KcGePoint3d& low, const KcGePoint3d& high) {
  // The query takes a centre and one half width, so the box is expected to be square: a box 10
  // wide gives a half width of 5, whatever its height.
  std::vector<KcDbObjectId> pieces;
  resbuf* filter = Kv::kcutBuildList(5020, u"ACAD_PROXY_ENTITY", 0);
  KcArray<KcDbObjectId> proxies;
  const KcGePoint3d centre = low + (high - low) * 0.5;
  KvxDbgUtils::findEntAtPoint(centre, filter, proxies, (high.x - low.x) * 0.5);
  Kv::kcutRelRb(filter);
  for (int i = 0; i < proxies.length(); ++i) {
    KcDbObjectPointer<KcDbProxyEntity> proxy(proxies[i], KcDb::kForRead);
    KcArray<void*> parts;
    // A proxy that won't open or explode is passed over, so one bad entity doesn't stop the
    // search.
    if (proxy.openStatus() != Kcad::eOk || proxy->explode(parts) != Kcad::eOk) {
      continue;
    }
    for (int k = 0; k < parts.length(); ++k) {
      auto* part = static_cast<KcDbEntity*>(parts[k]);
      // The exploded parts belong to this function until the space accepts them. A nonzero result
      // means refused, so the part is deleted here; an accepted part is still open and has to be
      // closed after its id is noted.
      if (KvxDbgUtils::addToCurrentSpace(part) != 0) {
        delete part;
        continue;
      }
      pieces.push_back(part->objectId());
      part->close();
    }
  }
  return pieces;
}

// Ids that no longer open for writing are skipped, so one failure doesn't keep the rest from being
// erased.
void EraseAll(const std::vector<KcDbObjectId>& ids) {
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->erase(true);
    }
  }
}

constexpr XCHAR kRegionCurves[] = u"LINE,*POLYLINE,CIRCLE,ARC";
using KvConst::kPi;
constexpr double kGraphTolerance = 2.0;
constexpr long kDefaultReachPixels = 50;

//! One search: the pixel length, the reach, the entities it added and the curve graph of the segments.
class RegionSearch {
 public:
  // Made for a single Run: the segment set is filled as the search goes and is not cleared between
  // calls.
  RegionSearch(double pixel, double reach) : m_pixel(pixel), m_reach(reach) {}
  // Input curves can stand in m_segments but not in m_temporary, which only Add fills, so this
  // erases the search's own entities and leaves the input alone. The hatch survives because it is
  // built from sampled points, not from these ids.
  ~RegionSearch() { EraseAll(std::vector<KcDbObjectId>(m_temporary.begin(), m_temporary.end())); }
  RegionSearch(const RegionSearch&) = delete;
  RegionSearch& operator=(const RegionSearch&) = delete;

  //! The hatch of the loop the curves enclose (not added); null when there is none.
  std::unique_ptr<KcDbHatch> Run(const std::set<KcDbObjectId>& ids) {
    // Each stage reads one set and fills another (ids, all, usable, m_segments), so no loop walks
    // a set that is growing under it. All ends are closed before any splitting, because the
    // extension lines must themselves be split where they cross something.
    std::set<KcDbObjectId> all;
    for (const KcDbObjectId& id : ids) {
      CloseEnds(id, all);
    }
    std::set<KcDbObjectId> usable;
    for (const KcDbObjectId& id : all) {
      ExplodePolyline(id, usable);
    }
    for (const KcDbObjectId& id : usable) {
      SplitAtCrossings(id, usable);
    }
    // The graph is started from the first segment, so the set must not be empty beyond this point.
    if (m_segments.empty()) {
      return nullptr;
    }
    KvGraph graph(&m_segments);
    resbuf* filter = Kv::kcutBuildList(5020, kRegionCurves, 0);
    const KvGraph::ErrorStatus status =
        graph.Create(*m_segments.begin(), filter, kGraphTolerance, nullptr, nullptr, nullptr);
    // The filter list is released before the status is looked at, so both outcomes free it.
    Kv::kcutRelRb(filter);
    if (status != KvGraph::kGraphOk) {
      return nullptr;
    }
    // No loop needs no test of its own: an empty vertex list gives no segments, no segments give
    // no points, and fewer than three points give a null hatch.
    const std::vector<KcDbObjectId> loop = LoopSegments(graph, FindLoop(graph));
    return HatchOf(Polygon(loop));
  }

 private:
  // Takes ownership of the entity: it is either deleted on refusal or added, recorded for erasing,
  // put into the given set and closed. Callers must not use the pointer afterwards.
  void Add(KcDbEntity* entity, std::set<KcDbObjectId>& into) {
    if (KvxDbgUtils::addToCurrentSpace(entity) != 0) {
      delete entity;
      return;
    }
    m_temporary.insert(entity->objectId());
    into.insert(entity->objectId());
    entity->close();
  }

  //! True when another curve of the filter has an end within 0.2 pixels of the point.
  bool Touched(const KcDbObjectId& self, const KcGePoint3d& end) const {
    // The window reaches one pixel each way only to gather candidates; the test on the ends is
    // tighter. With a pixel of 0.5 units the window is 1 unit wide, but an end must lie within 0.1
    // units to count.
    const KcGeVector3d d(m_pixel, m_pixel, 0);
    for (const KcDbObjectId& id : CrossingSelect(end - d, end + d, kRegionCurves)) {
      KcDbObjectPointer<KcDbCurve> other(id, KcDb::kForRead);
      KcGePoint3d s;
      KcGePoint3d e;
      if (id == self || other.openStatus() != Kcad::eOk || other->getStartPoint(s) != Kcad::eOk ||
          other->getEndPoint(e) != Kcad::eOk) {
        continue;
      }
      if (s.distanceTo(end) < 0.2 * m_pixel || e.distanceTo(end) < 0.2 * m_pixel) {
        return true;
      }
    }
    return false;
  }

  //! Takes the curve in and extends each of its dangling ends by the reach.
  void CloseEnds(const KcDbObjectId& id, std::set<KcDbObjectId>& all) {
    // The ends and directions are collected while the curve is open for reading; the lines are
    // added after the inner scope has closed it. A curve without a start or end point is dropped
    // from the search here.
    KcGePoint3d ends[2];
    KcGeVector3d outward[2];
    bool dangling[2] = {false, false};
    {
      KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
      if (curve.openStatus() != Kcad::eOk || curve->getStartPoint(ends[0]) != Kcad::eOk ||
          curve->getEndPoint(ends[1]) != Kcad::eOk) {
        return;
      }
      all.insert(id);
      for (int k = 0; k < 2; ++k) {
        KcGeVector3d deriv;
        if (Touched(id, ends[k]) || curve->getFirstDeriv(ends[k], deriv) != Kcad::eOk || deriv.length() == 0.0) {
          continue;
        }
        deriv = deriv / deriv.length();
        // The derivative points from start to end, so it leads out of the curve at the end and has
        // to be turned round at the start. For a line from (0,0) to (4,0) with reach 2, the
        // extensions run to (-2,0) and (6,0).
        outward[k] = k == 0 ? -deriv : deriv;
        dangling[k] = true;
      }
    }
    for (int k = 0; k < 2; ++k) {
      if (dangling[k]) {
        Add(new KcDbLine(ends[k], ends[k] + outward[k] * m_reach), all);
      }
    }
  }

  void ExplodePolyline(const KcDbObjectId& id, std::set<KcDbObjectId>& usable) {
    KcArray<void*> pieces;
    {
      KcDbObjectPointer<KcDbPolyline> polyline(id, KcDb::kForRead);
      // Opening as a polyline doubles as the type test: what doesn't open as one goes on
      // unchanged. A polyline is represented by its pieces alone, so its own id stays out of the
      // usable set.
      if (polyline.openStatus() != Kcad::eOk) {
        usable.insert(id);
        return;
      }
      polyline->explode(pieces);
    }
    for (int i = 0; i < pieces.length(); ++i) {
      Add(static_cast<KcDbEntity*>(pieces[i]), usable);
    }
  }

  //! The curve's pieces between its crossings with the other usable curves, or the curve itself.
  void SplitAtCrossings(const KcDbObjectId& id, const std::set<KcDbObjectId>& usable) {
    KcArray<void*> pieces;
    {
      KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
      KcGePoint3d s;
      KcGePoint3d e;
      KcDbExtents box;
      if (curve.openStatus() != Kcad::eOk || curve->getStartPoint(s) != Kcad::eOk ||
          curve->getEndPoint(e) != Kcad::eOk || curve->getGeomExtents(box) != Kcad::eOk) {
        return;
      }
      // The ordered set hands the split parameters over ascending and without repeats, even when
      // several curves cross at the same point.
      std::set<double> params;
      for (const KcDbObjectId& other : CrossingSelect(GrownLow(box), GrownHigh(box), kRegionCurves)) {
        KcDbObjectPointer<KcDbCurve> crossing(other, KcDb::kForRead);
        KcArray<KcGePoint3d> points;
        // The window also finds exploded polylines and pieces split off earlier in the same pass,
        // since these are in the drawing too. The usable set keeps them from cutting the curve.
        if (other == id || usable.count(other) == 0 || crossing.openStatus() != Kcad::eOk ||
            curve->intersectWith(crossing.object(), KcDb::kOnBothOperands, points, 0, 0, 15) != Kcad::eOk) {
          continue;
        }
        for (int k = 0; k < points.length(); ++k) {
          double param = 0.0;
          // Crossings within half a pixel of an end are ignored, as curves that merely meet there
          // would otherwise cut off slivers. A line of length 10 crossed at 3 and 7 gives the
          // pieces 0-3, 3-7 and 7-10.
          if (points[k].distanceTo(s) >= m_pixel * 0.5 && points[k].distanceTo(e) >= m_pixel * 0.5 &&
              curve->getParamAtPoint(points[k], param) == Kcad::eOk) {
            params.insert(param);
          }
        }
      }
      KcArray<double> at;
      for (double param : params) {
        at.append(param);
      }
      // An uncrossed curve, or one that can't be split, enters the graph whole; otherwise the
      // pieces stand in for it and its own id is not added.
      if (params.empty() || curve->getSplitCurves(at, pieces) != Kcad::eOk || pieces.length() == 0) {
        m_segments.insert(id);
        return;
      }
    }
    for (int i = 0; i < pieces.length(); ++i) {
      Add(static_cast<KcDbEntity*>(pieces[i]), m_segments);
    }
  }

  //! The box's corners moved a pixel across its diagonal.
  KcGeVector3d Across(const KcDbExtents& box) const {
    // A horizontal or vertical line has a box without area, and this gives it some width. For a
    // box from (0,0) to (3,4) and a pixel of 1 the shift is (-0.8,0.6), so the window runs from
    // (-0.8,-0.6) to (3.8,4.6).
    const KcGeVector3d diagonal = box.maxPoint() - box.minPoint();
    KcGeVector3d across(-diagonal.y, diagonal.x, 0);
    const double length = across.length();
    // A box shrunk to a point has no diagonal to be perpendicular to; a shift along both axes
    // still gives it a window and avoids dividing by zero.
    return length > 0.0 ? across / length * m_pixel : KcGeVector3d(m_pixel, m_pixel, 0);
  }
  KcGePoint3d GrownLow(const KcDbExtents& box) const {
    const KcGeVector3d v = Across(box);
    const KcGePoint3d c[4] = {box.minPoint() + v, box.minPoint() - v, box.maxPoint() + v, box.maxPoint() - v};
    KcGePoint3d low = c[0];
    for (const KcGePoint3d& p : c) {
      low = KcGePoint3d(std::min(low.x, p.x), std::min(low.y, p.y), 0);
    }
    return low;
  }
  KcGePoint3d GrownHigh(const KcDbExtents& box) const {
    const KcGeVector3d v = Across(box);
    const KcGePoint3d c[4] = {box.minPoint() + v, box.minPoint() - v, box.maxPoint() + v, box.maxPoint() - v};
    KcGePoint3d high = c[0];
    for (const KcGePoint3d& p : c) {
      high = KcGePoint3d(std::max(high.x, p.x), std::max(high.y, p.y), 0);
    }
    return high;
  }

  //! The direction of the edge's curve leaving the vertex; false when it cannot be had.
  static bool Leaving(KvGraph& graph, const KvGraphEdge* edge, long vertex, KcGeVector3d& direction) {
    const KvGraphVertex* at = graph[vertex];
    KcDbObjectPointer<KcDbCurve> curve(edge != nullptr ? edge->GetId() : KcDbObjectId(), KcDb::kForRead);
    KcGePoint3d s;
    KcGePoint3d e;
    if (at == nullptr || curve.openStatus() != Kcad::eOk || curve->getStartPoint(s) != Kcad::eOk ||
        curve->getEndPoint(e) != Kcad::eOk) {
      return false;
    }
    const KcGePoint3d pos = at->GetPos();
    // The vertex need not coincide exactly with a curve end, so the nearer end decides. At the
    // start the derivative already leads away; at the end it leads into the vertex and is negated.
    if (e.distanceTo(pos) > s.distanceTo(pos)) {
      return curve->getFirstDeriv(s, direction) == Kcad::eOk;
    }
    if (curve->getFirstDeriv(e, direction) != Kcad::eOk) {
      return false;
    }
    direction = -direction;
    return true;
  }

  struct Walk {
    // Vertices entered so far; not undone on backtracking, so a walk enters each vertex at most
    // once and must end.
    std::set<long> visited;
    // Filled while the recursion returns, so the last vertex reached comes first.
    std::vector<long> vertices;
    double sum = 0.0;
    long target = -1;
    // Direction of the first edge leaving the target, kept to measure the angle there once the
    // loop closes.
    KcGeVector3d start;
  };

  // Depth-first walk that tries the neighbours of a vertex by increasing angle between the next
  // edge and the one it arrived by. A dead end, such as the tail of an extension line past its
  // crossing, returns false and the caller tries its next neighbour. The angles are added only on
  // success, so failed branches leave no trace in the sum.
  static bool LoopWalk(KvGraph& graph, long current, const KvGraphEdge* arrival, long from, Walk& walk) {
    KcGeVector3d beta;
    if (!Leaving(graph, arrival, current, beta)) {
      return false;
    }
    const KvGraphVertex* vertex = graph[current];
    if (vertex == nullptr) {
      return false;
    }
    std::map<double, long> byTurn;
    for (auto n = vertex->LinkNumberBegin(); n != vertex->LinkNumberEnd(); ++n) {
      KcGeVector3d delta;
      // The edge just travelled is left out, so a loop can't close by going straight back.
      if (*n != from && Leaving(graph, graph(current, *n), current, delta)) {
        byTurn.emplace(delta.angleTo(beta, KcGeVector3d::kZAxis), *n);
      }
    }
    for (const auto& [key, next] : byTurn) {
      // The target is already among the visited vertices, so this test has to come before the
      // visited check or no loop could close.
      if (next == walk.target) {
        KcGeVector3d closing;
        if (Leaving(graph, graph(current, next), current, closing)) {
          walk.sum += walk.start.angleTo(closing, KcGeVector3d::kZAxis) + key;
          return true;
        }
        continue;
      }
      if (walk.visited.count(next) != 0) {
        continue;
      }
      walk.visited.insert(next);
      if (LoopWalk(graph, next, graph(current, next), current, walk)) {
        walk.sum += key;
        walk.vertices.push_back(next);
        return true;
      }
    }
    return false;
  }

  //! The first loop of tightest turns whose turning differs from a polygon's; empty when none.
  static std::vector<long> FindLoop(KvGraph& graph) {
    std::vector<KvGraphEdge*> edges;
    graph.GetAllEdge(edges);
    // Each edge is tried in both directions, since the tightest turns follow a different side of
    // the edge each way.
    for (const KvGraphEdge* edge : edges) {
      for (int way = 0; way < 2; ++way) {
        const long a = way == 0 ? edge->GetNumber1() : edge->GetNumber2();
        const long b = way == 0 ? edge->GetNumber2() : edge->GetNumber1();
        Walk walk;
        walk.visited = {a, b};
        walk.target = a;
        if (!Leaving(graph, edge, a, walk.start) || !LoopWalk(graph, b, edge, a, walk)) {
          continue;
        }
        std::vector<long> loop = walk.vertices;
        loop.push_back(b);
        loop.push_back(a);
        // The corners of an n-sided polygon add up to (n - 2) times pi. With angles counted from 0
        // to two pi, a square walked one way sums to 2 pi, a difference of 0, and is passed over;
        // walked the other way its corners are 3/2 pi each, 6 pi in all, and the difference of 4
        // pi exceeds the 2.0 margin.
        if (std::fabs(walk.sum - (static_cast<double>(loop.size()) - 2.0) * kPi) > 2.0) {
          return loop;
        }
      }
    }
    return {};
  }

  static std::vector<KcDbObjectId> LoopSegments(KvGraph& graph, const std::vector<long>& loop) {
    std::vector<KcDbObjectId> ids;
    if (loop.size() < 3) {
      return ids;
    }
    // The loop lists vertices with the start last, so the edge joining back to front completes it.
    // For a loop c, b, a the segments come out as a-c, c-b, b-a, a chain in which neighbours share
    // a vertex, as Polygon needs.
    const KvGraphEdge* closing = graph(loop.back(), loop.front());
    if (closing == nullptr) {
      return {};
    }
    ids.push_back(closing->GetId());
    for (std::size_t k = 1; k < loop.size(); ++k) {
      const KvGraphEdge* edge = graph(loop[k], loop[k - 1]);
      if (edge == nullptr) {
        return {};
      }
      ids.push_back(edge->GetId());
    }
    return ids;
  }

  static std::vector<KcGePoint3d> Samples(const KcDbCurve& curve, double precision) {
    KcArray<KcGePoint3d> points;
    KcArray<double> params;
    std::vector<KcGePoint3d> out;
    if (curve.InnerGetSamplePoints(precision, points, params) == Kcad::eOk) {
      for (int k = 0; k < points.length(); ++k) {
        out.push_back(points[k]);
      }
    }
    return out;
  }

  static double NearerEnd(const KcGePoint3d& p, const KcDbCurve& curve) {
    KcGePoint3d s;
    KcGePoint3d e;
    curve.getStartPoint(s);
    curve.getEndPoint(e);
    return std::min(p.distanceTo(s), p.distanceTo(e));
  }

  std::vector<KcGePoint3d> Polygon(const std::vector<KcDbObjectId>& segments) const {
    // The curves stay open together because orienting the first one needs the ends of the one
    // after it.
    std::vector<std::unique_ptr<KcDbObjectPointer<KcDbCurve>>> open;
    for (const KcDbObjectId& id : segments) {
      auto curve = std::make_unique<KcDbObjectPointer<KcDbCurve>>(id, KcDb::kForRead);
      if (curve->openStatus() == Kcad::eOk) {
        open.push_back(std::move(curve));
      }
    }
    std::vector<KcGePoint3d> polygon;
    for (std::size_t k = 0; k < open.size(); ++k) {
      std::vector<KcGePoint3d> samples = Samples(*open[k]->object(), 0.3 * m_pixel);
      if (samples.size() < 2) {
        continue;
      }
      if (polygon.empty()) {
        polygon = samples;
        // The first curve has no predecessor to fit, so it is turned to end near the next. Samples
        // from (1,0) to (0,0) followed by a curve from (1,0) to (1,1) are reversed, so that they
        // finish at (1,0).
        if (k + 1 < open.size() &&
            NearerEnd(polygon.back(), *open[k + 1]->object()) > NearerEnd(polygon.front(), *open[k + 1]->object())) {
          std::reverse(polygon.begin(), polygon.end());
        }
        continue;
      }
      // Later curves are turned so that they begin at the end nearer to the polygon's last point.
      if (samples.back().distanceTo(polygon.back()) < samples.front().distanceTo(polygon.back())) {
        std::reverse(samples.begin(), samples.end());
      }
      for (const KcGePoint3d& p : samples) {
        // Neighbouring curves share their joint, which must enter the polygon once.
        if (!p.isEqualTo(polygon.back())) {
          polygon.push_back(p);
        }
      }
    }
    // The last curve comes back to the first point, and one of the two copies is dropped.
    if (polygon.size() > 2 && polygon.front().isEqualTo(polygon.back())) {
      polygon.erase(polygon.begin());
    }
    return polygon;
  }

  static std::unique_ptr<KcDbHatch> HatchOf(const std::vector<KcGePoint3d>& polygon) {
    if (polygon.size() < 3) {
      return nullptr;
    }
    auto hatch = std::make_unique<KcDbHatch>();
    KcArray<KcGePoint2d> vertices;
    KcArray<double> bulges;
    for (const KcGePoint3d& p : polygon) {
      vertices.append(KcGePoint2d(p.x, p.y));
      // Zero bulges make straight edges; arcs have already become short chords through sampling.
      bulges.append(0.0);
    }
    hatch->appendLoop(2, vertices, bulges);
    return hatch;
  }

  // Length of one screen pixel in drawing units. Touching ends (0.2), split distance (0.5) and
  // sampling (0.3) are fractions of it, so the zoom affects which gaps count as closed.
  double m_pixel;
  double m_reach;
  std::set<KcDbObjectId> m_temporary;
  std::set<KcDbObjectId> m_segments;
};

}  // namespace

bool SearchRegion(KvResbuf* arguments, KvResbuf* result) {
  COcxDlg* control = Tarvo::GetCurOcxHandle();
  if (control == nullptr) {
    return false;
  }
  double reach = -1.0;
  // A negative reach stands for the default, so an unreadable item is set back to -1. Item 0 is
  // reserved for the reach either way, and ids are read from item 1.
  if (!arguments->AtDouble(0, reach)) {
    reach = -1.0;
  }
  std::set<KcDbObjectId> ids;
  for (int i = 1; i < arguments->GetCount(); ++i) {
    KcDbObjectId id;
    if (ReadIdItem(arguments, i, id) && !id.isNull()) {
      ids.insert(id);
    }
  }
  if (ids.empty()) {
    return false;
  }
  if (reach < 0.0) {
    reach = Tarvo::ViewLongToDocCoord(control, kDefaultReachPixels);
  }
  // The inner scope destroys the search, and with it the temporary entities, before the hatch is
  // added to the space.
  std::unique_ptr<KcDbHatch> hatch;
  {
    RegionSearch search(Tarvo::ViewLongToDocCoord(control, 1), reach);
    hatch = search.Run(ids);
  }
  if (hatch == nullptr || KvxDbgUtils::addToCurrentSpace(hatch.get()) != 0) {
    return false;
  }
  // Ownership is given up only after the space has accepted the hatch; on refusal the smart
  // pointer still deletes it.
  KcDbHatch* added = hatch.release();
  AppendId(result, added->objectId());
  added->close();
  return true;
}

bool FindRegion(KvResbuf* arguments, KvResbuf* result) {
  COcxDlg* control = Tarvo::GetCurOcxHandle();
  KcGePoint3d point;
  if (control == nullptr || !arguments->AtPoint(0, point)) {
    return false;
  }
  double size = 0.0;
  if (!arguments->AtDouble(1, size)) {
    size = HalfViewWidth(control);
  }
  point.z = 0.0;
  const KcGePoint3d low(point.x - size * 0.5, point.y - size * 0.5, 0.0);
  const KcGePoint3d high(point.x + size * 0.5, point.y + size * 0.5, 0.0);
  const std::vector<KcDbObjectId> pieces = ProxyPieces(low, high);
  KcDbExtents box(low, high);
  std::unique_ptr<KcDbHatch> hatch(Tarvo::BuilderHatchFromPoint(point, kIslands, &box, nullptr, nullptr, -1.0));
  // Done before the result is checked, so the pieces also go when no boundary is found.
  EraseAll(pieces);
  if (hatch == nullptr) {
    return false;
  }
  // The precision is a setting shared beyond this call, so it is put back as soon as the outlines
  // are made.
  const int previous = Tarvo::SetDisplayPrecision(kBoundaryPrecision);
  std::vector<KcDbPolyline*> outlines;
  hatch->getPolylines(outlines, 1.0);
  Tarvo::SetDisplayPrecision(previous);
  const bool found = !outlines.empty();
  if (found) {
    // Only the first outline is reported, but all of them are owned here and deleted below.
    for (unsigned int i = 0; i < outlines.front()->numVerts(); ++i) {
      KcGePoint3d vertex;
      outlines.front()->getPointAt(i, vertex);
      result->AddPoint(vertex);
    }
  }
  for (KcDbPolyline* outline : outlines) {
    delete outline;
  }
  return found;
}

bool FillFromPoint(KvResbuf* arguments, KvResbuf* result) {
  double x = 0.0;
  double y = 0.0;
  if (Tarvo::GetCurOcxHandle() == nullptr || !arguments->AtDouble(0, x) || !arguments->AtDouble(1, y)) {
    return false;
  }
  std::unique_ptr<KcDbHatch> hatch(
      Tarvo::BuilderHatchFromPoint(KcGePoint3d(x, y, 0), kIslands, nullptr, nullptr, nullptr, -1.0));
  if (hatch == nullptr) {
    return false;
  }
  hatch->setPattern(KcDbHatch::kPreDefined, u"SOLID");
  hatch->setTransparency(KcCmTransparency(kFillAlpha), true);
  if (KvxDbgUtils::addToCurrentSpace(hatch.get()) != 0) {
    return false;
  }
  KcDbHatch* added = hatch.release();
  // The draw order is set after the hatch has joined the space and while it is still open.
  Tarvo::SetEntityDrawOrder(added, kFillDrawOrder);
  AppendId(result, added->objectId());
  added->close();
  return true;
}

}  // namespace Showcase
