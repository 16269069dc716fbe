// KcDbSymbolTableRecordImp: the naming rule of a record.
#include "drawing/database/KcDbSymbolTableRecordImp.h"

#include "drawing/database/KcDbSymbolTableImp.h"

// Stores a record's name directly while no table is set; otherwise the table's index must accept
// the rename first.
KcDbSymbolTableRecordImp::~KcDbSymbolTableRecordImp() = default;

Kcad::ErrorStatus KcDbSymbolTableRecordImp::setName(PCXSTR name) {
  if (!m_pTable) {
    if (!name || !*name) {
      return Kcad::eInvalidInput;
    }
    m_name = name;
    return Kcad::eOk;
  }
  CString newName(name ? name : u"");
  if (!m_pTable->renameEntry(newName, m_name)) {
    return Kcad::eInvalidInput;
  }
  // renameEntry may have replaced an empty newName by an anonymous one.
  m_name = newName;
  return Kcad::eOk;
}
