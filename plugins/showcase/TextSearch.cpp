// TextSearch: the definitions of what TextSearch.h declares (described there).
#include "plugins/showcase/TextSearch.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"

#include <map>
#include <memory>
#include <vector>

namespace Showcase {
namespace {

constexpr XCHAR kFlagLayer[] = u"MyFlagLineLayer";
constexpr std::uint16_t kFlagColour = 6;
constexpr double kZoomPercent = 500.0;

bool TextString(const KcDbEntity& entity, CString& string) {
  if (const KcDbText* text = KcDbText::cast(&entity)) {
    string = text->textStringConst();
    return true;
  }
  if (const KcDbMText* mtext = KcDbMText::cast(&entity)) {
    string = mtext->contents();
    return true;
  }
  return false;
}

bool IsExactly(const KcDbEntity& entity, KcRxClass* type) { return entity.isA() == type; }

KcArray<KcDbObjectId> Select(const resbuf* filter, const KcGePoint3d* first = nullptr,
                             const KcGePoint3d* second = nullptr) {
  KvxDbgSelSet selection;
  if (first == nullptr) {
    selection.allSelect(filter);
  } else {
    double a[3] = {first->x, first->y, first->z};
    double b[3] = {second->x, second->y, second->z};
    KvxDbgUtils::wcsToUcs(a);
    KvxDbgUtils::wcsToUcs(b);
    selection.crossingSelect(KcGePoint3d(a[0], a[1], a[2]), KcGePoint3d(b[0], b[1], b[2]), filter);
  }
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  return ids;
}

KcArray<KcDbObjectId> SelectBy(int code, const XCHAR* value, const KcGePoint3d* first = nullptr,
                               const KcGePoint3d* second = nullptr) {
  resbuf* filter = Kv::kcutBuildList(code, value, 0);
  KcArray<KcDbObjectId> ids = Select(filter, first, second);
  Kv::kcutRelRb(filter);
  return ids;
}

void EraseAll(const KcArray<KcDbObjectId>& ids) {
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->erase();
    }
  }
}

KcDbObjectId FindTextInModelSpace(const CString& string) {
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr) {
    return {};
  }
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(walk) != Kcad::eOk) {
    return {};
  }
  const std::unique_ptr<KcDbBlockTableRecordIterator> owned(walk);
  for (; !walk->done(); walk->step()) {
    KcDbObjectId id;
    walk->getEntityId(id);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    CString other;
    if (entity.openStatus() == Kcad::eOk && TextString(*entity.object(), other) && other == string) {
      return id;
    }
  }
  return {};
}

//! Copies the texts of the block reference (nested references too) into the current space.
void ExplodeBlockTexts(const KcDbBlockReference& reference, KcArray<KcDbObjectId>& copies) {
  KcArray<void*> parts;
  if (reference.explode(parts) != Kcad::eOk) {
    return;
  }
  for (int i = 0; i < parts.length(); ++i) {
    auto* part = static_cast<KcDbEntity*>(parts[i]);
    if (IsExactly(*part, KcDbText::desc()) || IsExactly(*part, KcDbMText::desc())) {
      if (KvxDbgUtils::addToCurrentSpace(part) == 0) {
        copies.append(part->objectId());
        part->close();
      } else {
        delete part;
      }
      continue;
    }
    if (IsExactly(*part, KcDbBlockReference::desc())) {
      ExplodeBlockTexts(*static_cast<KcDbBlockReference*>(part), copies);
    }
    delete part;
  }
}

CString NearestTextInWindow(const KcGePoint3d& first, const KcGePoint3d& second) {
  const KcArray<KcDbObjectId> ids = SelectBy(5020, u"TEXT,MTEXT", &first, &second);
  const KcGePoint3d centre = first + (second - first) * 0.5;
  const double limit = second.distanceTo(first) / 3;
  std::multimap<double, CString> byDistance;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    KcDbExtents extents;
    CString string;
    if (entity.openStatus() != Kcad::eOk ||
        (!IsExactly(*entity.object(), KcDbText::desc()) && !IsExactly(*entity.object(), KcDbMText::desc())) ||
        entity->getGeomExtents(extents) != Kcad::eOk || !TextString(*entity.object(), string)) {
      continue;
    }
    const KcGePoint3d middle = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
    const double distance = middle.distanceTo(centre);
    if (distance <= limit) {
      byDistance.emplace(distance, string);
    }
  }
  return byDistance.empty() ? CString() : byDistance.begin()->second;
}

}  // namespace

bool FindText(KvResbuf* arguments, KvResbuf* result) {
  const CString wanted = arguments->AtString(0);
  if (wanted.IsEmpty()) {
    return false;
  }
  const KcArray<KcDbObjectId> all = Select(nullptr);
  std::vector<KcDbObjectId> found;
  for (int i = 0; i < all.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(all[i], KcDb::kForRead);
    CString string;
    if (entity.openStatus() == Kcad::eOk && TextString(*entity.object(), string) && string.Find(wanted) >= 0) {
      found.push_back(all[i]);
    }
  }
  for (const KcDbObjectId& id : found) {
    AppendId(result, id);
  }
  return !found.empty();
}

bool FindTextAndHighlight(KvResbuf* arguments, KvResbuf* result) {
  (void)result;
  const CString wanted = arguments->AtString(0);
  if (wanted.IsEmpty()) {
    return false;
  }
  const KcDbObjectId textId = FindTextInModelSpace(wanted);
  KcGePoint3d point;
  {
    KcDbObjectPointer<KcDbEntity> entity(textId, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      return false;
    }
    if (const KcDbText* text = KcDbText::cast(entity.object())) {
      point = text->position();
    } else if (const KcDbMText* mtext = KcDbMText::cast(entity.object())) {
      point = mtext->location();
    } else {
      return false;
    }
  }
  const std::unique_ptr<KcDbHatch> hatch(Tarvo::BuilderHatchFromPoint(point, 1, nullptr, nullptr, nullptr, -1.0));
  if (hatch == nullptr) {
    return false;
  }
  EraseAll(SelectBy(8, kFlagLayer));
  Tarvo::StopAllTwinkeEnt(Tarvo::GetCurOcxHandle());
  const KcDbObjectId layer = KvxDbgUtils::addLayer(kFlagLayer, KcDbObjectId(), nullptr);
  std::vector<KcDbPolyline*> outline;
  hatch->getPolylines(outline, 1.0);
  for (KcDbPolyline* polyline : outline) {
    polyline->setLayer(layer);
    polyline->setColorIndex(kFlagColour);
    if (KvxDbgUtils::addToCurrentSpace(polyline) != 0) {
      delete polyline;
      continue;
    }
    const KcDbObjectId id = polyline->objectId();
    polyline->close();
    Tarvo::TwinkeEnt(id, -1);
  }
  KvxDbgUtils::putEntityInView(textId, kZoomPercent);
  return true;
}

bool PzqdFunSearchText(KvResbuf* arguments, KvResbuf* result) {
  const KcGePoint3d first = arguments->AtPoint(0);
  const KcGePoint3d second = arguments->AtPoint(1);
  KcArray<KcDbObjectId> copies;
  const KcArray<KcDbObjectId> references = SelectBy(5020, u"INSERT", &first, &second);
  for (int i = 0; i < references.length(); ++i) {
    KcDbObjectPointer<KcDbBlockReference> reference(references[i], KcDb::kForRead);
    if (reference.openStatus() == Kcad::eOk) {
      ExplodeBlockTexts(*reference.object(), copies);
    }
  }
  if (copies.length() > 0) {
    Kv::kcedUpdateDisplay();
  }
  const CString found = NearestTextInWindow(first, second);
  EraseAll(copies);
  if (found.IsEmpty()) {
    return false;
  }
  result->AddString(found);
  return true;
}

}  // namespace Showcase
