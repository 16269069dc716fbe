// KvOptRegAppTable: the registered-application pass of the whole-database transfer. A record carries
// its name only; no id map is filled, nothing refers to these records by id.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

class KvOptDatabase;

class KVDWG52_API KvOptRegAppTable {
 public:
  explicit KvOptRegAppTable(KvOptDatabase* owner) : m_pOwner(owner) {}
  virtual ~KvOptRegAppTable();

  //! Kit records into the program table; a name the program table holds already is kept as it is.
  //! False when the program table cannot be opened for writing.
  bool Od2Kc();
  //! Program records into the kit table, "ACAD" (any case) left out; a name the kit refuses is passed
  //! over. False when either table cannot be had.
  bool Kc2Od();

 private:
  KvOptDatabase* m_pOwner;
};
