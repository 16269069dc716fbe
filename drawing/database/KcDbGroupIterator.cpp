#include "drawing/database/KcDbGroupIterator.h"

KcDbGroupIterator::~KcDbGroupIterator() = default;
