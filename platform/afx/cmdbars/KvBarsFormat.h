// The stored forms of the bars' saved state: one bar's value ("Bar%d") and the shortcut table
// ("Accelerators"). Portable: plain bytes in, plain values out, so the readers build natively too.
#pragma once

#include "afx/core/afxstr.h"
#include "afx/core/afxwintypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvbars {

struct SavedControl {
  uint32_t id = 0, type = 0, hideFlags = 0, beginGroup = 0;
  CString caption;
};

//! One bar. A docked bar keeps its side (0-3), row and index in the row; a floating one (side 4) the
//! screen position of its tool window in `row` and `index`, each offset by kFloatOffset.
struct SavedBar {
  uint32_t visible = 1, side = 0, row = 0, index = 0;
  std::vector<SavedControl> controls;
};

struct SavedShortcut {
  uint16_t modifiers = 0;  //!< FCONTROL, FSHIFT, FALT
  uint16_t key = 0;        //!< virtual key
  uint32_t id = 0;         //!< command id, 1..65535
};

constexpr int kFloatOffset = 0x8000;
constexpr uint32_t kMaxSide = 4;

//! u32 version (1), u8 visible, u8 side, u16 row, u16 index, u32 control count, then per control: u32
//! id, u32 type, u32 hide flags, u8 begins a group, u16 caption length, caption (UTF-16); little-endian.
//! Captions longer than 65535 units are cut.
std::vector<BYTE> WriteBar(const SavedBar& bar);
//! FALSE for a wrong version, a side beyond 4, counts beyond the bytes, or bytes left over.
bool ReadBar(const BYTE* data, size_t bytes, SavedBar* bar);

//! u32 count, then per shortcut u16 modifiers, u16 key, u32 id; little-endian.
std::vector<BYTE> WriteShortcuts(const std::vector<SavedShortcut>& table);
//! FALSE when the count does not match the bytes or an id is 0 or above 65535.
bool ReadShortcuts(const BYTE* data, size_t bytes, std::vector<SavedShortcut>* table);

}  // namespace kvbars
