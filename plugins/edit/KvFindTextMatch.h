// Whether an entity's text matches the find-text panel's search string: the host may decide
// through the custom event "Kv_IsFindText", else the panel's own rule.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "afx/core/afxstr.h"

//! When the host asked for find-text events and answers anything, a match exactly when the answer
//! is "Y"; otherwise, with `wholeText`, the text equal to the search string, without it the text
//! holding it. Letter case counts.
KVEDIT52_API bool isTextMatch(const CString& search, const CString& text, bool wholeText);
