// Building and releasing result-buffer chains from C argument lists.
#pragma once

#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include <cstdarg>

namespace Kv {

//! Releases the chain from `list` to its end, with the strings and chunks its nodes own; a null
//! list is accepted. Always 5100.
KVARX52_API int kcutRelRb(resbuf* list);
//! A zero-filled node of type `type` with no next node, released with kcutRelRb.
KVARX52_API resbuf* kcutNewRb(int type);

//! A chain from (type, value) pairs ended by 5000 or 0. Values by the type's class (DXFToType):
//! 5001/5004 a double; 5002/5009 a pointer to three doubles; 5003/5010 an int; 5005/5020/-4 a
//! string (const XCHAR*, copied; null gives the empty string); 5006/5007 a pointer to two 32-bit
//! words; 5016/5017/-3 no value; -8000 to -8004 a std::int64_t id value (KcDbObjectId::asOldId).
//! Any other type, 5019 included, releases what was built and gives null; an empty list gives null.
KVARX52_API resbuf* kcutBuildList(int type, ...);
//! The same from an explicit argument cursor, which stands after `type`; 5019 is taken here and
//! holds no value. The cursor is set to null when building ends (or is refused). A null cursor
//! gives null.
KVARX52_API resbuf* kcutBuildListImp(int type, va_list*& cursor);

}  // namespace Kv
