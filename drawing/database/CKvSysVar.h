// CKvSysVar: reading and writing a header variable by name, in any letter case. The field-backed
// names go to the table's fields and the symbol tables; every other name to the table's map. The
// value travels in one resbuf node; results are 5100 for success and -5001 for failure.
#pragma once

#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afx.h"

class KcDbDatabase;
class KvDabebaseSystemVariable;

class KVARX52_API CKvSysVar {
 public:
  //! The longest name accepted, in code units.
  enum : int { kMaxNameLength = 255 };

  //! Fills `result` with the value and type code of variable `name` of `database` (null: the
  //! working database). A failed read leaves `result` as 5003 holding 0. A text result is a new
  //! block the node owns.
  static int kcedGetVar(const XCHAR* name, resbuf* result, KcDbDatabase* database);
  //! Sets variable `name` from `value` (which stays the caller's).
  static int kcedSetVar(const XCHAR* name, const resbuf* value, KcDbDatabase* database);

  //! The same against one table (whose database serves the symbol tables and layouts).
  static int kcedGetVar(const XCHAR* name, resbuf* result, KvDabebaseSystemVariable* table);
  static int kcedSetVar(const XCHAR* name, const resbuf* value, KvDabebaseSystemVariable* table);
};
