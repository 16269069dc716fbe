// KvDisplayDataControl: the hook through which an object's cached display data follows its changes.
// Every object implementation owns one; the base, attached to every non-entity object, does nothing.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KVARX52_API KvDisplayDataControl {
 public:
  KvDisplayDataControl() = default;
  virtual ~KvDisplayDataControl();

  //! Receives the code of every write check.
  virtual void onModify(std::uint32_t code);
  //! Called when the object closes after a write open while the close-time work is on (a read
  //! close has nothing to hand on and does not call it).
  virtual void onClose();
};
