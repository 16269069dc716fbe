// The thread's waiting mouse input, for work that gives way to the user: long intersections and the
// drawing of a reference being dragged stop when the mouse moves. Natively there is no message queue
// and no mouse message ever waits (tests install a probe).
#pragma once

#include "drawing/runtime/KvArx52Export.h"

namespace KvMouseQueue {
//! True when a mouse message (move through extended-button double click) waits in the thread's queue.
KVARX52_API bool waiting();
//! Removes every waiting mouse message from the thread's queue.
KVARX52_API void drain();
//! Replaces what `waiting` asks (for tests; `drain` then does nothing); null restores the queue.
KVARX52_API void setProbe(bool (*probe)());
}  // namespace KvMouseQueue
