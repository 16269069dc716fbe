// OdStaticRxObject<T>: a kit object that lives on the stack or for the whole process; references are
// not counted, so the kit never deletes it (converters and capture objects handed to the kit).
#pragma once

#include "kit/OdRxObject.h"

#include <utility>

template <class T>
class OdStaticRxObject : public T {
 public:
  template <class... Args>
  explicit OdStaticRxObject(Args&&... args) : T(std::forward<Args>(args)...) {}

  void addRef() override {}
  void release() override {}
  //! Always 1: the object is never released by a count.
  int numRefs() const override { return 1; }
};
