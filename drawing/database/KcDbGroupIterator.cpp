// KcDbGroupIterator: the definitions of what KcDbGroupIterator.h declares (described there).
#include "drawing/database/KcDbGroupIterator.h"

KcDbGroupIterator::~KcDbGroupIterator() = default;
