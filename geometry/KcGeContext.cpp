// The process-wide tolerance of the geometry library.
#include "geometry/KcGeContext.h"

KcGeTol KcGeContext::gTol;
