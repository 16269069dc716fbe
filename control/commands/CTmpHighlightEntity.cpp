// The scoped highlight of a few entities.
#include "control/commands/CTmpHighlightEntity.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbFullSubentPath.h"

namespace {

// Switches the highlight of a list of entities on in the constructor and off in the destructor,
// through one helper. The object keeps its own copy of the ids, not open entities: each is open
// for write just during the switch, and one that fails to open is passed over.
void SetHighlight(const KcArray<KcDbObjectId>& ids, bool on) {
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    if (on) {
      entity->highlight(KcDbFullSubentPath::kNullSubent, false);
    } else {
      entity->unhighlight(KcDbFullSubentPath::kNullSubent, false);
    }
  }
}

}  // namespace

CTmpHighlightEntity::CTmpHighlightEntity(const KcArray<KcDbObjectId>& ids) : m_ids(ids) { SetHighlight(m_ids, true); }

CTmpHighlightEntity::~CTmpHighlightEntity() { SetHighlight(m_ids, false); }
