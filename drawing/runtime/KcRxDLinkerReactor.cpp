// KcRxDLinkerReactor: the class family members.
#include "drawing/runtime/KcRxDLinkerReactor.h"

KCRX_DEFINE_MEMBERS(KcRxDLinkerReactor, KcRxObject, nullptr)

KcRxDLinkerReactor::~KcRxDLinkerReactor() = default;
