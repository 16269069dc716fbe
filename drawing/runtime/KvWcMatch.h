// Regular-expression matching of a caller's text against a caller's pattern.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

namespace Kv {

//! True when the whole `text` matches the ECMAScript regular expression `pattern` (case folded
//! when `ignoreCase`). False for a null argument, a pattern that does not parse, a pattern or text
//! beyond the length caps of KvWcMatch.cpp, and a pattern the engine cannot run within its limits.
KVARX52_API bool kcutWcMatchEx(const XCHAR* text, const XCHAR* pattern, bool ignoreCase);

}  // namespace Kv
