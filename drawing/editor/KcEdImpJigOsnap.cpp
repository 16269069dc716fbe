// The object-snap search of a jig cycle: hints first, then the probes (the cursor and the cursor
// moved by each snap offset) over the units the display lists at them, then the intersections of
// the entities under the cursor; finally the marker and the new hints in the display list.
#include "drawing/editor/KcEdImpJigOsnap.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KvEditorPlatform_p.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/editor/KvOsmodeObject.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix3d.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvTempDisplayObject.h"
#include "kernel/core/KvViewData.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr std::int32_t kSnapAllOff = 0x4000;
constexpr std::int32_t kIntersectionBit = 0x20;

bool IsFarKind(std::int32_t kind) {
  return kind == KvOsnapKind::kEnd || kind == KvOsnapKind::kMid || kind == KvOsnapKind::kCen ||
         kind == KvOsnapKind::kIns || kind == KvOsnapKind::kPerp;
}

//! Block references keep their insertion and mid points, round curves their centres, as hints.
bool KeepsHint(const KcDbEntity* entity, std::int32_t kind) {
  if (dynamic_cast<const KcDbBlockReference*>(entity) != nullptr) {
    return kind == KvOsnapKind::kIns || kind == KvOsnapKind::kMid;
  }
  const bool round = dynamic_cast<const KcDbCircle*>(entity) != nullptr ||
                     dynamic_cast<const KcDbArc*>(entity) != nullptr ||
                     dynamic_cast<const KcDbEllipse*>(entity) != nullptr;
  return round && kind == KvOsnapKind::kCen;
}

//! The classes whose copies inside block references are searched.
bool IsNestedSnapClass(const KcDbEntity* entity) {
  return dynamic_cast<const KcDbLine*>(entity) != nullptr || dynamic_cast<const KcDbCircle*>(entity) != nullptr ||
         dynamic_cast<const KcDbArc*>(entity) != nullptr || dynamic_cast<const KcDbEllipse*>(entity) != nullptr ||
         dynamic_cast<const KcDbPolyline*>(entity) != nullptr || dynamic_cast<const KcDbPoint*>(entity) != nullptr;
}

double Distance2d(const KcGePoint3d& a, const KcGePoint2d& b) { return KcGePoint2d(a.x, a.y).distanceTo(b); }

//! Half the side of the square (pixels) a hint's cross covers.
constexpr int kHintHalf = 6;

//! Half the side of the square (pixels) every marker shape lies in, its pens included.
int MarkerHalf() { return static_cast<int>(std::ceil(Kv::getOsmodeObjectSize())) + 4; }

KcDbObjectId IdOf(std::int64_t oldId) {
  KcDbObjectId id;
  id.setFromOldId(oldId);
  return id;
}

}  // namespace

//! The part of the view a change of the markers and hints touched.
struct KcEdImpJigOsnap::DirtyRect {
  RECT rect{0, 0, 0, 0};
  bool empty = true;

  //! The square of `half` pixels about the view point `at`.
  void Add(const KcGePoint2d& at, int half) {
    const RECT r{static_cast<LONG>(std::floor(at.x)) - half, static_cast<LONG>(std::floor(at.y)) - half,
                 static_cast<LONG>(std::ceil(at.x)) + half + 1, static_cast<LONG>(std::ceil(at.y)) + half + 1};
    if (empty) {
      rect = r;
      empty = false;
      return;
    }
    rect = RECT{std::min(rect.left, r.left), std::min(rect.top, r.top), std::max(rect.right, r.right),
                std::max(rect.bottom, r.bottom)};
  }
};

//! The state of one search.
struct KcEdImpJigOsnap::Search {
  KvDisplay* display = nullptr;
  KvViewData* view = nullptr;
  std::int32_t mode = 0;
  bool makeHints = false;
  KcGePoint2d cursor;
  double aperture = 0;
  double viewLength = 0;
  bool hasLast = false;
  KcGePoint3d last;
  const std::set<KcDbObjectId>* excluded = nullptr;

  bool found = false;
  KcDbObjectId id;
  KcGePoint2d point;
  KcGePoint2d raw;
  std::int32_t kind = KvOsnapKind::kEnd;
  Candidate best;
  std::vector<HintCandidate> hints;
  DirtyRect dirty;

  bool Excluded(const KcDbObjectId& entity) const { return excluded->count(entity) != 0; }
};

KcEdImpJigOsnap::KcEdImpJigOsnap(KcEdImpJigCyc* cycle)
    : m_pCycle(cycle), m_kinds{{0x0004, KvOsnapKind::kCen, false},  {0x0001, KvOsnapKind::kEnd, false},
                               {0x0002, KvOsnapKind::kMid, false},  {0x0008, KvOsnapKind::kNode, false},
                               {0x0010, KvOsnapKind::kQuad, false}, {0x0040, KvOsnapKind::kIns, false},
                               {0x0080, KvOsnapKind::kPerp, true},  {0x0100, KvOsnapKind::kTan, true},
                               {0x0200, KvOsnapKind::kNear, false}} {}

KcEdImpJigOsnap::~KcEdImpJigOsnap() = default;

KvDocBase* KcEdImpJigOsnap::Document() const {
  KvDocBase* doc = m_pCycle != nullptr ? m_pCycle->GetDoc() : nullptr;
  return doc != nullptr && KvDocBase::IsLiveDoc(doc) && doc->DisplayHandle() != nullptr ? doc : nullptr;
}

KcEdImpJigOsnap::Candidate KcEdImpJigOsnap::EntitySnapPoints(const KcDbEntity* entity, const KcDbObjectId& id,
                                                             const Query& query,
                                                             std::vector<HintCandidate>& hints) const {
  Candidate best;
  const KcGePoint3d last = query.lastPoint != nullptr ? *query.lastPoint : KcGePoint3d::kOrigin;
  for (const KindRow& row : m_kinds) {
    if (best.stop) {
      break;
    }
    if ((query.mode & row.bit) == 0 || (row.needsLastPoint && query.lastPoint == nullptr) ||
        (query.offsetProbe && (row.kind < 1 || row.kind > 4))) {
      continue;
    }
    KcArray<KcGePoint3d> points;
    KcArray<int> geomIds;
    if (entity->getOsnapPoints(static_cast<KcDb::OsnapMode>(row.kind), 0, query.probe, last, KcGeMatrix3d::kIdentity,
                               points, geomIds) != Kcad::eOk) {
      continue;
    }
    for (int i = 0; i < points.length() && !best.stop; ++i) {
      const KcGePoint3d q(points[i].x, points[i].y, 0.0);
      const double h = q.distanceTo(query.probe);
      if (IsFarKind(row.kind)) {
        if (query.makeHints && query.aperture < h && h < query.viewLength) {
          if (KeepsHint(entity, row.kind)) {
            hints.push_back({id, q, row.kind});
          }
          continue;
        }
        if (h > query.viewLength) {
          continue;
        }
      }
      if (best.distance < 0 || h < best.distance) {
        best.distance = h;
        best.point.set(q.x, q.y);
        best.kind = row.kind;
        best.stop = row.kind != KvOsnapKind::kNear && h < query.aperture;
      }
    }
  }
  return best;
}

KcEdImpJigOsnap::Candidate KcEdImpJigOsnap::UnitSnapPoints(const SpaceData::stuGraphUnit& unit, const Query& query,
                                                           std::vector<HintCandidate>& hints) const {
  const KcDbObjectId id = IdOf(unit.m_nOldId);
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return Candidate();
  }
  const Candidate own = EntitySnapPoints(entity.object(), id, query, hints);
  if (unit.PathCount() <= 1 || unit.Path() == nullptr) {
    return own;
  }
  KcDbObjectPointer<KcDbEntity> inner(IdOf(unit.Path()[0]), KcDb::kForRead);
  if (inner.openStatus() != Kcad::eOk || !IsNestedSnapClass(inner.object())) {
    return own;
  }
  std::unique_ptr<KcDbEntity> copy(static_cast<KcDbEntity*>(inner->clone()));
  if (copy == nullptr) {
    return own;
  }
  for (int i = 1; i < unit.PathCount(); ++i) {
    KcDbObjectPointer<KcDbBlockReference> reference(IdOf(unit.Path()[i]), KcDb::kForRead);
    if (reference.openStatus() != Kcad::eOk) {
      return own;
    }
    copy->transformBy(reference->blockTransform());
  }
  const Candidate nested = EntitySnapPoints(copy.get(), id, query, hints);
  return nested.Found() && (!own.Found() || nested.distance < own.distance) ? nested : own;
}

bool KcEdImpJigOsnap::SnapOff(std::int32_t mode) const {
  std::int32_t status = 0;
  if (KcDbDatabase* db = m_pCycle->Database(); db != nullptr && db->GetImp() != nullptr) {
    db->GetImp()->SysVar()->GetSysVar(u"GETPOINTESTATUS", status);
  }
  return mode == 0 || (mode & kSnapAllOff) != 0 || (status & KvJigPointStatus::kOsnapOff) != 0;
}

bool KcEdImpJigOsnap::FromHints(Search& search) const {
  std::vector<KvTempDisplayObject*> tips;
  KvDisplay::GetTempDisplayObjectControl(search.display)->GetAll(&KvOsmodeTipObject::classKvOsmodeTipObject, tips);
  for (KvTempDisplayObject* object : tips) {
    const auto* tip = static_cast<const KvOsmodeTipObject*>(object);
    if (Distance2d(tip->m_point, search.cursor) < search.aperture) {
      search.found = true;
      search.point.set(tip->m_point.x, tip->m_point.y);
      search.raw = search.point;
      search.id = tip->m_id;
      search.kind = tip->m_nKind;
      return true;
    }
  }
  return false;
}

void KcEdImpJigOsnap::Probe(Search& search, const KcGeVector3d& offset, bool first) const {
  Query query;
  query.mode = search.mode;
  query.probe.set(search.cursor.x + offset.x, search.cursor.y + offset.y, 0.0);
  query.lastPoint = search.hasLast ? &search.last : nullptr;
  query.offsetProbe = !first;
  query.makeHints = search.makeHints;
  query.aperture = search.aperture;
  query.viewLength = search.viewLength;
  std::unique_ptr<SpaceDataForGet> units(
      KvDisplay::GetDataFromPointForFastExitWhenMessage(query.probe.x, query.probe.y, search.display, -1.0, false));
  std::vector<KcDbObjectId> met;
  for (SpaceData::stuGraphUnit* unit = units ? units->Data : nullptr; unit != nullptr; unit = unit->m_pNext) {
    const KcDbObjectId id = IdOf(unit->m_nOldId);
    met.push_back(id);
    if (search.found || search.Excluded(id)) {
      continue;
    }
    const Candidate candidate = UnitSnapPoints(*unit, query, search.hints);
    if (candidate.Found()) {
      search.found = true;
      search.best = candidate;
      search.id = id;
      search.kind = candidate.kind;
      search.raw = candidate.point;
      search.point.set(candidate.point.x - offset.x, candidate.point.y - offset.y);
    }
  }
  if (first && (search.mode & kIntersectionBit) != 0) {
    Intersections(search, met);
  }
}

void KcEdImpJigOsnap::Intersections(Search& search, const std::vector<KcDbObjectId>& units) const {
  double limit = -1.0;
  if (search.found) {
    if (search.best.stop) {
      return;
    }
    limit = search.kind == KvOsnapKind::kNear ? search.aperture : search.best.distance;
  }
  CKvFastIntersectWith fast;
  std::set<KcDbObjectId> visited;
  std::vector<KcDbObjectId> met;
  bool done = false;
  for (size_t u = 0; u < units.size() && !done; ++u) {
    if (KvEditorPlatform::IsMouseInputWaiting()) {
      break;
    }
    const KcDbObjectId id = units[u];
    if (search.Excluded(id) || !visited.insert(id).second) {
      continue;
    }
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    for (size_t m = 0; m < met.size() && !done; ++m) {
      if (KvEditorPlatform::IsMouseInputWaiting()) {
        done = true;
        break;
      }
      KcDbObjectPointer<KcDbEntity> other(met[m], KcDb::kForRead);
      KcArray<KcGePoint3d> points;
      if (other.openStatus() != Kcad::eOk ||
          entity->intersectWith(other.object(), KcDb::kOnBothOperands, points, 0, 0, 15) != Kcad::eOk) {
        continue;
      }
      for (int i = 0; i < points.length() && !done; ++i) {
        const double d = Distance2d(points[i], search.cursor);
        if (limit < 0 || d < limit) {
          limit = d;
          search.point.set(points[i].x, points[i].y);
          search.raw = search.point;
          search.kind = KvOsnapKind::kInt;
          search.id = id;
          done = d < search.aperture;
        }
      }
    }
    met.push_back(id);
  }
  search.found = limit > -kFoundSlack;
}

bool KcEdImpJigOsnap::RemoveMarker(DirtyRect* dirty) const {
  KvDocBase* doc = Document();
  if (doc == nullptr) {
    return false;
  }
  KvTempDisplayObjectControl* list = KvDisplay::GetTempDisplayObjectControl(doc->DisplayHandle());
  std::vector<KvTempDisplayObject*> shown;
  list->GetAll(&KvOsmodeObject::classKvOsmodeObject, shown);
  for (const KvTempDisplayObject* old : shown) {
    if (dirty != nullptr) {
      dirty->Add(static_cast<const KvOsmodeObject*>(old)->m_marker, MarkerHalf());
    }
  }
  list->Del(&KvOsmodeObject::classKvOsmodeObject);
  return !shown.empty();
}

bool KcEdImpJigOsnap::ShowMarker(Search& search) const {
  KvTempDisplayObjectControl* list = KvDisplay::GetTempDisplayObjectControl(search.display);
  auto marker = std::make_unique<KvOsmodeObject>(search.view->DpointToVpoint(search.raw), search.kind,
                                                 search.view->DpointToVpoint(search.point));
  std::vector<KvTempDisplayObject*> shown;
  list->GetAll(&KvOsmodeObject::classKvOsmodeObject, shown);
  for (const KvTempDisplayObject* old : shown) {
    if (old->IsEqual(marker.get())) {
      return false;
    }
  }
  for (const KvTempDisplayObject* old : shown) {
    search.dirty.Add(static_cast<const KvOsmodeObject*>(old)->m_marker, MarkerHalf());
  }
  search.dirty.Add(marker->m_marker, MarkerHalf());
  list->Del(&KvOsmodeObject::classKvOsmodeObject);
  list->Append(marker.release());
  return true;
}

bool KcEdImpJigOsnap::AppendHints(Search& search) const {
  const std::vector<HintCandidate>& hints = search.hints;
  KvDocBase* doc = Document();
  KvTempDisplayObjectControl* list = KvDisplay::GetTempDisplayObjectControl(doc->DisplayHandle());
  bool changed = false;
  for (const HintCandidate& hint : hints) {
    auto tip = std::make_unique<KvOsmodeTipObject>(hint.id, hint.point, hint.kind);
    bool listed = false;
    for (int i = 0; i < list->GetCount() && !listed; ++i) {
      listed = list->GetAt(i)->IsEqual(tip.get());
    }
    if (!listed) {
      search.dirty.Add(search.view->DpointToVpoint(KcGePoint2d(hint.point.x, hint.point.y)), kHintHalf);
      list->Append(tip.release());
      changed = true;
    }
  }
  return changed;
}

void KcEdImpJigOsnap::FindSnapPoint(const KcGePoint2d& cursor, const std::vector<KcGeVector3d>* offsets,
                                    const std::set<KcDbObjectId>& excluded, Result& result) {
  KvDocBase* doc = Document();
  KcDbDatabase* db = doc != nullptr ? m_pCycle->Database() : nullptr;
  if (db == nullptr || db->GetImp() == nullptr) {
    return;
  }
  KvDabebaseSystemVariable* vars = db->GetImp()->SysVar();
  Search search;
  search.makeHints = m_nTempOsmode == 0;
  search.mode = search.makeHints ? vars->GetOSmode() : m_nTempOsmode;
  search.display = doc->DisplayHandle();
  // Only what the markers and hints cover is repainted, unless the buffer waits for a whole repaint.
  const bool fresh = !KvDisplay::IsTempBufferStale(search.display);
  if (SnapOff(search.mode)) {
    if (RemoveMarker(&search.dirty)) {
      KvDisplay::UpdateTempObjectsInRect(doc, search.display, search.dirty.rect, fresh);
    }
    return;
  }
  search.view = KvDisplay::GetViewData(search.display);
  search.excluded = &excluded;
  search.cursor = search.view->VpointToDpoint(cursor);
  search.aperture = vars->GetPickBox();
  search.viewLength = std::max(search.view->GetVxlong(), search.view->GetVylong()) * search.view->GetUnitsPerPixel();
  std::int32_t status = 0;
  vars->GetSysVar(u"GETPOINTESTATUS", status);
  search.hasLast = (status & KvJigPointStatus::kNoLastPoint) == 0 && vars->GetSysVar(u"LASTPOINT", search.last);
  search.last.z = 0.0;

  if (!FromHints(search)) {
    Probe(search, KcGeVector3d(0, 0, 0), true);
    for (size_t i = 0; offsets != nullptr && i < offsets->size() && !search.found; ++i) {
      const KcGeVector3d& offset = (*offsets)[i];
      if (offset.length() > KcGeContext::gTol.equalPoint()) {
        Probe(search, offset, false);
      }
    }
  }
  bool changed = false;
  if (search.found) {
    result.id = search.point.isEqualTo(search.raw) ? search.id : KcDbObjectId();
    result.point = search.point;
    result.kind = search.kind;
    changed = ShowMarker(search);
  } else {
    result.id = KcDbObjectId();
    result.kind = KvOsnapKind::kEnd;
    changed = RemoveMarker(&search.dirty);
  }
  if (search.makeHints) {
    changed = AppendHints(search) || changed;
  }
  if (changed) {
    KvDisplay::UpdateTempObjectsInRect(doc, search.display, search.dirty.rect, fresh);
  }
}

bool KcEdImpJigOsnap::GetClickPoint(KcGePoint2d& point) const {
  KvDocBase* doc = Document();
  if (doc == nullptr) {
    return false;
  }
  const KvTempDisplayObject* marker =
      KvDisplay::GetTempDisplayObjectControl(doc->DisplayHandle())->Get(&KvOsmodeObject::classKvOsmodeObject);
  if (marker == nullptr) {
    return false;
  }
  point = static_cast<const KvOsmodeObject*>(marker)->m_click;
  return true;
}

void KcEdImpJigOsnap::RemoveMarks() {
  KvDocBase* doc = Document();
  if (doc == nullptr) {
    return;
  }
  KvDisplay* display = doc->DisplayHandle();
  const bool fresh = !KvDisplay::IsTempBufferStale(display);
  DirtyRect dirty;
  const bool marker = RemoveMarker(&dirty);
  const bool hints = RemoveTips(&dirty);
  // Repainting only where they were keeps the temporary buffer whole, so the next drag's first
  // change of marker repaints squares again and not the whole view.
  if ((marker || hints) && fresh) {
    KvDisplay::UpdateTempObjectsInRect(doc, display, dirty.rect, true);
  }
}

bool KcEdImpJigOsnap::RemoveTips(DirtyRect* dirty) const {
  KvDocBase* doc = Document();
  KvTempDisplayObjectControl* list = KvDisplay::GetTempDisplayObjectControl(doc->DisplayHandle());
  const KvViewData* view = KvDisplay::GetViewData(doc->DisplayHandle());
  std::vector<KvTempDisplayObject*> shown;
  list->GetAll(&KvOsmodeTipObject::classKvOsmodeTipObject, shown);
  for (const KvTempDisplayObject* old : shown) {
    const KcGePoint3d& at = static_cast<const KvOsmodeTipObject*>(old)->m_point;
    dirty->Add(view->DpointToVpoint(KcGePoint2d(at.x, at.y)), kHintHalf);
  }
  list->Del(&KvOsmodeTipObject::classKvOsmodeTipObject);
  return !shown.empty();
}

void KcEdImpJigOsnap::RemoveHints() {
  if (KvDocBase* doc = Document()) {
    KvDisplay::GetTempDisplayObjectControl(doc->DisplayHandle())->Del(&KvOsmodeTipObject::classKvOsmodeTipObject);
  }
}
