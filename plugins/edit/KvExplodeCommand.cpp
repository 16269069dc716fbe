// The explode command: one pass over the selection in its order.
#include "plugins/edit/KvExplodeCommand.h"

#include "plugins/edit/KvEditTexts.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"

namespace KvExplodeCommand {

namespace {

using KvEditTexts::Text;

// Replaces selected entities by their parts. Run collects the ids and opens them one by one for
// ExplodeOne, which picks the way by class and erases the source; for texts and the general case
// AddParts first stores the parts on the source's layer.
constexpr PCXSTR kTypes = u"INSERT,ACAD_PROXY_ENTITY,LWPOLYLINE,TEXT,MTEXT,ROTATEDDIMENSION,ALIGNEDDIMENSION,DIMENSION";

//! Puts the new entities into the current space on `layer`; false when there are none. An entity
//! that cannot be added is deleted.
bool AddParts(KcArray<void*>& parts, const KcDbObjectId& layer) {
  if (parts.isEmpty()) {
    return false;
  }
  for (int i = 0; i < parts.length(); ++i) {
    auto* part = static_cast<KcDbEntity*>(parts[i]);
    if (part == nullptr) {
      continue;
    }
    part->setLayer(layer, true);
    if (KvxDbgUtils::addToCurrentSpaceAndClose(part) != 0) {
      delete part;
    }
  }
  return true;
}

void ExplodeOne(KcDbEntity& entity) {
  // Read before anything is erased, because the parts are to take over this layer.
  const KcDbObjectId layer = entity.layerId();
  if (KcDbText::cast(&entity) != nullptr) {
    KcArray<void*> curves;
    // If no curves come back, the text stays in the drawing unchanged.
    if (Tarvo::TextToCurves(&entity, curves) == 1 && AddParts(curves, layer)) {
      entity.erase();
    }
    return;
  }
  // A block reference yields ids instead of loose entities, so AddParts has no part in it.
  if (const KcDbBlockReference* reference = KcDbBlockReference::cast(&entity)) {
    KcArray<KcDbObjectId> ids;
    reference->addExplode(ids);
    entity.erase();
    return;
  }
  KcArray<void*> parts;
  // The status is not looked at: an empty list tells that nothing was produced, and the entity is
  // then kept.
  entity.explode(parts);
  if (AddParts(parts, layer)) {
    entity.erase();
  }
}

}  // namespace

void Run() {
  const KvxDbgRbList filter(Kv::kcutBuildList(5020, kTypes, 0));
  KvxDbgSelSet selection;
  const CString prompt = Text("ID_ARX_selobj", u"\n 选择对象: ");
  const CString refused = Text("ID_ARX_EXPLODE", u"不能分解。");
  if (selection.userSelect(prompt.GetString(), refused.GetString(), filter) != KvxDbgSelSet::kSelected) {
    return;
  }
  // The ids are fixed before the first explosion, so parts that could be exploded themselves are
  // not taken up in the same run.
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      ExplodeOne(*entity.object());
    }
  }
}

}  // namespace KvExplodeCommand
