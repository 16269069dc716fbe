// KcDbBlockTable: the block table, the symbol table of KcDbBlockTableRecord records: model space,
// the paper spaces of the layouts and every named or anonymous block definition.
#pragma once

#include "drawing/database/KcDbSymbolTable.h"

class KcDbBlockTableRecord;
class KcDbBlockTableIterator;

class KVARX52_API KcDbBlockTable : public KcDbSymbolTable {
 public:
  KCRX_DECLARE_MEMBERS(KcDbBlockTable);

  KcDbBlockTable();
  ~KcDbBlockTable() override;

  using KcDbSymbolTable::_getAt;
  using KcDbSymbolTable::add;
  using KcDbSymbolTable::getAt;
  using KcDbSymbolTable::newIterator;

  //! The id lookup (22, 80), then the open's status: 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getAt(const XCHAR* name, KcDbBlockTableRecord*& record, KcDb::OpenMode mode,
                          bool openErased = false) const;
  Kcad::ErrorStatus _getAt(const unsigned short* name, KcDbBlockTableRecord*& record, KcDb::OpenMode mode,
                           bool openErased = false) const;
  Kcad::ErrorStatus add(KcDbBlockTableRecord* record);
  Kcad::ErrorStatus add(KcDbObjectId& id, KcDbBlockTableRecord* record);
  Kcad::ErrorStatus newIterator(KcDbBlockTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
};
