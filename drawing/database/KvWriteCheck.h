// KvWrite: the codes a member's write check passes to the object's write assertion. Each bit says what the
// change needs: an automatic undo image, the cached graphics dropped (the entity is drawn again) or
// only its display attributes refreshed, or no modification recorded at all.
#pragma once

#include <cstdint>

namespace KvWrite {

enum : std::uint32_t {
  kAttributes = 1,                         //!< only the display attributes changed
  kGraphics = 2,                           //!< the cached graphics are dropped
  kAutoUndo = 4,                           //!< file an automatic undo image
  kNoModify = 8,                           //!< neither undo nor modification is recorded
  kUndoRedraw = kAutoUndo | kGraphics,     //!< a geometry edit: the usual setter's code
  kUndoRefresh = kAutoUndo | kAttributes,  //!< a change of colour, layer or the like
};

}  // namespace KvWrite
