// The in-memory rich text: its members are defined in its header; this file gives its vtable a home.
#include "control/commands/KvMTextBuffer.h"

KvMTextBuffer::KvMTextBuffer() = default;

KvMTextBuffer::~KvMTextBuffer() = default;
