// Appending to the library's object arrays, which grow by their grow step: lists of the region engine
// run to tens of thousands of entries, so their grow step keeps pace with their size and appending
// stays linear overall instead of copying the whole array every ten entries.
#pragma once

#include <cstdint>

#include "curves/CGeoObjectArray.h"

namespace regions {

inline int32_t addGrowing(CGeoObjectArray* array, CGeoObject* object) {
  if (array->count() == array->capacity() && array->count() / 2 > array->growStep()) {
    array->setGrowStep(array->count() / 2);
  }
  return array->add(object);
}

}  // namespace regions
