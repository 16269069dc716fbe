// String resources of a Windows module for CString::LoadString (the registered tables come first).
#include "afx/core/afxstrtable.h"

namespace afx::detail {

bool LoadStringResource(HINSTANCE module, UINT id, CString& out) {
  // With a zero buffer size LoadStringW returns a read-only pointer into the resource and its length
  // (the text is not NUL-terminated there).
  const wchar_t* text = nullptr;
  const int len = ::LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
  if (len <= 0 || !text) return false;
  out.SetString(afx::U(text), len);
  return true;
}

}  // namespace afx::detail
