// The process-wide geometry tolerance and error callback.
#include "kit/OdGeContext.h"

#include "kit/OdError.h"

OdGeTol OdGeContext::gTol{1e-10, 1e-10};
void (*OdGeContext::gErrorFunc)(OdResult) = nullptr;

void OdGeContext::raiseError(OdResult code) {
  if (gErrorFunc) {
    gErrorFunc(code);
  }
  throw OdError(code);
}
