// The sub-entity collector.
#include "drawing/editor/KvSSGetSubEntity.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/CKvLogicTree.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"

namespace {

KcDbObjectId IdOf(std::int64_t value) { return KcDbObjectId().setFromOldId(value); }

//! The world transform of an entity held by `references` (innermost first): the outermost reference's
//! transform applies last. False when a reference does not open.
bool TransformOf(const std::vector<KcDbObjectId>& references, std::size_t first, KcGeMatrix3d* matrix) {
  KcGeMatrix3d product;
  for (std::size_t i = first; i < references.size(); ++i) {
    KcDbObjectPointer<KcDbBlockReference> reference(references[i], KcDb::kForRead);
    if (reference.openStatus() != Kcad::eOk) {
      return false;
    }
    product = reference->blockTransform() * product;
  }
  *matrix = product;
  return true;
}

}  // namespace

void CKvSSGetSubEntity::Add(const KcDbObjectId& entity, int depth, const std::int64_t* path,
                            const CKvLogicTree* filter) {
  if (depth <= 1 || !path || m_entries.contains(entity) || (filter && !filter->Test(entity))) {
    return;
  }
  std::vector<KcDbObjectId> references;
  references.reserve(static_cast<std::size_t>(depth - 1));
  for (int i = 1; i < depth; ++i) {
    references.push_back(IdOf(path[i]));
  }
  m_entries.emplace(entity, std::move(references));
}

void CKvSSGetSubEntity::Remove(const KcDbObjectId& entity) { m_entries.erase(entity); }

void CKvSSGetSubEntity::GetEntitys(std::map<KcDbObjectId, KcGeMatrix3d*>& out) const {
  for (const auto& [id, references] : m_entries) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    // An attribute is placed in the space of the reference that owns it already.
    const std::size_t first = entity->isKindOf(KcDbAttribute::desc()) ? 1 : 0;
    KcGeMatrix3d matrix;
    if (TransformOf(references, first, &matrix)) {
      out[id] = new KcGeMatrix3d(matrix);
    }
  }
}

KvSSGetSubEntity::KvSSGetSubEntity() : m_pData(new CKvSSGetSubEntity) {}

KvSSGetSubEntity::~KvSSGetSubEntity() { delete m_pData; }

void KvSSGetSubEntity::GetEntitys(std::map<KcDbObjectId, KcGeMatrix3d*>& out) const { m_pData->GetEntitys(out); }
