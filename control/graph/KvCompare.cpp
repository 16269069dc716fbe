// The drawing comparison: selection of the first drawing, the search for an identical entity near
// each one in the second, classification by handle, and the flags drawn into the first drawing.
#include "control/graph/KvCompare.h"

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/graph/KvCompareFlagEntity.h"

#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/editor/KvTextHelpers.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include "kernel/core/KvDocBase.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace {

constexpr int kProgressShownAbove = 50;
constexpr int kProgressLongestRange = 70;
constexpr std::size_t kMostFlags = 101;
constexpr double kSmallestFlagSize = 0.0001;
constexpr double kFlagScaleDivisor = 600.0;
constexpr const XCHAR* kGeneralFlagBlock = u"KvCompareDrawFlag";
constexpr const XCHAR* kErasedFlagBlock = u"KvCompareDrawFlagErase";
constexpr const XCHAR* kTooManyDifferences = u"\n <提示: 不一样的地方太多，只标记了一部份...>";

// A null control gives a null database, so callers have one pointer to test for both cases.
KcDbDatabase* DatabaseOf(COcxDlg* control) { return control != nullptr ? Tarvo::GetDatabase(control) : nullptr; }

//! Makes the control's document active for the scope and the earlier one active again after it.
class ActiveDocScope {
 public:
  // The earlier document is saved before the switch. A control that is null or has no document
  // leaves the active one alone, and the destructor then just sets the same one again.
  explicit ActiveDocScope(COcxDlg* control) : m_previous(Kv::ActiveDoc()) {
    if (control != nullptr && control->GetDocument() != nullptr) {
      Kv::SetActiveDoc(control->GetDocument());
    }
  }
  ~ActiveDocScope() { Kv::SetActiveDoc(m_previous); }
  // A copy would set the earlier document a second time when it went out of scope, so a scope
  // stays with the block that made it.
  ActiveDocScope(const ActiveDocScope&) = delete;
  ActiveDocScope& operator=(const ActiveDocScope&) = delete;

 private:
  KvDocBase* m_previous;
};

// Do calls this before the meter is set up and again after its loop. By the second call the second
// drawing's document may be active, hence the scope around the restore.
void RestoreStatusBar(COcxDlg* first) {
  if (first != nullptr) {
    ActiveDocScope scope(first);
    Kv::kcedRestoreStatusBar();
  }
}

//! The status bar's progress over the selected entities: shown above 50, at most 70 positions.
class ComparisonProgress {
 public:
  ComparisonProgress(COcxDlg* first, int count) : m_first(first), m_shown(count > kProgressShownAbove) {
    if (!m_shown) {
      return;
    }
    int range = count;
    if (count > kProgressLongestRange) {
      range = kProgressLongestRange;
      // Above 70 entities the meter moves once per step of entities: 700 entities give a range of
      // 70 and a step of 700 / 70 = 10.
      m_step = count / kProgressLongestRange;
    }
    ActiveDocScope scope(m_first);
    Kv::kcedSetStatusBarProgressMeter(u"", range);
  }
  void Count() {
    // With a step of 10, nine calls only raise m_counted; the tenth resets it and moves the meter
    // by one. With a step of 1 each call moves it.
    if (!m_shown || ++m_counted < m_step) {
      return;
    }
    m_counted = 0;
    // Do runs its loop with the second drawing's document active, so the switch to the first is
    // made for this one update and undone at once.
    ActiveDocScope scope(m_first);
    Kv::kcedSetStatusBarProgressMeterPos(++m_position);
  }

 private:
  COcxDlg* m_first;
  bool m_shown;
  int m_step = 1;
  int m_counted = 0;
  int m_position = 0;
};

// The area is given in world coordinates but the selection calls get user coordinates. Vertex
// order is kept, because the points may form a polygon.
KcArray<KcGePoint3d> ToUcs(const KcArray<KcGePoint3d>& points, KcDbDatabase* database) {
  KcArray<KcGePoint3d> converted;
  for (int i = 0; i < points.length(); ++i) {
    converted.append(Kv::wcsToUcs(points[i], database));
  }
  return converted;
}

//! The candidate entities of the first drawing, in selection order.
KcArray<KcDbObjectId> SelectFirst(COcxDlg* first, const KcArray<KcGePoint3d>* area, const resbuf* filter) {
  KcArray<KcDbObjectId> ids;
  KcDbDatabase* database = DatabaseOf(first);
  if (database == nullptr) {
    return ids;
  }
  KvxDbgSelSet set;
  if (area != nullptr && area->length() >= 2) {
    // The first control is made current before ToUcs, so that the conversion and the selection run
    // under the same control. The earlier handle is put back only if there was one.
    COcxDlg* previous = Tarvo::SetCurOcxHandle(first);
    const KcArray<KcGePoint3d> points = ToUcs(*area, database);
    if (points.length() == 2) {
      set.crossingSelect(points[0], points[1], filter);
    } else {
      set.crossingPolygonSelect(points, filter);
    }
    if (previous != nullptr) {
      Tarvo::SetCurOcxHandle(previous);
    }
  } else {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // A drawing without bounds yields an empty list, which Do reports as a completed comparison
    // without differences.
    if (!Kv::GetKcDbDatabaseBound(database, minX, minY, maxX, maxY, database->currentSpaceId())) {
      return ids;
    }
    // The window is widened by two screen pixels' worth of drawing length, so entities lying
    // exactly on the bounds are still crossed. If a pixel is 0.5 units, bounds of 0 to 100 become
    // -1 to 101.
    const double grow = 2 * Tarvo::ViewLongToDocCoord(first, 1);
    ActiveDocScope scope(first);
    set.crossingSelect(Kv::wcsToUcs(KcGePoint3d(minX - grow, minY - grow, 0), database),
                       Kv::wcsToUcs(KcGePoint3d(maxX + grow, maxY + grow, 0), database), filter);
  }
  set.asArray(ids);
  return ids;
}

bool IsShown(const KcDbEntity& entity) {
  if (entity.visibility() == KcDb::kInvisible) {
    return false;
  }
  KcDbObjectPointer<KcDbLayerTableRecord> layer(entity.layerId(), KcDb::kForRead);
  // A layer that does not open counts as shown, so its entities are still compared. The status is
  // tested first because the layer may be read only after a successful open.
  return layer.openStatus() != Kcad::eOk || (!layer->isOff() && !layer->isFrozen());
}

//! The entity as the second drawing sees it: a transformed clone when there is a transform.
class Compared {
 public:
  // m_entity starts at the original and moves to the clone only when cloning succeeded. The
  // original is borrowed, so it must stay open as long as this object is used.
  Compared(const KcDbEntity& entity, const KcGeMatrix3d* transform) : m_entity(&entity) {
    KcDbEntity* copy = nullptr;
    if (transform != nullptr && entity.getTransformedCopy(*transform, copy) == Kcad::eOk && copy != nullptr) {
      m_copy.reset(copy);
      m_entity = copy;
    } else if (copy != nullptr) {
      delete copy;
    }
  }
  const KcDbEntity& operator*() const { return *m_entity; }

 private:
  const KcDbEntity* m_entity;
  std::unique_ptr<KcDbEntity> m_copy;
};

struct SearchResult {
  bool identical = false;
  std::int32_t kind = kUndecided;
  KcGePoint3d position;
};

//! Is there an identical entity near this one in the second drawing (or anywhere, `whole`)?
SearchResult SearchNear(const KcDbEntity& entity, bool whole, const resbuf* filter, const KcGeMatrix3d* transform,
                        KcDbDatabase* second) {
  SearchResult result;
  // Both early exits come before the selection, the costly part. CompareOne treats these two kinds
  // as nothing to report, so the unset position is not used.
  if (!KvCompareRules::IsComparedClass(entity)) {
    result.kind = kNotCompared;
    return result;
  }
  KcDbExtents extents;
  if (entity.getGeomExtents(extents) != Kcad::eOk) {
    result.kind = kNoExtents;
    return result;
  }
  KcGePoint3d low = extents.minPoint();
  KcGePoint3d high = extents.maxPoint();
  // The marker goes to the middle of the extents: corners (0,0) and (10,4) give (5,2). A dimension
  // uses its text position instead.
  result.position = low + (high - low) * 0.5;
  if (const KcDbDimension* dimension = KcDbDimension::cast(&entity)) {
    result.position = dimension->textPosition();
  }
  // From here the three points are in second-drawing coordinates. A rotation can swap the corners:
  // a half turn about the origin takes (10,4) to (-10,-4), so low is no longer the smaller one.
  // The abs, min and max below allow for that.
  if (transform != nullptr) {
    result.position.transformBy(*transform);
    low.transformBy(*transform);
    high.transformBy(*transform);
  }
  // A side shorter than 2 units gets the margin twice, so flat entities still have a window with
  // some area. A line from (0,0) to (10,0) has margin 1, padX 1 and padY 2, giving the window
  // (-1,-2) to (11,2).
  const double margin = std::max(0.1, 0.1 * low.distanceTo(high));
  const double padX = margin + (std::abs(high.x - low.x) < 2 ? margin : 0.0);
  const double padY = margin + (std::abs(high.y - low.y) < 2 ? margin : 0.0);
  const KcGePoint3d corner1(std::min(low.x, high.x) - padX, std::min(low.y, high.y) - padY, low.z);
  const KcGePoint3d corner2(std::max(low.x, high.x) + padX, std::max(low.y, high.y) + padY, high.z);

  KvxDbgSelSet set;
  if (whole) {
    set.allSelect(filter);
  } else {
    // The selection call names no drawing; it relies on Do having made the second drawing's
    // document active.
    set.crossingSelect(Kv::wcsToUcs(corner1, second), Kv::wcsToUcs(corner2, second), filter);
  }
  KcArray<KcDbObjectId> candidates;
  set.asArray(candidates);
  result.kind = kNoCounterpart;
  if (candidates.length() > 0) {
    const Compared compared(entity, transform);
    for (int i = 0; i < candidates.length(); ++i) {
      // One identical candidate settles the search. Candidates that differ are passed over without
      // noting how, since they may be unrelated neighbours; ClassifyByHandle finds the kind of
      // difference later.
      if (KvCompareRules::EvaluateCandidate(*compared, candidates[i]) == kSame) {
        result.identical = true;
        result.kind = kSame;
        return result;
      }
    }
  }
  // Flags are drawn in the first drawing, so the position is mapped back: with a shift of 100 in
  // x, (5,2) became (105,2) and returns to (5,2). The identical result above skips this because
  // its position is not used.
  if (transform != nullptr) {
    result.position.transformBy(transform->inverse());
  }
  return result;
}

//! The kind of the difference, from the entity of the same handle in the second drawing.
std::int32_t ClassifyByHandle(const KcDbEntity& entity, KcDbDatabase* second, const KcGeMatrix3d* transform) {
  KcDbHandle handle;
  entity.getAcDbHandle(handle);
  KcDbObjectId counterpart;
  if (second == nullptr || second->getAcDbObjectId(counterpart, false, handle) != Kcad::eOk || counterpart.isNull()) {
    return kErased;
  }
  const Compared compared(entity, transform);
  const std::int32_t kind = KvCompareRules::EvaluateCandidate(*compared, counterpart);
  // A handle that now belongs to an entity of another class, or to one that does not open, counts
  // as erased, like a handle that is not found.
  return kind == kNoCounterpart ? std::int32_t{kErased} : kind;
}

void Record(KvCompareData& data, const KcDbObjectId& id, const KcGePoint3d& position, std::int32_t kind) {
  // emplace leaves an existing record alone and reports false, so the id list and the map hold the
  // same ids, once each. The list keeps the order found, the map sorts by id.
  if (data.diffs.emplace(id, KvCompareDiff{position, kind}).second) {
    data.differentIds.push_back(id);
  }
}

// The checks run from narrow to wide: the search near the entity, for splines a search of the
// whole drawing, and last the handle lookup. A record is made only when none of them finds an
// identical entity.
void CompareOne(KvCompareData& data, const KcDbObjectId& id, const resbuf* filter, KcDbDatabase* second) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk || !IsShown(*entity.object())) {
    return;
  }
  SearchResult found = SearchNear(*entity.object(), false, filter, data.transform, second);
  if (found.identical || found.kind == kNotCompared || found.kind == kNoExtents) {
    return;
  }
  // The second search selects the whole drawing, so it runs only for splines that had no match
  // nearby.
  if (KcDbSpline::cast(entity.object()) != nullptr &&
      SearchNear(*entity.object(), true, filter, data.transform, second).identical) {
    return;
  }
  if (const KcDbCurve* curve = KcDbCurve::cast(entity.object())) {
    KcGePoint3d closest;
    // The middle of the extents can lie off a curve, so the marker moves onto it. A quarter arc of
    // radius 10 from (10,0) to (0,10) has its middle at (5,5) and its marker near (7.07,7.07). If
    // the call fails, the middle stays.
    if (curve->getClosestPointTo(found.position, closest, false) == Kcad::eOk) {
      found.position = closest;
    }
  }
  const std::int32_t kind = ClassifyByHandle(*entity.object(), second, data.transform);
  if (kind != kSame) {
    Record(data, id, found.position, kind);
  }
}

// --- Flags.

//! The ids of the record's entities that are flags.
std::vector<KcDbObjectId> FlagsIn(const KcDbObjectId& spaceId) {
  std::vector<KcDbObjectId> flags;
  KcDbObjectPointer<KcDbBlockTableRecord> space(spaceId, KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(it) != Kcad::eOk || it == nullptr) {
    return flags;
  }
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    // Opening the object as a flag is the class test: entities of other classes fail to open this
    // way and are skipped.
    KcDbObjectPointer<KvCompareFlagEntity> flag(id, KcDb::kForRead);
    if (flag.openStatus() == Kcad::eOk) {
      flags.push_back(id);
    }
  }
  delete it;
  return flags;
}

void RemoveFlags(const KcDbObjectId& spaceId) {
  // The ids are collected first, so the iterator and the block record are closed before a flag is
  // opened for writing.
  for (const KcDbObjectId& id : FlagsIn(spaceId)) {
    KcDbObjectPointer<KcDbEntity> flag(id, KcDb::kForWrite);
    if (flag.openStatus() == Kcad::eOk) {
      flag->clear();
    }
  }
}

//! The block `name` of the database, read from the flag drawing `file` in the "blk" folder when the
//! database has none yet; the null id when the drawing does not read or does not go in.
KcDbObjectId FlagBlock(KcDbDatabase* database, const XCHAR* name, const XCHAR* file) {
  {
    // The inner braces close the block table before insert adds a block to the same database.
    KcDbObjectPointer<KcDbBlockTable> table(database->blockTableId(), KcDb::kForRead);
    KcDbObjectId existing;
    if (table.openStatus() == Kcad::eOk && table->getAt(name, existing) == Kcad::eOk && !existing.isNull()) {
      return existing;
    }
  }
  CString path;
  path.Format(u"%s\\blk\\%s", Tarvo::GetOcxAppPath().GetString(), file);
  constexpr int kShareDenyNone = 0x40;
  constexpr std::int32_t kReadEverything = 0x11FFFF;
  // The source database is only needed until insert has run, and the unique_ptr frees it on both
  // failure returns too.
  auto source = std::make_unique<KcDbDatabase>(true, true);
  if (source->readDwgFile(path.GetString(), kShareDenyNone, false, nullptr, kReadEverything) != Kcad::eOk) {
    // DrawFlag does not stop on a null id: the flags are still added, but worldDraw shows nothing
    // for them.
    return KcDbObjectId();
  }
  KcDbObjectId block;
  if (database->insert(block, name, source.get(), true) != Kcad::eOk) {
    return KcDbObjectId();
  }
  return block;
}

//! The flag's scale: `size` screen pixels, or a six-hundredth of the drawing's larger side.
double FlagScale(COcxDlg* first, KcDbDatabase* database, double size) {
  if (size >= kSmallestFlagSize) {
    // The scale is fixed with the zoom of this moment: 16 pixels at 0.5 units per pixel give 8,
    // and later zooming does not change it.
    return size * Tarvo::ViewLongToDocCoord(first, 1);
  }
  double minX = 0, minY = 0, maxX = 1, maxY = 1;
  if (!Kv::GetKcDbDatabaseBound(database, minX, minY, maxX, maxY, database->currentSpaceId())) {
    minX = minY = 0;
    maxX = maxY = 1;
  }
  // A drawing of 1200 by 900 gives 1200 / 600 = 2. Extents of almost no size would make the flag
  // vanish, so they count as 10 units, about 0.017.
  double larger = std::max(std::abs(maxX - minX), std::abs(maxY - minY));
  if (larger < 0.001) {
    larger = 10;
  }
  return larger / kFlagScaleDivisor;
}

void AddFlag(KcDbDatabase* database, const KcDbObjectId& id, const KvCompareDiff& diff, double scale,
             const KcDbObjectId& block) {
  KcDbExtents extents;
  {
    // An entity erased since the comparison does not open and gets no flag. The inner braces close
    // it again before the flag is added.
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk || entity->getGeomExtents(extents) != Kcad::eOk) {
      return;
    }
  }
  auto* flag = new (std::nothrow) KvCompareFlagEntity();
  if (flag == nullptr) {
    return;
  }
  flag->setPlacement(diff.position, KcGeScale3d(scale, scale, scale), 0.0);
  flag->setFlagBlock(block);
  flag->setComparedEntity(id, extents.minPoint(), extents.maxPoint());
  // On success the database owns the flag. Any other result leaves it with this function, which
  // must delete it.
  if (KvxDbgUtils::addToCurrentSpaceAndClose(flag, database) != 0) {
    delete flag;
  }
}

}  // namespace

// The store is allocated here and replaced but not removed until destruction, so the queries use
// m_pData without a null test.
KvCompare::KvCompare() : m_pData(new KvCompareData) {}

KvCompare::~KvCompare() { delete m_pData; }

KvCompare::KvCompare(const KvCompare& other) : m_pData(new KvCompareData(*other.m_pData)) {}

KvCompare& KvCompare::operator=(const KvCompare& other) {
  if (this != &other) {
    // The copy is made before the old store is deleted, so a failed allocation leaves this object
    // with its earlier results.
    auto* copy = new KvCompareData(*other.m_pData);
    delete m_pData;
    m_pData = copy;
  }
  return *this;
}

bool KvCompare::Do(COcxDlg* first, COcxDlg* second, KcArray<KcGePoint3d>* area, resbuf* filter,
                   KcGeMatrix3d* transform) {
  // The earlier results go before the controls are checked. A false return therefore leaves an
  // empty store with no first control, and DrawFlag then does nothing.
  delete m_pData;
  m_pData = new KvCompareData;
  // Without a second drawing there is nothing to look handles up in.
  if (first == second || second == nullptr) {
    return false;
  }
  m_pData->transform = transform;
  m_pData->firstControl = first;
  const KcArray<KcDbObjectId> ids = SelectFirst(first, area, filter);
  if (ids.length() == 0) {
    m_pData->transform = nullptr;
    return true;
  }
  RestoreStatusBar(first);
  ComparisonProgress progress(first, ids.length());
  // The second document becomes active only after SelectFirst has finished with the first drawing,
  // and before the loop, whose selections work on the active document.
  if (second->GetDocument() != nullptr) {
    Kv::SetActiveDoc(second->GetDocument());
  }
  KcDbDatabase* secondDatabase = DatabaseOf(second);
  for (int i = 0; i < ids.length(); ++i) {
    progress.Count();
    CompareOne(*m_pData, ids[i], filter, secondDatabase);
  }
  RestoreStatusBar(first);
  m_pData->transform = nullptr;  // the caller's matrix lives only for the call
  return true;
}

// The reference points into the current store, so it ends with the next Do, an assignment to this
// object or its destruction.
const std::vector<KcDbObjectId>& KvCompare::GetCurveIdsOfTheDifferent() const { return m_pData->differentIds; }

KcGePoint3d KvCompare::GetPos(KcDbObjectId id) const {
  const auto found = m_pData->diffs.find(id);
  // The origin can also be a real flag position, so this result alone does not tell whether the id
  // has a record.
  return found != m_pData->diffs.end() ? found->second.position : KcGePoint3d::kOrigin;
}

bool KvCompare::IsErase(KcDbObjectId id) const {
  const auto found = m_pData->diffs.find(id);
  return found != m_pData->diffs.end() && found->second.kind == kErased;
}

void KvCompare::DrawFlag(double size, bool added) {
  COcxDlg* first = m_pData->firstControl;
  // The first control may have gone since the comparison.
  const COcxDlgObjectAlloc* instances = Tarvo52::Data().m_instances;
  // The stored pointer is looked up among the live controls before it is dereferenced, so the
  // order of these tests matters.
  if (first == nullptr || instances == nullptr || !instances->Contains(first) || first->GetDocument() == nullptr) {
    return;
  }
  Kv::SetActiveDoc(first->GetDocument());
  KcDbDatabase* database = DatabaseOf(first);
  if (database == nullptr) {
    return;
  }
  {
    KcDbObjectPointer<KcDbBlockTableRecord> model(database->modelSpace(), KcDb::kForRead);
    if (model.openStatus() != Kcad::eOk) {
      return;
    }
  }
  // Old flags are removed before the check for differences, so drawing after a comparison that
  // found none clears the earlier marks.
  RemoveFlags(database->modelSpace());
  if (database->currentSpaceId() != database->modelSpace()) {
    RemoveFlags(database->currentSpaceId());  // flags go to the current space
  }
  if (m_pData->diffs.empty()) {
    return;
  }
  const double scale = FlagScale(first, database, size);
  const KcDbObjectId general = FlagBlock(database, kGeneralFlagBlock, u"ErrorFlag.dwg");
  const KcDbObjectId erased =
      FlagBlock(database, kErasedFlagBlock, added ? u"ErrorFlagAdd.dwg" : u"ErrorFlagErase.dwg");
  std::size_t counter = 0;
  for (const auto& [id, diff] : m_pData->diffs) {
    // The map runs in id order, so of 150 records the 101 with the lowest ids are tried, whatever
    // order they were found in. A record that AddFlag skips still counts.
    if (counter >= kMostFlags) {
      Kv::kcutPrintf(kTooManyDifferences);
      break;
    }
    ++counter;
    AddFlag(database, id, diff, scale, diff.kind == kErased ? erased : general);
  }
  Tarvo::UpdateDisplay(first);
}
