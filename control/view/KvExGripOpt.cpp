// The extended-grip frame of a document and the object reactor of its entities.
#include "control/view/KvExGripOpt.h"

#include "control/view/KvGripOpt.h"

#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/entities/KcDbEntity.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"

#include <algorithm>
#include <vector>

namespace {

// A null document gives an empty list, so callers can loop over the result without a check of
// their own.
std::vector<KvDisplay*> DisplaysOf(KvDocBase* doc) {
  std::vector<KvDisplay*> displays;
  if (doc == nullptr) {
    return displays;
  }
  if (doc->GetDisplayTable() != nullptr) {
    doc->GetDisplayTable()->GetAllDisplayHandle(displays);
  }
  // The document's own display goes in front when the table did not list it; the search keeps it
  // from appearing twice.
  if (doc->DisplayHandle() != nullptr &&
      std::find(displays.begin(), displays.end(), doc->DisplayHandle()) == displays.end()) {
    displays.insert(displays.begin(), doc->DisplayHandle());
  }
  return displays;
}

bool OnUnlockedLayer(const KcDbObjectId& id) {
  KcDbObjectId layerId;
  {
    // The inner scope closes the entity before the layer record is opened; only the layer's id is
    // carried out.
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      return false;
    }
    layerId = entity->layerId();
  }
  KcDbObjectPointer<KcDbLayerTableRecord> layer(layerId, KcDb::kForRead);
  // A layer that does not open counts as locked, so the entity is refused.
  return layer.openStatus() == Kcad::eOk && !layer->isLocked();
}

}  // namespace

KvExGripOpt::~KvExGripOpt() = default;

KvExGripOpt& KvExGripOpt::Global() {
  // Starts with no document; EndRunCommand supplies one, and until then AddEntity returns at once.
  static KvExGripOpt global;
  return global;
}

KvExGripObject* KvExGripOpt::Frame() const {
  return KvExGripObject::Find(m_pDoc != nullptr ? m_pDoc->DisplayHandle() : nullptr);
}

void KvExGripOpt::EndRunCommand(KvDocBase* doc, PCXSTR name, void*) {
  // Leaves before m_pDoc is stored, so this command changes neither the measured frame nor the
  // document this instance works on. A null name is handled like any other command.
  if (name != nullptr && CString(name).CompareNoCase(u"GridEditEx") == 0) {
    return;
  }
  m_pDoc = doc;
  if (KvExGripObject* frame = Frame()) {
    frame->Recompute();
    KvDisplay::InvalidateTempObjectBufer(doc->DisplayHandle());
  }
}

// A temporary bound to `doc` does the clearing, so m_pDoc of the instance receiving the event
// stays as it was.
void KvExGripOpt::DatabaseReInit(KvDocBase* doc) { KvExGripOpt(doc).Clear(); }

void KvExGripOpt::AddEntity(const KcDbObjectId& entity, bool recompute) {
  KvDisplay* display = m_pDoc != nullptr ? m_pDoc->DisplayHandle() : nullptr;
  // Tested before the frame is looked up or made, so a refused entity never leaves an empty frame
  // behind.
  if (display == nullptr || !OnUnlockedLayer(entity)) {
    return;
  }
  KvExGripObject* frame = Frame();
  if (frame == nullptr) {
    frame = new KvExGripObject;
    KvDisplay::GetTempDisplayObjectControl(display)->Append(frame, false);
  }
  frame->AddEntity(entity, recompute);
  KvDisplay::InvalidateTempObjectBufer(display);
  CDisableCloseOption noCloseWork;
  KvExGripOptObjectReactor::Attach(entity, true);
}

void KvExGripOpt::RemoveEntity(const KcDbObjectId& entity) {
  KvExGripOptObjectReactor::Attach(entity, false);
  // AddEntity fills only the frame of the document's own display, but removal visits the frame of
  // every display.
  for (KvDisplay* display : DisplaysOf(m_pDoc)) {
    if (KvExGripObject* frame = KvExGripObject::Find(display)) {
      frame->RemoveEntity(entity);
      KvDisplay::InvalidateTempObjectBufer(display);
    }
  }
}

void KvExGripOpt::Clear() {
  if (KvExGripObject* frame = Frame()) {
    frame->Clear();
    KvDisplay::InvalidateTempObjectBufer(m_pDoc->DisplayHandle());
  }
}

bool KvExGripOpt::HasNoEntities() const {
  const KvExGripObject* frame = Frame();
  return frame == nullptr || frame->Entities().empty();
}

void KvExGripOpt::RecomputeFrame() {
  // Unlike EndRunCommand, this does not invalidate the display's temporary objects; that is left
  // to the caller.
  if (KvExGripObject* frame = Frame()) {
    frame->Recompute();
  }
}

void KvExGripOpt::MarkDirty() {
  // Only sets the flag; measuring waits for the next Recompute, for instance at the end of a
  // command.
  if (KvExGripObject* frame = Frame()) {
    frame->MarkDirty();
  }
}

double KvExGripOpt::FrameAngleAt(const KcGePoint3d& point) const {
  const KvExGripObject* frame = Frame();
  // 0.0 is also a valid angle, so a caller that must tell the cases apart has to check Frame().
  return frame != nullptr ? frame->AngleAt(point) : 0.0;
}

bool KvExGripOpt::HitHandle(const KcGePoint2d& point, KvExGripHandle& out) const {
  const KvExGripObject* frame = Frame();
  return frame != nullptr && frame->HitHandle(point, out);
}

// --- KvExGripOptObjectReactor

KvExGripOptObjectReactor& KvExGripOptObjectReactor::Instance() {
  static KvExGripOptObjectReactor reactor;
  return reactor;
}

bool KvExGripOptObjectReactor::Attach(const KcDbObjectId& entity, bool on) {
  return KvGripKit::AttachReactor(&Instance(), entity, on);
}

void KvExGripOptObjectReactor::objectClose(const KcDbObject* object) {
  KvDocBase* doc = KvGripKit::DocumentOfErased(object);
  if (doc == nullptr) {
    return;
  }
  // Works from the closing object's own document, not from the m_pDoc of some KvExGripOpt.
  for (KvDisplay* display : DisplaysOf(doc)) {
    if (KvExGripObject* frame = KvExGripObject::Find(display)) {
      frame->RemoveEntity(object->objectId());
    }
  }
  // Detaches through the object in hand rather than by id as Attach does; the cast is needed
  // because the callback receives it const.
  const_cast<KcDbObject*>(object)->removeReactor(this);
}
