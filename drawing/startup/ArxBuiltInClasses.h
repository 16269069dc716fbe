// ArxBuiltInClasses: the one table of the drawing library's own run-time classes, in the order the
// library registers them, with each class's number, DXF name, local name and start-up flags. The
// library start-up registers it; tests, fuzz targets and benchmarks register the same table, so every
// class carries the same names and numbers whichever program registered it first.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstddef>
#include <cstdint>

//! One row of the table.
struct ArxBuiltInClass {
  //! Flags that registration sets on the descriptor right after the class is registered.
  enum Notes : std::uint8_t {
    kNone = 0,
    kUpgrade = 1,     //!< isUpgrade
    kBackground = 2,  //!< isBackgroundEntity
    kModifyOff = 4,   //!< IsSetModifyFlag false
    kCustom = 8,      //!< a custom entity of the library: not a system entity, its own default names
  };

  std::int16_t fileId;  //!< class number; -2 for none
  PCXSTR className;
  void (*rxInit)(PCXSTR dxfName, std::int16_t fileId, PCXSTR appName);
  PCXSTR dxfName;    //!< null: no name at all
  PCXSTR localName;  //!< the display name kept as the class's application name; null for none
  std::uint8_t notes;
};

namespace ArxBuiltInClasses {

//! The rows in registration order (parents before their children).
KVARX52_API const ArxBuiltInClass* rows();
KVARX52_API std::size_t count();

//! Registers every row in order and sets its flags. A class registered already keeps its descriptor,
//! so calling this again (or after a test registered part of it) changes nothing.
KVARX52_API void registerAll();

}  // namespace ArxBuiltInClasses
