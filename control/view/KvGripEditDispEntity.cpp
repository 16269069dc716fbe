// The grip stretch's drag entity, its jig, the red mark and the dimensions' drag status.
#include "control/view/KvGripEditDispEntity.h"

#include "control/commands/KvEditSteps.h"
#include "control/view/CKvTwinkleManager.h"
#include "control/view/KvGripObjects.h"

#include "drawing/complex/KcDbKvImageMark.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/database/KvUndo.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "geometry/KcGeContext.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"

namespace {

constexpr int kAcquireFollow = 3;
constexpr std::uint16_t kBaseLineColour = 252;

//! A blinking image mark's copy shows the image the mark shows now.
void TakeBlinkImage(KvDocBase* doc, const KcDbEntity* source, KcDbEntity* clone) {
  CKvTwinkleManager* blinks = doc != nullptr ? CKvTwinkleManager::Of(doc) : nullptr;
  const auto* mark = KcDbKvImageMark::cast(source);
  auto* copy = KcDbKvImageMark::cast(clone);
  if (blinks != nullptr && mark != nullptr && copy != nullptr && blinks->IsTwinkleEnt(source->objectId())) {
    copy->setTwinkeImageToImage(mark->getTwinke());
  }
}

KvUndo* UndoOf(const KcDbObject* object) {
  KcDbDatabase* database = object != nullptr ? object->database() : nullptr;
  return database != nullptr ? database->undoController() : nullptr;
}

//! A copy of `attribute` added to `database` without an owner and closed; null when it cannot be.
KcDbAttribute* AttributeCopy(const KcDbObjectId& attribute, KcDbDatabase* database) {
  KcDbObjectPointer<KcDbAttribute> source(attribute, KcDb::kForRead);
  if (source.openStatus() != Kcad::eOk) {
    return nullptr;
  }
  std::unique_ptr<KcRxObject> made(source->clone());
  auto* copy = static_cast<KcDbAttribute*>(KcDbAttribute::cast(made.get()));
  if (copy == nullptr || database->GetImp()->addKcDbObject(copy) != Kcad::eOk) {
    return nullptr;
  }
  made.release();
  return copy;
}

//! A block reference's copy is drawn with its attributes, and a move of its grips moves them: it
//! gets copies of the source's attributes, database objects without an owner that no undo records.
void CopyAttributes(const KcDbEntity* source, KcDbEntity* clone) {
  const auto* from = KcDbBlockReference::cast(source);
  auto* to = KcDbBlockReference::cast(clone);
  KcDbDatabase* database = from != nullptr ? from->database() : nullptr;
  if (to == nullptr || database == nullptr || from->attributeIds().empty()) {
    return;
  }
  const CNoRecordUndoManager noUndo(database->undoController(), false);
  for (const KcDbObjectId& id : from->attributeIds()) {
    if (KcDbAttribute* copy = AttributeCopy(id, database)) {
      to->appendAttribute(copy);
      const CDisableCloseOption quiet;
      copy->close();
    }
  }
}

//! The attribute copies of a block reference's copy leave the database again.
void ReleaseAttributes(KcDbEntity* clone) {
  const auto* reference = KcDbBlockReference::cast(clone);
  if (reference == nullptr) {
    return;
  }
  for (const KcDbObjectId& id : reference->attributeIds()) {
    KcDbEntity* copy = nullptr;
    if (kcdbOpenObject(copy, id, KcDb::kForWrite) != Kcad::eOk) {
      continue;
    }
    const CNoRecordUndoManager noUndo(UndoOf(copy), false);
    const CDisableCloseOption quiet;
    copy->clear();
    copy->close();
  }
}

}  // namespace

// --- KvGripEditDispEntity

KvGripEditDispEntity::KvGripEditDispEntity(KvDocBase* doc, const KcGePoint3d& base, const KvHotGrips& hot)
    : m_base(base), m_current(base), m_pDoc(doc) {
  for (const auto& [id, index] : hot) {
    AddRecord(id, index);
  }
}

KvGripEditDispEntity::~KvGripEditDispEntity() {
  for (Record& record : m_records) {
    ReleaseAttributes(record.clone.get());
  }
}

void KvGripEditDispEntity::AddRecord(const KcDbObjectId& id, int index) {
  KcDbObjectPointer<KcDbEntity> source(id, KcDb::kForRead);
  if (source.openStatus() != Kcad::eOk) {
    return;
  }
  std::unique_ptr<KcDbEntity> clone(KcDbEntity::cast(source->clone()));
  if (!clone) {
    return;
  }
  if (m_pUndo == nullptr) {
    m_pUndo = UndoOf(source.object());
  }
  CopyAttributes(source.object(), clone.get());
  TakeBlinkImage(m_pDoc, source.object(), clone.get());
  KcArray<KcGeVector3d> snaps;
  if (clone->getGripPointExSnap(index, snaps) == Kcad::eOk) {
    for (int i = 0; i < snaps.length(); ++i) {
      m_snaps.push_back(snaps[i]);
    }
  }
  const std::unique_ptr<KcDbGridPointData> data(clone->getGripPointData(index));
  if (data && data->DragWhenXorDraw()) {
    m_bXorDrag = true;
  }
  m_records.push_back(Record{index, std::move(clone), id});
}

void KvGripEditDispEntity::Update(const KcGePoint3d& point) {
  m_current = point;
  const KcGeVector3d offset = m_current - m_base;
  if (offset.isZeroLength(KcGeContext::gTol)) {
    return;
  }
  // The copies' moves are no edits of the drawing: a block reference's attribute copies, which are
  // database objects, move without undo records.
  const CNoRecordUndoManager noUndo(m_pUndo, false);
  for (Record& record : m_records) {
    if (record.clone->cloneMeForDragging()) {
      Rebuild(record);
    }
    KcArray<int> indices;
    indices.append(record.index);
    record.clone->moveGripPointsAt(indices, offset);
  }
}

void KvGripEditDispEntity::Rebuild(Record& record) {
  KcDbObjectPointer<KcDbEntity> source(record.entity, KcDb::kForRead);
  KcDbEntity* fresh = source.openStatus() == Kcad::eOk ? KvEditSteps::DragClone(source.object()) : nullptr;
  if (fresh == nullptr) {
    return;
  }
  CopyAttributes(source.object(), fresh);
  TakeBlinkImage(m_pDoc, source.object(), fresh);
  ReleaseAttributes(record.clone.get());
  record.clone.reset(fresh);
}

bool KvGripEditDispEntity::worldDraw(KcGiWorldDraw* worldDraw) {
  for (Record& record : m_records) {
    worldDraw->subEntityTraits().setFromEntity(record.clone.get(), true);
    if (auto* reference = KcDbBlockReference::cast(record.clone.get())) {
      KcDbBlockReferenceFastWorldDraw fast(reference);
      reference->worldDraw(worldDraw);
      continue;
    }
    const std::unique_ptr<CSetDimDragStatus> status(GripDimDragStatus(record.index, record.clone.get()));
    record.clone->worldDraw(worldDraw);
  }
  worldDraw->subEntityTraits().setColor(kBaseLineColour);
  worldDraw->geometry().line(m_base, m_current);
  return true;
}

// --- KvGripEditJig

KvGripEditJig::~KvGripEditJig() = default;

KcEdJig::DragStatus KvGripEditJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kAcquireFollow);
  if (status == kNormal && m_pEntity != nullptr) {
    m_pEntity->Update(point);
  }
  return status;
}

bool KvGripEditJig::ApplySample() { return true; }

KcDbEntity* KvGripEditJig::DragEntity() { return m_pEntity; }

// --- CDisplayGripEdittingFocusObject

CDisplayGripEdittingFocusObject::CDisplayGripEdittingFocusObject(KvDocBase* doc, const KcGePoint3d& point)
    : m_pDoc(doc) {
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  if (display != nullptr) {
    KvDisplay::GetTempDisplayObjectControl(display)->Append(new KvGripEdittingFocusObject(point, doc), true);
  }
}

CDisplayGripEdittingFocusObject::~CDisplayGripEdittingFocusObject() {
  KvDisplay* display = m_pDoc != nullptr ? m_pDoc->DisplayHandle() : nullptr;
  if (display != nullptr && !m_pDoc->IsFastExit()) {
    KvDisplay::GetTempDisplayObjectControl(display)->Del(&KvGripEdittingFocusObject::classKvGripEdittingFocusObject);
  }
}

// --- The dimensions' drag status

bool GripDimDragValues(int index, const KcDbEntity* entity, KvDimDragStatus& out) {
  const KcRxClass* cls = entity != nullptr ? entity->isA() : nullptr;
  const bool twoLine = cls == KcDb2LineAngularDimension::desc();
  if ((cls != KcDbRotatedDimension::desc() && cls != KcDbAlignedDimension::desc() && !twoLine) || index < 0 ||
      index > 3) {
    return false;
  }
  const auto* dimension = static_cast<const KcDbDimension*>(entity);
  out.status = 2;
  if (dimension->isUsingDefaultTextPosition() && index <= 1) {
    out.status = index == 0 ? 4 : 5;
  }
  out.second = twoLine && index == 1 ? 1 : 0;
  return true;
}

CSetDimDragStatus* GripDimDragStatus(int index, const KcDbEntity* entity) {
  KvDimDragStatus values;
  return GripDimDragValues(index, entity, values) ? new CSetDimDragStatus(values.status, values.second) : nullptr;
}
