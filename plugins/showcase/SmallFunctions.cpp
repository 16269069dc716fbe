// SmallFunctions: the definitions of what SmallFunctions.h declares (described there).
#include "plugins/showcase/SmallFunctions.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/runtime/KcDbExtents.h"

#include "kvxdbg/KvxDbgUiPrString.h"

#include "afx/core/afxhost.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Showcase {
namespace {

constexpr int kDefaultDwgVersion = 409;

//! The texts' curves go to the current space and the text is erased; a text that does not convert stays.
void TextToCurves(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbEntity> text(id, KcDb::kForWrite);
  KcArray<void*> curves;
  if (text.openStatus() != Kcad::eOk || !Tarvo::TextToCurves(text.object(), curves)) {
    return;
  }
  for (int i = 0; i < curves.length(); ++i) {
    auto* curve = static_cast<KcDbEntity*>(curves[i]);
    if (KvxDbgUtils::addToCurrentSpaceAndClose(curve) != 0) {
      delete curve;
    }
  }
  text->erase();
}

//! The joint x-y box of the entities that give extents; false when none does.
bool JointBox(const std::vector<KcDbObjectId>& ids, KcGePoint3d& low, KcGePoint3d& high) {
  bool any = false;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcDbExtents box;
    if (entity.openStatus() != Kcad::eOk || entity->getGeomExtents(box) != Kcad::eOk) {
      continue;
    }
    if (!any) {
      low = KcGePoint3d(box.minPoint().x, box.minPoint().y, 0.0);
      high = KcGePoint3d(box.maxPoint().x, box.maxPoint().y, 0.0);
      any = true;
      continue;
    }
    low.x = std::min(low.x, box.minPoint().x);
    low.y = std::min(low.y, box.minPoint().y);
    high.x = std::max(high.x, box.maxPoint().x);
    high.y = std::max(high.y, box.maxPoint().y);
  }
  return any;
}

//! Copies of the entities into `record` (in place), the sources erased.
void MoveInto(KcDbBlockTableRecord& record, const std::vector<KcDbObjectId>& ids) {
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    auto* copy = KcDbEntity::cast(entity->clone());
    if (copy == nullptr) {
      continue;
    }
    KcDbObjectId copyId;
    if (record.appendAcDbEntity(copyId, copy) != Kcad::eOk) {
      delete copy;
      continue;
    }
    copy->close();
    entity->erase();
  }
}

}  // namespace

bool Text2Curve(KvResbuf* arguments, KvResbuf* /*result*/) {
  const CString path = arguments->AtString(0);
  if (path.IsEmpty()) {
    return false;
  }
  const KcArray<KcDbObjectId> texts = CurrentSpaceEntities(u"TEXT,MTEXT");
  for (int i = 0; i < texts.length(); ++i) {
    TextToCurves(texts[i]);
  }
  const std::wstring wide(path.GetString(), path.GetString() + path.GetLength());
  return Tarvo::SaveDwg(Tarvo::GetCurOcxHandle(), wide.c_str(), nullptr, kDefaultDwgVersion, nullptr, nullptr) != 0;
}

bool MakeEntitysToBlock(KvResbuf* arguments, KvResbuf* result) {
  std::vector<KcDbObjectId> ids;
  for (std::int32_t i = 0; i < arguments->GetCount(); ++i) {
    KcDbObjectId id;
    ReadIdItem(arguments, i, id);
    ids.push_back(id);
  }
  KcGePoint3d low;
  KcGePoint3d high;
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr || !JointBox(ids, low, high)) {
    return false;
  }
  const KcGePoint3d base(low.x + (high.x - low.x) * 0.5, low.y + (high.y - low.y) * 0.5, 0.0);
  auto* record = new KcDbBlockTableRecord();
  record->setOrigin(base);
  {
    KcDbSymbolTablePointer<KcDbBlockTable> blocks(database, KcDb::kForWrite);
    if (blocks.openStatus() != Kcad::eOk || blocks->add(record) != Kcad::eOk) {
      delete record;
      return false;
    }
  }
  MoveInto(*record, ids);
  const KcDbObjectId recordId = record->objectId();
  record->close();
  if (recordId.isNull()) {
    return false;
  }
  auto* reference = new KcDbBlockReference(base, recordId);
  if (KvxDbgUtils::addToCurrentSpace(reference) != 0) {
    delete reference;
    return false;
  }
  AppendId(result, reference->objectId());
  reference->close();
  return true;
}

bool GetString(KvResbuf* arguments, KvResbuf* result) {
  const CString prompt = arguments->AtString(0);
  KvxDbgUiPrString ask(prompt.GetString(), true, nullptr);
  if (ask.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  result->AddString(ask.value().GetString());
  return true;
}

bool DisableExitProcess(KvResbuf* /*arguments*/, KvResbuf* /*result*/) {
  Tarvo::DisableExitProcess(true);
  return true;
}

bool Test(KvResbuf* /*arguments*/, KvResbuf* /*result*/) {
  const CString value = Tarvo::GetUserParam(Tarvo::GetCurOcxHandle(), u"MyKey");
  AfxMessageBox(value.GetString(), MB_OK);
  return true;
}

}  // namespace Showcase
