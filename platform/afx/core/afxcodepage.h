// Code-page conversions with the buffer contract of the Win32 calls, identical on both builds.
#pragma once

#include "afx/core/afxexport.h"
#include "afx/core/afxwintypes.h"

class CString;
class CStringA;

namespace afx {

//! The process ANSI code page: the system's on Windows; natively 936 unless KV_ANSI_CP or
//! SetNativeAnsiCodePage says otherwise.
AFX_EXT_API UINT GetACP();

//! Native builds only: makes `cp` the ANSI code page (0 returns to KV_ANSI_CP / 936). Returns
//! false, changing nothing, on Windows or when `cp` is not a supported code page.
AFX_EXT_API bool SetNativeAnsiCodePage(UINT cp);

//! 8-bit text to UTF-16 with the contract of MultiByteToWideChar: `srcLen` -1 converts through the
//! terminating NUL; `dst` null or `dstLen` 0 returns the size needed; 0 means failure (bad
//! argument, buffer too small, or an invalid sequence under MB_ERR_INVALID_CHARS).
AFX_EXT_API int MultiToWide(UINT cp, DWORD flags, const char* src, int srcLen, char16_t* dst, int dstLen);

//! UTF-16 to 8-bit text with the contract of WideCharToMultiByte. Characters the code page lacks
//! become `defChar` (null: "?") and set `*usedDefault`; both must be null for CP_UTF8.
AFX_EXT_API int WideToMulti(UINT cp, DWORD flags, const char16_t* src, int srcLen, char* dst, int dstLen,
                            const char* defChar = nullptr, BOOL* usedDefault = nullptr);

//! String forms of the two above (defined with the CString conversions, afxconv.cpp). `len` -1
//! takes `text` up to its NUL; failures give an empty string.
AFX_EXT_API CStringA ToMulti(const CString& text, UINT cp, bool* usedDefault = nullptr);
AFX_EXT_API CString ToWide(const char* text, int len, UINT cp);

//! IsDBCSLeadByteEx: whether `b` starts a double-byte character in `cp` (0 = the ANSI page).
AFX_EXT_API bool IsLeadByte(UINT cp, BYTE b);

//! Half-width katakana single bytes (0xA1-0xDF), in code page 932 only.
AFX_EXT_API bool IsKanaByte(UINT cp, BYTE b);

//! Whether `cp` is a code page this process can convert.
AFX_EXT_API bool IsValidCodePage(UINT cp);

}  // namespace afx
