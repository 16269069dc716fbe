// KcDbSymbolTableRecordImp: the name of a symbol table record and the table that indexes it.
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

#include "afx/core/afx.h"

class KcDbSymbolTableImp;

class KVARX52_API KcDbSymbolTableRecordImp : public UseMemPoolBaseObject {
 public:
  KcDbSymbolTableRecordImp() = default;
  ~KcDbSymbolTableRecordImp() override;
  KcDbSymbolTableRecordImp(const KcDbSymbolTableRecordImp&) = delete;
  KcDbSymbolTableRecordImp& operator=(const KcDbSymbolTableRecordImp&) = delete;

  const CString& name() const { return m_name; }
  //! Stores a name without any rule (the table's own naming on add).
  void storeName(const CString& name) { m_name = name; }
  //! Outside a table an empty or null name gives 3; inside, the table's rename rule decides (3 when
  //! it refuses) and may replace an empty name by an anonymous one.
  Kcad::ErrorStatus setName(PCXSTR name);

  KcDbSymbolTableImp* owningTable() const { return m_pTable; }
  void setOwningTable(KcDbSymbolTableImp* table) { m_pTable = table; }

 private:
  CString m_name;
  KcDbSymbolTableImp* m_pTable = nullptr;  //!< set by the table's add and never cleared
};
