// Classification, copying and release of the values of resbuf chains, and their text forms.
#pragma once

#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxstr.h"

#include <cstdint>

namespace Kv {

//! The value type of a group code: 5005 string, 5009 point, 5001 real, 5003 short, 5010 long,
//! 5006 name; binary codes (310 to 319, 1004), codes above 4999 and negative codes other than -1
//! and -9001 give themselves; anything else 5000.
KVARX52_API int DXFToType(int groupCode);

//! A deep copy of the chain (strings and chunks copied); nodes of types that cannot be copied
//! are left out. Null for a null chain or when nothing was copied. The caller owns the copy.
KVARX52_API resbuf* DuplicateResBuf(const resbuf* chain);
//! A copy of one node with a null next link; null for a null node or a type that cannot be copied.
KVARX52_API resbuf* DuplicateResBufNode(const resbuf* node);
//! Copies the value of `source` into `destination` when both have the same copyable type, freeing
//! what the destination owned first; restype and next link of the destination stay.
KVARX52_API bool CopyResBufNode(const resbuf* source, resbuf* destination);
//! Frees what `destination` owns, gives it the value type of the source's group code and copies
//! the value (CopyResBufNode). The destination keeps its next link.
KVARX52_API bool SetResBufNode(const resbuf* source, resbuf* destination);
//! Frees the string or chunk a node owns and clears the pointer; always 5100.
KVARX52_API int DeleteRbMem(resbuf* node);
//! The last node of the chain; null for an empty chain.
KVARX52_API resbuf* GetLastResBuf(resbuf* chain);
//! `output` becomes the bytes as upper-case hexadecimal pairs without separator; returns the
//! output's characters. A null buffer or a length below 1 gives the empty text.
KVARX52_API PCXSTR BytesToHexStr(const char* bytes, std::int32_t length, CString& output);
//! The group code ("%d") and the value of a node as texts.
KVARX52_API void DxfToStr(const resbuf* node, CString& codeText, CString& valueText);
//! Prints "\n(code . value)" for every node of the chain on the active document's command line.
KVARX52_API void PrintResbufChain(const resbuf* chain);

}  // namespace Kv
