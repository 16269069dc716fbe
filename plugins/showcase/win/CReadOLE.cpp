// CReadOLE: the run-time class record (described in CReadOLE.h).
#include "plugins/showcase/win/CReadOLE.h"

IMPLEMENT_DYNCREATE(CReadOLE, COleClientItem)
