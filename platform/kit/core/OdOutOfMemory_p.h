// The kit's answer to running out of memory in a file read or write: std::bad_alloc (and the length
// error of a container asked to outgrow its size type) becomes OdError(eFileAccessErr) naming what was
// being done, so that no std::bad_alloc leaves the kit's entry points.
#pragma once

#include "kit/OdError.h"

#include <new>
#include <stdexcept>

namespace kitmem {

//! Runs `work`; out of memory, throws the kit's error "Not enough memory to <what>". What `work` built
//! is gone by then (its own destructors ran).
template <typename Work>
void orOutOfMemory(const char16_t* what, Work&& work) {
  try {
    work();
  } catch (const std::bad_alloc&) {
    throw OdError(eFileAccessErr, OdString(u"Not enough memory to ") + what);
  } catch (const std::length_error&) {
    throw OdError(eFileAccessErr, OdString(u"Not enough memory to ") + what);
  }
}

}  // namespace kitmem
