// The process-wide geometry tolerance and error callback.
#include "kit/OdGeContext.h"

#include "kit/OdError.h"
#include "kit/ge/OdGeTolerances_p.h"

// Passes a failure to the callback, if one is installed, and then throws, so raiseError never
// returns to its caller.
OdGeTol OdGeContext::gTol{OdGeTolerances::kDefault, OdGeTolerances::kDefault};
void (*OdGeContext::gErrorFunc)(OdResult) = nullptr;

void OdGeContext::raiseError(OdResult code) {
  if (gErrorFunc) {
    gErrorFunc(code);
  }
  throw OdError(code);
}
