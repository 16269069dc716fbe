// KcRxEventReactor: the class family members.
#include "drawing/runtime/KcRxEventReactor.h"

KCRX_DEFINE_MEMBERS(KcRxEventReactor, KcRxObject, nullptr)

KcRxEventReactor::~KcRxEventReactor() = default;
