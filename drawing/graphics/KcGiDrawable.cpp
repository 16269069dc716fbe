// KcGiDrawable: the definitions of what KcGiDrawable.h declares (described there).
#include "drawing/graphics/KcGiDrawable.h"

KCRX_DEFINE_MEMBERS(KcGiDrawable, KcRxObject, nullptr)

KcGiDrawable::~KcGiDrawable() = default;

bool KcGiDrawable::worldDraw(KcGiWorldDraw* /*worldDraw*/) { return true; }
