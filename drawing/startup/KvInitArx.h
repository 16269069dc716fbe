// Kv::InitArx: the drawing library's start-up by the control core (the accessors of the services it
// creates are declared in KvArxServices.h, defined with the start-up).
//
// Start-up runs once: it initialises the library data, keeps the control core's callback object,
// registers every built-in class (ArxBuiltInClasses), enters the command stack, the plug-in loader
// and the editor into the system registry, registers the library's own command (the threaded-task
// command) and makes the block-record append report new entities to the command stack. A later call
// changes nothing.
#pragma once

#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/KvArxServices.h"

class IKvArx;

namespace Kv {

//! Starts the library for the control core; `arx` (not owned, may be null) is kept for the life of
//! the process. Only the first call does anything.
KVARX52_API void InitArx(IKvArx* arx);

}  // namespace Kv
