// Text helpers of the KvT family: formatting into a string, module names and numeric text.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxstr.h"

namespace KvT {

//! `fmt` formatted with the printf rules of CString::Format.
template <class... A>
CString Format(PCXSTR fmt, const A&... args) {
  CString text;
  text.Format(fmt, args...);
  return text;
}

//! The module base name with the system's version suffix "52" (nothing else is added).
KVBASE52_API CString ProcDllFileName(PCXSTR name);

//! Whether the text is a plain decimal number: digits, at most one full stop and at most one minus
//! sign, which must come first; blanks around it are allowed. "-" and "." alone count as numbers;
//! plus signs, exponents, separators, inner blanks and a text of blanks only do not.
KVBASE52_API bool IsNumerical(PCXSTR text);

}  // namespace KvT
