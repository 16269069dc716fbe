// KitDump: a database as text, one line per table, record, dictionary entry and object with every
// property the model holds, then the header variables in table order. Doubles are rounded to 1e-9 and
// ids print as the handle and class of their target, so dumps compare across runs and file round trips.
#pragma once

#include "kit/OdDbDatabase.h"

#include <string>

struct KitDumpOptions {
  bool handles = true;  //!< print handles (off for comparisons across handle assignments)
};

//! The dump as UTF-8 text.
std::string kitDump(const OdDbDatabase* db, const KitDumpOptions& options = KitDumpOptions());
