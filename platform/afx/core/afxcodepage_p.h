// Private seam between the portable code-page layer and its Windows / iconv back ends.
#pragma once

#include "afx/core/afxwintypes.h"

namespace afx::cpimpl {

// Results of the strict back-end conversions besides a count >= 0.
inline constexpr int kInvalid = -1;   // an invalid or unmappable sequence somewhere in the input
inline constexpr int kTooSmall = -2;  // the output did not fit into dstLen
inline constexpr int kFailed = -3;    // the code page cannot be converted at all

// The code page a conversion with `cp` really uses: CP_ACP and unknown numbers resolved.
UINT Resolve(UINT cp);

// The system ANSI code page, or false where the system has none (native builds).
bool SystemAnsiCodePage(UINT* cp);

// Maps a code page number other than CP_ACP and CP_UTF8 to the one actually converted with.
UINT ResolveCodePage(UINT cp);

bool SystemIsValidCodePage(UINT cp);

// Lead bytes of a double-byte code page that the portable tables do not know.
bool SystemIsLeadByte(UINT cp, BYTE b);

// Converts all of [src, src + n) with no substitution at all. `dst` null counts only; otherwise
// at most dstLen units are written. `cp` is already resolved and is never CP_UTF8.
int DecodeStrict(UINT cp, const char* src, int n, char16_t* dst, int dstLen);
int EncodeStrict(UINT cp, const char16_t* src, int n, char* dst, int dstLen);

}  // namespace afx::cpimpl
