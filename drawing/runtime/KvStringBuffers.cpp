// The definitions of what KvStringBuffers.h declares (described there).
#include "drawing/runtime/KvStringBuffers.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace Kv {

// Hands out zero-filled calloc blocks, which kcutDelString returns with free. The status is eOk
// even if allocation fails, so only a null pointer shows that.
Kcad::ErrorStatus kcutNewBuffer(XCHAR*& buffer, std::uint32_t size) {
  // The size counts bytes: ten characters and a terminator need 22.
  buffer = static_cast<XCHAR*>(std::calloc(size == 0 ? 1 : size, 1));
  return Kcad::eOk;
}

Kcad::ErrorStatus kcutNewString(const XCHAR* source, XCHAR*& copy) {
  const std::size_t length = source ? std::u16string_view(source).size() : 0;
  // The extra zeroed element is the terminator; the copy below leaves it alone.
  copy = static_cast<XCHAR*>(std::calloc(length + 1, sizeof(XCHAR)));
  if (copy && length > 0) {
    std::memcpy(copy, source, length * sizeof(XCHAR));
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus kcutUpdString(const XCHAR*, XCHAR*&) { return static_cast<Kcad::ErrorStatus>(20050); }

void kcutDelString(XCHAR*& string) {
  std::free(string);
  string = nullptr;
}

}  // namespace Kv
