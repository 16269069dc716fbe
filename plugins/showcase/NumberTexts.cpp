// NumberTexts: the definitions of what NumberTexts.h declares (described there).
#include "plugins/showcase/NumberTexts.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include <algorithm>
#include <utility>

namespace Showcase {
namespace {

// Finds number texts through the extended data they carry, and finds filtered entities near a
// point. CollectNumberTexts walks model space and builds the map that FindNumberText searches,
// while GetNumberXData and RegionOutline each decode one entity's data. FindEntsNearPoint goes
// another way: a selection set gives the candidates and NearDistance measures them. Nothing is
// cached between calls, so every lookup reads the drawing afresh.
constexpr std::int16_t kLayerColour = 3;

//! True when the entity has extended data of the application.
bool HasXData(const KcDbEntity& entity, const XCHAR* application) {
  resbuf* chain = entity.xData(application);
  const bool has = chain != nullptr;
  Kv::kcutRelRb(chain);
  return has;
}

//! The distance a found entity counts with; false when it lies beyond the radius.
bool NearDistance(const KcDbEntity& entity, const KcGePoint3d& point, double radius, double& distance) {
  if (const KcDbBlockReference* reference = KcDbBlockReference::cast(&entity)) {
    distance = reference->position().distanceTo(point);
    return distance <= radius;
  }
  if (const KcDbText* text = KcDbText::cast(&entity)) {
    distance = text->alignmentPoint().distanceTo(point);
    KcDbExtents box;
    if (text->getGeomExtents(box) == Kcad::eOk) {
      distance = (box.minPoint() + (box.maxPoint() - box.minPoint()) * 0.5).distanceTo(point);
    }
    return distance <= radius;
  }
  // Distance 0 passes any radius of zero or more and sorts such an entity ahead of blocks and
  // texts that lie farther off.
  distance = 0.0;
  return true;
}

}  // namespace

// A layer that already exists is returned as it stands: its colour and its frozen, off or locked
// state are not reset. The table is opened for write from the start, so lookup and addition happen
// under one open.
KcDbObjectId GetOrAddLayer(const XCHAR* name) {
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr) {
    return KcDbObjectId();
  }
  KcDbSymbolTablePointer<KcDbLayerTable> layers(database, KcDb::kForWrite);
  if (layers.openStatus() != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbObjectId id;
  if (layers->getAt(name, id) == Kcad::eOk) {
    return id;
  }
  auto* record = new KcDbLayerTableRecord();
  record->setName(name);
  KcCmColor colour;
  colour.setColorIndex(kLayerColour);
  record->setColor(colour);
  record->setIsFrozen(false);
  record->setIsOff(false);
  record->setIsLocked(false);
  // Until add succeeds the record belongs to this function, hence the delete on failure;
  // afterwards it belongs to the drawing and is just closed.
  if (layers->add(id, record) != Kcad::eOk) {
    delete record;
    return KcDbObjectId();
  }
  record->close();
  return id;
}

// The chain starts with the application name, so the value is its second item. A different code
// there means false, even if a 1071 item follows later, and `number` is then left untouched.
bool GetNumberXData(const KcDbEntity& entity, std::int32_t& number) {
  resbuf* chain = entity.xData(u"Number");
  const resbuf* item = chain != nullptr ? chain->rbnext : nullptr;
  const bool found = item != nullptr && item->restype == 1071;
  if (found) {
    number = item->resval.rlong;
  }
  Kv::kcutRelRb(chain);
  return found;
}

// A text counts when it opens, has both "Regon" and "Number" data, and matches the layer filter.
// The map orders the texts by number, not by their place in the drawing.
std::map<std::int32_t, KcDbObjectId> CollectNumberTexts(const KcDbObjectId& layer) {
  std::map<std::int32_t, KcDbObjectId> texts;
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr) {
    return texts;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(walk) != Kcad::eOk) {
    return texts;
  }
  for (; !walk->done(); walk->step()) {
    KcDbObjectId id;
    walk->getEntityId(id);
    KcDbObjectPointer<KcDbText> text(id, KcDb::kForRead);
    std::int32_t number = 0;
    if (text.openStatus() != Kcad::eOk || (!layer.isNull() && text->layerId() != layer) ||
        !HasXData(*text.object(), u"Regon") || !GetNumberXData(*text.object(), number)) {
      continue;
    }
    // emplace leaves an existing key alone, which is what makes the first text win; assigning
    // through the index operator would keep the last one.
    texts.emplace(number, id);
  }
  delete walk;
  return texts;
}

// Each call walks the whole of model space, so a caller with many numbers does better to call
// CollectNumberTexts once.
KcDbObjectId FindNumberText(std::int32_t number) {
  const std::map<std::int32_t, KcDbObjectId> texts = CollectNumberTexts(KcDbObjectId());
  const auto found = texts.find(number);
  return found != texts.end() ? found->second : KcDbObjectId();
}

std::vector<KcGePoint3d> RegionOutline(const KcDbEntity& entity) {
  std::vector<KcGePoint3d> points;
  resbuf* chain = entity.xData(u"Regon");
  for (const resbuf* item = chain != nullptr ? chain->rbnext : nullptr; item != nullptr; item = item->rbnext) {
    // Items of other codes are passed over, so an entity without "Regon" data, or with no 1010
    // item in it, gives an empty outline.
    if (item->restype == 1010) {
      points.emplace_back(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
    }
  }
  Kv::kcutRelRb(chain);
  return points;
}

bool FindEntsNearPoint(const resbuf* filter, const KcGePoint3d& point, double radius, std::vector<KcDbObjectId>& ids) {
  ids.clear();
  double p[3] = {point.x, point.y, point.z};
  KvxDbgUtils::wcsToUcs(p);
  const KcGePoint3d centre(p[0], p[1], p[2]);
  const KcGePoint3d high(centre.x + radius, centre.y + radius, centre.z);
  const KcGePoint3d low(centre.x - radius, centre.y - radius, centre.z);
  std::int32_t set[2] = {0, 0};
  if (Kv::kcedSSGet(u"_C", &high, &low, filter, set) != KvRb::kRtNorm) {
    return false;
  }
  std::vector<std::pair<double, KcDbObjectId>> nearby;
  if (const KcArray<KcDbObjectId>* selected = Kv::SelectionSetIds(set)) {
    for (int i = 0; i < selected->length(); ++i) {
      KcDbObjectPointer<KcDbEntity> entity((*selected)[i], KcDb::kForRead);
      double distance = 0.0;
      // The box is square and the radius round: with radius 4, a block 3.5 away along both axes is
      // inside the box but about 4.95 distant, so it is dropped here.
      if (entity.openStatus() == Kcad::eOk && NearDistance(*entity.object(), centre, radius, distance)) {
        nearby.emplace_back(distance, (*selected)[i]);
      }
    }
  }
  Kv::kcedSSFree(set);
  // Only the distance is compared, so a stable sort is needed to keep equal distances in selection
  // order.
  std::stable_sort(nearby.begin(), nearby.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& found : nearby) {
    ids.push_back(found.second);
  }
  return !ids.empty();
}

}  // namespace Showcase
