// The shared steps of the built-in edit commands.
#include "control/commands/KvEditSteps.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbIdPair.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/editor/KvEditorUtilities.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include "kernel/core/KvKernelKv.h"

#include <memory>

namespace KvEditSteps {

CString Text(const char* key, PCXSTR chinese) { return Kv::GetLanguageString(key, chinese); }

KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

bool Select(PCXSTR prompt, IdList& ids, const resbuf* filter) {
  Kv::kcutPrintf(u"%s", Text("ID_ARX_selobj", prompt).GetString());
  return Kv::SSGet(u"_", nullptr, nullptr, filter, ids) != 0;
}

namespace {

//! Whether the layer of an open entity opens and is unlocked.
bool OnUnlockedLayer(const KcDbEntity* entity) {
  KcDbObjectPointer<KcDbLayerTableRecord> layer(entity->layerId(), KcDb::kForRead);
  return layer.openStatus() == Kcad::eOk && !layer->isLocked();
}

}  // namespace

IdList UnlockedOnly(const IdList& ids) {
  IdList kept;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    if (entity.openStatus() == Kcad::eOk && OnUnlockedLayer(entity.object())) {
      kept.append(ids[i]);
    }
  }
  return kept;
}

void SayNothingLeft(PCXSTR text) { Kv::kcutPrintf(u"%s", Text("ID_ARRAY_TIP", text).GetString()); }

bool IsMText(const KcDbEntity* entity) { return entity && entity->isA() == KcDbMText::desc(); }

void Transform(KcDbEntity* entity, const KcGeMatrix3d& matrix, bool recompute) {
  // A multi-line text's own transformBy is its inner transformation (location, direction, width,
  // height and the laid-out fragments together, under the write check that records undo), so its
  // columns keep their layout; the generic entity path is never taken for it.
  entity->transformBy(matrix);
  if (recompute && IsMText(entity)) {
    static_cast<KcDbMText*>(entity)->reCompute();
  }
}

bool ReopenBlockWithAttributes(KcDbEntity*& entity) {
  const KcDbBlockReference* reference = KcDbBlockReference::cast(entity);
  if (!reference) {
    return true;
  }
  std::unique_ptr<KcDbObjectIterator> attributes(reference->attributeIterator());
  if (!attributes) {
    return true;
  }
  const KcDbObjectId id = entity->objectId();
  entity->recordGraphicsModified(true);
  entity->close();
  entity = nullptr;
  KcDbEntity* reopened = nullptr;
  if (kcdbOpenObject(reopened, id, KcDb::kForWrite) != Kcad::eOk) {
    return false;
  }
  entity = reopened;
  return true;
}

KcDbObjectId CopyInto(const KcDbEntity* source, KcDbBlockTableRecord* owner, KcDbIdMapping& mapping,
                      const KcGeMatrix3d& matrix, bool recompute) {
  // The drawing library's deepClone files a copy into the owner's database without entering it in
  // a block record's entity list, so the copy is made here and appended: the same fields, the
  // source's layer, colour and linetype kept, a block reference's attributes copied with it.
  KcDbIdPair known(source->objectId(), KcDbObjectId::kNull, false);
  if (mapping.compute(known) && !known.value().isNull()) {
    return KcDbObjectId();
  }
  std::unique_ptr<KcDbEntity> clone(KcDbEntity::cast(source->clone()));
  if (!clone) {
    return KcDbObjectId();
  }
  KcDbObjectId id;
  {
    CDisableSetDefValForAddObject keepValues;
    if (owner->appendAcDbEntity(id, clone.get()) != Kcad::eOk) {
      return KcDbObjectId();
    }
  }
  KcDbEntity* copy = clone.release();
  mapping.assign(KcDbIdPair(source->objectId(), id, true, true, false));
  if (auto* reference = KcDbBlockReference::cast(copy)) {
    reference->copyAttribute(KcDbBlockReference::cast(source));
  }
  Transform(copy, matrix, recompute);
  copy->close();
  return id;
}

KcDbEntity* DragClone(const KcDbEntity* entity) {
  std::unique_ptr<KcRxObject> made(Kv::CloneObjectByDwgFiler(entity));
  auto* clone = KcDbEntity::cast(made.get());
  if (!clone) {
    return nullptr;
  }
  // An entity hidden for the drag (or pasted hidden) still shows as its clone.
  clone->setVisibility(KcDb::kVisible, true);
  made.release();
  return clone;
}

void CloneForDrag(const IdList& ids, bool hide, KcArray<KcDbEntity*>& clones) {
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    if (KcDbEntity* clone = DragClone(entity.object())) {
      clones.append(clone);
    }
    if (hide && entity->upgradeOpen() == Kcad::eOk) {
      entity->setVisibility(KcDb::kInvisible, true);
    }
  }
}

void DrawTemporary(KcDbEntity* entity, EntityWorldDrawOption* option) {
  std::unique_ptr<KcDbBlockReferenceFastWorldDraw> fast;
  if (auto* reference = KcDbBlockReference::cast(entity)) {
    fast = std::make_unique<KcDbBlockReferenceFastWorldDraw>(reference);
  }
  option->WorldDraw(entity, false, KcDbObjectId());
}

KcGePoint3d ToWorld(const double point[3]) { return KvxDbgUtils::ucsToWcs(KcGePoint3d(point[0], point[1], point[2])); }

}  // namespace KvEditSteps

namespace Kv {

KcRxObject* CloneObjectByDwgFiler(const KcRxObject* object) {
  const KcRxClass* cls = object ? object->isA() : nullptr;
  std::unique_ptr<KcRxObject> made(cls ? cls->create() : nullptr);
  const auto* source = KcDbObject::cast(object);
  auto* copy = KcDbObject::cast(made.get());
  if (source && copy) {
    KcDbDwgFiler filer(KcDb::kControlCloneFiler, KcDb::kKvEntityVersionCurrent);
    source->dwgOut(&filer);
    filer.seek(0, 0);
    copy->dwgIn(&filer);
  }
  return made.release();
}

}  // namespace Kv
