// KcDbAbstractViewTable: the base of the viewport table: a symbol table of view records.
#pragma once

#include "drawing/database/KcDbSymbolTable.h"

class KcDbAbstractViewTableRecord;
class KcDbAbstractViewTableIterator;

class KVARX52_API KcDbAbstractViewTable : public KcDbSymbolTable {
 public:
  KCRX_DECLARE_MEMBERS(KcDbAbstractViewTable);

  KcDbAbstractViewTable();
  ~KcDbAbstractViewTable() override;

  using KcDbSymbolTable::_getAt;
  using KcDbSymbolTable::add;
  using KcDbSymbolTable::getAt;
  using KcDbSymbolTable::has;
  using KcDbSymbolTable::newIterator;

  //! The id lookup (22, 80), then the open's status: 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getAt(const XCHAR* name, KcDbAbstractViewTableRecord*& record, KcDb::OpenMode mode,
                          bool openErased = false) const;
  Kcad::ErrorStatus _getAt(const unsigned short* name, KcDbAbstractViewTableRecord*& record, KcDb::OpenMode mode,
                           bool openErased = false) const;
  Kcad::ErrorStatus add(KcDbAbstractViewTableRecord* record);
  Kcad::ErrorStatus add(KcDbObjectId& id, KcDbAbstractViewTableRecord* record);
  Kcad::ErrorStatus newIterator(KcDbAbstractViewTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
};
