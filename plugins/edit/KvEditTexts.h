// The plug-in's user texts: looked up in the language table under their key, the Chinese text when
// the table has none (the English text in the English interface, where one is given).
#pragma once

#include "afx/core/afxstr.h"

namespace KvEditTexts {

CString Text(const char* key, PCXSTR chinese, PCXSTR english = nullptr);

}  // namespace KvEditTexts
