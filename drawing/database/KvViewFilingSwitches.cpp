// The view filing switch, kept with the library's other process-wide switches.
#include "drawing/database/KvViewFilingSwitches.h"

#include "drawing/runtime/ArxData.h"

namespace Kv {

bool SetDisableViewUndo(bool on) {
  ArxSwitches& switches = ArxData::current()->switches();
  if (switches.m_bViewUndoFiled) {
    return false;
  }
  switches.m_bDisableViewUndo = on;
  return true;
}

bool IsDisableViewUndo() { return ArxData::current()->switches().m_bDisableViewUndo; }

}  // namespace Kv
