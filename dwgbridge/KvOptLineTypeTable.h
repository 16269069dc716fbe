// KvOptLineTypeTable: the linetype pass of the whole-database transfer. Records travel with their
// dash patterns and the shapes and texts embedded in them; the pass fills the linetype maps that the
// layer and dimension-style passes and the entity converters read.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

class KvOptDatabase;

class KVDWG52_API KvOptLineTypeTable {
 public:
  explicit KvOptLineTypeTable(KvOptDatabase* owner) : m_pOwner(owner) {}
  virtual ~KvOptLineTypeTable();

  //! Kit records into the program table (a record of the same name, erased or not, is reused). False
  //! when the program table cannot be opened for writing; kit errors leave the pass.
  bool Od2Kc();
  //! Program records into the kit table; a name holding "*" or refused by the kit becomes a GUID text.
  //! A pattern of one dash or fewer is written without dashes. False when the program table cannot be
  //! opened for reading.
  bool Kc2Od();

 private:
  KvOptDatabase* m_pOwner;
};
