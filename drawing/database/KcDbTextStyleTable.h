// KcDbTextStyleTable: the text style table, the symbol table of KcDbTextStyleTableRecord records.
#pragma once

#include "drawing/database/KcDbSymbolTable.h"

class KcDbTextStyleTableRecord;
class KcDbTextStyleTableIterator;

class KVARX52_API KcDbTextStyleTable : public KcDbSymbolTable {
 public:
  KCRX_DECLARE_MEMBERS(KcDbTextStyleTable);

  KcDbTextStyleTable();
  ~KcDbTextStyleTable() override;

  using KcDbSymbolTable::_getAt;
  using KcDbSymbolTable::add;
  using KcDbSymbolTable::getAt;
  using KcDbSymbolTable::newIterator;

  //! The id lookup (22, 80), then the open's status: 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getAt(const XCHAR* name, KcDbTextStyleTableRecord*& record, KcDb::OpenMode mode,
                          bool openErased = false) const;
  Kcad::ErrorStatus _getAt(const unsigned short* name, KcDbTextStyleTableRecord*& record, KcDb::OpenMode mode,
                           bool openErased = false) const;
  Kcad::ErrorStatus add(KcDbTextStyleTableRecord* record);
  Kcad::ErrorStatus add(KcDbObjectId& id, KcDbTextStyleTableRecord* record);
  Kcad::ErrorStatus newIterator(KcDbTextStyleTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
};
