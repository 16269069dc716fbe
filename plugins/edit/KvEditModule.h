// The editing plug-in's module messages. On Windows the one export kcrxEntryPoint (win/) forwards
// here; natively, where the plug-in is a static library, the program calls Message itself.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>

namespace KvEditModule {

//! The command group of every command and custom function of the plug-in.
inline constexpr PCXSTR kGroup = u"KvEditCommands";

//! Load (1): unlocks the packet, registers the command table, then the two custom functions.
//! Unload (2): removes the command group and both custom functions, so that nothing can reach the
//! module once it is freed. Any other message does nothing. Always 0.
KVEDIT52_API std::int32_t Message(std::int32_t message, void* appPacket);

//! The module's own instance handle, pushed around every dialog of the plug-in (set by the library
//! entry on Windows; natively the module that holds this code).
KVEDIT52_API HINSTANCE InstanceHandle();
void SetInstanceHandle(HINSTANCE instance);

}  // namespace KvEditModule
