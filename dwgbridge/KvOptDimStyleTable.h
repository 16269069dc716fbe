// KvOptDimStyleTable: the dimension-style pass of the whole-database transfer. Styles travel with
// their seventy dimension variables; arrowheads, the text style and the linetypes go through the
// maps of the earlier passes. The pass fills the dimension-style maps.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

class KvOptDatabase;

class KVDWG52_API KvOptDimStyleTable {
 public:
  explicit KvOptDimStyleTable(KvOptDatabase* owner) : m_pOwner(owner) {}
  virtual ~KvOptDimStyleTable();

  //! Kit styles into the program table (a style of the same name, erased or not, is reused). False
  //! when the program table cannot be opened for writing; kit errors leave the pass.
  bool Od2Kc();
  //! Program styles into the kit table; a name the kit refuses becomes a GUID text. The variables are
  //! written in guarded groups: a value the kit refuses costs the rest of its group only (DIMADEC then
  //! falls back to 0). False when either table cannot be had.
  bool Kc2Od();

 private:
  KvOptDatabase* m_pOwner;
};
