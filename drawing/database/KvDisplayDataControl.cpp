// KvDisplayDataControl: the definitions of what KvDisplayDataControl.h declares (described there).
#include "drawing/database/KvDisplayDataControl.h"

KvDisplayDataControl::~KvDisplayDataControl() = default;

void KvDisplayDataControl::onModify(std::uint32_t /*code*/) {}

void KvDisplayDataControl::onClose() {}
