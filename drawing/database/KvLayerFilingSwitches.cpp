// The layer filing switches, kept with the library's other process-wide switches.
#include "drawing/database/KvLayerFilingSwitches.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/runtime/ArxData.h"

namespace Kv {

bool SetDisableLayerUndo(bool on) {
  ArxSwitches& switches = ArxData::current()->switches();
  if (switches.m_bLayerUndoFiled) {
    return false;  // undo images already filed must stay readable the same way
  }
  switches.m_bDisableLayerUndo = on;
  return true;
}

bool IsDisableLayerUndo() { return ArxData::current()->switches().m_bDisableLayerUndo; }

void SetSupportLayerxData(bool on) {
  if (KcDbDatabase::databaseExists()) {
    return;
  }
  ArxData::current()->switches().m_bSupportLayerxData = on;
}

bool IsSupportLayerxData() { return ArxData::current()->switches().m_bSupportLayerxData; }

}  // namespace Kv
