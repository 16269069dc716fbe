// Draw order: a signed 32-bit number per entity. A new number one beyond the 32-bit limits stays
// at the limit, so the top of a space never wraps round to its bottom.
#include "plugins/edit/KvDrawOrder.h"

#include "plugins/edit/KvCornerCommon.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntity.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>

namespace {

constexpr long kNoEntity = 100;

long Saturated(long long order) { return static_cast<long>(std::clamp<long long>(order, INT32_MIN, INT32_MAX)); }

template <typename Better>
long DrawOrderInSpace(const KcArray<KcDbObjectId>* leaveOut, const KcDbObjectId& spaceId, Better better) {
  KcDbObjectPointer<KcDbBlockTableRecord> space(spaceId, KcDb::kForRead);
  if (space.openStatus() != Kcad::eOk) {
    return kNoEntity;
  }
  KcDbBlockTableRecordIterator* made = nullptr;
  if (space->newIterator(made, true, true) != Kcad::eOk || made == nullptr) {
    return kNoEntity;
  }
  std::unique_ptr<KcDbBlockTableRecordIterator> walk(made);
  std::set<KcDbObjectId> skipped;
  if (leaveOut != nullptr) {
    for (int i = 0; i < leaveOut->length(); ++i) {
      skipped.insert((*leaveOut)[i]);
    }
  }
  bool found = false;
  long result = kNoEntity;
  for (; !walk->done(); walk->step(true, true)) {
    KcDbObjectId id;
    if (walk->getEntityId(id) != Kcad::eOk || skipped.count(id) != 0) {
      continue;
    }
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    const long order = Tarvo::GetEntityDrawOrder(entity.object());
    if (!found || better(order, result)) {
      result = order;
      found = true;
    }
  }
  return result;
}

void SetDrawOrder(const KcArray<KcDbObjectId>& ids, long order, const KcDbObjectId& except) {
  for (int i = 0; i < ids.length(); ++i) {
    if (ids[i] == except && !except.isNull()) {
      continue;
    }
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      Tarvo::SetEntityDrawOrder(entity.object(), order);
    }
  }
}

KcDbObjectId CurrentSpace() {
  KcDbDatabase* database = KvCornerCommon::WorkingDatabase();
  return database != nullptr ? database->currentSpaceId() : KcDbObjectId();
}

bool NextToReference(const KcArray<KcDbObjectId>& ids, const KcDbObjectId& reference, long step) {
  long order = 0;
  {
    KcDbObjectPointer<KcDbEntity> entity(reference, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      return false;
    }
    order = Tarvo::GetEntityDrawOrder(entity.object());
  }
  SetDrawOrder(ids, Saturated(static_cast<long long>(order) + step), reference);
  return true;
}

}  // namespace

long minDrawOrderInSpace(const KcArray<KcDbObjectId>* leaveOut, const KcDbObjectId& space) {
  return DrawOrderInSpace(leaveOut, space, [](long a, long b) { return a < b; });
}

long maxDrawOrderInSpace(const KcArray<KcDbObjectId>* leaveOut, const KcDbObjectId& space) {
  return DrawOrderInSpace(leaveOut, space, [](long a, long b) { return a > b; });
}

bool drawOrderTopmost(const KcArray<KcDbObjectId>& ids) {
  const long top = maxDrawOrderInSpace(&ids, CurrentSpace());
  SetDrawOrder(ids, Saturated(static_cast<long long>(top) + 1), KcDbObjectId());
  return true;
}

bool drawOrderButtomost(const KcArray<KcDbObjectId>& ids) {
  const long bottom = minDrawOrderInSpace(&ids, CurrentSpace());
  SetDrawOrder(ids, Saturated(static_cast<long long>(bottom) - 1), KcDbObjectId());
  return true;
}

bool drawOrderTop(const KcArray<KcDbObjectId>& ids, const KcDbObjectId& reference) {
  return NextToReference(ids, reference, 1);
}

bool drawOrderButtom(const KcArray<KcDbObjectId>& ids, const KcDbObjectId& reference) {
  return NextToReference(ids, reference, -1);
}
