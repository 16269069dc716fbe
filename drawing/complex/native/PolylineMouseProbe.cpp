// Natively there is no message queue: no mouse message ever waits.
#include "drawing/complex/KcDbPolylineImp.h"

bool polylinePlatformMouseWaiting() { return false; }
