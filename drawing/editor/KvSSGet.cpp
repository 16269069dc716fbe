// The selection driver. Region queries ask the display kernel for the candidate units in a box or
// polygon, take each unit's entity once, topmost draw order first, and keep those that pass the
// filter; the finished set is in ascending id order.
#include "drawing/editor/KvSSGet.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/IKvEditorServices.h"
#include "drawing/document/KvApiTargets_p.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvObjectHelpers.h"
#include "drawing/editor/CKvLogicTree.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbObjectPointer.h"
#include "drawing/runtime/KvResbufChain.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"
#include "kernel/core/SpaceData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <unordered_set>

namespace {

constexpr int kOk = 5100;
constexpr int kError = -5001;
constexpr int kNothing = -5002;
constexpr int kCrossingQuery = 1;
constexpr int kWindowQuery = 2;
constexpr double kApertureFactor = 0.6;

enum class Mode { kAll, kCurrent, kWindow, kCrossing, kPoint, kCrossingPolygon, kWindowPolygon, kInteractive };

bool ModeOf(CString text, Mode* mode) {
  text.MakeUpper();
  if (text.IsEmpty()) {
    text = u"_";
  }
  static const std::pair<const XCHAR*, Mode> modes[] = {
      {u"X", Mode::kAll},
      {u"_X", Mode::kAll},
      {u"A", Mode::kAll},
      {u"_A", Mode::kAll},
      {u"I", Mode::kCurrent},
      {u"_I", Mode::kCurrent},
      {u"W", Mode::kWindow},
      {u"_W", Mode::kWindow},
      {u"C", Mode::kCrossing},
      {u"_C", Mode::kCrossing},
      {u"_POINT", Mode::kPoint},
      {u"CP", Mode::kCrossingPolygon},
      {u"_CP", Mode::kCrossingPolygon},
      {u"WP", Mode::kWindowPolygon},
      {u"_WP", Mode::kWindowPolygon},
  };
  for (const auto& [name, value] : modes) {
    if (text == name) {
      *mode = value;
      return true;
    }
  }
  if (text[0] == u'_') {
    *mode = Mode::kInteractive;
    return true;
  }
  return false;
}

struct SelectionContext {
  KvDocArx* doc = nullptr;
  KcDbDatabase* db = nullptr;
  KvDisplay* display = nullptr;
  const CKvLogicTree* filter = nullptr;
};

KcGePoint3d ToWorld(const SelectionContext& context, double x, double y) {
  KcGeMatrix3d matrix;
  Kv::getUcsToWcsMatrix(matrix, context.db);
  return KcGePoint3d(x, y, 0).transformBy(matrix);
}

// The entities of a kernel answer, each once, in ascending id order (the order of the set). The
// units filed under an entity's id are those of the entity or of the block reference holding it.
std::vector<KcDbObjectId> CandidatesOf(SpaceDataForGet* answer) {
  std::unique_ptr<SpaceDataForGet> owned(answer);
  std::vector<std::int64_t> values;
  values.reserve(answer ? static_cast<std::size_t>(answer->GetCount()) : 0);
  for (const SpaceData::stuGraphUnit* unit = answer ? answer->Data : nullptr; unit; unit = unit->m_pNext) {
    if (unit->m_nOldId != 0) {
      values.push_back(unit->m_nOldId);
    }
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  std::vector<KcDbObjectId> ids(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    ids[i].setFromOldId(values[i]);
  }
  return ids;
}

int NameSet(const std::vector<KcDbObjectId>& chosen, std::int32_t out[2], int emptyCode) {
  if (chosen.empty()) {
    return emptyCode;
  }
  KcArray<KcDbObjectId> ids(static_cast<int>(chosen.size()));
  for (const KcDbObjectId& id : chosen) {
    ids.append(id);
  }
  Kv::MakeSelectionSet(ids, out);
  return kOk;
}

// A window asks for entities wholly inside, while the kernel answers units wholly inside: an entity
// drawn with several units (a polyline's segments) is taken only when all of them are inside. Its
// extents must lie in the region's bounds, so every unit it has is among those the bounds meet.
class WholeEntityCheck {
 public:
  WholeEntityCheck(const double bounds[4], KvDisplay* display, SpaceDataForGet* windowAnswer)
      : m_bounds{bounds[0], bounds[1], bounds[2], bounds[3]} {
    std::unique_ptr<SpaceDataForGet> inside(windowAnswer);
    for (const SpaceData::stuGraphUnit* unit = inside ? inside->Data : nullptr; unit; unit = unit->m_pNext) {
      m_inside.emplace_back(unit->m_pContext, unit->m_nStoreOffset);
    }
    std::sort(m_inside.begin(), m_inside.end());
    std::unique_ptr<SpaceDataForGet> met(
        KvDisplay::GetFastSelectData(bounds[0], bounds[1], bounds[2], bounds[3], display, kCrossingQuery, false));
    for (const SpaceData::stuGraphUnit* unit = met ? met->Data : nullptr; unit; unit = unit->m_pNext) {
      const UnitKey key(unit->m_pContext, unit->m_nStoreOffset);
      if (!std::binary_search(m_inside.begin(), m_inside.end(), key)) {
        m_partly.insert(unit->m_nOldId);
      }
    }
  }

  bool Passes(const KcDbObjectId& id) const {
    if (m_partly.contains(id.asOldId())) {
      return false;
    }
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcDbExtents extents;
    if (entity.openStatus() != Kcad::eOk || entity->getGeomExtents(extents) != Kcad::eOk) {
      return true;  // nothing to measure: the kernel's answer stands
    }
    return extents.minPoint().x >= m_bounds[0] && extents.minPoint().y >= m_bounds[1] &&
           extents.maxPoint().x <= m_bounds[2] && extents.maxPoint().y <= m_bounds[3];
  }

 private:
  double m_bounds[4];
  //! A unit of an answer is known by its shared context and its place in the unit store.
  using UnitKey = std::pair<const void*, std::uint32_t>;
  std::vector<UnitKey> m_inside;
  std::unordered_set<std::int64_t> m_partly;
};

int SelectCandidates(const SelectionContext& context, SpaceDataForGet* answer, const WholeEntityCheck* whole,
                     std::int32_t out[2]) {
  std::vector<KcDbObjectId> chosen;
  for (const KcDbObjectId& id : CandidatesOf(answer)) {
    if ((!whole || whole->Passes(id)) && context.filter->Test(id)) {
      chosen.push_back(id);
    }
  }
  return NameSet(chosen, out, kNothing);
}

// Asks the kernel for the units of a window (or crossing) region and makes the set of their entities.
int SelectRegion(const SelectionContext& context, const double bounds[4], bool window,
                 const std::function<SpaceDataForGet*(bool window)>& query, std::int32_t out[2]) {
  if (!window) {
    return SelectCandidates(context, query(false), nullptr, out);
  }
  const WholeEntityCheck whole(bounds, context.display, query(true));
  return SelectCandidates(context, query(true), &whole, out);
}

int SelectBox(const SelectionContext& context, const KcGePoint3d* first, const KcGePoint3d* second, int kind,
              std::int32_t out[2]) {
  if (!first || !second) {
    return kError;
  }
  const KcGePoint3d corners[] = {ToWorld(context, first->x, first->y), ToWorld(context, second->x, second->y),
                                 ToWorld(context, first->x, second->y), ToWorld(context, second->x, first->y)};
  double box[4] = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const KcGePoint3d& corner : corners) {
    box[0] = std::min(box[0], corner.x);
    box[1] = std::min(box[1], corner.y);
    box[2] = std::max(box[2], corner.x);
    box[3] = std::max(box[3], corner.y);
  }
  return SelectRegion(
      context, box, kind == kWindowQuery,
      [&](bool) { return KvDisplay::GetFastSelectData(box[0], box[1], box[2], box[3], context.display, kind, true); },
      out);
}

int SelectPoint(const SelectionContext& context, const KcGePoint3d* point, std::int32_t out[2]) {
  if (!point) {
    return kError;
  }
  const KcGePoint3d centre = ToWorld(context, point->x, point->y);
  const KvViewData* view = KvDisplay::GetViewData(context.display);
  const double pickBox = context.db->GetImp()->SysVar()->GetPickBox();
  const double half = pickBox * kApertureFactor * (view ? view->GetUnitsPerPixel() : 1.0);
  const double twist = view ? view->GetTwist() : 0.0;
  // The aperture's corners turned with the view; the box that bounds them is asked for.
  const double reach = half * (std::fabs(std::cos(twist)) + std::fabs(std::sin(twist)));
  return SelectCandidates(context,
                          KvDisplay::GetFastSelectData(centre.x - reach, centre.y - reach, centre.x + reach,
                                                       centre.y + reach, context.display, kCrossingQuery, true),
                          nullptr, out);
}

int SelectPolygon(const SelectionContext& context, const resbuf* list, bool crossing, std::int32_t out[2]) {
  std::vector<KcGePoint2d> polygon;
  for (const resbuf* item = list; item; item = item->rbnext) {
    const int type = Kv::DXFToType(item->restype);
    if (type == KvRb::kPoint3d || type == KvRb::kPoint2d) {
      const KcGePoint3d world = ToWorld(context, item->resval.rpoint[0], item->resval.rpoint[1]);
      polygon.emplace_back(world.x, world.y);
    }
  }
  if (polygon.size() < 3) {
    return kError;
  }
  double bounds[4] = {polygon[0].x, polygon[0].y, polygon[0].x, polygon[0].y};
  for (const KcGePoint2d& vertex : polygon) {
    bounds[0] = std::min(bounds[0], vertex.x);
    bounds[1] = std::min(bounds[1], vertex.y);
    bounds[2] = std::max(bounds[2], vertex.x);
    bounds[3] = std::max(bounds[3], vertex.y);
  }
  return SelectRegion(
      context, bounds, !crossing,
      [&](bool window) {
        return window ? KvDisplay::GetFastSelectDataForWindowPolyline(polygon, context.display)
                      : KvDisplay::GetFastSelectDataForCrossPolyline(polygon, context.display);
      },
      out);
}

int SelectAll(const SelectionContext& context, std::int32_t out[2]) {
  KcDbObjectPointer<KcDbBlockTableRecord> block(context.doc->GetCurLayoutBlockTableRecordId(), KcDb::kForRead);
  if (block.openStatus() != Kcad::eOk) {
    return kError;
  }
  KcDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw) != Kcad::eOk || !raw) {
    return kError;
  }
  std::unique_ptr<KcDbBlockTableRecordIterator> iterator(raw);
  KcArray<KcDbObjectId> ids;
  for (; !iterator->done(); iterator->step()) {
    KcDbObjectId id;
    if (iterator->getEntityId(id) == Kcad::eOk && context.filter->Test(id)) {
      ids.append(id);
    }
  }
  if (ids.isEmpty()) {
    return kError;
  }
  Kv::MakeSelectionSet(ids, out);
  return kOk;
}

int SelectCurrent(const SelectionContext& context, std::int32_t out[2]) {
  KcArray<KcDbObjectId> current;
  context.db->GetImp()->CurSelectEntId(current);
  KcArray<KcDbObjectId> ids;
  for (int i = 0; i < current.length(); ++i) {
    if (context.filter->Test(current[i])) {
      ids.append(current[i]);
    }
  }
  if (ids.isEmpty()) {
    return kError;
  }
  Kv::MakeSelectionSet(ids, out);
  return kOk;
}

int RunMode(Mode mode, const SelectionContext& context, const void* first, const void* second, std::int32_t out[2]) {
  const auto* point1 = static_cast<const KcGePoint3d*>(first);
  const auto* point2 = static_cast<const KcGePoint3d*>(second);
  switch (mode) {
    case Mode::kAll:
      return SelectAll(context, out);
    case Mode::kCurrent:
      return SelectCurrent(context, out);
    case Mode::kWindow:
      return SelectBox(context, point1, point2, kWindowQuery, out);
    case Mode::kCrossing:
      return SelectBox(context, point1, point2, kCrossingQuery, out);
    case Mode::kPoint:
      return SelectPoint(context, point1, out);
    case Mode::kCrossingPolygon:
      return SelectPolygon(context, static_cast<const resbuf*>(first), true, out);
    case Mode::kWindowPolygon:
      return SelectPolygon(context, static_cast<const resbuf*>(first), false, out);
    case Mode::kInteractive:
      return kError;
  }
  return kError;
}

// The editor services of the global API: selection through the driver, transformation of a set.
class SelectionServices : public IKvEditorServices {
 public:
  int selectionSetGet(const XCHAR* mode, const KcGePoint3d* point1, const KcGePoint3d* point2, const resbuf* filter,
                      std::vector<KcDbObjectId>& members) override {
    std::int32_t name[2] = {0, 0};
    const int result = Kv::kcedSSGet(mode, point1, point2, filter, name);
    if (const KcArray<KcDbObjectId>* ids = Kv::SelectionSetIds(name)) {
      for (int i = 0; i < ids->length(); ++i) {
        members.push_back((*ids)[i]);
      }
      Kv::kcedSSFree(name);
    }
    return result;
  }

  int transformSelectionSet(const std::int32_t name[2], const double matrix[4][4]) override {
    const KcArray<KcDbObjectId>* ids = Kv::SelectionSetIds(name);
    KcGeMatrix3d transform;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        transform.entry[row][column] = matrix[row][column];
      }
    }
    for (int i = 0; ids && i < ids->length(); ++i) {
      KcDbObjectPointer<KcDbEntity> entity((*ids)[i], KcDb::kForWrite);
      if (entity.openStatus() == Kcad::eOk) {
        entity->transformBy(transform);
      }
    }
    return kOk;
  }
};

}  // namespace

namespace Kv {

int kcedSSGet(const XCHAR* mode, const void* first, const void* second, const resbuf* filter, std::int32_t out[2],
              KvSSGetSubEntity*, bool, bool includeHidden) {
  if (!out) {
    return kError;
  }
  out[0] = out[1] = 0;
  std::unique_ptr<SpaceDataGetHideObject> hidden(includeHidden ? new SpaceDataGetHideObject : nullptr);
  SelectionContext context;
  context.doc = kvapi::resolveDocument(nullptr);
  context.db = context.doc ? context.doc->DataBase() : nullptr;
  Mode chosen = Mode::kInteractive;
  if (!context.db || !ModeOf(CString(mode ? mode : u"_"), &chosen)) {
    return kError;
  }
  context.display = context.doc->DisplayHandle();
  CKvLogicTree tree;
  if (!tree.Compile(filter)) {
    return kError;
  }
  context.filter = &tree;
  return RunMode(chosen, context, first, second, out);
}

void RegisterSelectionServices() {
  static SelectionServices services;
  Kv::SetEditorServices(&services);
}

}  // namespace Kv
