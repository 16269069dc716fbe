// Text helpers of the KvT family.
#include "base/KvTextHelpers.h"

#include "base/KvBaseDll.h"

#include "afx/core/afxcodepage.h"

namespace {

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

namespace KvT {

CString ProcDllFileName(PCXSTR name) {
  CString result(name);
  result += _T("52");
  return result;
}

bool IsNumerical(PCXSTR text) {
  if (text == nullptr) return false;
  // Judged on the 8-bit form, as the row-table reader sees its numbers.
  const CStringA bytes = afx::ToMulti(CString(text), Kv::GetAppCodePage());
  const char* first = bytes.GetString();
  const char* last = first + bytes.GetLength();
  while (first < last && IsAsciiSpace(*first)) ++first;
  while (last > first && IsAsciiSpace(last[-1])) --last;
  // A text of blanks only is no number (it would otherwise read as zero).
  if (first == last) return false;

  int stops = 0;
  for (const char* p = first; p < last; ++p) {
    if (*p >= '0' && *p <= '9') continue;
    if (*p == '.') {
      if (++stops > 1) return false;
      continue;
    }
    if (*p == '-' && p == first) continue;
    return false;
  }
  return true;
}

}  // namespace KvT
