// KvOptSysVar: the header-variable pass of the whole-database transfer. It runs last, after every id
// map of the transfer is complete, and carries the drawing-header variables between the kit database
// and the program's variable table. The variables and how each is carried are one table
// (KvOptSysVarTable.h).
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afxstr.h"
#include "kit/OdString.h"

class KvDabebaseSystemVariable;
class KvOptDatabase;
class OdDbDatabase;

class KVDWG52_API KvOptSysVar {
 public:
  //! Takes the owner's program variable table once.
  explicit KvOptSysVar(KvOptDatabase* owner);
  virtual ~KvOptSysVar();
  KvOptSysVar(const KvOptSysVar&) = delete;
  KvOptSysVar& operator=(const KvOptSysVar&) = delete;

  //! Every variable of the table from the kit into the program table, in table order, without
  //! notifications and creating names the program table does not hold yet. A kit error leaves the
  //! run with the variables before it stored. True.
  bool Od2Kc();

  //! Stores the kit text as the program text variable `name`; the table's result.
  bool SetStringSysVar(const OdString& text, const XCHAR* name);

  KvOptDatabase* owner() const { return m_pOwner; }
  KvDabebaseSystemVariable* table() const { return m_pTable; }
  OdDbDatabase* kitDatabase() const;

 private:
  KvOptDatabase* m_pOwner;
  KvDabebaseSystemVariable* m_pTable;
};
