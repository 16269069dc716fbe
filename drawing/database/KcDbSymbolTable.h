// KcDbSymbolTable: the base of the block, layer, linetype, text style, registered-application and
// other symbol tables: a database object that indexes its named records by upper-cased name. The
// index is not part of the table's record; it is rebuilt as records are added.
#pragma once

#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectPointer.h"

#include "afx/core/afx.h"

class KcDbSymbolTableImp;
class KcDbSymbolTableIterator;
class KcDbSymbolTableIteratorImp;
class KcDbSymbolTableRecord;

class KVARX52_API KcDbSymbolTable : public KcDbObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbSymbolTable);

  KcDbSymbolTable();
  //! Deletes the index; the records stay in their database.
  ~KcDbSymbolTable() override;

  KcDbSymbolTableImp* GetTableImp() const { return m_pTableImp; }

  //! 22 for a name the table lacks; 80 for an erased record unless `getErased`; else the id and 0.
  Kcad::ErrorStatus getAt(const XCHAR* name, KcDbObjectId& id, bool getErased = false) const;
  Kcad::ErrorStatus _getAt(const unsigned short* name, KcDbObjectId& id, bool getErased = false) const;
  //! Opens the named record; 22 when the name is missing or the record does not open as a record.
  Kcad::ErrorStatus getAt(const XCHAR* name, KcDbSymbolTableRecord*& record, KcDb::OpenMode mode,
                          bool openErased = false) const;
  Kcad::ErrorStatus _getAt(const unsigned short* name, KcDbSymbolTableRecord*& record, KcDb::OpenMode mode,
                           bool openErased = false) const;
  //! True for a name in the index, erased records included.
  bool has(const XCHAR* name) const;
  bool _has(const unsigned short* name) const;
  //! True when the object opens (erased allowed) and its current name is in this table's index.
  bool has(const KcDbObjectId& id) const;
  //! Names the record when needed ("*U<n>" for no name, "*PAPER<n>" for "*PAPER*..."), adds it to
  //! the table's database and indexes it; the record is left open for write. 124 for a table outside
  //! a database, 26 for a name already in the index (erased records too).
  Kcad::ErrorStatus add(KcDbSymbolTableRecord* record);
  Kcad::ErrorStatus add(KcDbObjectId& id, KcDbSymbolTableRecord* record);
  //! Takes the record's index entry out (the record itself stays); false when it does not open.
  bool remove(const KcDbObjectId& id);
  //! Takes the entry of the name out when present; always true.
  bool remove(const XCHAR* name);
  //! 20051 while another iterator of the table lives (unless open protection is off).
  Kcad::ErrorStatus newIterator(KcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
  //! The number of records that are not erased.
  std::int32_t getSize() const;

  //! Only the object base is filed: the index is never part of the record.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 protected:
  //! The typed getAt: the id lookup (22, 80), then the typed open's status (46 for another class).
  template <class T>
  Kcad::ErrorStatus getTypedAt(const XCHAR* name, T*& record, KcDb::OpenMode mode, bool openErased) const {
    record = nullptr;
    KcDbObjectId id;
    const Kcad::ErrorStatus status = getAt(name, id, openErased);
    if (status != Kcad::eOk) {
      return status;
    }
    return kcdbOpenObject(record, id, mode, openErased);
  }
  //! The typed newIterator: an iterator of class T over this table.
  template <class T>
  Kcad::ErrorStatus newTypedIterator(T*& iterator, bool atBeginning, bool skipDeleted) const {
    iterator = nullptr;
    KcDbSymbolTableIteratorImp* imp = nullptr;
    const Kcad::ErrorStatus status = newIteratorImp(imp, atBeginning, skipDeleted);
    if (status != Kcad::eOk) {
      return status;
    }
    iterator = new T(imp);
    return Kcad::eOk;
  }
  //! The iterator check and a started implementation; the table then counts an iterator as live.
  Kcad::ErrorStatus newIteratorImp(KcDbSymbolTableIteratorImp*& imp, bool atBeginning, bool skipDeleted) const;

 private:
  KcDbSymbolTableImp* m_pTableImp;
};
