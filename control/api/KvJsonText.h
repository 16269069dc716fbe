// JSON string values for the texts the control sends and returns.
#pragma once

#include "afx/core/afxstr.h"

#include <string>

namespace KvJsonText {

//! `text` (UTF-8) escaped for use between the double quotes of a JSON string: the quote, the backslash
//! and every control character become escapes; other bytes, multi-byte characters too, pass unchanged.
std::string Escaped(const std::string& text);

//! The same for a wide text.
CString Escaped(const CString& text);

}  // namespace KvJsonText
