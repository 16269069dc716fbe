#include "drawing/database/KcDbDictionaryIterator.h"

KCRX_DEFINE_MEMBERS(KcDbDictionaryIterator, KcRxObject, nullptr)

KcDbDictionaryIterator::~KcDbDictionaryIterator() = default;
