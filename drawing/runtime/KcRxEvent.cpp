// KcRxEvent: the class family members.
#include "drawing/runtime/KcRxEvent.h"

KCRX_DEFINE_MEMBERS(KcRxEvent, KcRxObject, nullptr)

KcRxEvent::~KcRxEvent() = default;
