// C run-time text helpers for UTF-16 text, in place of _wtoi, _wtof, wcstod, wcstol, wcstoul, _wcsicmp,
// which take wchar_t (32-bit natively). Locale independent: the decimal point is always '.', white space
// is the Unicode White_Space set, case folding is ASCII only (as CString::CompareNoCase).
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxstr.h"

#include <cstddef>

namespace afx {

//! Number of code units before the terminating NUL; 0 for null.
KVAFX52_API std::size_t wcslen(PCXSTR s) noexcept;
//! Ordinal comparison (-1, 0, +1); null is the empty string.
KVAFX52_API int wcscmp(PCXSTR a, PCXSTR b) noexcept;
//! As CString::CompareNoCase: A-Z folded to a-z, then ordinal; -1, 0, +1.
KVAFX52_API int wcsicmp(PCXSTR a, PCXSTR b) noexcept;
//! wcsicmp over at most `n` code units.
KVAFX52_API int wcsnicmp(PCXSTR a, PCXSTR b, std::size_t n) noexcept;

//! _wtoi: white space, optional sign, decimal digits up to the first other character; no digits -> 0;
//! out of range -> INT_MIN / INT_MAX.
KVAFX52_API int wtoi(PCXSTR s) noexcept;
//! As wtoi for 64 bits.
KVAFX52_API long long wtoi64(PCXSTR s) noexcept;
//! wcstod without an end pointer.
KVAFX52_API double wtof(PCXSTR s) noexcept;
//! White space, sign, digits with at most one '.', optional exponent. No hexadecimal floats, no inf/nan.
//! No digits -> 0 and `*end = s`. Overflow -> +-HUGE_VAL, underflow -> +-0.
KVAFX52_API double wcstod(PCXSTR s, PCXSTR* end) noexcept;
//! 32-bit as on Windows. Base 0 accepts 0x hexadecimal and leading-0 octal; base 16 accepts a 0x prefix.
//! Out of range -> LONG_MIN / LONG_MAX. No digits or a bad base -> 0 and `*end = s`.
KVAFX52_API LONG wcstol(PCXSTR s, PCXSTR* end, int base) noexcept;
//! As wcstol; a '-' negates the value modulo 2^32 (as the C run time); out of range -> 0xFFFFFFFF.
KVAFX52_API DWORD wcstoul(PCXSTR s, PCXSTR* end, int base) noexcept;

//! The Unicode White_Space set that Trim and the number parsers skip.
KVAFX52_API bool IsWhiteSpace(char16_t ch) noexcept;

//! Whole-text numbers (dialog data exchange): white space around is allowed, nothing else. False when
//! the text is not such a number, or (integers) lies outside [minVal, maxVal], or (reals) is not finite.
KVAFX52_API bool ParseWholeInt(PCXSTR text, long long minVal, long long maxVal, long long* value) noexcept;
KVAFX52_API bool ParseWholeReal(PCXSTR text, double* value) noexcept;
//! "%.*g" with `digits` significant digits.
KVAFX52_API CString FormatReal(double value, int digits);

}  // namespace afx
