// The selection driver. Region queries ask the display kernel for the candidate units in a box or
// polygon, take each unit's entity once, topmost draw order first, and keep those that pass the
// filter; the finished set is in ascending id order.
#include "drawing/editor/KvSSGet.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/IKvEditorServices.h"
#include "drawing/document/KvApiTargets_p.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/CKvLogicTree.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/editor/KvSSGetSubEntity.h"
#include "drawing/editor/KvSSGetUserSelect.h"
#include "drawing/editor/KvSSRegionQuery_p.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/SpaceData.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {
constexpr int kCrossingQuery = 1;
constexpr int kWindowQuery = 2;
//! GETPOINTESTATUS bits the driver adds for its whole call.
constexpr std::int32_t kSelectionInputAssistBits = 118;

enum class Mode { kAll, kCurrent, kWindow, kCrossing, kPoint, kCrossingPolygon, kWindowPolygon, kInteractive };

//! `text` is upper-cased in place; an empty text becomes "_".
bool ModeOf(CString& text, Mode* mode) {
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
  CKvSSGetSubEntity* subEntities = nullptr;
  bool expandGroups = false;
  //! The upper-cased mode text (for the interactive options).
  CString mode;
  KcGePoint3d* pickFirst = nullptr;
  KcGePoint3d* pickSecond = nullptr;
};

KcGePoint3d ToWorld(const SelectionContext& context, double x, double y) {
  KcGeMatrix3d matrix;
  Kv::getUcsToWcsMatrix(matrix, context.db);
  return KcGePoint3d(x, y, 0).transformBy(matrix);
}

int NameSet(const std::vector<KcDbObjectId>& chosen, std::int32_t out[2], int emptyCode) {
  if (chosen.empty()) {
    return emptyCode;
  }
  Kv::MakeSelectionSet(chosen.data(), static_cast<int>(chosen.size()), out);
  return KvRb::kRtNorm;
}

int NameSet(const KvDisplay::EntityIds& chosen, std::int32_t out[2], int emptyCode) {
  if (chosen.empty()) {
    return emptyCode;
  }
  Kv::MakeSelectionSet(chosen.data(), static_cast<int>(chosen.size()), out);
  return KvRb::kRtNorm;
}

//! The polygon modes: every candidate that passes the filter, in ascending id order.
int SelectCandidates(const SelectionContext& context, std::vector<KcDbObjectId> candidates, std::int32_t out[2]) {
  std::sort(candidates.begin(), candidates.end());
  std::vector<KcDbObjectId> chosen;
  for (const KcDbObjectId& id : candidates) {
    if (context.filter->Test(id)) {
      chosen.push_back(id);
    }
  }
  return NameSet(chosen, out, KvRb::kRtCancel);
}

//! A box or the pick aperture through the region query (no highlight, removal or messages).
int SelectRegion(const SelectionContext& context, const double box[4], int kind, std::int32_t out[2]) {
  KvSSGetImp::RegionRequest request;
  request.db = context.db;
  request.display = context.display;
  request.filter = context.filter;
  request.subEntities = context.subEntities;
  request.kind = kind;
  std::copy(box, box + 4, request.box);
  request.expandGroups = context.expandGroups;
  if (!request.expandGroups) {
    // The answer's room is kept from query to query (a box selection may answer thousands).
    thread_local KvDisplay::EntityIds ids;
    KvSSGetImp::PlainRegionQuery(request, ids);
    return NameSet(ids, out, KvRb::kRtCancel);
  }
  std::set<KcDbObjectId> set;
  KvSSGetImp::RegionQuery(request, set, nullptr);
  return NameSet(std::vector<KcDbObjectId>(set.begin(), set.end()), out, KvRb::kRtCancel);
}

int SelectBox(const SelectionContext& context, const KcGePoint3d* first, const KcGePoint3d* second, int kind,
              std::int32_t out[2]) {
  if (!first || !second) {
    return KvRb::kRtError;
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
  return SelectRegion(context, box, kind, out);
}

int SelectPoint(const SelectionContext& context, const KcGePoint3d* point, std::int32_t out[2]) {
  if (!point) {
    return KvRb::kRtError;
  }
  double box[4];
  KvSSGetImp::ApertureBox(context.db, context.display, ToWorld(context, point->x, point->y), box);
  return SelectRegion(context, box, kCrossingQuery, out);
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
    return KvRb::kRtError;
  }
  if (crossing) {
    return SelectCandidates(
        context, KvSSGetImp::ReportedEntities(KvDisplay::GetFastSelectDataForCrossPolyline(polygon, context.display)),
        out);
  }
  double bounds[4] = {polygon[0].x, polygon[0].y, polygon[0].x, polygon[0].y};
  for (const KcGePoint2d& vertex : polygon) {
    bounds[0] = std::min(bounds[0], vertex.x);
    bounds[1] = std::min(bounds[1], vertex.y);
    bounds[2] = std::max(bounds[2], vertex.x);
    bounds[3] = std::max(bounds[3], vertex.y);
  }
  return SelectCandidates(
      context,
      KvSSGetImp::WhollyInside(KvDisplay::GetFastSelectDataForWindowPolyline(polygon, context.display), bounds,
                               context.display),
      out);
}

int SelectAll(const SelectionContext& context, std::int32_t out[2]) {
  KcDbObjectPointer<KcDbBlockTableRecord> block(context.doc->GetCurLayoutBlockTableRecordId(), KcDb::kForRead);
  if (block.openStatus() != Kcad::eOk) {
    return KvRb::kRtError;
  }
  KcDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw) != Kcad::eOk || !raw) {
    return KvRb::kRtError;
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
    return KvRb::kRtError;
  }
  Kv::MakeSelectionSet(ids, out);
  return KvRb::kRtNorm;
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
    return KvRb::kRtError;
  }
  Kv::MakeSelectionSet(ids, out);
  return KvRb::kRtNorm;
}

int SelectInteractively(const SelectionContext& context, const void* first, const void* second, std::int32_t out[2]) {
  KvSSGetImp::InteractiveRequest request;
  request.doc = context.doc;
  request.filter = context.filter;
  request.subEntities = context.subEntities;
  const CString options = context.mode.Mid(1);
  request.options = options.GetString();
  request.first = first;
  request.second = second;
  request.pickFirst = context.pickFirst;
  request.pickSecond = context.pickSecond;
  return KvSSGetImp::InteractiveSelect(request, out);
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
      return SelectInteractively(context, first, second, out);
  }
  return KvRb::kRtError;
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
    return KvRb::kRtNorm;
  }
};

}  // namespace

namespace Kv {

int ImpSSGet(const resbuf* filter, std::int32_t out[2], const XCHAR* mode, const void* first, const void* second,
             KcGePoint3d* pickFirst, KcGePoint3d* pickSecond, CKvSSGetSubEntity* subEntities, bool expandGroups,
             bool includeHidden) {
  if (!out) {
    return KvRb::kRtError;
  }
  out[0] = out[1] = 0;
  std::unique_ptr<SpaceDataGetHideObject> hidden(includeHidden ? new SpaceDataGetHideObject : nullptr);
  SelectionContext context;
  context.doc = kvapi::resolveDocument(nullptr);
  context.db = context.doc ? context.doc->DataBase() : nullptr;
  if (!context.db) {
    return KvRb::kRtError;
  }
  const KvDisableInputAssist assist(context.db, kSelectionInputAssistBits);
  const KvDabebaseSystemVariableNoFireEvent quiet(context.db->GetImp()->SysVar());
  const KcEdImpJigOrthoTmpDisable ortho(context.db);
  const KcEdImpJigOsnapTmpDisable osnap(context.db);
  context.mode = mode ? mode : u"_";
  Mode chosen = Mode::kInteractive;
  if (!ModeOf(context.mode, &chosen)) {
    return KvRb::kRtError;
  }
  context.display = context.doc->DisplayHandle();
  CKvLogicTree tree;
  if (!tree.Compile(filter)) {
    return KvRb::kRtError;
  }
  context.filter = &tree;
  context.subEntities = subEntities;
  context.expandGroups = expandGroups;
  context.pickFirst = pickFirst;
  context.pickSecond = pickSecond;
  return RunMode(chosen, context, first, second, out);
}

int kcedSSGet(const XCHAR* mode, const void* first, const void* second, const resbuf* filter, std::int32_t out[2],
              KvSSGetSubEntity* subEntities, bool expandGroups, bool includeHidden) {
  return ImpSSGet(filter, out, mode, first, second, nullptr, nullptr, subEntities ? subEntities->Data() : nullptr,
                  expandGroups, includeHidden);
}

void RegisterSelectionServices() {
  static SelectionServices services;
  Kv::SetEditorServices(&services);
}

}  // namespace Kv
