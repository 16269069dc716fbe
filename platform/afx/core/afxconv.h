// Scoped conversions between CString text and 8-bit text of a code page, for calls that need a
// pointer for the length of one statement or block.
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxcodepage.h"

//! UTF-16 text as 8-bit text in code page `cp`; characters the page lacks become '?'.
class AFX_EXT_CLASS CW2A {
 public:
  explicit CW2A(PCXSTR text, UINT cp = CP_ACP);
  CW2A(const CW2A&) = delete;
  CW2A& operator=(const CW2A&) = delete;

  //! NUL-terminated; null when the text given was null. Lives as long as this object.
  operator const char*() const noexcept { return m_null ? nullptr : m_text.GetString(); }

 private:
  CStringA m_text;
  bool m_null;
};

//! 8-bit text in code page `cp` as UTF-16 text; invalid bytes become '?' (U+FFFD for UTF-8).
class AFX_EXT_CLASS CA2W {
 public:
  explicit CA2W(const char* text, UINT cp = CP_ACP);
  CA2W(const CA2W&) = delete;
  CA2W& operator=(const CA2W&) = delete;

  //! NUL-terminated; null when the text given was null. Lives as long as this object.
  operator PCXSTR() const noexcept { return m_null ? nullptr : m_text.GetString(); }

 private:
  CString m_text;
  bool m_null;
};
