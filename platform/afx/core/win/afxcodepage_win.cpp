// Windows back end of the code-page layer: MultiByteToWideChar and WideCharToMultiByte.
#include "afx/core/afxcodepage_p.h"

namespace afx::cpimpl {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide text is UTF-16");

LPWSTR Wide(char16_t* p) { return reinterpret_cast<LPWSTR>(p); }
LPCWSTR Wide(const char16_t* p) { return reinterpret_cast<LPCWSTR>(p); }

}  // namespace

bool SystemAnsiCodePage(UINT* cp) {
  *cp = ::GetACP();
  return true;
}

UINT ResolveCodePage(UINT cp) {
  switch (cp) {
    case CP_OEMCP:
      return ::GetOEMCP();
    case CP_THREAD_ACP:
      return ::GetACP();
    default:
      return cp;
  }
}

bool SystemIsValidCodePage(UINT cp) { return ::IsValidCodePage(cp) != FALSE; }

bool SystemIsLeadByte(UINT cp, BYTE b) { return ::IsDBCSLeadByteEx(cp, b) != FALSE; }

int DecodeStrict(UINT cp, const char* src, int n, char16_t* dst, int dstLen) {
  int r = ::MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, src, n, Wide(dst), dstLen);
  if (r > 0) return r;
  DWORD error = ::GetLastError();
  if (error == ERROR_INVALID_FLAGS) {
    // Pages such as 50220 or 65000 take no flags: they get no validation either.
    r = ::MultiByteToWideChar(cp, 0, src, n, Wide(dst), dstLen);
    if (r > 0) return r;
    error = ::GetLastError();
  }
  if (error == ERROR_INSUFFICIENT_BUFFER) return kTooSmall;
  if (error == ERROR_NO_UNICODE_TRANSLATION) return kInvalid;
  return kFailed;
}

int EncodeStrict(UINT cp, const char16_t* src, int n, char* dst, int dstLen) {
  // No best fit: a look-alike such as 'a' for U+00E4 would differ from the iconv build, which
  // has no such mapping.
  BOOL used = FALSE;
  int r = ::WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, Wide(src), n, dst, dstLen, nullptr, &used);
  if (r > 0) return used ? kInvalid : r;
  DWORD error = ::GetLastError();
  if (error == ERROR_INVALID_FLAGS || error == ERROR_INVALID_PARAMETER) {
    // Pages that take neither flags nor a used-default flag convert without that check.
    r = ::WideCharToMultiByte(cp, 0, Wide(src), n, dst, dstLen, nullptr, nullptr);
    if (r > 0) return r;
    error = ::GetLastError();
  }
  if (error == ERROR_INSUFFICIENT_BUFFER) return kTooSmall;
  return kFailed;
}

}  // namespace afx::cpimpl
