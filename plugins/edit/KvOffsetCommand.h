// "Kv_Offset": copies of picked curves at a distance, on the side of a picked point, one curve at a
// time; the distance and the choice to erase each source are remembered while the plug-in is loaded.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

namespace KvOffsetCommand {

void Run();

//! The remembered settings (for a test that needs a first run).
struct Remembered {
  double distance = 1.0;
  bool distanceEntered = false;
  bool eraseSource = false;
};
KVEDIT52_API Remembered& Settings();

}  // namespace KvOffsetCommand
