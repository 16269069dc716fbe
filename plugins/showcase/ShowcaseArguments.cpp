// ShowcaseArguments: the definitions of what ShowcaseArguments.h declares (described there).
#include "plugins/showcase/ShowcaseArguments.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

namespace Showcase {
KcDbObjectId IdFromLong(std::int32_t value) {
  KcDbObjectId id;
  id.setFromOldId(static_cast<std::int64_t>(value));
  return id;
}

bool ReadIdItem(const KvResbuf* arguments, int index, KcDbObjectId& id) {
  if (arguments == nullptr) {
    return false;
  }
  // An id item, as the functions return ids, carries the whole value (read as an integer it is cut).
  std::int64_t whole = 0;
  if (arguments->AtObjectId(index, whole)) {
    id.setFromOldId(whole);
    return true;
  }
  std::int32_t value = 0;
  if (arguments->AtLong(index, value)) {
    id = IdFromLong(value);
    return true;
  }
  return false;
}

void AppendId(KvResbuf* result, const KcDbObjectId& id) { result->AddObjectId(id.asOldId()); }

KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

bool PostWhileCommandRuns(const XCHAR* command, resbuf* arguments) {
  KcDbDatabase* database = WorkingDatabase();
  KcApDocManager* manager = Kv::kcDocManager();
  if (Tarvo::IsRuningCommand(nullptr) == 0 || database == nullptr || manager == nullptr) {
    if (arguments != nullptr) {
      Kv::kcutRelRb(arguments);
    }
    return false;
  }
  manager->sendStringToExecute(database->GetDocument(), command, true, false, false, arguments, false, false);
  return true;
}

KcArray<KcDbObjectId> CurrentSpaceEntities(const XCHAR* typeNames) {
  resbuf* filter = typeNames != nullptr ? Kv::kcutBuildList(5020, typeNames, 0) : nullptr;
  KcArray<KcDbObjectId> ids;
  KvxDbgSelSet selection;
  if (selection.allSelect(filter) == KvxDbgSelSet::kSelected) {
    selection.asArray(ids);
  }
  if (filter != nullptr) {
    Kv::kcutRelRb(filter);
  }
  return ids;
}

std::vector<KcDbObjectId> CrossingSelect(const KcGePoint3d& low, const KcGePoint3d& high, const XCHAR* type) {
  resbuf* filter = Kv::kcutBuildList(5020, type, 0);
  std::vector<KcDbObjectId> ids = CrossingSelectWith(low, high, filter);
  Kv::kcutRelRb(filter);
  return ids;
}

std::vector<KcDbObjectId> CrossingSelectWith(const KcGePoint3d& low, const KcGePoint3d& high, const resbuf* filter) {
  std::vector<KcDbObjectId> ids;
  double a[3] = {low.x, low.y, low.z};
  double b[3] = {high.x, high.y, high.z};
  KvxDbgUtils::wcsToUcs(a);
  KvxDbgUtils::wcsToUcs(b);
  const KcGePoint3d first(a[0], a[1], a[2]);
  const KcGePoint3d second(b[0], b[1], b[2]);
  std::int32_t set[2] = {0, 0};
  if (Kv::kcedSSGet(u"_C", &first, &second, filter, set) != KvRb::kRtNorm) {
    return ids;
  }
  if (const KcArray<KcDbObjectId>* selected = Kv::SelectionSetIds(set)) {
    for (int i = 0; i < selected->length(); ++i) {
      ids.push_back((*selected)[i]);
    }
  }
  Kv::kcedSSFree(set);
  return ids;
}

std::vector<KcDbObjectId> SelectAll(const resbuf* filter) {
  std::vector<KcDbObjectId> ids;
  KvxDbgSelSet selection;
  KcArray<KcDbObjectId> found;
  if (selection.allSelect(filter) == KvxDbgSelSet::kSelected) {
    selection.asArray(found);
  }
  for (int i = 0; i < found.length(); ++i) {
    ids.push_back(found[i]);
  }
  return ids;
}

}  // namespace Showcase
