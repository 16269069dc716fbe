// The switch and guard of the runtime layer that reach into a database: the command-modified flag
// and handles from the temporary-object range.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvSwitchGuards.h"

// Reads a database's command-modified flag and, while a guard object lives, lets the handle
// table's current maximum run in the temporary-object range. The constructor saves the ordinary
// maximum and switches over; the destructor keeps the position reached in the temporary range and
// puts the ordinary maximum back. A database without a handle table makes the guard do nothing.
bool Kv::IsCommandModifyed(KcDbDatabase* database) {
  return database && database->GetImp() && database->GetImp()->IsCommandModifyed();
}

namespace {

KcDbHandleTable* handleTableOf(KcDbDatabase* database) {
  return database && database->GetImp() ? database->GetImp()->GetKcDbHandleTable() : nullptr;
}

}  // namespace

KvSetAllocTempObjectMaxHandle::KvSetAllocTempObjectMaxHandle(KcDbDatabase* database) : m_pDatabase(database) {
  KcDbHandleTable* table = handleTableOf(database);
  if (!table) {
    return;
  }
  // Both words are saved before setCurrentMax overwrites them; they are the only record of the
  // ordinary maximum.
  m_nSavedCounter = table->currentMaxLow();
  m_nSavedMode = table->currentMaxHigh();
  table->setCurrentMax(table->tempObjectCounter(), KcDbHandleTable::kTempObjectHighWord);
  m_bSaved = true;
}

KvSetAllocTempObjectMaxHandle::~KvSetAllocTempObjectMaxHandle() {
  KcDbHandleTable* table = m_bSaved ? handleTableOf(m_pDatabase) : nullptr;
  if (!table) {
    return;
  }
  // The position has to be read before the next line replaces it. With a saved low word of 500 and
  // a temporary counter of 20, a low word that has reached 23 is kept as the new counter, and the
  // maximum returns to 500.
  table->setTempObjectCounter(table->currentMaxLow());
  table->setCurrentMax(m_nSavedCounter, m_nSavedMode);
}
