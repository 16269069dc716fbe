// CString conversions to and from 8-bit text, on top of the code-page layer.
#include "afx/core/afxconv.h"

#include "afx/core/afxcodepage_p.h"

#include <climits>
#include <cstring>

namespace afx {

// One conversion into a buffer sized for every page we convert (at most three bytes per UTF-16
// unit); only text that does not fit, or fails, pays for a separate size query.
CStringA ToMulti(const CString& text, UINT cp, bool* usedDefault) {
  if (usedDefault) *usedDefault = false;
  const int n = text.GetLength();
  if (n == 0) return CStringA();
  // UTF-8 takes no used-default flag: there is nothing it cannot encode.
  BOOL used = FALSE;
  BOOL* usedPtr = cpimpl::Resolve(cp) == CP_UTF8 ? nullptr : &used;

  CStringA out;
  int size = n <= (INT_MAX - 1) / 3 ? n * 3 : 0;
  int written = 0;
  if (size > 0) written = WideToMulti(cp, 0, text.GetString(), n, out.GetBuffer(size), size, nullptr, usedPtr);
  if (written == 0) {
    size = WideToMulti(cp, 0, text.GetString(), n, nullptr, 0, nullptr, usedPtr);
    if (size > 0) written = WideToMulti(cp, 0, text.GetString(), n, out.GetBuffer(size), size, nullptr, usedPtr);
  }
  out.ReleaseBuffer(written);
  if (usedDefault && written > 0) *usedDefault = used != FALSE;
  return out;
}

CString ToWide(const char* text, int len, UINT cp) {
  if (!text) return CString();
  const size_t measured = len < 0 ? std::strlen(text) : 0;
  if (measured > static_cast<size_t>(INT_MAX)) return CString();
  const int n = len < 0 ? static_cast<int>(measured) : len;
  if (n == 0) return CString();

  // No page we convert yields more UTF-16 units than it has bytes.
  CString out;
  int written = MultiToWide(cp, 0, text, n, out.GetBuffer(n), n);
  if (written == 0) {
    const int size = MultiToWide(cp, 0, text, n, nullptr, 0);
    if (size > 0) written = MultiToWide(cp, 0, text, n, out.GetBuffer(size), size);
  }
  out.ReleaseBuffer(written);
  return out;
}

}  // namespace afx

CStringA CString::ToAnsi(UINT cp, bool* usedDefault) const { return afx::ToMulti(*this, cp, usedDefault); }

CString CString::FromAnsi(const char* text, int len, UINT cp) { return afx::ToWide(text, len, cp); }

CStringA CString::ToUtf8() const { return afx::ToMulti(*this, CP_UTF8); }

CString CString::FromUtf8(const char* text, int len) { return afx::ToWide(text, len, CP_UTF8); }

CW2A::CW2A(PCXSTR text, UINT cp) : m_null(text == nullptr) {
  if (text) m_text = afx::ToMulti(CString(text), cp);
}

CA2W::CA2W(const char* text, UINT cp) : m_null(text == nullptr) {
  if (text) m_text = afx::ToWide(text, -1, cp);
}
