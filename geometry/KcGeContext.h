// KcGeContext: the process-wide default tolerance of the value types and matrices.
#pragma once

#include "geometry/KcGeTol.h"
#include "geometry/KvGeExport.h"

struct KVGE52_API KcGeContext {
  //! Every operator == / != of the value types and matrices compares with it; (1e-11, 1e-11) at load.
  static KcGeTol gTol;
};
