// Conventions of the class layer: the character type of every CString is char16_t, `_T("x")`
// is `u"x"`, Windows types come from the shim. Include this (or any afx/core header) instead of
// <windows.h>; <tchar.h> is never included.
#pragma once

#include "afx/core/afxexport.h"
#include "afx/core/afxwintypes.h"

typedef char16_t XCHAR;  //!< code unit of CString (UTF-16)
typedef const char16_t* PCXSTR;
typedef char16_t* PXSTR;

// <windows.h> only defines TEXT; _T would come from <tchar.h> (wchar_t). Ours is UTF-16 on both targets.
#undef _T
#define _T(x) u##x

#if defined(_WIN32)
namespace afx {
static_assert(sizeof(wchar_t) == 2, "Win32 wide strings must be UTF-16 for afx::W / afx::U");

//! Our UTF-16 text as Win32 wide text: the same bytes, no copy.
inline const wchar_t* W(const char16_t* p) noexcept { return reinterpret_cast<const wchar_t*>(p); }
inline wchar_t* W(char16_t* p) noexcept { return reinterpret_cast<wchar_t*>(p); }
//! Win32 wide text as our UTF-16 text.
inline const char16_t* U(const wchar_t* p) noexcept { return reinterpret_cast<const char16_t*>(p); }
inline char16_t* U(wchar_t* p) noexcept { return reinterpret_cast<char16_t*>(p); }
}  // namespace afx
#endif

#include "afx/core/afxstr.h"
