// The walk the style managers share over a style table of the working database: every non-erased,
// non-anonymous record that opens for read, in table order.
#pragma once

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"

#include <functional>

namespace KvStyleTableWalk {

inline KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

//! Calls `visit` with each record; false when the table does not open.
template <typename Table, typename Iterator, typename Record>
bool EachStyle(const std::function<void(const Record&)>& visit) {
  KcDbSymbolTablePointer<Table> table(WorkingDatabase(), KcDb::kForRead);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  Iterator* walk = nullptr;
  if (table->newIterator(walk, true, true) != Kcad::eOk || walk == nullptr) {
    return true;
  }
  for (; !walk->done(); walk->step(true, true)) {
    Record* record = nullptr;
    if (walk->getRecord(record, KcDb::kForRead, false) != Kcad::eOk || record == nullptr) {
      continue;
    }
    if (!record->isAnonymity()) {
      visit(*record);
    }
    record->close();
  }
  delete walk;
  return true;
}

}  // namespace KvStyleTableWalk
