// The drawing library started in a control test program as the control's start-up starts it: with the
// control core's callback object. The library keeps the first object it is given for the whole
// process, so a test that started it with none would change what every later test of the program
// sees (locked layers, the message box, the drag of a selection).
#pragma once

#include "control/api/TarvoIKvArx.h"

#include "drawing/startup/KvInitArx.h"

namespace kvtest {

inline void StartDrawingLibrary() { Kv::InitArx(&TarvoIKvArx::Instance()); }

}  // namespace kvtest
