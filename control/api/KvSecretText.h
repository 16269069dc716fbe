// KvWipeText: overwrites a text that held a secret (a typed password) before it is given up, so
// that no copy of the secret stays behind in memory the text owned.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

//! Zeroes the whole buffer of `text` (its capacity, not only its length) and leaves it empty.
TARVO52_API void KvWipeText(CString& text);
