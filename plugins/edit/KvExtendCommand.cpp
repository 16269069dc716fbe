// The extend command: boundary edges, the object loop, and the extension of one curve.
#include "plugins/edit/KvExtendCommand.h"

#include "plugins/edit/KvEditTexts.h"
#include "plugins/edit/KvFenceSelect.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcDbFullSubentPath.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvGeometryUtils.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"

#include <map>
#include <optional>
#include <vector>

namespace KvExtendCommand {

namespace {

using KvEditTexts::Text;

// Lengthens curves to boundary edges. Run gathers the boundaries, keeps them highlighted in a
// LitCurves, and passes each picked object to extendCurve. That function chooses the end from the
// pick, asks NearestCrossing for the target and lets MoveEnd change the geometry. The curve is
// open for reading until a target is known, so a fruitless pick leaves it untouched.
constexpr double kStraight = 1e-10;

//! The crossing nearest to `reference` that lies on the extension beyond the chosen end only.
std::optional<KcGePoint3d> NearestCrossing(const KcDbCurve& curve, const std::set<KcDbObjectId>& boundaries,
                                           const KcDbObjectId& id, int endMask, const KcGePoint3d& reference) {
  // Keyed by the distance from the chosen end, so the first entry is the nearest crossing; of two
  // at the same distance the one found first stays.
  std::map<double, KcGePoint3d> candidates;
  for (const KcDbObjectId& boundaryId : boundaries) {
    // A curve may be boundary and object at once, and must not be crossed with itself.
    if (boundaryId == id) {
      continue;
    }
    KcDbObjectPointer<KcDbCurve> boundary(boundaryId, KcDb::kForRead);
    KcArray<KcGePoint3d> points;
    if (boundary.openStatus() != Kcad::eOk ||
        curve.intersectWith(boundary.object(), KcDb::kExtendThis, points, 0, 0, endMask) != Kcad::eOk) {
      continue;
    }
    for (int i = 0; i < points.length(); ++i) {
      const KcGePoint3d& p = points[i];
      KcGePoint3d on;
      // Crossings on the curve as it stands are dropped. For a line from (0,0) to (10,0) with
      // boundaries at x = 5, 15 and 20, the first lies on the line, and 15 wins over 20 when the
      // right end is extended.
      if (curve.getClosestPointTo(p, on, false) == Kcad::eOk && !on.isEqualTo(p)) {
        candidates.emplace(reference.distanceTo(p), p);
      }
    }
  }
  if (candidates.empty()) {
    return std::nullopt;
  }
  return candidates.begin()->second;
}

KcGePoint2d Flat(const KcGePoint3d& p) { return KcGePoint2d(p.x, p.y); }

void ExtendPolyline(KcDbPolyline& pl, bool atStart, const KcGePoint3d& to) {
  // At least two vertices are needed, which extendCurve checks: with one, n - 2 would wrap round.
  // With four vertices the far end moves vertex 3 and reshapes segment 2.
  const unsigned n = pl.numVerts();
  const unsigned moved = atStart ? 0 : n - 1;
  const unsigned segment = atStart ? 0 : n - 2;
  double bulge = 0.0;
  pl.getBulgeAt(segment, bulge);
  if (Tarvo::IsZero(bulge, kStraight)) {
    pl.setPointAt(moved, Flat(to));
    return;
  }
  KcGePoint2d v0, v1;
  pl.getPointAt(segment, v0);
  pl.getPointAt(segment + 1, v1);
  double fresh = 0.0;
  // The old segment's two ends and the new point define the new arc, so it still passes through
  // the old end. The vertex moves only once a bulge was found; otherwise the polyline keeps its
  // shape.
  const bool made = atStart ? Kv::kcutCalcBulge(Flat(to), v0, v1, fresh) : Kv::kcutCalcBulge(v0, v1, Flat(to), fresh);
  if (made) {
    pl.setPointAt(moved, Flat(to));
    pl.setBulgeAt(segment, fresh);
  }
}

void MoveEnd(KcDbCurve& curve, bool atStart, const KcGePoint3d& to) {
  if (KcDbLine* line = KcDbLine::cast(&curve)) {
    atStart ? line->setStartPoint(to) : line->setEndPoint(to);
  } else if (KcDbArc* arc = KcDbArc::cast(&curve)) {
    KcGePoint3d s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    // The old end serves as the middle point, which keeps the lengthened arc on the circle it had
    // when the new point lies on that circle.
    atStart ? arc->computeArc(e, s, to) : arc->computeArc(s, e, to);
  } else if (KcDbPolyline* pl = KcDbPolyline::cast(&curve)) {
    ExtendPolyline(*pl, atStart, to);
  }
}

}  // namespace

void extendCurve(const std::set<KcDbObjectId>& boundaries, const KcDbObjectId& id, const KcGePoint3d& pick) {
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  if (curve.openStatus() != Kcad::eOk) {
    return;
  }
  // A closed polyline has no free end to extend, and one with fewer than two vertices has no
  // segment.
  if (const KcDbPolyline* pl = KcDbPolyline::cast(curve.object());
      pl != nullptr && (pl->numVerts() < 2 || pl->isClosed())) {
    return;
  }
  KcGePoint3d closest;
  double d = 0.0, end = 0.0, length = 0.0;
  if (curve->getClosestPointTo(pick, closest, false) != Kcad::eOk || curve->getDistAtPoint(closest, d) != Kcad::eOk ||
      curve->getEndParam(end) != Kcad::eOk || curve->getDistAtParam(end, length) != Kcad::eOk) {
    return;
  }
  // A pick exactly in the middle counts for the start: with length 10, d = 5 gives the start and d
  // = 7 the end.
  const bool atStart = !(length * 0.5 < d);
  KcGePoint3d reference;
  atStart ? curve->getStartPoint(reference) : curve->getEndPoint(reference);
  const std::optional<KcGePoint3d> to = NearestCrossing(*curve.object(), boundaries, id, atStart ? 1 : 2, reference);
  if (!to || curve->upgradeOpen() != Kcad::eOk) {
    return;
  }
  MoveEnd(*curve.object(), atStart, *to);
}

void Run() {
  const KvxDbgRbList filter(Kv::kcutBuildList(5020, u"LINE,LWPOLYLINE,ARC", 0));
  KvxDbgSelSet selection;
  const KvxDbgSelSet::SelSetStatus status =
      selection.userSelect(Text("ID_SELECT_OBJECTS", u"选择对象 <全部选择>:").GetString(), nullptr, filter);
  // An empty answer stands for everything that passes the filter.
  if (status == KvxDbgSelSet::kNone) {
    selection.allSelect(filter);
  } else if (status != KvxDbgSelSet::kSelected) {
    return;
  }
  KcArray<KcDbObjectId> edges;
  selection.asArray(edges);
  if (edges.isEmpty()) {
    Kv::kcutPrompt(Text("ID_EXTEND_NULL", u"\n 延伸对象为空").GetString());
    return;
  }
  // Lives until the command returns, so the highlight is taken off after the last round of
  // picking.
  KvFenceSelect::LitCurves lit;
  for (int i = 0; i < edges.length(); ++i) {
    lit.Add(edges[i]);
  }
  const CString prompt = Text("ID_SELECT_EXTEND", u"[栏选(F)]选择要延伸的对象:");
  std::vector<KvFenceSelect::Picked> objects;
  // TypedKeyword returns a reference, so PickObjects reads what the callback stores during the
  // prompt, not the value at this call.
  while (KvFenceSelect::PickObjects(prompt, filter, &KvFenceSelect::KeywordTyped, KvFenceSelect::TypedKeyword(),
                                    objects)) {
    for (const KvFenceSelect::Picked& object : objects) {
      extendCurve(lit.Ids(), object.id, object.point);
    }
  }
}

}  // namespace KvExtendCommand
