// The header variables the transfer carries, in their order of transfer: one row per variable with
// the kind of its kit value and the step that reads it from the kit into the program table.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afxstr.h"

#include <span>

class KvOptSysVar;

//! How a kit value becomes a program value: integer kinds become a long (flags 1 or 0, signed kinds
//! sign-extended, unsigned ones zero-extended), reals a real, points a point; kSpecial rows have a
//! conversion of their own.
enum class KvSysVarKind { kFlag, kInt16, kUInt16, kUInt8, kInt8, kInt32, kReal, kPoint2d, kPoint3d, kSpecial };

struct KvSysVarRow {
  const XCHAR* name;     //!< the program's name
  const XCHAR* kitName;  //!< the kit's header variable of the same value (null for special sources)
  KvSysVarKind kind;
  void (*read)(KvOptSysVar& pass, const XCHAR* name);
};

//! Every row, in transfer order.
KVDWG52_API std::span<const KvSysVarRow> KvSysVarRows();
