// Default diagnostics output of the native build: stderr, as UTF-8.
#include "kit/core/OdDiagnostics_p.h"

#include "kit/OdString.h"

#include <cstdio>

void kit::writeDebugText(const OdChar* text) { std::fputs(OdString(text).toUtf8().c_str(), stderr); }
