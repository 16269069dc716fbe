// KcDbLayerTable: the layer table, the symbol table of KcDbLayerTableRecord records.
#pragma once

#include "drawing/database/KcDbSymbolTable.h"

class KcDbLayerTableRecord;
class KcDbLayerTableIterator;

class KVARX52_API KcDbLayerTable : public KcDbSymbolTable {
 public:
  KCRX_DECLARE_MEMBERS(KcDbLayerTable);

  KcDbLayerTable();
  ~KcDbLayerTable() override;

  using KcDbSymbolTable::_getAt;
  using KcDbSymbolTable::add;
  using KcDbSymbolTable::getAt;
  using KcDbSymbolTable::newIterator;

  //! The id lookup (22, 80), then the open's status: 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getAt(const XCHAR* name, KcDbLayerTableRecord*& record, KcDb::OpenMode mode,
                          bool openErased = false) const;
  Kcad::ErrorStatus _getAt(const unsigned short* name, KcDbLayerTableRecord*& record, KcDb::OpenMode mode,
                           bool openErased = false) const;
  //! A record without linetype first takes the database's "Continuous" linetype.
  Kcad::ErrorStatus add(KcDbLayerTableRecord* record);
  Kcad::ErrorStatus add(KcDbObjectId& id, KcDbLayerTableRecord* record);
  Kcad::ErrorStatus newIterator(KcDbLayerTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

 private:
  KcDbObjectId continuousLinetype() const;
};
