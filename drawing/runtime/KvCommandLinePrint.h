// Printing on the command line of the active document.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

namespace Kv {

//! Prints `text` unformatted on the active document's command line (as a prompt); nothing without
//! an active document or with a null text. Always 5100.
KVARX52_API int kcutPrompt(PCXSTR text);
//! Formats, then prints as kcutPrompt does. Always 5100.
KVARX52_API int kcutPrintf(PCXSTR format, ...);

}  // namespace Kv
