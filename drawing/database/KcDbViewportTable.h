// KcDbViewportTable: the table of tiled-viewport records.
#pragma once

#include "drawing/database/KcDbAbstractViewTable.h"

class KcDbViewportTableRecord;
class KcDbViewportTableIterator;

class KVARX52_API KcDbViewportTable : public KcDbAbstractViewTable {
 public:
  KCRX_DECLARE_MEMBERS(KcDbViewportTable);

  KcDbViewportTable();
  ~KcDbViewportTable() override;

  using KcDbAbstractViewTable::_getAt;
  using KcDbAbstractViewTable::add;
  using KcDbAbstractViewTable::getAt;
  using KcDbAbstractViewTable::has;
  using KcDbAbstractViewTable::newIterator;

  //! The id lookup (22, 80), then the open's status: 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getAt(const XCHAR* name, KcDbViewportTableRecord*& record, KcDb::OpenMode mode,
                          bool openErased = false) const;
  Kcad::ErrorStatus _getAt(const unsigned short* name, KcDbViewportTableRecord*& record, KcDb::OpenMode mode,
                           bool openErased = false) const;
  Kcad::ErrorStatus add(KcDbViewportTableRecord* record);
  Kcad::ErrorStatus add(KcDbObjectId& id, KcDbViewportTableRecord* record);
  Kcad::ErrorStatus newIterator(KcDbViewportTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
};
