// Fuzz entry for the QR encoder: any bytes either encode into a sound symbol (the right size, nothing
// dark outside it, the finder patterns in place) or are refused, never touching memory outside them.
#include "drawing/complex/KvQREncode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 8000) {
    return 0;
  }
  auto state = std::make_unique<KvQREncodeState>();
  if (!QREncodeImp(static_cast<int>(size), data, state.get())) {
    return 0;
  }
  const int n = state->moduleCount;
  if (n != 4 * state->version + 17 || n > kQRMaxModules || state->mask < 0 || state->mask > 7) {
    std::abort();
  }
  for (int x = 0; x < kQRMaxModules; ++x) {
    for (int y = 0; y < kQRMaxModules; ++y) {
      const std::uint8_t m = state->matrix[x * kQRMaxModules + y];
      if (m > 1 || ((x >= n || y >= n) && m)) {
        std::abort();
      }
    }
  }
  // The top-left finder: dark corner, light separator.
  if (!state->matrix[0] || state->matrix[7 * kQRMaxModules + 7]) {
    std::abort();
  }
  return 0;
}
