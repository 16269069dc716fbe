// Assertion and trace hooks of the kit. Hosts replace both (the bridge installs no-ops); the defaults
// write to the debugger output on Windows and to stderr natively. Nothing here aborts.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdTypes.h"

using OdAssertFunc = void (*)(const char* expression, const char* fileName, int lineNo);
using OdTraceFunc = void (*)(const OdChar* text);

//! Installs the handlers; null restores the default.
KVKITCORE_API void odSetAssertFunc(OdAssertFunc func);
KVKITCORE_API void odSetTraceFunc(OdTraceFunc func);

//! Reports a broken kit invariant through the assertion handler; execution continues.
KVKITCORE_API void odAssert(const char* expression, const char* fileName, int lineNo);
//! Formats like OdString::format and passes the text to the trace handler; for diagnostics only.
KVKITCORE_API void odTrace(const OdChar* fmt, ...);

//! A kit invariant: checked in every build, reported through odAssert, never aborting.
#define KIT_ASSERT(expression)                     \
  do {                                             \
    if (!(expression)) {                           \
      ::odAssert(#expression, __FILE__, __LINE__); \
    }                                              \
  } while (false)
