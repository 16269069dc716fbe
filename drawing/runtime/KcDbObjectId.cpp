// KcDbObjectId: the value members and the null constant.
#include "drawing/runtime/KcDbObjectId.h"

const KcDbObjectId KcDbObjectId::kNull;
