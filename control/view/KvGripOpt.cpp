// The grip set of a document's view and the object reactor of entities that show grips.
#include "control/view/KvGripOpt.h"

#include "control/api/TarvoData.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "base/KvMath.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewData.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr std::int16_t kLongGroup = 1071;

KvTempDisplayObjectControl* TempObjects(KvDisplay* display) {
  return display != nullptr ? KvDisplay::GetTempDisplayObjectControl(display) : nullptr;
}

std::vector<KvGripObject*> GripsOf(KvDisplay* display) {
  std::vector<KvTempDisplayObject*> all;
  std::vector<KvGripObject*> grips;
  if (KvTempDisplayObjectControl* objects = TempObjects(display)) {
    objects->GetAll(&KvGripObject::classKvGripObject, all);
  }
  for (KvTempDisplayObject* object : all) {
    grips.push_back(static_cast<KvGripObject*>(object));
  }
  return grips;
}

bool ForbidsEditing(const KcDbEntity* entity) {
  struct Release {
    void operator()(resbuf* chain) const { Kv::kcutRelRb(chain); }
  };
  const std::unique_ptr<resbuf, Release> chain(entity->xData(u"KvDisableEditing"));
  const resbuf* first = chain ? chain->rbnext : nullptr;
  return first != nullptr && first->restype == kLongGroup && first->resval.rlong == 1;
}

bool OnLockedLayer(const KcDbEntity* entity) {
  KcDbObjectPointer<KcDbLayerTableRecord> layer(entity->layerId(), KcDb::kForRead);
  return layer.openStatus() == Kcad::eOk && layer->isLocked();
}

//! The window pixel of a view point (view points are pixels with fractions).
POINT PixelOf(const KcGePoint2d& point) {
  return POINT{static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
}

RECT SquareOf(KvDisplay* display, const KvGripObject& grip) {
  return KvGripSquare::Around(display, grip.Point(), KvGripSquare::Size(display));
}

double PixelDistance(const RECT& square, const POINT& pixel) {
  const double cx = (square.left + square.right) / 2.0;
  const double cy = (square.top + square.bottom) / 2.0;
  return std::hypot(pixel.x - cx, pixel.y - cy);
}

}  // namespace

namespace KvGripKit {

KvDocBase* DocumentOf(const KcDbObject* object) {
  KcApDocManager* manager = Kv::kcDocManager();
  KcDbDatabase* database = object != nullptr ? object->database() : nullptr;
  KcApDocument* document = manager != nullptr && database != nullptr ? manager->document(database) : nullptr;
  return document != nullptr ? document->document() : nullptr;
}

void DeleteGripsEverywhere(KvDocBase* doc, const KcDbObjectId& entity) {
  if (doc == nullptr || doc->GetDisplayTable() == nullptr) {
    return;
  }
  std::vector<KvDisplay*> displays;
  doc->GetDisplayTable()->GetAllDisplayHandle(displays);
  if (doc->DisplayHandle() != nullptr &&
      std::find(displays.begin(), displays.end(), doc->DisplayHandle()) == displays.end()) {
    displays.push_back(doc->DisplayHandle());
  }
  for (KvDisplay* display : displays) {
    for (KvGripObject* grip : GripsOf(display)) {
      if (grip->m_entity == entity) {
        TempObjects(display)->Del(grip);
      }
    }
  }
}

void Redraw(KvDocBase* doc) {
  if (doc != nullptr && doc->DisplayHandle() != nullptr) {
    KvDisplay::UpdateDisplay(doc, doc->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false, false, false);
  }
}

bool AttachReactor(KcDbObjectReactor* reactor, const KcDbObjectId& entity, bool on) {
  CDesableNodifyObjectModify quiet;
  KcDbObjectPointer<KcDbEntity> object(entity, KcDb::kForWrite);
  if (object.openStatus() != Kcad::eOk) {
    return false;
  }
  object->removeReactor(reactor);
  if (on) {
    object->addReactor(reactor);
  }
  return true;
}

KvDocBase* DocumentOfErased(const KcDbObject* object) {
  KvDocBase* doc = DocumentOf(object);
  const KvSystemEventManager* events = Kv::SystemEventManager();
  if (object == nullptr || doc == nullptr || doc->IsFastExit() ||
      (events != nullptr && (events->IsSuddenExitApping() || events->IsSystemDestroying())) || !object->isErased()) {
    return nullptr;
  }
  return doc;
}

}  // namespace KvGripKit

// --- KvGripOpt

KvGripOpt::~KvGripOpt() = default;

KvGripOpt& KvGripOpt::Global() {
  static KvGripOpt global;
  return global;
}

KvDisplay* KvGripOpt::Display() const { return m_pDoc != nullptr ? m_pDoc->DisplayHandle() : nullptr; }

void KvGripOpt::EndRunCommand(KvDocBase* doc, PCXSTR, void*) {
  m_pDoc = doc;
  RefreshGrips();
}

void KvGripOpt::DatabaseReInit(KvDocBase* doc) { KvGripOpt(doc).ClearGrips(); }

bool KvGripOpt::MayShowGrips(const KcDbObjectId& entity) const {
  KcDbObjectPointer<KcDbEntity> object(entity, KcDb::kForRead);
  if (object.openStatus() != Kcad::eOk) {
    return false;
  }
  if (Tarvo52::Data().m_customEditControl && ForbidsEditing(object.object())) {
    return false;
  }
  return !OnLockedLayer(object.object());
}

void KvGripOpt::AddEntityGrips(const std::set<KcDbObjectId>* skip, const KcDbObjectId& entity) {
  KvTempDisplayObjectControl* objects = TempObjects(Display());
  if (objects == nullptr || (skip != nullptr && skip->contains(entity)) || !MayShowGrips(entity)) {
    return;
  }
  KcArray<KcGePoint3d> points;
  {
    KcDbObjectPointer<KcDbEntity> object(entity, KcDb::kForRead);
    KcArray<int> snapModes;
    KcArray<int> geomIds;
    if (object.openStatus() != Kcad::eOk || object->getGripPoints(points, snapModes, geomIds) != Kcad::eOk) {
      return;
    }
  }
  for (int i = 0; i < points.length(); ++i) {
    objects->Append(new KvGripObject(points[i], entity, i), false);
  }
  if (!points.isEmpty()) {
    KvGripOptObjectReactor::Attach(entity, true);
  }
}

void KvGripOpt::RemoveEntityGrips(const KcDbObjectId& entity) {
  KvGripOptObjectReactor::Attach(entity, false);
  KcDbObjectPointer<KcDbEntity> object(entity, KcDb::kForRead);
  if (object.openStatus() == Kcad::eOk) {
    KvGripKit::DeleteGripsEverywhere(m_pDoc, entity);
  }
}

void KvGripOpt::ClearGrips() {
  std::set<KcDbObjectId> owners;
  if (!CollectGripEntities(owners)) {
    return;
  }
  for (const KcDbObjectId& id : owners) {
    KvGripOptObjectReactor::Attach(id, false);
  }
  TempObjects(Display())->Del(&KvGripObject::classKvGripObject);
}

bool KvGripOpt::CollectGripEntities(std::set<KcDbObjectId>& ids) {
  const std::vector<KvGripObject*> grips = GripsOf(Display());
  for (const KvGripObject* grip : grips) {
    ids.insert(grip->m_entity);
  }
  return !grips.empty();
}

bool KvGripOpt::HasNoGrips() { return GripsOf(Display()).empty(); }

int KvGripOpt::GripCount() { return static_cast<int>(GripsOf(Display()).size()); }

void KvGripOpt::RefreshGrips() {
  std::set<KcDbObjectId> owners;
  if (!CollectGripEntities(owners)) {
    return;
  }
  ClearGrips();
  for (const KcDbObjectId& id : owners) {
    AddEntityGrips(nullptr, id);
  }
}

KvGripObject* KvGripOpt::FindGripAt(const KcGePoint2d& point) {
  KvDisplay* display = Display();
  if (display == nullptr) {
    return nullptr;
  }
  const POINT pixel = PixelOf(point);
  KvGripObject* best = nullptr;
  double bestDistance = 0.0;
  for (KvGripObject* grip : GripsOf(display)) {
    const RECT square = SquareOf(display, *grip);
    const double distance = PixelDistance(square, pixel);
    if (KvGripSquare::Contains(square, pixel) && (best == nullptr || distance < bestDistance)) {
      best = grip;
      bestDistance = distance;
    }
  }
  return best;
}

bool KvGripOpt::FindGripsAt(const KcGePoint2d& point, std::vector<KvGripObject*>& out) {
  out.clear();
  KvDisplay* display = Display();
  if (display == nullptr) {
    return false;
  }
  const POINT pixel = PixelOf(point);
  const KcGePoint2d world = KvDisplay::GetViewData(display)->VpointToDpoint(point);
  std::vector<std::pair<double, KvGripObject*>> found;
  for (KvGripObject* grip : GripsOf(display)) {
    if (KvGripSquare::Contains(SquareOf(display, *grip), pixel)) {
      found.emplace_back(world.distanceTo(KcGePoint2d(grip->m_x, grip->m_y)), grip);
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, grip] : found) {
    if (!out.empty() && !KvT::IsEqual(distance, found.front().first, KvBase::kDblEpsilon)) {
      break;
    }
    out.push_back(grip);
  }
  return !out.empty();
}

// --- KvGripOptObjectReactor

KvGripOptObjectReactor& KvGripOptObjectReactor::Instance() {
  static KvGripOptObjectReactor reactor;
  return reactor;
}

bool KvGripOptObjectReactor::Attach(const KcDbObjectId& entity, bool on) {
  return KvGripKit::AttachReactor(&Instance(), entity, on);
}

void KvGripOptObjectReactor::objectClose(const KcDbObject* object) {
  if (KvDocBase* doc = KvGripKit::DocumentOfErased(object)) {
    KvGripKit::DeleteGripsEverywhere(doc, object->objectId());
    const_cast<KcDbObject*>(object)->removeReactor(this);
  }
}
