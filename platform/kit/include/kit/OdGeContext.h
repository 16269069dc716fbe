// OdGeContext: the process-wide tolerance and error callback of the kit's geometry. Every geometry
// failure (singular matrix, zero axis or normal, invalid curve data) first calls gErrorFunc, then
// throws OdError with the same code.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGeTol.h"
#include "kit/OdResult.h"

struct KVKITCORE_API OdGeContext {
  //! The default tolerance of every geometric query: 1e-10 for both members.
  static OdGeTol gTol;
  //! Called with the code before a geometry failure is thrown; null for none. Set by the host once.
  static void (*gErrorFunc)(OdResult code);

  //! Reports a geometry failure: calls gErrorFunc when set, then throws OdError(code).
  [[noreturn]] static void raiseError(OdResult code);
};
