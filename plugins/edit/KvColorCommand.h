// "Kv_Color": the current entity colour (CECOLOR of the working drawing) from the system's colour
// dialog; Cancel changes nothing.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcCmColor.h"

#include <cstdint>

namespace KvColorCommand {

void Run();

//! The colour a chosen RGB value (red in the low byte) becomes: the index colour whose palette entry
//! it is exactly (black counts as index 7), else that true colour.
KVEDIT52_API KcCmColor ColorOf(std::uint32_t rgb);

}  // namespace KvColorCommand
