// KcCmTransparency: the alpha and method setters.
#include "drawing/runtime/KcCmTransparency.h"

KcCmTransparency::KcCmTransparency(std::uint8_t alpha) { setAlpha(alpha); }

KcCmTransparency::KcCmTransparency(double alphaPercent) { setAlphaPercent(alphaPercent); }

void KcCmTransparency::setAlpha(std::uint8_t alpha) { m_value = (static_cast<std::uint32_t>(kByAlpha) << 24) | alpha; }

void KcCmTransparency::setAlphaPercent(double fraction) {
  std::uint8_t alpha;
  if (fraction > 1.0) {
    alpha = 255;
  } else if (fraction >= 0.0) {
    alpha = static_cast<std::uint8_t>(fraction * 255.0);
  } else {
    alpha = 0;  // below 0, and a NaN, which no comparison admits
  }
  setAlpha(alpha);
}

void KcCmTransparency::setMethod(transparencyMethod method) { m_value = static_cast<std::uint32_t>(method) << 24; }
