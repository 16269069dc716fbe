// Default diagnostics output on Windows: the debugger output.
#include "kit/core/OdDiagnostics_p.h"

#include <windows.h>

void kit::writeDebugText(const OdChar* text) {
  // OdChar and WCHAR are both UTF-16 code units.
  OutputDebugStringW(reinterpret_cast<const wchar_t*>(text));
}
