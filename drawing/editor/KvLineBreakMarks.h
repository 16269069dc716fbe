// Line-break marks for Chinese and Japanese text: the multi-line text layout wraps only at its
// fragment boundaries, so a backslash is inserted between two double-byte characters wherever the
// typography of code pages 932, 936 and 950 lets a line break there.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

//! How a character binds to its neighbours when lines are wrapped.
enum KvLineBreakClass : int {
  kLineBreakFree = 0,
  kLineBreakNotAtEnd = 1,    //!< may not end a line (opening brackets, currency signs)
  kLineBreakNotAtStart = 2,  //!< may not begin a line (closing brackets, stops, small kana)
};

//! The class of the character at `ch` (a lead byte with its trail byte, or one byte) in `codePage`;
//! 0 for code pages other than 932, 936 and 950.
KVARX52_API int GetLineBreakClass(const char* ch, int codePage);

//! A copy of `text` (multi-byte, in `codePage`) with a backslash between neighbouring double-byte
//! characters where a line may break; font codes ("\f...;") are copied unmarked. The result holds
//! 2 × length + 1 bytes, is allocated with new[] and owned by the caller. Other code pages, and a null
//! text (an empty result), are copied unchanged.
KVARX52_API char* MarkDoubleByteLineBreaks(const char* text, int codePage);
