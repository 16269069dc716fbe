// Platform half of the default diagnostics: where the kit's own trace and assertion texts go.
#pragma once

#include "kit/OdTypes.h"

namespace kit {

//! Writes one text to the debugger output (Windows) or stderr (native).
void writeDebugText(const OdChar* text);

}  // namespace kit
