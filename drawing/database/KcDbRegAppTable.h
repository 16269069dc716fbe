// KcDbRegAppTable: the registered-application table, the symbol table of KcDbRegAppTableRecord records.
#pragma once

#include "drawing/database/KcDbSymbolTable.h"

class KcDbRegAppTableRecord;
class KcDbRegAppTableIterator;

class KVARX52_API KcDbRegAppTable : public KcDbSymbolTable {
 public:
  KCRX_DECLARE_MEMBERS(KcDbRegAppTable);

  KcDbRegAppTable();
  ~KcDbRegAppTable() override;

  using KcDbSymbolTable::_getAt;
  using KcDbSymbolTable::add;
  using KcDbSymbolTable::getAt;
  using KcDbSymbolTable::newIterator;

  //! The id lookup (22, 80), then the open's status: 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getAt(const XCHAR* name, KcDbRegAppTableRecord*& record, KcDb::OpenMode mode,
                          bool openErased = false) const;
  Kcad::ErrorStatus _getAt(const unsigned short* name, KcDbRegAppTableRecord*& record, KcDb::OpenMode mode,
                           bool openErased = false) const;
  Kcad::ErrorStatus add(KcDbRegAppTableRecord* record);
  Kcad::ErrorStatus add(KcDbObjectId& id, KcDbRegAppTableRecord* record);
  Kcad::ErrorStatus newIterator(KcDbRegAppTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
};
