// The ids of a symbol table's records in table order, read before any record is opened (a table
// hands out one live iterator at a time, and the callers open records of the same table).
#pragma once

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableIterator.h"

#include <memory>
#include <vector>

class KcDbDatabase;

template <class Table>
std::vector<KcDbObjectId> KvSymbolTableIds(KcDbDatabase* database, bool skipErased = true) {
  std::vector<KcDbObjectId> ids;
  KcDbSymbolTablePointer<Table> table(database, KcDb::kForRead);
  KcDbSymbolTableIterator* raw = nullptr;
  if (table.openStatus() != Kcad::eOk || table->newIterator(raw, true, skipErased) != Kcad::eOk || raw == nullptr) {
    return ids;
  }
  std::unique_ptr<KcDbSymbolTableIterator> it(raw);
  for (; !it->done(); it->step(true, skipErased)) {
    KcDbObjectId id;
    if (it->getRecordId(id) == Kcad::eOk) {
      ids.push_back(id);
    }
  }
  return ids;
}
