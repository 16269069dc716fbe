// Whether mouse input waits in the calling thread's queue: natively there is no message queue.
#include "drawing/editor/KvEditorUtilities.h"

bool Kv::IsMouseMessage() { return false; }
