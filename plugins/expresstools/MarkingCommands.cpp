// MarkingCommands: the definitions of what MarkingCommands.h declares (described there).
#include "plugins/expresstools/MarkingCommands.h"

#include "plugins/expresstools/DrawingQueries.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvResultList.h"

namespace ExpressTools {
namespace {

// Extended data group code for a 16-bit integer, the type of the single value a saved marking
// carries.
constexpr std::int16_t kMarkCode = 1070;

KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

//! Calls `change` on every entity of the markup layer, opened for read.
template <class Change>
void ForEachMarking(Change change) {
  // The ids are gathered before any entity is opened, so a change that erases entities does not
  // disturb the walk.
  const KcArray<KcDbObjectId> all = SelectAllOf(nullptr);
  const KcDbObjectId markupLayer = Tarvo::getKvDimLayerId(WorkingDatabase());
  for (int i = 0; i < all.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(all[i], KcDb::kForRead);
    if (entity.openStatus() == Kcad::eOk && entity->layerId() == markupLayer) {
      change(*entity.object());
    }
  }
}

}  // namespace

void SaveTouchCommand() {
  ForEachMarking([](KcDbEntity& entity) {
    // The walk opens entities for read only, so write access is gained here; an entity that
    // refuses it is skipped and keeps its state.
    if (entity.upgradeOpen() == Kcad::eOk) {
      entity.SetxData(kTouchApplication, 0, kMarkCode, 0);
    }
  });
}

void ClearTouchCommand() {
  ForEachMarking([](KcDbEntity& entity) {
    resbuf* mark = entity.xData(kTouchApplication);
    // The test for the mark comes first, so a marked entity is never raised to write access.
    if (mark == nullptr && entity.upgradeOpen() == Kcad::eOk) {
      entity.erase(true);
    }
    // The chain returned by xData belongs to this function and is released once its presence has
    // been tested.
    Kv::kcutRelRb(mark);
  });
}

}  // namespace ExpressTools
