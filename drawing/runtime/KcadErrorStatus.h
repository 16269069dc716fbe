// Kcad::ErrorStatus: the status that the methods of the drawing library return (0 is success).
#pragma once

#include <cstdint>

namespace Kcad {

enum ErrorStatus : std::int32_t {
  eOk = 0,
  eNotImplementedYet = 1,
  eInvalidInput = 3,
  eOutOfMemory = 6,
  eNotOpenedYet = 15,
  eNullObjectId = 16,
  eKeyNotFound = 22,
  eDuplicateKey = 26,
  eWrongObjectType = 46,
  eWasErased = 80,
  eWasOpenedForWrite = 83,
};

}  // namespace Kcad
