// Object-snap tracking: acquiring points on the view's timer, and pulling the cursor onto lines
// through them on mouse moves (pairs of lines first, then normals, tangents, horizontals and
// verticals).
#include "drawing/editor/KvDynamicTrace.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/KvEditorPlatform_p.h"
#include "drawing/editor/KvOsmodeObject.h"
#include "drawing/editor/KvTraceCommon_p.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/graphics/KvMouseQueue.h"

#include "base/KV_CHILDCLASSINIT.h"
#include "base/KV_CLASSINIT.h"
#include "geometry/KcGeContext.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewData.h"

#include <cmath>
#include <memory>

// Keeps the points a user rests on during a drag and, on mouse moves, pulls the cursor onto lines
// through them. BeginMsgCyc must run first, as it stores the document and the enabled flag the
// other methods read. UpdateHover remembers a snap point and starts the timer; ShowTraceObject
// then adds that point to the view's temporary list, or removes it. OnMouseMove reads the points
// back from that list and tries pairs, normals, tangents and axes until one captures the cursor.
// The winning lines and cross stay in the tracker for DrawGraph and worldDraw until the next move
// clears them.
KvDynCreate KvDynamicTraceObject::classKvDynamicTraceObject = {"KvDynamicTraceObject",
                                                               sizeof(KvDynamicTraceObject),
                                                               nullptr,
                                                               &KvTempDisplayObject::classKvTempDisplayObject,
                                                               nullptr,
                                                               nullptr,
                                                               nullptr,
                                                               nullptr};
static KV_CLASSINIT gInitDynamicTraceObject(&KvDynamicTraceObject::classKvDynamicTraceObject);
static KV_CHILDCLASSINIT gChildDynamicTraceObject(&KvDynamicTraceObject::classKvDynamicTraceObject,
                                                  &KvTempDisplayObject::classKvTempDisplayObject);

namespace {

using LinePtr = std::unique_ptr<KcDbLine>;

// The database lookup comes first because the static_cast checks nothing itself; a document
// without a drawing database yields null here.
KvViewArx* ViewArxOf(KvDocBase* doc) {
  if (KvTrace::DatabaseOf(doc) == nullptr) {
    return nullptr;
  }
  return static_cast<KvDocArx*>(doc)->ViewArx();
}

void Redraw(KvDocBase* doc) {
  KvDisplay::UpdateDisplay(doc, doc->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, true, false, false);
}

double Distance2d(const KcGePoint3d& a, const KcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The line reaches `half` to each side of `at`, so `unit` must have length 1 for the result to be
// 2 * half long. The caller owns the returned line.
KcDbLine* LineAlong(const KcGePoint3d& at, const KcGeVector3d& unit, double half) {
  return new KcDbLine(KcGePoint3d(at.x - half * unit.x, at.y - half * unit.y, 0),
                      KcGePoint3d(at.x + half * unit.x, at.y + half * unit.y, 0));
}

//! The unit tangent of the curve `id` at `point`; false when it is no curve or has no derivative there.
bool TangentAt(const KcDbObjectId& id, const KcGePoint3d& point, KcGeVector3d& tangent) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  const KcDbCurve* curve = entity.openStatus() == Kcad::eOk ? KcDbCurve::cast(entity.object()) : nullptr;
  KcGeVector3d deriv;
  if (curve == nullptr || curve->getFirstDeriv(point, deriv) != Kcad::eOk) {
    return false;
  }
  // Z is dropped before the length test, so a curve running straight along Z at this point counts
  // as having no tangent instead of normalising a zero vector. A derivative of (3, 4, 7) becomes
  // (0.6, 0.8, 0).
  deriv.z = 0;
  if (deriv.length() <= KcGeContext::gTol.equalPoint()) {
    return false;
  }
  tangent = deriv.normal();
  return true;
}

// A quarter turn counter-clockwise that keeps the length: (1, 0) becomes (0, 1). Applied to a unit
// tangent it gives the unit normal.
KcGeVector3d Turned(const KcGeVector3d& v) { return KcGeVector3d(-v.y, v.x, 0); }

}  // namespace

KvDynCreate* KvDynamicTraceObject::GetRuntimeClass() const { return &classKvDynamicTraceObject; }

bool KvDynamicTraceObject::IsEqual(const KvTempDisplayObject* other) const {
  // The dynamic_cast yields null for a null argument or another kind of temporary object, which
  // then compares unequal. The snap kind is left out of the comparison, so the same point reached
  // through a different snap still counts as acquired.
  const auto* acquired = dynamic_cast<const KvDynamicTraceObject*>(other);
  return acquired != nullptr && acquired->m_id == m_id && acquired->m_point.isEqualTo(m_point, KcGeContext::gTol);
}

int KvDynamicTraceObject::Draw(CDC* dc) {
  const KvViewData* view = m_pDisplay != nullptr ? KvDisplay::GetViewData(m_pDisplay) : nullptr;
  if (view == nullptr) {
    return 0;
  }
  // The strokes are offset after the conversion to view coordinates, so the plus keeps its size on
  // the screen at any zoom.
  const KcGePoint2d at = view->DpointToVpoint(KcGePoint2d(m_point.x, m_point.y));
  KvOsmodeMarkerShape plus;
  plus.strokes.push_back({{{at.x, at.y + 4}, {at.x, at.y - 5}}, 1});
  plus.strokes.push_back({{{at.x + 4, at.y}, {at.x - 5, at.y}}, 1});
  return KvEditorPlatform::DrawMarker(dc, plus, 0x7fc0ff) ? 1 : 0;
}

//! The state of one tracking move.
struct KvDynamicTrace::Move {
  KcGePoint3d cursor;
  KvTrace::Scales scales;
  std::vector<Acquired> acquired;
  std::vector<Mark> marks;
  bool stopped = false;

  //! New mouse input ends the loops with what they have.
  bool Interrupted() {
    // The flag sticks: once input is waiting, the passes still to come also stop at their first
    // check.
    stopped = stopped || KvMouseQueue::waiting();
    return stopped;
  }
  bool FarFrom(const KcGePoint3d& point) const { return Distance2d(point, cursor) >= 4 * scales.pick; }
};

KvDynamicTrace::KvDynamicTrace() = default;

KvDynamicTrace::~KvDynamicTrace() { ClearLines(); }

void KvDynamicTrace::BeginMsgCyc(KvDocBase* doc) {
  m_pDoc = doc;
  // Cleared before the enabled test so that a disabled drag does not keep the linetype of an
  // earlier drawing.
  m_linetypeId = KcDbObjectId();
  KcDbDatabase* db = KvTrace::DatabaseOf(doc);
  m_bEnabled = KvTrace::IntVar(db, u"DYNTRACE", 0) != 0 && (KvTrace::PointStatus(db) & KvTrace::kDynTraceOff) == 0;
  if (m_bEnabled != 0) {
    m_linetypeId = KvTrace::DashedLinetype(db);
    m_bFound = 0;
  }
}

void KvDynamicTrace::UpdateHover(const KcDbObjectId& id, const KcGePoint3d& point, std::int32_t kind) {
  KvViewArx* view = ViewArxOf(m_pDoc);
  if (m_bEnabled == 0 || view == nullptr) {
    return;
  }
  if (id.isNull()) {
    view->KillDynamicTraceTime();
    m_hoverId = KcDbObjectId();
    return;
  }
  // A nearest snap slides along with the cursor and marks no fixed point. It leaves both the timer
  // and the remembered point as they are.
  if (kind == KvOsnapKind::kNear) {
    return;
  }
  // Repeated reports of the same point must not restart the timer, or small mouse movements on a
  // snap point could postpone the acquisition again and again.
  if (m_hoverId.isNull() || !point.isEqualTo(m_hoverPoint, KcGeContext::gTol)) {
    view->StartiDynamicTraceTime();
    m_hoverId = id;
    m_hoverPoint = point;
    m_nHoverKind = kind;
  }
}

void KvDynamicTrace::ShowTraceObject() {
  KvTempDisplayObjectControl* list = KvTrace::TempListOf(m_pDoc);
  if (m_bEnabled == 0 || list == nullptr || m_hoverId.isNull()) {
    return;
  }
  auto acquired = std::make_unique<KvDynamicTraceObject>(m_hoverId, m_hoverPoint, m_nHoverKind);
  std::vector<KvTempDisplayObject*> old;
  list->GetAll(&KvDynamicTraceObject::classKvDynamicTraceObject, old);
  bool toggled = false;
  for (KvTempDisplayObject* object : old) {
    // IsEqual decides between the two outcomes: a match removes the stored point and the new
    // object dies with its unique_ptr; without a match, release hands the new object to the list.
    if (object->IsEqual(acquired.get())) {
      list->Del(object);
      toggled = true;
      break;
    }
  }
  if (!toggled) {
    list->Append(acquired.release());
  }
  Redraw(m_pDoc);
}

std::vector<KvDynamicTrace::Acquired> KvDynamicTrace::AcquiredPoints() const {
  std::vector<Acquired> points;
  std::vector<KvTempDisplayObject*> objects;
  if (KvTempDisplayObjectControl* list = KvTrace::TempListOf(m_pDoc)) {
    list->GetAll(&KvDynamicTraceObject::classKvDynamicTraceObject, objects);
  }
  for (const KvTempDisplayObject* object : objects) {
    // The static_cast relies on GetAll having been asked for this class only. Z is set to 0 so
    // that later crossings and distances are computed in one plane.
    const auto* acquired = static_cast<const KvDynamicTraceObject*>(object);
    points.push_back({acquired->m_id, KcGePoint3d(acquired->m_point.x, acquired->m_point.y, 0), acquired->m_nKind});
  }
  return points;
}

// The tracker owns the raw pointers in both vectors, so anything pushed into them is freed here,
// at the next move or in the destructor.
void KvDynamicTrace::ClearLines() {
  KvTrace::DeleteAll(m_lines);
  KvTrace::DeleteAll(m_crosses);
}

void KvDynamicTrace::AddCross(const KcGePoint3d& at, double size) { KvTrace::AddCross(m_crosses, at, size); }

void KvDynamicTrace::OnMouseMove(const KcGePoint3d& cursor) {
  Move move;
  move.cursor.set(cursor.x, cursor.y, 0);
  Track(move);
  KvViewData* view = KvTrace::ViewOf(m_pDoc);
  // Track leaves m_tracePoint in drawing coordinates; the conversion below overwrites it with view
  // coordinates. Without a hit, the method must leave before that step, or an already converted
  // point would be converted again.
  if (m_bFound == 0 || view == nullptr) {
    return;
  }
  const KcGePoint2d at = view->DpointToVpoint(KcGePoint2d(m_tracePoint.x, m_tracePoint.y));
  m_tracePoint.set(at.x, at.y, 0);
  KvTempDisplayObjectControl* list = KvTrace::TempListOf(m_pDoc);
  for (const Mark& mark : move.marks) {
    const KcGePoint2d markAt = view->DpointToVpoint(KcGePoint2d(mark.point.x, mark.point.y));
    list->Append(new KvTraceOsmodeObject(markAt, mark.kind, markAt));
  }
}

void KvDynamicTrace::Track(Move& move) {
  // Old lines, marks and the found flag go before any early return, so a move that tracks nothing
  // leaves no result of the previous one behind.
  ClearLines();
  if (KvTempDisplayObjectControl* list = KvTrace::TempListOf(m_pDoc)) {
    list->Del(&KvTraceOsmodeObject::classKvTraceOsmodeObject);
  }
  m_bFound = 0;
  if (m_bEnabled == 0) {
    return;
  }
  move.acquired = AcquiredPoints();
  if (move.acquired.empty()) {
    return;
  }
  // Pending mouse input is drained before the search, because Interrupted would otherwise stop it
  // at once on moves that are already out of date.
  KvMouseQueue::drain();
  if (!KvTrace::ScalesOf(m_pDoc, move.scales)) {
    return;
  }
  // The order sets the priority: a crossing fixes the cursor in both directions and wins over a
  // single line, then come normals, tangents and axes. The first success ends the search.
  if (!TrackPairs(move) && !TrackAlongCurve(move, true) && !TrackAlongCurve(move, false)) {
    TrackAlongAxes(move);
  }
}

std::vector<KcDbLine*> KvDynamicTrace::CandidateLines(const Acquired& a, const Move& move) const {
  std::vector<KcDbLine*> lines;
  // A point closer to the cursor than four pick sizes offers no lines, since there the cursor
  // would be captured by practically every line through it. With a pick size of 3, that means
  // within 12 units.
  if (!move.FarFrom(a.point)) {
    return lines;
  }
  const double v = move.scales.viewLength;
  lines.push_back(LineAlong(a.point, KcGeVector3d(1, 0, 0), v));
  lines.push_back(LineAlong(a.point, KcGeVector3d(0, 1, 0), v));
  KcGeVector3d tangent;
  if (TangentAt(a.id, a.point, tangent)) {
    lines.push_back(LineAlong(a.point, tangent, v));
    lines.push_back(LineAlong(a.point, Turned(tangent), v));
  }
  return lines;
}

// Tests the lines of each pair of points against each other. With points (0, 0) and (100, 50), the
// vertical of the first and the horizontal of the second cross at (0, 50); a cursor at (2, 51) is
// about 2.24 away and is pulled there if the capture distance is 5.
bool KvDynamicTrace::TrackPairs(Move& move) {
  const std::vector<Acquired>& points = move.acquired;
  for (size_t i = 0; i < points.size(); ++i) {
    for (size_t j = i + 1; j < points.size(); ++j) {
      if (move.Interrupted()) {
        return false;
      }
      std::vector<LinePtr> ofA, ofB;
      for (KcDbLine* line : CandidateLines(points[i], move)) {
        ofA.emplace_back(line);
      }
      for (KcDbLine* line : CandidateLines(points[j], move)) {
        ofB.emplace_back(line);
      }
      for (LinePtr& b : ofB) {
        for (LinePtr& a : ofA) {
          // Two curve points give up to 16 combinations, so waiting input is checked before each
          // intersection as well.
          if (move.Interrupted()) {
            return false;
          }
          KcArray<KcGePoint3d> crossing;
          // Both lines are extended, so their finite drawn length does not limit where they may
          // cross. Parallel lines give no point and are skipped.
          if (b->intersectWith(a.get(), KcDb::kExtendBoth, crossing) != Kcad::eOk || crossing.length() == 0) {
            continue;
          }
          const KcGePoint3d x(crossing[0].x, crossing[0].y, 0);
          if (Distance2d(x, move.cursor) >= move.scales.capture) {
            continue;
          }
          // Only the two lines that meet are released into m_lines; the unique_ptrs delete the
          // other candidates on return.
          m_lines.push_back(b.release());
          m_lines.push_back(a.release());
          m_tracePoint = x;
          m_bFound = 1;
          AddCross(x, move.scales.pick);
          move.marks.push_back({points[i].point, points[i].kind});
          move.marks.push_back({points[j].point, points[j].kind});
          return true;
        }
      }
    }
  }
  return false;
}

// For a point (10, 10), a horizontal direction and a cursor at (60, 12), the closest point is (60,
// 10), 2 away, and is taken when the capture distance is larger. Nothing is changed on failure, so
// callers can go on to the next direction.
bool KvDynamicTrace::TryLine(Move& move, const Acquired& a, const KcGeVector3d& direction) {
  const KcGePoint3d p = KvTrace::ClosestOnLine(a.point, direction, move.cursor);
  if (Distance2d(p, move.cursor) >= move.scales.capture) {
    return false;
  }
  m_lines.push_back(LineAlong(a.point, direction, move.scales.viewLength));
  m_tracePoint = p;
  m_bFound = 1;
  move.marks.push_back({a.point, a.kind});
  AddCross(p, move.scales.pick);
  return true;
}

// The first point in list order whose line captures the cursor wins, even if a later one lies
// closer.
bool KvDynamicTrace::TrackAlongCurve(Move& move, bool normal) {
  for (const Acquired& a : move.acquired) {
    if (move.Interrupted()) {
      return false;
    }
    KcGeVector3d tangent;
    if (move.FarFrom(a.point) && TangentAt(a.id, a.point, tangent) &&
        TryLine(move, a, normal ? Turned(tangent) : tangent)) {
      return true;
    }
  }
  return false;
}

bool KvDynamicTrace::TrackAlongAxes(Move& move) {
  for (const Acquired& a : move.acquired) {
    if (move.Interrupted()) {
      return false;
    }
    // Points acquired by a perpendicular snap get no axis lines in this pass, though
    // CandidateLines still offers them for pairs.
    if (a.kind == KvOsnapKind::kPerp || !move.FarFrom(a.point)) {
      continue;
    }
    if (TryLine(move, a, KcGeVector3d(1, 0, 0)) || TryLine(move, a, KcGeVector3d(0, 1, 0))) {
      return true;
    }
  }
  return false;
}

void KvDynamicTrace::DrawGraph(KcDbDatabase* db, KcEdJigSubGraphData* data) {
  if (m_bEnabled == 0 || (m_lines.empty() && m_crosses.empty())) {
    return;
  }
  // worldDraw reads this scale, so it must be set before drawing starts.
  m_dLtScale = KvTrace::LtScale(db);
  KvTrace::DrawInto(this, db, data);
}

bool KvDynamicTrace::worldDraw(KcGiWorldDraw* worldDraw) {
  KvTrace::DrawLines(worldDraw, m_crosses, m_lines, m_linetypeId, m_dLtScale);
  return true;
}
