// KcDbSymbolTableRecord: the base of every named record of a symbol table (block, layer, linetype,
// text style, registered application, ...). It holds the name; a record inside a table is renamed
// through the table's index.
#pragma once

#include "drawing/database/KcDbObject.h"

#include "afx/core/afx.h"

class KcDbSymbolTableRecordImp;

class KVARX52_API KcDbSymbolTableRecord : public KcDbObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbSymbolTableRecord);

  KcDbSymbolTableRecord();
  //! Deletes the record implementation.
  ~KcDbSymbolTableRecord() override;

  KcDbSymbolTableRecordImp* GetRecordImp() const { return m_pRecordImp; }

  //! A new copy (Kv::kcutNewString) that the caller frees with Kv::kcutDelString. 0.
  Kcad::ErrorStatus getName(XCHAR*& name) const;
  //! The record's own buffer, valid until the name changes. 0.
  Kcad::ErrorStatus getName(const XCHAR*& name) const;
  Kcad::ErrorStatus _getName(const unsigned short*& name) const;
  //! A copy into `name`. 0.
  Kcad::ErrorStatus getNameEx(CString& name) const;
  //! Outside a table: 3 for an empty or null name. Inside: 3 when the table refuses the rename (a
  //! taken name, or a new name while an iterator of the table lives); an empty name becomes "*U<n>".
  Kcad::ErrorStatus setName(const XCHAR* name);
  Kcad::ErrorStatus _setName(const unsigned short* name);
  //! True for a name beginning with "*" and for the library's other anonymous names.
  bool isAnonymity() const;

  //! A copy in the destination table of the mapping (the owner when it is a table, else the table
  //! of the record's class in the owner's database), or the namesake found there, un-erased; with
  //! the records and objects it references. Within one database a record maps to itself.
  Kcad::ErrorStatus deepClone(KcDbObject* owner, KcDbObject*& clone, KcDbIdMapping& idMapping,
                              bool isPrimary = false) const override;

  //! The object base's fields, then the name.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  KcDbSymbolTableRecordImp* m_pRecordImp;
};
