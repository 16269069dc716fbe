// BaseData: owner of the process's debug and error objects.
#include "base/BaseData.h"

#include "base/KvDebug.h"
#include "base/KvError.h"

BaseData::~BaseData() = default;
