// The dimension-style table and its records: every dimension variable with the range rules of the
// header, arrowheads by id or by name.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdCmColor.h"
#include "kit/OdDbHeaderVars.h"
#include "kit/OdDbSymbolTable.h"

class KVKITDB_API OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE_MEMBERS(OdDbDimStyleTableRecord)
  KIT_RX_DECLARE_CREATE(OdDbDimStyleTableRecord)

 public:
  ~OdDbDimStyleTableRecord() override;

  // dimxxx() / setDimxxx(v): a setter checks like the header variable of the same name and throws
  // OdError(eOutOfRange) (ids of the wrong table: OdError(eInvalidInput)) before storing.
#define KIT_DIMSTYLE_ACCESSORS(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  T lower() const noexcept { return m_##lower; }                                                         \
  void set##Camel(const T& value);
  KIT_DIM_VARS(KIT_DIMSTYLE_ACCESSORS)
  KIT_DIM_RECORD_VARS(KIT_DIMSTYLE_ACCESSORS)
#undef KIT_DIMSTYLE_ACCESSORS

  //! Arrowheads by name: "" and "_ClosedFilled" give the default arrow (null id); a built-in arrowhead
  //! name (with or without its leading "_") gives its block, any other name the block of that name; a
  //! missing block is created. Never throws; a record outside a database keeps the default arrow.
  void setDimblk(const OdString& name);
  void setDimblk1(const OdString& name);
  void setDimblk2(const OdString& name);
  void setDimldrblk(const OdString& name);

  //! The English (Standard) or metric (ISO-25) values.
  void setDefaults(OdDb::MeasurementValue measurement);

 protected:
  OdDbDimStyleTableRecord();

 private:
#define KIT_DIMSTYLE_MEMBER(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  T m_##lower = english;
  KIT_DIM_VARS(KIT_DIMSTYLE_MEMBER)
  KIT_DIM_RECORD_VARS(KIT_DIMSTYLE_MEMBER)
#undef KIT_DIMSTYLE_MEMBER
};

class KVKITDB_API OdDbDimStyleTable : public OdDbSymbolTable {
  KIT_RX_DECLARE_MEMBERS(OdDbDimStyleTable)
  KIT_RX_DECLARE_CREATE(OdDbDimStyleTable)

 public:
  ~OdDbDimStyleTable() override;

 protected:
  OdDbDimStyleTable();
  OdRxClass* recordClass() const override;
};

using OdDbDimStyleTablePtr = OdSmartPtr<OdDbDimStyleTable>;
using OdDbDimStyleTableRecordPtr = OdSmartPtr<OdDbDimStyleTableRecord>;

//! The arrowhead rule of setDimblk(name) as a function: the block id for an arrowhead name in `db`
//! (created when missing); null for the default arrow or a null database.
KVKITDB_API OdDbObjectId odDbArrowBlockId(OdDbDatabase* db, const OdString& name);
//! The name of the arrowhead block `id` ("" for the null id, the default arrow).
KVKITDB_API OdString odDbArrowName(OdDbObjectId id);
