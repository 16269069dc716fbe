// KvxDbgUiPrEntity over Kv::kcedEntSel, with the selection filter and the locked-layer check.
#include "kvxdbg/KvxDbgUiPrEntity.h"

#include "kvxdbg/KvxDbgScript.h"

#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/CKvLogicTree.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"

#include "drawing/runtime/Resbuf.h"
#include "kernel/core/KvKernelKv.h"

namespace {

//! The 64-bit id value an entity name carries, low word first.
KcDbObjectId IdOfName(const std::int32_t name[2]) {
  const std::uint64_t value =
      static_cast<std::uint32_t>(name[0]) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(name[1])) << 32);
  KcDbObjectId id;
  id.setFromOldId(static_cast<std::int64_t>(value));
  return id;
}

bool IsOnLockedLayer(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return false;
  }
  KcDbObjectPointer<KcDbLayerTableRecord> layer(entity->layerId(), KcDb::kForRead);
  return layer.openStatus() == Kcad::eOk && layer->isLocked();
}

}  // namespace

KvxDbgUiPrEntity::KvxDbgUiPrEntity(PCXSTR message, PCXSTR keyWords) : KvxDbgUiPrBase(message, keyWords) {}

KvxDbgUiPrEntity::~KvxDbgUiPrEntity() { Kv::kcutRelRb(m_pFilter); }

void KvxDbgUiPrEntity::setFilter(const resbuf* filter) {
  Kv::kcutRelRb(m_pFilter);
  m_pFilter = Kv::DuplicateResBuf(filter);
}

int KvxDbgUiPrEntity::ask(PCXSTR shown) {
  std::int32_t name[2] = {};
  double point[3] = {};
  const int result = Kv::kcedEntSel(shown, name, point);
  if (result == KvRb::kRtNorm) {
    m_candidateId = IdOfName(name);
    m_candidatePoint.set(point[0], point[1], point[2]);
  }
  return result;
}

int KvxDbgUiPrEntity::answer(const KvxDbgScriptAnswer& scripted) {
  if (scripted.kind != KvxDbgScriptAnswer::kEntity) {
    return KvxDbgUiPrBase::answer(scripted);
  }
  m_candidateId = scripted.id;
  m_candidatePoint = scripted.point;
  return KvRb::kRtNorm;
}

void KvxDbgUiPrEntity::describe(KvxDbgScriptPrompt& prompt) const {
  prompt.hasFilter = m_pFilter != nullptr;
  prompt.refuseLocked = m_bRefuseLocked;
}

bool KvxDbgUiPrEntity::acceptAnswer() {
  if (!passes(m_candidateId)) {
    Kv::kcutPrintf(u"%s", Kv::GetLanguageString("ID_KVXDBG_BADPICK", u"\n选择的对象不符合要求。").GetString());
    return false;
  }
  m_id = m_candidateId;
  m_pickPoint = m_candidatePoint;
  return true;
}

bool KvxDbgUiPrEntity::passes(const KcDbObjectId& id) const {
  if (m_bRefuseLocked && IsOnLockedLayer(id)) {
    return false;
  }
  if (m_pFilter == nullptr) {
    return true;
  }
  CKvLogicTree tree;
  return tree.Compile(m_pFilter) && tree.Test(id);
}
