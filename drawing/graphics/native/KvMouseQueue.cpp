// Natively there is no message queue: only an installed probe reports waiting mouse input.
#include "drawing/graphics/KvMouseQueue.h"

namespace {
bool (*g_probe)() = nullptr;
}

bool KvMouseQueue::waiting() { return g_probe && g_probe(); }
void KvMouseQueue::drain() {}
void KvMouseQueue::setProbe(bool (*probe)()) { g_probe = probe; }
