// The trim command: cutting edges, the object loop, and the trim of one curve.
#include "plugins/edit/KvTrimCommand.h"

#include "plugins/edit/KvEditTexts.h"
#include "plugins/edit/KvFenceSelect.h"
#include "plugins/edit/KvViewMeasure.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbXline.h"
#include "drawing/runtime/KcDbFullSubentPath.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"

#include "geometry/KcGeTolTmpSet.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace KvTrimCommand {

namespace {

using KvEditTexts::Text;

constexpr PCXSTR kTypes = u"LINE,LWPOLYLINE,ELLIPSE,ARC,CIRCLE,SPLINE,XLINE";
constexpr double kAtEnd = 1e-10;
constexpr double kJoinGap = 1e-4;

using EdgeSet = std::set<KcDbObjectId>;
//! New pieces of one round, each flagged when it comes from a cutting edge.
using NewPieces = std::vector<std::pair<KcDbEntity*, bool>>;

// The array holds untyped pointers, so each is cast back first; deleting through a void pointer is
// undefined. The length is set to zero so that no caller meets the dead pointers.
void DeleteAll(KcArray<void*>& pieces) {
  for (int i = 0; i < pieces.length(); ++i) {
    delete static_cast<KcDbEntity*>(pieces[i]);
  }
  pieces.setLogicalLength(0);
}

//! The cutting edges the user chose: Enter takes every visible curve; empty after a cancel.
std::vector<KcDbObjectId> ChooseEdges(const resbuf* filter, bool& cancelled) {
  std::vector<KcDbObjectId> edges;
  KvxDbgSelSet selection;
  const KvxDbgSelSet::SelSetStatus status =
      selection.userSelect(Text("ID_SELECT_ALL", u"选择对象 <全部选择>:").GetString(), nullptr, filter);
  // kNone is the plain Enter and not a cancel; it goes on to the selection of all curves below.
  cancelled = status != KvxDbgSelSet::kSelected && status != KvxDbgSelSet::kNone;
  if (cancelled) {
    return edges;
  }
  KcArray<KcDbObjectId> ids;
  if (status == KvxDbgSelSet::kSelected) {
    selection.asArray(ids);
    for (int i = 0; i < ids.length(); ++i) {
      edges.push_back(ids[i]);
    }
    return edges;
  }
  selection.allSelect(filter);
  selection.asArray(ids);
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    // Selecting everything can also return hidden curves, which the user could not have meant as
    // edges. Curves that do not open are left out too.
    if (entity.openStatus() == Kcad::eOk && entity->visibility() != KcDb::kInvisible) {
      edges.push_back(ids[i]);
    }
  }
  return edges;
}

//! The cuts of one curve by distance along it (the first point at a distance wins).
using CutList = std::map<double, double>;

struct CurveAtPick {
  double d = 0.0, length = 0.0;
  bool circle = false;
};

// Adds the crossings of one edge with the curve, keyed by distance along the curve, with the curve
// parameter as the value. The distance gives the order around the pick, and the parameter is what
// the split needs.
void AddCuts(const KcDbCurve& curve, const KcDbCurve& edge, const CurveAtPick& at, CutList& cuts) {
  KcArray<KcGePoint3d> points;
  if (curve.intersectWith(&edge, KcDb::kOnBothOperands, points, 0, 0, 15) != Kcad::eOk) {
    return;
  }
  for (int i = 0; i < points.length(); ++i) {
    const KcGePoint3d& p = points[i];
    double dist = 0.0, param = 0.0;
    if (curve.getDistAtPoint(p, dist) != Kcad::eOk || curve.getParamAtPoint(p, param) != Kcad::eOk) {
      continue;
    }
    // A cut at an end would split off an empty piece, so on a curve of length 10 cuts at 0 and 10
    // are dropped and one at 4 stays. A circle has no real end, so there a cut at its start point
    // counts.
    if (at.circle || (!Tarvo::IsEqual(dist, 0.0, kAtEnd) && !Tarvo::IsEqual(dist, at.length, kAtEnd))) {
      cuts.emplace(dist, param);
    }
  }
}

//! Where to split and which pieces stay, from the cuts around the pick.
struct SplitPlan {
  KcArray<double> params;
  std::vector<int> kept;
  bool join = false;
};

// Picks one of four cases by where the pick distance `d` lies among the cuts. The numbers in
// `kept` are positions in the split result, so they hold only for pieces returned in order along
// the curve.
SplitPlan PlanSplit(const CutList& cuts, double d, bool closed) {
  SplitPlan plan;
  const auto after = cuts.upper_bound(d);
  // Needs at least one cut, since begin() and prev(end()) are dereferenced; trimCurve returns
  // earlier when there is none.
  const double first = cuts.begin()->second;
  const double last = std::prev(cuts.end())->second;
  // The pick lies between two cuts: with cuts at 2, 5 and 8 and a pick at 6, the split is at 5 and
  // 8, piece 1 goes and pieces 0 and 2 stay. On a closed curve those two meet at the start point,
  // hence the join. A pick exactly on 5 also removes 5 to 8, because upper_bound looks for a
  // greater distance.
  if (after != cuts.end() && after != cuts.begin()) {
    plan.params.append(std::prev(after)->second);
    plan.params.append(after->second);
    plan.kept = {0, 2};
    plan.join = true;
  } else if (after == cuts.begin()) {
    // The pick lies before the first cut. With cuts at 4 and 7 and a pick at 2, an open curve
    // keeps everything from 4 on. On a closed curve the removed part runs across the start point,
    // so the piece from 4 to 7 stays.
    plan.params.append(after->second);
    if (closed) {
      plan.params.append(last);
    }
    plan.kept = {1};
  } else if (!closed) {
    plan.params.append(last);
    plan.kept = {0};
  } else {
    // A pick past the last cut of a closed curve lies in the same stretch across the start point
    // as one before the first cut, so the split is the same.
    plan.params.append(first);
    plan.params.append(last);
    plan.kept = {1};
  }
  return plan;
}

//! Trims one curve against the edges: the pieces that stay go to `pieces` and the curve to `erase`.
void trimCurve(const EdgeSet& edges, std::set<KcDbObjectId>& erase, NewPieces& pieces, const KcDbObjectId& id,
               const KcGePoint3d& pick) {
  // The tolerance is derived from the current view's scale, so it changes with the zoom.
  const double t = Tarvo::ViewLongToDocCoord(Tarvo::GetCurOcxHandle(), 1) * 0.005;
  const KcGeTolTmpSet tolerance(t, t);
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  if (curve.openStatus() != Kcad::eOk) {
    return;
  }
  CurveAtPick at;
  KcGePoint3d closest;
  double end = 0.0;
  // The pick may lie beside the curve, so it is moved to the closest point on it before its
  // distance is measured. The distance at the end parameter serves as the curve's length.
  if (curve->getClosestPointTo(pick, closest, false) != Kcad::eOk ||
      curve->getDistAtPoint(closest, at.d) != Kcad::eOk || curve->getEndParam(end) != Kcad::eOk ||
      curve->getDistAtParam(end, at.length) != Kcad::eOk) {
    return;
  }
  at.circle = KcDbCircle::cast(curve.object()) != nullptr;
  CutList cuts;
  for (const KcDbObjectId& edgeId : edges) {
    // A curve may be a cutting edge and the trimmed object at once; it must not be cut by itself.
    if (edgeId == id) {
      continue;
    }
    KcDbObjectPointer<KcDbCurve> edge(edgeId, KcDb::kForRead);
    if (edge.openStatus() == Kcad::eOk) {
      AddCuts(*curve.object(), *edge.object(), at, cuts);
    }
  }
  if (cuts.empty()) {
    return;
  }
  KcGePoint3d start, finish;
  curve->getStartPoint(start);
  curve->getEndPoint(finish);
  const SplitPlan plan = PlanSplit(cuts, at.d, start.isEqualTo(finish));
  KcArray<void*> split;
  if (Kv::getSplitCurvesSupportZValue(curve.object(), plan.params, split) != Kcad::eOk) {
    DeleteAll(split);
    return;
  }
  KcArray<void*> kept;
  for (int i = 0; i < split.length(); ++i) {
    // Pieces outside the plan belong to nobody else and are deleted at once.
    if (std::find(plan.kept.begin(), plan.kept.end(), i) != plan.kept.end()) {
      kept.append(split[i]);
    } else {
      delete static_cast<KcDbEntity*>(split[i]);
    }
  }
  if (plan.join) {
    // An open curve split in the middle gets here as well; its two pieces stay separate because
    // their ends do not meet.
    joinClosedCurvePieces(kept);
  }
  if (kept.isEmpty()) {
    return;
  }
  // The curve is just noted for erasing here. It is still open for read, and later objects of the
  // same round may need it as an edge.
  erase.insert(id);
  for (int i = 0; i < kept.length(); ++i) {
    pieces.emplace_back(static_cast<KcDbEntity*>(kept[i]), edges.count(id) != 0);
  }
}

//! The properties the pieces of a trimmed curve carry over.
struct Looks {
  KcDbObjectId layer, linetype;
  double linetypeScale = 1.0;
  KcCmColor color;
};

bool LooksOf(const KcDbObjectId& id, Looks& looks) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return false;
  }
  looks = {entity->layerId(), entity->linetypeId(), entity->linetypeScale(), entity->color()};
  return true;
}

void Apply(const Looks& looks, KcDbEntity& piece) {
  piece.setLayer(looks.layer, true);
  piece.setLinetype(looks.linetype, true);
  piece.setLinetypeScale(looks.linetypeScale, true);
  piece.setColor(looks.color, true);
}

//! One round of the object loop: trims every picked object, then commits the round.
void TrimRound(const std::vector<KvFenceSelect::Picked>& objects, CKvTrimTempReplace& replace, EdgeSet& edges) {
  // Work is collected first and committed after the loop, so each object of the round is cut
  // against the edges as they stood at its start.
  std::set<KcDbObjectId> erase;
  NewPieces pieces;
  for (const KvFenceSelect::Picked& object : objects) {
    const KcDbObjectId id = replace.replaceId(object.id);
    Looks looks;
    if (!LooksOf(id, looks)) {
      continue;
    }
    // Marks where this object's pieces begin, so that its properties go to them and not to pieces
    // of earlier objects.
    const std::size_t before = pieces.size();
    trimCurve(edges, erase, pieces, id, object.point);
    for (std::size_t i = before; i < pieces.size(); ++i) {
      Apply(looks, *pieces[i].first);
    }
  }
  for (const KcDbObjectId& id : erase) {
    edges.erase(id);
    replace.eraseObject(id);
  }
  for (const auto& [piece, fromEdge] : pieces) {
    // A non-zero result means the drawing did not take the piece, so it is still owned here.
    if (KvxDbgUtils::addToCurrentSpace(piece) != 0) {
      delete piece;
      continue;
    }
    if (fromEdge) {
      // The piece gets its id by being added, so it can join the edges just now. Without this a
      // trimmed edge would stop cutting in later rounds.
      edges.insert(piece->objectId());
    }
    piece->close();
  }
}

KcGePoint3d EndOf(const KcDbCurve& curve, bool start) {
  KcGePoint3d p;
  start ? curve.getStartPoint(p) : curve.getEndPoint(p);
  return p;
}

double NearestTo(const KcGePoint3d& p, const KcGePoint3d& a, const KcGePoint3d& b) {
  return std::min(p.distanceTo(a), p.distanceTo(b));
}

// Builds one arc from the far end of one piece through the joint to the far end of the other. A
// null result tells the caller to leave the pieces as they are.
KcDbCurve* JoinArcs(const KcGePoint3d& f, const KcGePoint3d& j, const KcGePoint3d& g) {
  auto* arc = new KcDbArc();
  if (arc->computeArc(f, j, g) != Kcad::eOk) {
    delete arc;
    return nullptr;
  }
  return arc;
}

}  // namespace

CKvTrimTempReplace::~CKvTrimTempReplace() {
  for (const auto& [line, xline] : m_lineToXline) {
    {
      KcDbObjectPointer<KcDbEntity> stand(line, KcDb::kForWrite);
      if (stand.openStatus() == Kcad::eOk) {
        stand->erase();
      }
    }
    KcDbObjectPointer<KcDbEntity> hidden(xline, KcDb::kForWrite);
    if (hidden.openStatus() == Kcad::eOk) {
      hidden->setVisibility(KcDb::kVisible, true);
    }
  }
}

KcDbObjectId CKvTrimTempReplace::replaceId(const KcDbObjectId& id) {
  const auto known = m_xlineToLine.find(id);
  if (known != m_xlineToLine.end()) {
    return known->second;
  }
  KcDbObjectPointer<KcDbXline> xline(id, KcDb::kForWrite);
  if (xline.openStatus() != Kcad::eOk || xline->isA() != KcDbXline::desc()) {
    return id;
  }
  const KvViewMeasure::Measure view = KvViewMeasure::OfActiveView();
  const double s = std::max(view.width, view.height);
  KcGePoint3d closest, from, to;
  double d = 0.0;
  if (xline->getClosestPointTo(view.centre, closest, false) != Kcad::eOk ||
      xline->getDistAtPoint(closest, d) != Kcad::eOk || xline->getPointAtDist(d - 2 * s, from) != Kcad::eOk ||
      xline->getPointAtDist(d + 2 * s, to) != Kcad::eOk) {
    return id;
  }
  auto* line = new KcDbLine(from, to);
  if (KvxDbgUtils::addToCurrentSpace(line) != 0) {
    delete line;
    return id;
  }
  const KcDbObjectId lineId = line->objectId();
  line->close();
  xline->setVisibility(KcDb::kInvisible, true);
  m_lineToXline[lineId] = id;
  m_xlineToLine[id] = lineId;
  return lineId;
}

void CKvTrimTempReplace::eraseObject(const KcDbObjectId& id) {
  {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->erase();
    }
  }
  const auto pair = m_lineToXline.find(id);
  if (pair == m_lineToXline.end()) {
    return;
  }
  {
    KcDbObjectPointer<KcDbEntity> xline(pair->second, KcDb::kForWrite);
    if (xline.openStatus() == Kcad::eOk) {
      xline->erase();
    }
  }
  // This comes first because it reads through `pair`, which the next erase makes invalid.
  m_xlineToLine.erase(pair->second);
  m_lineToXline.erase(pair);
}

void appendPolylineVertices(const KcDbPolyline& source, KcDbPolyline& target, bool reverse) {
  const int n = static_cast<int>(source.numVerts());
  for (int k = 0; k < n; ++k) {
    KcGePoint2d p;
    double bulge = 0.0, sw = 0.0, ew = 0.0;
    if (!reverse) {
      source.getPointAt(k, p);
      source.getBulgeAt(k, bulge);
      source.getWidthsAt(k, sw, ew);
      target.addVertexAt(target.numVerts(), p, bulge, sw, ew);
      continue;
    }
    // In reverse, the segment after a vertex is the one that came before it in the source. With
    // three vertices the order is vertex 2 with segment 1, vertex 1 with segment 0, then vertex 0
    // with no segment, so its bulge and widths stay 0.
    const int i = n - 2 - k;  // from n - 2 down to -1
    source.getPointAt(i + 1, p);
    if (i >= 0) {
      source.getBulgeAt(i, bulge);
      // Start and end width change places because the segment now runs the other way; the bulge
      // changes sign below for the same reason.
      source.getWidthsAt(i, ew, sw);
    }
    target.addVertexAt(target.numVerts(), p, -bulge, sw, ew);
  }
}

void joinClosedCurvePieces(KcArray<void*>& pieces) {
  if (pieces.length() != 2) {
    return;
  }
  auto* one = static_cast<KcDbCurve*>(pieces[0]);
  auto* two = static_cast<KcDbCurve*>(pieces[1]);
  const bool arcs = KcDbArc::cast(one) != nullptr && KcDbArc::cast(two) != nullptr;
  const bool polylines = KcDbPolyline::cast(one) != nullptr && KcDbPolyline::cast(two) != nullptr;
  if (!arcs && !polylines) {
    return;
  }
  const KcGePoint3d a = EndOf(*one, true), b = EndOf(*one, false), c = EndOf(*two, true), e = EndOf(*two, false);
  // The smallest gap between an end of one piece and an end of the other; if even that is too
  // wide, the pieces do not touch.
  const double m = std::min(NearestTo(a, c, e), NearestTo(b, c, e));
  if (!Tarvo::IsZero(m, kJoinGap)) {
    return;
  }
  // `j` is the shared end, `f` the far end of the first piece and `g` that of the second. If the
  // first runs from (0,0) to (4,0) and the second from (8,8) to (0,0), j is (0,0), f is (4,0) and
  // g is (8,8).
  const KcGePoint3d j = NearestTo(b, c, e) < NearestTo(a, c, e) ? b : a;
  const KcGePoint3d f = b.distanceTo(j) > a.distanceTo(j) ? b : a;
  const KcGePoint3d g = e.distanceTo(j) > c.distanceTo(j) ? e : c;
  KcDbCurve* joined = nullptr;
  if (arcs) {
    joined = JoinArcs(f, j, g);
  } else {
    auto* pl = new KcDbPolyline();
    // The second piece is laid down so that it ends at the joint, and the first so that it starts
    // there; each is reversed if it runs the other way.
    appendPolylineVertices(*KcDbPolyline::cast(two), *pl, !(e.distanceTo(j) < c.distanceTo(j)));
    appendPolylineVertices(*KcDbPolyline::cast(one), *pl, b.distanceTo(j) < a.distanceTo(j));
    joined = pl;
  }
  if (joined == nullptr) {
    return;
  }
  // The old pieces are freed once the join has succeeded, and the caller then owns the joined
  // curve through the array.
  delete one;
  delete two;
  pieces.setLogicalLength(0);
  pieces.append(joined);
}

void Run() {
  const KvxDbgRbList filter(Kv::kcutBuildList(5020, kTypes, 0));
  bool cancelled = false;
  const std::vector<KcDbObjectId> chosen = ChooseEdges(filter, cancelled);
  if (cancelled) {
    return;
  }
  if (chosen.empty()) {
    Kv::kcutPrompt(Text("ID_SHEAR_NULL", u"\n 剪切对象为空").GetString());
    return;
  }
  CKvTrimTempReplace replace;
  KvFenceSelect::LitCurves lit;
  for (const KcDbObjectId& id : chosen) {
    lit.Add(replace.replaceId(id));
  }
  Kv::kcedUpdateDisplay();
  const CString prompt = Text("ID_FENCE_WANT", u"[栏选(F)]选择要修剪的对象:");
  std::vector<KvFenceSelect::Picked> objects;
  while (KvFenceSelect::PickObjects(prompt, filter, &KvFenceSelect::KeywordTyped, KvFenceSelect::TypedKeyword(),
                                    objects)) {
    // The edge set is passed to be changed, so pieces of trimmed edges cut in the next round.
    TrimRound(objects, replace, lit.Ids());
  }
}

}  // namespace KvTrimCommand
