// KcDbLinetypeTable: the linetype table, the symbol table of KcDbLinetypeTableRecord records.
#pragma once

#include "drawing/database/KcDbSymbolTable.h"

class KcDbLinetypeTableRecord;
class KcDbLinetypeTableIterator;

class KVARX52_API KcDbLinetypeTable : public KcDbSymbolTable {
 public:
  KCRX_DECLARE_MEMBERS(KcDbLinetypeTable);

  KcDbLinetypeTable();
  ~KcDbLinetypeTable() override;

  using KcDbSymbolTable::_getAt;
  using KcDbSymbolTable::add;
  using KcDbSymbolTable::getAt;
  using KcDbSymbolTable::newIterator;

  //! The id lookup (22, 80), then the open's status: 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getAt(const XCHAR* name, KcDbLinetypeTableRecord*& record, KcDb::OpenMode mode,
                          bool openErased = false) const;
  Kcad::ErrorStatus _getAt(const unsigned short* name, KcDbLinetypeTableRecord*& record, KcDb::OpenMode mode,
                           bool openErased = false) const;
  Kcad::ErrorStatus add(KcDbLinetypeTableRecord* record);
  Kcad::ErrorStatus add(KcDbObjectId& id, KcDbLinetypeTableRecord* record);
  Kcad::ErrorStatus newIterator(KcDbLinetypeTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
};
