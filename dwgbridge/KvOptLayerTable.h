// KvOptLayerTable: the layer pass of the whole-database transfer. Layers travel with their state,
// colour, linetype (through the linetype maps), lineweight, plot settings and, when the layer
// extended-data switch is on, their extended data; the pass fills the layer maps.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

class KvOptDatabase;

class KVDWG52_API KvOptLayerTable {
 public:
  explicit KvOptLayerTable(KvOptDatabase* owner) : m_pOwner(owner) {}
  virtual ~KvOptLayerTable();

  //! Kit layers into the program table (a layer of the same name, erased or not, is reused). False when
  //! the program table cannot be opened for writing, and when a kit error ends the walk part-way: the
  //! layers not yet read would be missing from the drawing, so the read fails with the transfer's
  //! error text saying so.
  bool Od2Kc();
  //! Program layers into the kit table; a name the kit refuses becomes a GUID text. False when the
  //! program table cannot be opened for reading; kit errors leave the pass.
  bool Kc2Od();

 private:
  KvOptDatabase* m_pOwner;
};
