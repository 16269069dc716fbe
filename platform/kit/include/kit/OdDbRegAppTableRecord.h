// The registered-application table and its records (a name only).
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbSymbolTable.h"

// Both classes add no fields: naming, lookup and erasing are inherited from the symbol table
// bases, and the table differs by naming its record class.
class KVKITDB_API OdDbRegAppTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE_MEMBERS(OdDbRegAppTableRecord)
  KIT_RX_DECLARE_CREATE(OdDbRegAppTableRecord)

 public:
  ~OdDbRegAppTableRecord() override;

 protected:
  OdDbRegAppTableRecord();
};

class KVKITDB_API OdDbRegAppTable : public OdDbSymbolTable {
  KIT_RX_DECLARE_MEMBERS(OdDbRegAppTable)
  KIT_RX_DECLARE_CREATE(OdDbRegAppTable)

 public:
  ~OdDbRegAppTable() override;

 protected:
  OdDbRegAppTable();
  // Tells the inherited table code which kind of record belongs here; add() refuses another kind
  // with eInvalidInput.
  OdRxClass* recordClass() const override;
};

using OdDbRegAppTablePtr = OdSmartPtr<OdDbRegAppTable>;
using OdDbRegAppTableRecordPtr = OdSmartPtr<OdDbRegAppTableRecord>;
