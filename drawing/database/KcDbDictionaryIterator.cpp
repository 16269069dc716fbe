// KcDbDictionaryIterator: the definitions of what KcDbDictionaryIterator.h declares (described there).
#include "drawing/database/KcDbDictionaryIterator.h"

KCRX_DEFINE_MEMBERS(KcDbDictionaryIterator, KcRxObject, nullptr)

KcDbDictionaryIterator::~KcDbDictionaryIterator() = default;
