// The extended-grip tool: hovering, picking a handle and the handle drag.
#include "control/view/IntelliKvExGrip.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/commands/KvEditSteps.h"
#include "control/view/IntelliGridEdit.h"
#include "control/view/KvExGripOpt.h"
#include "control/view/KvGripObjects.h"
#include "control/view/KvGripOpt.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/ViewCursorManager.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"

#include <numbers>

namespace {

// Handles hovering over, pressing and dragging the handles of an extended-grip frame. A mouse move
// puts up a mark and a cursor for the handle it hits; a press stores the handle in m_picked,
// clears the hover state and queues a command. DragHandle works from m_picked, so a press must
// have filled it first. During the drag the jig passes each sampled point to the display entity,
// which draws transformed clones. The real entities and the frame change only after the drag has
// ended with a picked point.
constexpr int kAcquireFollow = 3;
constexpr int kSpecialCursorType = 3;
constexpr int kAlternateJigCursor = 7;
constexpr COLORREF kHover = RGB(0, 255, 0);

// Null without a document or display; callers test it before adding or removing marks.
KvTempDisplayObjectControl* TempObjects(KvDocBase* doc) {
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  return display != nullptr ? KvDisplay::GetTempDisplayObjectControl(display) : nullptr;
}

// The host reads the values by position: the handle's point, the picked point, then the entity ids
// in the set's order. Its reply in result is not used.
void FireHostEvent(const KvExGripHandle& handle, const KcGePoint3d& picked, const std::set<KcDbObjectId>& ids) {
  KvResbuf values;
  values.AddPoint(KcGePoint3d(handle.x, handle.y, 0.0), 1010);
  values.AddPoint(picked, 1010);
  for (const KcDbObjectId& id : ids) {
    values.AddObjectId(id.asOldId());
  }
  CString result;
  Tarvo::FireCustomEventToTarvoX(TarvoCallbacks::ControlOf(Kv::ActiveDoc()), L"Kv_ExGripEdit", &values, result);
}

//! Shows the red mark of the dragged handle while it lives.
class CEdittingExGripFocusObject {
 public:
  CEdittingExGripFocusObject(KvDocBase* doc, const KvExGripHandle& handle, const KvExGripCorners& corners)
      : m_pDoc(doc) {
    if (KvTempDisplayObjectControl* objects = TempObjects(doc)) {
      objects->Append(new KvExGripEdittingFocusObject(handle, corners), true);
    }
  }
  ~CEdittingExGripFocusObject() {
    KvTempDisplayObjectControl* objects = TempObjects(m_pDoc);
    // Removal goes by class, so no pointer to the mark is kept. On a fast exit the display is left
    // untouched.
    if (objects != nullptr && !m_pDoc->IsFastExit()) {
      objects->Del(&KvExGripEdittingFocusObject::classKvExGripEdittingFocusObject);
    }
  }
  // A copy would take the mark down when destroyed, while the first object still needs it.
  CEdittingExGripFocusObject(const CEdittingExGripFocusObject&) = delete;
  CEdittingExGripFocusObject& operator=(const CEdittingExGripFocusObject&) = delete;

 private:
  KvDocBase* m_pDoc;
};

}  // namespace

// --- KvExGripDispEntity

KvExGripDispEntity::KvExGripDispEntity(const KvExGripObject& frame, const KvExGripHandle& handle)
    : m_handle(handle), m_current(handle.x, handle.y, 0.0), m_unitsPerPixel(frame.UnitsPerPixel()) {
  // The corners are copied once, at the start, so each matrix of the drag is computed from the
  // frame as it stood then.
  frame.GetCorners(m_corners);
  for (const KcDbObjectId& id : frame.Entities()) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    // An entity that cannot be opened or cloned is left out of the preview only, so there may be
    // fewer clones than frame entities.
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    if (KcDbEntity* clone = KvEditSteps::DragClone(entity.object())) {
      m_clones.emplace_back(clone);
    }
  }
}

KvExGripDispEntity::~KvExGripDispEntity() = default;

// Draws nothing itself; the clones are drawn step by step in DoSetpWorldDraw.
bool KvExGripDispEntity::worldDraw(KcGiWorldDraw*) { return true; }

void KvExGripDispEntity::ResetPos() { m_next = 0; }

bool KvExGripDispEntity::CurrentMatrix(KcGeMatrix3d& out) const {
  const KcGePoint3d m = KvExGripGeometry::DragPoint(m_current, m_handle.offset, m_unitsPerPixel);
  return KvExGripGeometry::ExGripTransform(m_handle.kind, m, m_corners, out);
}

// Draws one clone per call and answers 1 until none is left: with three clones the calls give 1,
// 1, 1, 0. ResetPos must run before the next pass. A point that yields no matrix ends the pass at
// once.
int KvExGripDispEntity::DoSetpWorldDraw(EntityWorldDrawOption* option) {
  KcGeMatrix3d matrix;
  if (m_next >= CloneCount() || !CurrentMatrix(matrix)) {
    return 0;
  }
  // The matrix runs from the start position to the current point, so it must be applied to an
  // untouched copy. Transforming the stored clone would add the moves up: a drag to 10 and then to
  // 12 would show 22.
  std::unique_ptr<KcDbEntity> fresh(KvEditSteps::DragClone(m_clones[static_cast<size_t>(m_next)].get()));
  if (fresh) {
    KvEditSteps::Transform(fresh.get(), matrix);
    KvEditSteps::DrawTemporary(fresh.get(), option);
  }
  // Advances even when the copy failed, or the pass would never get beyond that clone.
  ++m_next;
  return 1;
}

// --- KvExGripJig

KvExGripJig::~KvExGripJig() = default;

KcEdJig::DragStatus KvExGripJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kAcquireFollow);
  // Any other status leaves the last good point in the entity.
  if (status == kNormal && m_pEntity != nullptr) {
    m_pEntity->SetCurrent(point);
  }
  return status;
}

bool KvExGripJig::ApplySample() { return true; }

// The jig does not own this entity; it is a local of DragHandle and must outlive the jig.
KcDbEntity* KvExGripJig::DragEntity() { return m_pEntity; }

// --- IntelliKvExGrip

IntelliKvExGrip::IntelliKvExGrip(KvDocBase* doc) : IIntelliCmd(doc) {}

IntelliKvExGrip::~IntelliKvExGrip() = default;

IntelliKvExGrip* IntelliKvExGrip::Of(KvDocBase* doc) {
  IntelliCmdDocData* tools = IntelliCmdDocData::Of(doc);
  return tools != nullptr ? dynamic_cast<IntelliKvExGrip*>(tools->Get(IntelliCmdDocData::kExGrip)) : nullptr;
}

long IntelliKvExGrip::OnViewLButtonDown(unsigned, KcGePoint2d point) {
  KvDocBase* doc = GetDoc();
  auto* ocx = dynamic_cast<COcxDoc*>(doc);
  if (ocx != nullptr && ocx->GetOwner() != nullptr) {
    Kv::SetActiveDoc(doc);
  }
  if (!KvExGripOpt(doc).HitHandle(point, m_picked)) {
    return 0;
  }
  UnmarkHandle();
  if (IntelliGridEdit* grips = IntelliGridEdit::Of(Kv::ActiveDoc())) {
    grips->DropHoverMark();
  }
  auto* arx = dynamic_cast<KvDocArx*>(doc);
  KcApDocManager* manager = Kv::kcDocManager();
  if (arx != nullptr && manager != nullptr) {
    // The drag does not run inside the mouse handler; m_picked carries the handle over to the
    // queued command.
    manager->sendStringToExecute(arx->KcApDoc(), u"GridEditEx", true, false, false, nullptr, false, false);
  }
  return 1;
}

long IntelliKvExGrip::OnViewMouseMove(unsigned, KcGePoint2d point) {
  const KvExGripOpt frames(GetDoc());
  if (frames.Frame() == nullptr) {
    return 0;
  }
  KvExGripHandle hit;
  if (!frames.HitHandle(point, hit)) {
    UnmarkHandle();
    return 0;
  }
  // Moves within one handle keep the mark, which saves a redraw for each mouse move.
  if (m_pMark == nullptr || m_pMark->m_handle.kind != hit.kind) {
    MarkHandle(hit);
  }
  return 1;
}

void IntelliKvExGrip::MarkHandle(const KvExGripHandle& handle) {
  KvDocBase* doc = GetDoc();
  KvTempDisplayObjectControl* objects = TempObjects(doc);
  const KvExGripOpt frames(doc);
  KvExGripCorners corners;
  if (objects == nullptr || frames.Frame() == nullptr) {
    return;
  }
  frames.Frame()->GetCorners(corners);
  if (m_pMark != nullptr) {
    objects->Del(&KvExGripFocusObject::classKvExGripFocusObject);
  }
  m_pMark = new KvExGripFocusObject(handle, corners, kHover);
  objects->Append(m_pMark, true);
  KvGripKit::Redraw(doc);
  auto* ocx = dynamic_cast<COcxDoc*>(doc);
  ViewCursorManager* cursors = ocx != nullptr ? ocx->GetViewCursorManager() : nullptr;
  // Saved only for the first mark. Going straight from one handle to the next would otherwise save
  // a handle cursor as the one to restore.
  if (!m_bCursorSaved && cursors != nullptr) {
    m_savedCursor = cursors->GetCurrentCursor();
    m_bCursorSaved = true;
  }
  if (!m_pSpecialCursor) {
    m_pSpecialCursor = std::make_unique<KvSpecialCursor>(doc->DisplayHandle(), kSpecialCursorType);
  }
  const double degrees = frames.FrameAngleAt(KcGePoint3d(handle.x, handle.y, 0.0)) * 180.0 / std::numbers::pi;
  ShowCursor(KvExGripGeometry::CursorNumber(handle.kind, degrees));
}

void IntelliKvExGrip::ShowCursor(int number) {
  m_nCursor = number;
  auto* ocx = dynamic_cast<COcxDoc*>(GetDoc());
  ViewCursorManager* cursors = ocx != nullptr ? ocx->GetViewCursorManager() : nullptr;
  const KvResourcesManager* resources = Tarvo52::Data().m_resources;
  // A number outside 1 to 30, or missing resources, gives a null cursor, which is still set below.
  HCURSOR cursor = resources != nullptr && number >= 1 && number <= 30 ? resources->GetCursor(number) : nullptr;
  if (cursors != nullptr) {
    cursors->SetCurrentCursor(cursor);
  }
  TarvoCorePlatform::SetSystemCursor(cursor);
}

void IntelliKvExGrip::UnmarkHandle() {
  KvDocBase* doc = GetDoc();
  if (m_pMark != nullptr) {
    if (KvTempDisplayObjectControl* objects = TempObjects(doc)) {
      objects->Del(&KvExGripFocusObject::classKvExGripFocusObject);
    }
    m_pMark = nullptr;
    KvGripKit::Redraw(doc);
  }
  // Mark and cursor are undone independently, so calling this with nothing marked does no harm.
  if (m_bCursorSaved) {
    auto* ocx = dynamic_cast<COcxDoc*>(doc);
    ViewCursorManager* cursors = ocx != nullptr ? ocx->GetViewCursorManager() : nullptr;
    HCURSOR back = m_savedCursor;
    // A null saved cursor falls back to the view's default.
    if (back == nullptr && cursors != nullptr) {
      back = cursors->GetDefaultCursor();
    }
    if (cursors != nullptr) {
      cursors->SetCurrentCursor(back);
    }
    TarvoCorePlatform::SetSystemCursor(back);
    m_savedCursor = nullptr;
    m_bCursorSaved = false;
  }
  m_pSpecialCursor.reset();
  m_nCursor = 0;
}

void IntelliKvExGrip::DragHandle() {
  KvDocBase* doc = GetDoc();
  KvExGripObject* frame = KvExGripOpt(doc).Frame();
  KvExGripCorners corners;
  if (frame == nullptr || frame->Entities().empty() || !frame->GetCorners(corners)) {
    return;
  }
  KvExGripDispEntity entity(*frame, m_picked);
  KvExGripJig jig(&entity);
  bool picked = false;
  {
    // The red mark lives only in this block, so it is gone before the entities are changed,
    // whether the drag ended in a pick or not.
    const CEdittingExGripFocusObject mark(doc, m_picked, corners);
    Kv::kcedUpdateDisplay();
    const bool alternate = KvGripSquare::IsAlternate(doc);
    if (alternate) {
      jig.setSpecialCursorType(kAlternateJigCursor);
    }
    picked = jig.drag(nullptr, nullptr, 0, 2, alternate ? 1 : 0, 0, 0, nullptr) == KcEdJig::kNormal;
  }
  if (!picked) {
    return;
  }
  // The frame may have gone while the drag ran.
  frame = KvExGripOpt(doc).Frame();
  if (frame == nullptr) {
    return;
  }
  const KcGePoint3d point = entity.Current();
  // The entities go first, while the frame still stands where the drag began. The host hears of it
  // last, when both have been moved.
  frame->TransformEntities(m_picked.kind, point, m_picked.offset);
  frame->TransformFrame(m_picked.kind, point, m_picked.offset);
  FireHostEvent(m_picked, point, frame->Entities());
}
