// KvEntityDisplayDataControl and the redraw of one entity into its document's display.
#include "drawing/document/KvEntityDisplayDataControl.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvIdAccess.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcRxClass.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvDisplay.h"

namespace {

//! The regeneration type of drawing passes into a document's display.
constexpr KcGiRegenType kSpaceRegen = kKcGiRenderCommand;

//! Walks the chain of one entity's units from `head`: the units after it while they stay filed under
//! the head's id (the display links the units of one entity in the order they were made; inside a
//! block reference their entity ids name the entities of the block).
template <class F>
void forEntityChain(SpaceData::stuGraphUnit* head, F&& f) {
  const std::int64_t fileId = head->m_nOldId;
  for (SpaceData::stuGraphUnit* u = head; u;) {
    SpaceData::stuGraphUnit* next = u->m_pNext;
    f(u);
    if (!next || next->m_nOldId != fileId) {
      break;
    }
    u = next;
  }
}

//! The resident layer record of an entity, read in place (null id or not resident: null).
KcDbLayerTableRecord* residentLayer(const KcDbObjectId& id) {
  return KcDbLayerTableRecord::cast(KvIdAccess::residentObject(id));
}

}  // namespace

KvEntityDisplayDataControl::KvEntityDisplayDataControl(KcDbEntity* owner) : m_pOwner(owner) {}

KvEntityDisplayDataControl::~KvEntityDisplayDataControl() = default;

SpaceData::stuGraphUnit* KvEntityDisplayDataControl::graphUnits() {
  if (m_pHead && !KvDisplay::IsFiledAt(m_pDisplay, m_pHead, m_nSlot)) {
    // The display freed them (a regeneration empties its space).
    m_pHead = nullptr;
    m_pDisplay = nullptr;
  }
  return m_pHead;
}

void KvEntityDisplayDataControl::setGraphUnits(SpaceData::stuGraphUnit* head) {
  m_pHead = nullptr;
  m_pDisplay = nullptr;
  m_nSlot = 0;
  if (!head || !head->m_pContext || !head->Space()) {
    return;
  }
  m_pHead = head;
  m_pDisplay = head->Space();
  m_nSlot = head->m_nSpaceSlot;
}

void KvEntityDisplayDataControl::removeGraphUnits() {
  if (SpaceData::stuGraphUnit* head = graphUnits()) {
    KvDisplay::RemoveSpaceData(m_pDisplay, head);
  }
  m_pHead = nullptr;
  m_pDisplay = nullptr;
}

void KvEntityDisplayDataControl::freeGraphUnits() {
  if (!m_pOwner || m_pOwner->GetImp()->objectId().isValid()) {
    return;
  }
  removeGraphUnits();
}

bool KvEntityDisplayDataControl::inCurrentLayout(KvDocumentDisplay& out) const {
  KcDbObjectImp* imp = m_pOwner ? m_pOwner->GetImp() : nullptr;
  if (!imp || !FindDocumentDisplay(imp->database(), out)) {
    return false;
  }
  return out.currentSpace.isValid() && imp->ownerId() == out.currentSpace;
}

void KvEntityDisplayDataControl::onModify(std::uint32_t code) {
  KvDocumentDisplay doc;
  if (!inCurrentLayout(doc)) {
    return;
  }
  if (code & KvWrite::kGraphics) {
    removeGraphUnits();
  } else if (code & KvWrite::kAttributes) {
    m_bDirty = true;
  }
}

void KvEntityDisplayDataControl::refreshProperty(KvDisplay* display) {
  SpaceData::stuGraphUnit* head = graphUnits();
  if (!head) {
    return;
  }
  GraphUnitOptForSearchSpace builder(display, -1);
  EntityWorldDrawOption option(&builder, m_pOwner->database(), false, false, false, 1.0, kSpaceRegen, false);
  KcGiSubEntityTraitsImp* traits = option.GetEntityTraits();
  if (!traits) {
    return;
  }
  traits->setFromEntity(m_pOwner, true);
  traits->applyToGraph();
  const Kv::stuLineGraphProperty* prop = traits->displayRecord().pProp;
  if (!prop) {
    return;
  }
  forEntityChain(head, [prop](SpaceData::stuGraphUnit* u) { u->SetProp(prop); });
}

void KvEntityDisplayDataControl::onClose() {
  KcDbObjectImp* imp = m_pOwner ? m_pOwner->GetImp() : nullptr;
  if (!imp || !imp->isOpenForWrite()) {
    return;
  }
  KvDocumentDisplay doc;
  if (!inCurrentLayout(doc)) {
    return;
  }
  KcDbDatabase* db = imp->database();
  const KcDbEntityImp* data = m_pOwner->GetEntityImp();
  if (imp->isErased() && graphUnits()) {
    // Erasing does not pass through the write check: an erased entity leaves the display here.
    removeGraphUnits();
    KvDisplay::InvalidateAllBufer(doc.display);
  } else if (!graphUnits()) {
    const bool visible = data->m_nVisibility == 0 || ArxData::current()->switches().m_bInvisibleToSpace;
    if (db->GetImp()->IsAutoUpdateGraphics() && !imp->isErased() && visible) {
      const KcDbLayerTableRecord* layer = residentLayer(data->m_layerId);
      if (!layer || !layer->isFrozen()) {
        Kv::DrawObjectToSearchSpace(m_pOwner);
      }
    }
    KvDisplay::InvalidateAllBufer(doc.display);
  } else if (m_bDirty) {
    refreshProperty(doc.display);
    KvDisplay::InvalidateAllBufer(doc.display);
  }
  if (imp->takeHighlightChange()) {
    if (SpaceData::stuGraphUnit* head = graphUnits()) {
      KvDisplay::SetEntityDisplayDataVirtualFalg(head, imp->highlightMark());
    }
    KvDisplay::InvalidateAllBufer(doc.display);
  }
  m_bDirty = false;
}

bool Kv::DrawObjectToSearchSpace(KcDbObject* object) {
  KcDbEntity* entity = object ? KcDbEntity::cast(object) : nullptr;
  KvDocumentDisplay doc;
  if (!entity || !KvEntityDisplayDataControl::FindDocumentDisplay(entity->database(), doc)) {
    return false;
  }
  GraphUnitOptForSearchSpace builder(doc.display, -1);
  EntityWorldDrawOption option(&builder, entity->database(), true, false, false, 1.0, kSpaceRegen, false);
  const KcRxClass* cls = entity->isA();
  if (cls && cls->isBackgroundEntity()) {
    option.WorldDrawForBackground(entity);
  } else {
    option.WorldDraw(entity);
  }
  return true;
}

void Kv::FreeEntityDisplayData(KcDbEntity* entity) {
  if (!entity) {
    return;
  }
  KcDbEntityImp::freeGraphUnits(dynamic_cast<KvEntityDisplayDataControl*>(entity->GetImp()->GetDisplayDataControl()));
}
