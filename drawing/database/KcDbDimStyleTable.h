// KcDbDimStyleTable: the dimension style table, the symbol table of KcDbDimStyleTableRecord records.
#pragma once

#include "drawing/database/KcDbSymbolTable.h"

class KcDbDimStyleTableRecord;
class KcDbDimStyleTableIterator;

class KVARX52_API KcDbDimStyleTable : public KcDbSymbolTable {
 public:
  KCRX_DECLARE_MEMBERS(KcDbDimStyleTable);

  KcDbDimStyleTable();
  ~KcDbDimStyleTable() override;

  using KcDbSymbolTable::_getAt;
  using KcDbSymbolTable::add;
  using KcDbSymbolTable::getAt;
  using KcDbSymbolTable::newIterator;

  //! The id lookup (22, 80), then the open's status: 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getAt(const XCHAR* name, KcDbDimStyleTableRecord*& record, KcDb::OpenMode mode,
                          bool openErased = false) const;
  Kcad::ErrorStatus _getAt(const unsigned short* name, KcDbDimStyleTableRecord*& record, KcDb::OpenMode mode,
                           bool openErased = false) const;
  //! A record without text style first takes the database's current one (also when the add then
  //! fails); then the symbol table's add.
  Kcad::ErrorStatus add(KcDbDimStyleTableRecord* record);
  Kcad::ErrorStatus add(KcDbObjectId& id, KcDbDimStyleTableRecord* record);
  Kcad::ErrorStatus newIterator(KcDbDimStyleTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

 private:
  void fillTextStyle(KcDbDimStyleTableRecord* record) const;
};
