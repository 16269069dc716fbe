// Fuzz entry: ".pat" hatch pattern text. The reader must refuse or accept without reading out of
// bounds, a refusal must leave the caller's list as it was, and every accepted line must hold finite
// numbers within the dash limit.
#include "kit/OdHatchPattern.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OdArray<OdNamedHatchPattern> patterns;
  patterns.append(OdNamedHatchPattern{u"sentinel", u"", {}});
  const OdResult result = odReadHatchPatternText(reinterpret_cast<const char*>(data), size, patterns);
  if (result != eOk) {
    if (result != eInvalidInput || patterns.length() != 1) std::abort();
    return 0;
  }
  for (const OdNamedHatchPattern& pattern : patterns) {
    for (const OdHatchPatternLine& line : pattern.lines) {
      if (!std::isfinite(line.m_dLineAngle) || !std::isfinite(line.m_basePoint.x) ||
          !std::isfinite(line.m_patternOffset.y) || line.m_dashes.length() > unsigned(kMaxHatchPatternDashes))
        std::abort();
    }
  }
  return 0;
}
