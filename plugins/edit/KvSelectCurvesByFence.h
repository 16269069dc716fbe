// The fence selection with its clean-up: the temporary fence lines are erased however the fence
// ends.
#pragma once

#include "plugins/edit/KvFenceSelect.h"

KVEDIT52_API bool selectCurvesByFence(KvFenceResult& result);
