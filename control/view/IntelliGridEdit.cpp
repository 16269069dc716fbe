// The grip editor: hovering, picking hot grips and the stretch.
#include "control/view/IntelliGridEdit.h"

#include "control/api/COcxDlg.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/view/KvExGripOpt.h"
#include "control/view/KvGripObjects.h"
#include "control/view/KvGripOpt.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvDatabaseFunctions.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/runtime/KcDbFullSubentPath.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvSwitchGuards.h"
#include "drawing/runtime/Resbuf.h"

#include "base/KvMath.h"
#include "geometry/KcGeContext.h"
#include "kernel/core/KvCursorPosPrecisionMag.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewData.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
constexpr double kNoHold = -100.0;

KvTempDisplayObjectControl* TempObjects(KvDocBase* doc) {
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  return display != nullptr ? KvDisplay::GetTempDisplayObjectControl(display) : nullptr;
}

KcDbDatabase* DatabaseOf(KvDocBase* doc) {
  auto* arx = dynamic_cast<KvDocArx*>(doc);
  return arx != nullptr ? arx->DataBase() : nullptr;
}

//! The two grips show at pixels less than 4 apart in both axes.
bool SamePixel(KvDisplay* display, const KvGripObject& a, const KvGripObject& b) {
  const KvViewData* view = KvDisplay::GetViewData(display);
  return std::abs(view->Display_DxToVVx(a.m_x, a.m_y) - view->Display_DxToVVx(b.m_x, b.m_y)) < 4 &&
         std::abs(view->Display_DyToVVy(a.m_x, a.m_y) - view->Display_DyToVVy(b.m_x, b.m_y)) < 4;
}

void InsertHot(KvHotGrips& hot, const KcDbObjectId& entity, int index) { hot.emplace(entity, index); }

void MakeActive(KvDocBase* doc) {
  auto* ocx = dynamic_cast<COcxDoc*>(doc);
  if (ocx != nullptr && ocx->GetOwner() != nullptr) {
    Kv::SetActiveDoc(doc);
  }
}

void QueueCommand(KvDocBase* doc, PCXSTR command) {
  auto* arx = dynamic_cast<KvDocArx*>(doc);
  KcApDocManager* manager = Kv::kcDocManager();
  if (arx != nullptr && manager != nullptr) {
    manager->sendStringToExecute(arx->KcApDoc(), command, true, false, false, nullptr, false, false);
  }
}

//! The ids of the entities crossing the square of half-side `half` (drawing units) around `centre`.
std::set<KcDbObjectId> CrossingIds(KcDbDatabase* database, const KcGePoint3d& centre, double half) {
  std::set<KcDbObjectId> ids;
  const KcGePoint3d a = Kv::wcsToUcs(KcGePoint3d(centre.x - half, centre.y - half, centre.z), database);
  const KcGePoint3d b = Kv::wcsToUcs(KcGePoint3d(centre.x + half, centre.y + half, centre.z), database);
  std::int32_t set[2] = {0, 0};
  if (Kv::kcedSSGet(u"_C", &a, &b, nullptr, set) != KvRb::kRtNorm) {
    return ids;
  }
  std::int32_t count = 0;
  Kv::kcedSSLength(set, &count);
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t name[2];
    KcDbObjectId id;
    if (Kv::kcedSSName(set, i, name) == KvRb::kRtNorm && Kv::kcdbGetObjectId(id, name) == Kcad::eOk && !id.isNull()) {
      ids.insert(id);
    }
  }
  Kv::kcedSSFree(set);
  return ids;
}

struct PermanentHit {
  double distance;
  KcDbObjectId entity;
  int index;
  KcGePoint3d point;
};

void CollectPermanent(const KcDbObjectId& id, const KvViewData* view, const KcGePoint2d& click, int half,
                      std::vector<PermanentHit>& hits) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk || entity->isA()->IsSystemEntity()) {
    return;
  }
  KcArray<KcGePoint3d> points;
  KcArray<int> snapModes;
  KcArray<int> geomIds;
  if (entity->getGripPoints(points, snapModes, geomIds) != Kcad::eOk) {
    return;
  }
  for (int i = 0; i < points.length(); ++i) {
    const std::unique_ptr<KcDbGridPointData> data(entity->getGripPointData(i));
    if (!data || !data->IsPermanentGrid()) {
      continue;
    }
    const KcGePoint2d at = view->DpointToVpoint(KcGePoint2d(points[i].x, points[i].y));
    const RECT square{static_cast<int>(at.x) - half, static_cast<int>(at.y) - half, static_cast<int>(at.x) + half,
                      static_cast<int>(at.y) + half};
    if (click.x >= square.left && click.x < square.right && click.y >= square.top && click.y < square.bottom) {
      hits.push_back(PermanentHit{click.distanceTo(at), id, i, points[i]});
    }
  }
}

void FireEnded(KcDbDatabase* database, const KcDbObjectId& id, int index, bool ended) {
  if (auto* editor = dynamic_cast<KcEditorImp*>(Kv::kcedEditor())) {
    if (ended) {
      editor->FireGripEditEnded(database, id, index);
    } else {
      editor->FireGripEditCancelled(database, id, index);
    }
  }
}

void SetHighlights(const KvHotGrips& hot, bool on) {
  for (const auto& [id, index] : hot) {
    CDesableNodifyObjectModify quiet;
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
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

void SetLastPoint(KcDbDatabase* database, const KcGePoint3d& point) {
  KvDabebaseSystemVariable* vars =
      database != nullptr && database->GetImp() != nullptr ? database->GetImp()->SysVar() : nullptr;
  if (vars == nullptr) {
    return;
  }
  vars->SetSysVar(u"LASTPOINT", point, true);
  std::int32_t status = 0;
  vars->GetSysVar(u"GETPOINTESTATUS", status);
  vars->SetSysVar(u"GETPOINTESTATUS", status & ~KvJigPointStatus::kNoLastPoint, true);
}

//! Moves the hot grip of one entity to `picked`; true when something was applied.
bool StretchEntity(const KcDbObjectId& id, int index, const KcGePoint3d& picked) {
  KcDbEntity* entity = nullptr;
  if (kcdbOpenObject(entity, id, KcDb::kForWrite) != Kcad::eOk || entity == nullptr) {
    return false;
  }
  KcArray<KcGePoint3d> points;
  KcArray<int> snapModes;
  KcArray<int> geomIds;
  if (entity->getGripPoints(points, snapModes, geomIds) != Kcad::eOk || index < 0 || index >= points.length() ||
      (picked - points[index]).isZeroLength(KcGeContext::gTol)) {
    entity->close();
    return false;
  }
  const KcGeVector3d offset = picked - points[index];
  if (auto* reference = KcDbBlockReference::cast(entity)) {
    std::unique_ptr<KcDbObjectIterator> attributes(reference->attributeIterator());
    if (attributes) {
      // The attributes follow the reference only when it is closed and opened anew.
      entity->assertWriteEnabled();
      entity->close();
      entity = nullptr;
      if (kcdbOpenObject(entity, id, KcDb::kForWrite) != Kcad::eOk || entity == nullptr) {
        return false;
      }
    }
  }
  KcArray<int> indices;
  indices.append(index);
  entity->moveGripPointsAt(indices, offset);
  if (CSetDimDragStatus* status = GripDimDragStatus(index, entity)) {
    static_cast<KcDbDimension*>(entity)->recomputeDimBlock(true);
    delete status;
  }
  entity->close();
  return true;
}

}  // namespace

IntelliGridEdit::~IntelliGridEdit() = default;

IntelliGridEdit* IntelliGridEdit::Of(KvDocBase* doc) {
  IntelliCmdDocData* tools = IntelliCmdDocData::Of(doc);
  return tools != nullptr ? dynamic_cast<IntelliGridEdit*>(tools->Get(IntelliCmdDocData::kGridEdit)) : nullptr;
}

void IntelliGridEdit::ResetSnap() { m_driftX = m_driftY = m_heldX = m_heldY = kNoHold; }

void IntelliGridEdit::DropHoverMark() {
  if (m_pMark == nullptr) {
    return;
  }
  if (KvTempDisplayObjectControl* objects = TempObjects(GetDoc())) {
    objects->Del(&KvGripEditFocusObject::classKvGripEditFocusObject);
  }
  m_pMark = nullptr;
  KvGripKit::Redraw(GetDoc());
  ResetSnap();
}

void IntelliGridEdit::HoldCursorOn(const KcGePoint3d& point) const {
  KvDocBase* doc = GetDoc();
  if (KvGripSquare::IsAlternate(doc) || doc->GetCursorPosPrecisionMag() == nullptr) {
    return;
  }
  const KvViewData* view = KvDisplay::GetViewData(doc->DisplayHandle());
  doc->GetCursorPosPrecisionMag()->SetCursorPos(view->DxToVx(point.x, point.y), view->DyToVy(point.x, point.y),
                                                point.z);
}

void IntelliGridEdit::MarkGrip(const KvGripObject& grip) {
  KvTempDisplayObjectControl* objects = TempObjects(GetDoc());
  if (m_pMark != nullptr) {
    objects->Del(&KvGripEditFocusObject::classKvGripEditFocusObject);
  }
  m_pMark = new KvGripEditFocusObject(grip);
  objects->Append(m_pMark, true);
  KvGripKit::Redraw(GetDoc());
  const KvViewData* view = KvDisplay::GetViewData(GetDoc()->DisplayHandle());
  m_driftX = m_driftY = 0.0;
  m_heldX = view->DxToVx(grip.m_x, grip.m_y);
  m_heldY = view->DyToVy(grip.m_x, grip.m_y);
}

long IntelliGridEdit::OnViewMouseMove(unsigned, KcGePoint2d point) {
  KvDocBase* doc = GetDoc();
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  KvGripObject* grip = display != nullptr ? KvGripOpt(doc).FindGripAt(point) : nullptr;
  if (grip == nullptr) {
    DropHoverMark();
    return 0;
  }
  if (m_pMark != nullptr && SamePixel(display, m_pMark->m_grip, *grip)) {
    if (m_heldX == kNoHold || (point.x == m_heldX && point.y == m_heldY)) {
      return 0;
    }
    m_driftX += point.x - std::trunc(m_heldX);
    m_driftY += point.y - std::trunc(m_heldY);
    const int limit = KvGripSquare::Size(display) / 2 + 1;
    if (std::fabs(m_driftX) > limit || std::fabs(m_driftY) > limit) {
      if (!KvGripSquare::IsAlternate(doc) && doc->GetCursorPosPrecisionMag() != nullptr) {
        doc->GetCursorPosPrecisionMag()->SetCursorPos(std::trunc(m_heldX) + m_driftX, std::trunc(m_heldY) + m_driftY,
                                                      0.0);
      }
      ResetSnap();
      return 1;
    }
  } else {
    MarkGrip(*grip);
  }
  HoldCursorOn(m_pMark->m_grip.Point());
  return 1;
}

bool IntelliGridEdit::PickPermanentGrips(const KcGePoint2d& point) {
  KvDocBase* doc = GetDoc();
  const KvViewData* view = KvDisplay::GetViewData(doc->DisplayHandle());
  const int half = KvGripSquare::Size(doc->DisplayHandle()) / 2 + 2;
  std::vector<PermanentHit> hits;
  for (const KcDbObjectId& id : CrossingIds(DatabaseOf(doc), m_base, half * view->GetUnitsPerPixel())) {
    CollectPermanent(id, view, point, half, hits);
  }
  if (hits.empty()) {
    return false;
  }
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  m_hot.clear();
  for (const PermanentHit& hit : hits) {
    if (!KvT::IsEqual(hit.distance, hits.front().distance, KvBase::kDblEpsilon)) {
      break;
    }
    InsertHot(m_hot, hit.entity, hit.index);
  }
  m_base = hits.front().point;
  return true;
}

long IntelliGridEdit::OnViewLButtonDown(unsigned, KcGePoint2d point) {
  KvDocBase* doc = GetDoc();
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  if (display == nullptr) {
    return 0;
  }
  const KcGePoint2d world = KvDisplay::GetViewData(display)->VpointToDpoint(point);
  m_base = KcGePoint3d(world.x, world.y, 0.0);
  MakeActive(doc);
  std::vector<KvGripObject*> found;
  if (KvGripOpt(doc).FindGripsAt(point, found)) {
    m_hot.clear();
    for (const KvGripObject* grip : found) {
      InsertHot(m_hot, grip->m_entity, grip->m_nIndex);
    }
    m_base = found.front()->Point();
  } else if (!Kv::IsEnablePermanentGrid() || !PickPermanentGrips(point)) {
    return 0;
  }
  DropHoverMark();
  QueueCommand(doc, u"GridEdit");
  return 1;
}

int IntelliGridEdit::Stretch() {
  KvDocBase* doc = GetDoc();
  auto* arx = dynamic_cast<KvDocArx*>(doc);
  {
    KvGripEditDispEntity entity(doc, m_base, m_hot);
    KvGripEditJig jig(&entity);
    SetHighlights(m_hot, entity.IsXorDrag());
    const CDisplayGripEdittingFocusObject mark(doc, m_base);
    SetLastPoint(DatabaseOf(doc), m_base);
    Kv::kcedUpdateDisplay();
    const std::vector<KcGeVector3d>& snaps = entity.SnapVectors();
    const bool alternate = KvGripSquare::IsAlternate(doc);
    const KcEdJig::DragStatus status = jig.drag(snaps.empty() ? nullptr : &snaps, nullptr, entity.IsXorDrag() ? 1 : 0,
                                                2, alternate ? 1 : 0, 0, 0, nullptr);
    if (status == KcEdJig::kNormal) {
      ApplyStretch(entity.Current());
    } else if (arx != nullptr && !doc->IsFastExit()) {
      CancelStretch();
    }
  }
  m_hot.clear();
  return 0;
}

void IntelliGridEdit::ApplyStretch(const KcGePoint3d& picked) {
  KcDbDatabase* database = DatabaseOf(GetDoc());
  for (const auto& [id, index] : m_hot) {
    if (StretchEntity(id, index, picked)) {
      FireEnded(database, id, index, true);
    }
  }
  KvExGripOpt(GetDoc()).MarkDirty();
}

void IntelliGridEdit::CancelStretch() {
  KcDbDatabase* database = DatabaseOf(GetDoc());
  for (const auto& [id, index] : m_hot) {
    bool opened = false;
    {
      const KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      opened = entity.openStatus() == Kcad::eOk;
    }
    if (opened) {
      FireEnded(database, id, index, false);
    }
  }
}
